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
#include "vizadu/ui/lifecycle/file_props_dialog.h"
#include "vizadu/ui/lifecycle/newer_file_dialog.h"
#include "libquessa/text_services.h"
#include "vizadu/ui/lifecycle/previous_version_dialog.h"
#include "vizadu/ui/lifecycle/save_again_dialog.h"

// Qt's headers last: their keywords are macros.
#include <QImage>

#include "platform/qt/painter_dc.h"
#include "platform/qt/qt_driver.h"
#include "platform/qt/tests/qt_test_env.h"

namespace {

using namespace vizui;

// An ASSERT failing in this void helper returns from the helper only, and the test goes on with
// the next dialog.
void Save(ui::Dialog& dialog, const char* name)
{
    const std::filesystem::path png = qttest::OutputDir() / name;
    ASSERT_TRUE(qtpeer::SaveDialogPng(dialog, png.string()));
    std::cout << name << ": " << png.string() << "\n";
    // Width check as in the browser test: the picture must be as wide as the dialog.
    EXPECT_EQ(QImage(QString::fromStdString(png.string())).width(), dialog.GetRect().Width());
}

TEST(LifecycleQuestionsPng, SecondQuestionHeldFileAndEarlierVersions)
{
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    qtpeer::EnsureApplication();
    qtpeer::QtFontMetrics metrics;
    ui::SetFontMetrics(&metrics);
    vizadu::res::InstallProgramResources();

    // Twenty-five minutes, so control 151 reads "... pendant plus de 25 minutes sans enregistrer."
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
    // 36 000 000 000 is 3600 × 10 000 000, which is one hour if file time counts 100-nanosecond
    // ticks.
    const std::int64_t hour = 36000000000LL;
    // The copies are given newest first, as the constructor expects: half an hour after noon,
    // noon, an hour before it, and 26 hours before it, on the previous day; false means the dialog
    // asks before replacing.
    COpenPrecedDlg versions({{"Autosav.bak", 52311, noon + hour / 2}, {"Autosave.bak", 51200, noon},
                             {"Autosave2.bak", 50112, noon - hour}, {"Autosave1.bak", 49876, noon - 26 * hour}},
                            "/books/Comptes 2026.vdq", false);
    ASSERT_TRUE(versions.Create());
    // Selects the third line so the picture shows a selection; the cast relies on the list control
    // being a ListBox.
    static_cast<ui::ListBox*>(versions.GetDlgItem(kPrevList))->UserSelect(2);
    Save(versions, "previous_version_dialog.png");
    versions.DestroyWindow();

    FilePropsValues props;
    props.creation = 1772712000;
    props.chartChange = 1772712000 + 86400 * 40;
    // The same Thursday noon as the other test; the chart changes 40 days later, and the journal
    // 41 days plus 3725 seconds (1 h 02 min 05 s) later.
    props.journalChange = 1772712000 + 86400 * 41 + 3725;
    props.path = "/home/anne/Comptabilit\xE9/Firme 2026.vdq";
    props.user = "Anne Muster";
    props.company = "Muster SA";
    // Scrambled in place, as the dialog expects these two values.
    ScrambleBuffer(props.user.data());
    ScrambleBuffer(props.company.data());
    props.exchangeState = 1;
    props.exchangeStateText = "Bloqu\xE9 par le client";
    props.boundaryText = "31.12.2025";
    props.exchangeStamp = 0x00ab12cd;
    props.guidText = "{0A1B2C3D-0000-1111-2222-333344445555}";
    CPropsDlg properties(props, {}, false);
    ASSERT_TRUE(properties.Create());
    Save(properties, "file_props_dialog.png");
    properties.DestroyWindow();

    // An empty update callback: the notice is only drawn here, never clicked.
    CIncompatDlg newer({});
    ASSERT_TRUE(newer.Create());
    Save(newer, "newer_file_dialog.png");
    newer.DestroyWindow();

    CWrnGrpSelfDlg groups({"10   Caisse", "20   Banques"}, 43025);
    ASSERT_TRUE(groups.Create());
    Save(groups, "chart_groups_warning.png");
    groups.DestroyWindow();
    // Cleared before the local metrics object is destroyed.
    ui::SetFontMetrics(nullptr);
}

}  // namespace
