// The splash window on the timer of the window model: its size per DPI, its display of ten seconds
// and its fade with the opacity following, a key that starts the fade, a message box five seconds in
// that leaves half a second, and the window gone at the end. Rendered to PNGs at 1x and 1.5x.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>

#include "platform/qt/qt_driver.h"
#include "platform/ui/messages.h"
#include "platform/ui/modal.h"
#include "vizadu/app/splash_window.h"
#include "vizadu/res/res.h"

namespace {

using vapp::CSplashWnd;
using vapp::SplashPhase;
using ui::HeadlessDriver;

class SplashWindow : public ::testing::Test {
protected:
    void SetUp() override { vizadu::res::InstallProgramResources(); }
    // Timer ticks come one at a time, as the system coalesces a late timer.
    static void Ticks(int count, unsigned periodMs)
    {
        for (int i = 0; i < count; ++i) HeadlessDriver::AdvanceTime(periodMs);
    }
};

TEST_F(SplashWindow, DisplaysTenSecondsFadesAndGoes)
{
    CSplashWnd splash(96);
    ASSERT_TRUE(splash.Create());
    EXPECT_EQ(splash.GetRect().Width(), 480);
    EXPECT_EQ(splash.GetRect().Height(), 300);
    EXPECT_EQ(splash.GetStyle() & ui::WS_CAPTION, 0u) << "no frame, no title";
    Ticks(100, 100);
    EXPECT_EQ(splash.Phase(), SplashPhase::Displayed);
    Ticks(1, 100);
    EXPECT_EQ(splash.Phase(), SplashPhase::Fading) << "the 101st tick starts the fade";
    Ticks(1, 12);
    EXPECT_EQ(splash.LayeredAlpha(), 245);
    Ticks(24, 12);
    EXPECT_EQ(splash.Phase(), SplashPhase::Destroyed);
    EXPECT_FALSE(splash.IsCreated()) << "the window is gone";
    EXPECT_FALSE(splash.FilterInput(ui::WM_KEYDOWN));
}

TEST_F(SplashWindow, AKeyStartsTheFadeAndAMessageBoxCutsTheDisplayToATenth)
{
    CSplashWnd keyed(96);
    ASSERT_TRUE(keyed.Create());
    EXPECT_TRUE(keyed.FilterInput(ui::WM_KEYDOWN));
    EXPECT_EQ(keyed.Phase(), SplashPhase::Fading);
    EXPECT_FALSE(keyed.FilterInput(ui::WM_MOUSEMOVE));
    keyed.Destroy();
    EXPECT_FALSE(keyed.IsCreated());

    CSplashWnd boxed(96);
    ASSERT_TRUE(boxed.Create());
    Ticks(50, 100);
    boxed.Dismiss(true);  // a message box five seconds in: 50 ticks left become 5
    Ticks(5, 100);
    EXPECT_EQ(boxed.Phase(), SplashPhase::Displayed);
    Ticks(1, 100);
    EXPECT_EQ(boxed.Phase(), SplashPhase::Fading) << "about half a second of display was left";
    boxed.Destroy();
}

TEST_F(SplashWindow, PicturesAtOneAndAHalfTimes)
{
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    qtpeer::EnsureApplication();
    const char* output = std::getenv("VEDRIN_TEST_OUTPUT");
    if (output == nullptr || *output == '\0') GTEST_SKIP() << "no output folder for the pictures";
    for (const int dpi : {96, 144}) {
        CSplashWnd splash(dpi);
        ASSERT_TRUE(splash.Create());
        EXPECT_EQ(splash.GetRect().Width(), dpi == 96 ? 480 : 720);
        const std::filesystem::path png = std::filesystem::path(output) / ("splash_" + std::to_string(dpi) + ".png");
        std::filesystem::create_directories(png.parent_path());
        ASSERT_TRUE(qtpeer::SaveDialogPng(splash, png.string()));
        EXPECT_EQ(QImage(QString::fromStdString(png.string())).height(), dpi == 96 ? 300 : 450);
        splash.Destroy();
    }
}

}  // namespace
