// The course of the splash window: displayed for about ten seconds (100 ticks of 100 ms), then faded
// out in 25 ticks of 12 ms, then gone for the rest of the run. The user's key or click, a message box
// or the main window's close end it earlier.
#pragma once

#include <cstdint>

#include "platform/ui/geometry.h"

namespace vapp {

enum class SplashPhase { Displayed, Fading, Destroyed };

class CSplashState {
public:
    SplashPhase Phase() const { return phase_; }
    // The period of the running timer in milliseconds; 0 once destroyed.
    unsigned TimerPeriod() const;
    // The window's opacity, 255 while displayed.
    std::uint8_t Alpha() const { return alpha_; }
    // Display ticks left, or the fade level 100..0.
    int Counter() const { return counter_; }

    // One tick of the running timer.
    void OnTimer();
    // A key or mouse button starts the fade (unless it runs) and answers true; the input still
    // reaches its target. Other messages, and any once destroyed, answer false.
    bool FilterInput(unsigned message);
    // With `shorten`, the display time left is cut to a tenth (nothing during the fade); without, the
    // fade starts unless it runs.
    void Dismiss(bool shorten);
    // At once, without a fade (the main window closes).
    void Destroy() { phase_ = SplashPhase::Destroyed; }

    // The percent the picture is drawn at: 100 below 144 dots per inch, else the screen's scale.
    static int Scale(int dpi);
    // The window's size for a picture of that size.
    static ui::Size WindowSize(ui::Size picture, int dpi);

private:
    void StartFade();

    SplashPhase phase_ = SplashPhase::Displayed;
    int counter_ = 100;
    int step_ = 1;
    std::uint8_t alpha_ = 255;
};

}  // namespace vapp
