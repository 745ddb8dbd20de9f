// The splash window's course: display ticks, the fade, input and dismissal, and its size per DPI.
#include <gtest/gtest.h>

#include "platform/ui/messages.h"
#include "vizadu/app/splash_state.h"

namespace {

using vapp::CSplashState;
using vapp::SplashPhase;

// Ticks until the phase changes; -1 when it has not changed after `limit` ticks.
int TicksUntilPhaseChanges(CSplashState& splash, int limit = 1000)
{
    // Each OnTimer is one tick; the count returned is the tick on which the phase first differs
    // from the one at the start.
    const SplashPhase start = splash.Phase();
    for (int tick = 1; tick <= limit; ++tick) {
        splash.OnTimer();
        if (splash.Phase() != start) return tick;
    }
    return -1;
}

TEST(SplashState, DisplaysTenSecondsThenFadesInAThirdOfASecond)
{
    CSplashState splash;
    EXPECT_EQ(splash.TimerPeriod(), 100u);
    EXPECT_EQ(splash.Alpha(), 255);
    // Display ticks are 100 ms: the first 100 ticks count the ten seconds down, and the next one
    // turns to the fade.
    EXPECT_EQ(TicksUntilPhaseChanges(splash), 101) << "the 101st tick starts the fade";
    EXPECT_EQ(splash.TimerPeriod(), 12u);
    // The first fade tick takes the counter from 100 to 96, and an alpha of 255 × 96 / 100 = 244.8
    // rounds to 245.
    splash.OnTimer();
    EXPECT_EQ(splash.Alpha(), 245) << "96 of 100";
    // 24 more ticks of 12 ms take the counter from 96 to 0 by 4, so about 300 ms pass in all with
    // the first.
    EXPECT_EQ(TicksUntilPhaseChanges(splash), 24);
    EXPECT_EQ(splash.Phase(), SplashPhase::Destroyed);
    EXPECT_EQ(splash.TimerPeriod(), 0u);
    EXPECT_FALSE(splash.FilterInput(ui::WM_KEYDOWN)) << "gone for the rest of the run";
}

TEST(SplashState, AKeyOrClickStartsTheFadeOnceAndOtherMessagesPass)
{
    // Keys and button presses start the fade; a mouse move is let through and leaves the splash
    // displayed.
    for (const unsigned input : {ui::WM_KEYDOWN, ui::WM_SYSKEYDOWN, ui::WM_LBUTTONDOWN, ui::WM_RBUTTONDOWN, 0x0207u, 0x00A1u}) {
        CSplashState splash;
        EXPECT_FALSE(splash.FilterInput(ui::WM_MOUSEMOVE));
        EXPECT_EQ(splash.Phase(), SplashPhase::Displayed);
        EXPECT_TRUE(splash.FilterInput(input)) << input;
        EXPECT_EQ(splash.Phase(), SplashPhase::Fading) << input;
        splash.OnTimer();
        splash.OnTimer();
        const int level = splash.Counter();
        // A second input is still swallowed but does not restart the fade: the counter stays where
        // two ticks left it.
        EXPECT_TRUE(splash.FilterInput(input)) << "a second input during the fade changes nothing";
        EXPECT_EQ(splash.Counter(), level);
    }
}

TEST(SplashState, AMessageBoxAfterFiveSecondsLeavesHalfASecond)
{
    CSplashState splash;
    // Fifty ticks are five seconds; Dismiss(true) then leaves 5 ticks, and the sixth tick starts
    // the fade.
    for (int i = 0; i < 50; ++i) splash.OnTimer();
    splash.Dismiss(true);
    EXPECT_EQ(splash.Counter(), 5);
    EXPECT_EQ(TicksUntilPhaseChanges(splash), 6);
    splash.Dismiss(true);
    EXPECT_EQ(splash.Counter(), 100) << "shortening does nothing during the fade";

    CSplashState closing;
    closing.Destroy();
    EXPECT_EQ(closing.Phase(), SplashPhase::Destroyed) << "the main window's close: no fade";
    CSplashState killed;
    // Dismiss(false) skips the remaining display time and starts the fade at once.
    killed.Dismiss(false);
    EXPECT_EQ(killed.Phase(), SplashPhase::Fading);
}

TEST(SplashState, ThePictureGrowsFrom144Dpi)
{
    // At 96 and 120 DPI the picture keeps its size; at 144 and 192 it scales by DPI / 96, so 600 ×
    // 144 / 96 = 900 and 600 × 192 / 96 = 1200.
    EXPECT_EQ(CSplashState::WindowSize({600, 400}, 96), (ui::Size{600, 400}));
    EXPECT_EQ(CSplashState::WindowSize({600, 400}, 120), (ui::Size{600, 400}));
    EXPECT_EQ(CSplashState::WindowSize({600, 400}, 144), (ui::Size{900, 600}));
    EXPECT_EQ(CSplashState::WindowSize({600, 400}, 192), (ui::Size{1200, 800}));
}

}  // namespace
