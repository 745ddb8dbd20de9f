// The change-log browser rendered offscreen to a PNG in $VEDRIN_TEST_OUTPUT, so that a person can look
// at it: once with every event, once filtered to entry creations with a line chosen by the finder.
#include "vizadu/ui/lifecycle/change_log_dialog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "platform/ui/listview.h"
#include "platform/ui/lists.h"
#include "vizadu/lifecycle/change_log_events.h"
#include "vizadu/res/res.h"
#include "vizadu/ui/lifecycle/tests/fixture_log.h"

// Qt's headers last: their keywords are macros.
#include <QImage>

#include "platform/qt/painter_dc.h"
#include "platform/qt/qt_driver.h"
#include "platform/qt/tests/qt_test_env.h"

namespace {

using namespace vizui;

TEST(ChangeLogBrowserPng, AllEventsAndTheEntryCreations)
{
    // The offscreen platform is set only when none is set already, so the test can run without a
    // display and a chosen platform is kept.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    qtpeer::EnsureApplication();
    qtpeer::QtFontMetrics metrics;
    ui::SetFontMetrics(&metrics);
    vizadu::res::InstallProgramResources();

    ChangeLogBrowserState state;
    state.widths = {};
    // Columns 2 and 7 get a width of 150 and the others 85, so the wider texts of those two
    // columns fit in the picture.
    for (int c = 0; c < kColumnCount; ++c) state.widths[static_cast<std::size_t>(c)] = c == 2 || c == 7 ? 150 : 85;
    // Each event kind is turned into text from the program's string table, which is why the
    // resources are installed first.
    CRegistreDlg dialog(vizuitest::FixtureLogLines(), state,
                        [](int kind) { return rc::LoadString(lifecycle::ChangeLogEventTextId(kind)); });
    ASSERT_TRUE(dialog.Create());
    dialog.List().UserClick(2);
    const std::filesystem::path all = qttest::OutputDir() / "change_log_browser.png";
    ASSERT_TRUE(qtpeer::SaveDialogPng(dialog, all.string()));
    std::cout << "change_log_browser.png: " << all.string() << "\n";
    // The saved picture must be exactly as wide as the dialog's rectangle.
    EXPECT_EQ(QImage(QString::fromStdString(all.string())).width(), dialog.GetRect().Width());

    // "Aucun" clears every filter; the box is checked first and its click is sent afterwards, so
    // that the dialog reads the new state, which leaves the two entry creations of the fixture.
    dialog.SendMessage(ui::WM_COMMAND, static_cast<ui::WPARAM>(kLogNone | (ui::BN_CLICKED << 16)), 0);
    dialog.CheckDlgButton(116, 1);
    dialog.SendMessage(ui::WM_COMMAND, static_cast<ui::WPARAM>(116 | (ui::BN_CLICKED << 16)), 0);
    ASSERT_EQ(dialog.List().GetItemCount(), 2);
    dialog.List().UserClick(1);
    const std::filesystem::path filtered = qttest::OutputDir() / "change_log_browser_created.png";
    ASSERT_TRUE(qtpeer::SaveDialogPng(dialog, filtered.string()));
    std::cout << "change_log_browser_created.png: " << filtered.string() << "\n";
    dialog.DestroyWindow();
    // Cleared while the local metrics object still exists.
    ui::SetFontMetrics(nullptr);
}

}  // namespace
