// Dialog 222 rendered offscreen to a PNG in $VEDRIN_TEST_OUTPUT, so that a person can look at it; the
// checks make sure each mark stands at the top of its text and the two kinds of marks differ.
#include "vizadu/ui/warn_buggy_dialog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>

// Qt's headers last: their keywords are macros.
#include <QImage>

#include "platform/qt/painter_dc.h"
#include "platform/qt/qt_driver.h"
#include "platform/qt/tests/qt_test_env.h"

namespace {

using namespace vizui;

TEST(WarnBuggyDialog, MarksStandAtTheTopOfTheirTexts)
{
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    qtpeer::EnsureApplication();
    qtpeer::QtFontMetrics metrics;
    ui::SetFontMetrics(&metrics);

    CWarnBuggyDlg dialog;
    int helps = 0;
    dialog.onHelp = [&helps] { ++helps; };
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(dialog.GetDlgItem(kWarnBuggySearch)->GetFont().weight, 700);
    EXPECT_NE(dialog.GetDlgItem(kWarnBuggyText)->GetFont().weight, 700);
    const std::pair<int, int> marks[] = {{kWarnBuggyWarningIcon, kWarnBuggyText},
                                         {kWarnBuggyMutilatedIcon, kWarnBuggyMutilated},
                                         {kWarnBuggyUnbalancedIcon, kWarnBuggyUnbalanced}};
    for (const auto& [icon, text] : marks) {
        EXPECT_EQ(dialog.GetDlgItem(icon)->GetRect().left, 12) << icon;
        EXPECT_EQ(dialog.GetDlgItem(icon)->GetRect().top, dialog.GetDlgItem(text)->GetRect().top) << icon;
    }

    const std::filesystem::path png = qttest::OutputDir() / "warn_buggy_dialog.png";
    ASSERT_TRUE(qtpeer::SaveDialogPng(dialog, png.string()));
    std::cout << "warn_buggy_dialog.png: " << png.string() << "\n";
    const QImage image(QString::fromStdString(png.string()));
    ASSERT_EQ(image.width(), dialog.GetRect().Width());
    // The colour inside each mark.
    auto centre = [&](int id) {
        const ui::Rect r = dialog.GetDlgItem(id)->GetRect();
        const int side = std::min(r.Width(), r.Height());
        return image.pixelColor(r.left + side / 4, r.top + side / 4);
    };
    const QColor mutilated = centre(kWarnBuggyMutilatedIcon);
    const QColor unbalanced = centre(kWarnBuggyUnbalancedIcon);
    EXPECT_GT(mutilated.red(), 150);
    EXPECT_LT(mutilated.green(), 80);
    EXPECT_GT(unbalanced.green(), 100);
    EXPECT_NE(mutilated, unbalanced);

    dialog.SendMessage(ui::WM_COMMAND, static_cast<ui::WPARAM>(ui::ID_HELP | (ui::BN_CLICKED << 16)), 0);
    EXPECT_EQ(helps, 1);
    dialog.DestroyWindow();
    ui::SetFontMetrics(nullptr);
}

}  // namespace
