// The questions of the file's life cycle rendered offscreen to PNGs in $VEDRIN_TEST_OUTPUT, so that a
// person can look at them: the second close question, the notice of a held file, the choice of an
// earlier version.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "platform/base/clock.h"
#include "platform/ui/lists.h"
#include "vizadu/res/res.h"
#include "vizadu/ui/lifecycle/chart_warning_dialogs.h"
#include "vizadu/ui/lifecycle/file_is_open_dialog.h"
#include "vizadu/ui/lifecycle/previous_version_dialog.h"
#include "vizadu/ui/lifecycle/save_again_dialog.h"

// Qt's headers last: their keywords are macros.
#include <QImage>

#include "platform/qt/painter_dc.h"
#include "platform/qt/qt_driver.h"
#include "platform/qt/tests/qt_test_env.h"

namespace {

using namespace vizui;

void Save(ui::Dialog& dialog, const char* name)
{
    const std::filesystem::path png = qttest::OutputDir() / name;
    ASSERT_TRUE(qtpeer::SaveDialogPng(dialog, png.string()));
    std::cout << name << ": " << png.string() << "\n";
    EXPECT_EQ(QImage(QString::fromStdString(png.string())).width(), dialog.GetRect().Width());
}

TEST(LifecycleQuestionsPng, SecondQuestionHeldFileAndEarlierVersions)
{
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    qtpeer::EnsureApplication();
    qtpeer::QtFontMetrics metrics;
    ui::SetFontMetrics(&metrics);
    vizadu::res::InstallProgramResources();

    CSaveAgainDlg again("Comptes 2026", {lifecycle::UnsavedDuration::Unit::kMinutes, 25});
    ASSERT_TRUE(again.Create());
    Save(again, "save_again_dialog.png");
    again.DestroyWindow();

    CFileIsOpenDlg held;
    held.SetFileName("Comptes 2026.vdq");
    ASSERT_TRUE(held.Create());
    Save(held, "file_is_open_dialog.png");
    held.DestroyWindow();

    plat::LocalTime t;
    t.year = 2026, t.month = 3, t.day = 5, t.hour = 12;
    const std::int64_t noon = plat::FileTimeFromLocalTime(t);
    const std::int64_t hour = 36000000000LL;
    COpenPrecedDlg versions({{"Autosav.bak", 52311, noon + hour / 2}, {"Autosave.bak", 51200, noon},
                             {"Autosave2.bak", 50112, noon - hour}, {"Autosave1.bak", 49876, noon - 26 * hour}},
                            "/books/Comptes 2026.vdq", false);
    ASSERT_TRUE(versions.Create());
    static_cast<ui::ListBox*>(versions.GetDlgItem(kPrevList))->UserSelect(2);
    Save(versions, "previous_version_dialog.png");
    versions.DestroyWindow();

    CWrnGrpSelfDlg groups({"10   Caisse", "20   Banques"}, 43025);
    ASSERT_TRUE(groups.Create());
    Save(groups, "chart_groups_warning.png");
    groups.DestroyWindow();
    ui::SetFontMetrics(nullptr);
}

}  // namespace
