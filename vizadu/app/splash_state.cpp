// The course of the splash window.
#include "vizadu/app/splash_state.h"

#include "platform/ui/messages.h"

namespace vapp {

namespace {

constexpr unsigned kSplashDisplayTick = 100;
constexpr unsigned kSplashFadeTick = 12;
constexpr int kSplashFadeStep = 4;
constexpr unsigned kNcLeftButtonDown = 0x00A1;    // WM_NCLBUTTONDOWN
constexpr unsigned kNcRightButtonDown = 0x00A4;   // WM_NCRBUTTONDOWN
constexpr unsigned kNcMiddleButtonDown = 0x00A7;  // WM_NCMBUTTONDOWN
constexpr unsigned kMiddleButtonDown = 0x0207;    // WM_MBUTTONDOWN

}  // namespace

unsigned CSplashState::TimerPeriod() const
{
    switch (phase_) {
        case SplashPhase::Displayed: return kSplashDisplayTick;
        case SplashPhase::Fading: return kSplashFadeTick;
        case SplashPhase::Destroyed: break;
    }
    // A destroyed splash answers 0: no timer runs.
    return 0;
}

void CSplashState::OnTimer()
{
    if (phase_ == SplashPhase::Fading) {
        // The fade level drops by step_ each tick, 100, 96, 92 and so on; the tick that reaches 0
        // destroys it without touching the opacity.
        counter_ -= step_;
        if (counter_ <= 0) {
            phase_ = SplashPhase::Destroyed;
            return;
        }
        // The level here is at most 96, so the opacity stays within a byte: 96 * 256 / 100 = 245.
        alpha_ = static_cast<std::uint8_t>(counter_ * 256 / 100);
    } else if (phase_ == SplashPhase::Displayed) {
        // The display counts down from 100, one per tick, and the tick that finds 0 starts the
        // fade, so the display lasts 101 ticks.
        if (counter_ <= 0)
            StartFade();
        else
            --counter_;
    }
}

bool CSplashState::FilterInput(unsigned message)
{
    if (phase_ == SplashPhase::Destroyed) return false;
    switch (message) {
        case kNcLeftButtonDown: case kNcRightButtonDown: case kNcMiddleButtonDown: case ui::WM_KEYDOWN:
        case ui::WM_SYSKEYDOWN: case ui::WM_LBUTTONDOWN: case ui::WM_RBUTTONDOWN: case kMiddleButtonDown:
            // Input during the fade is still answered true but does not restart it.
            if (phase_ != SplashPhase::Fading) StartFade();
            return true;
        default:
            return false;
    }
}

void CSplashState::Dismiss(bool shorten)
{
    if (phase_ != SplashPhase::Displayed) return;
    // Shortening divides the ticks left by ten with integer division: 57 becomes 5, and 5 becomes
    // 0.
    if (shorten)
        counter_ /= 10;
    else
        StartFade();
}

void CSplashState::StartFade()
{
    phase_ = SplashPhase::Fading;
    // The counter switches from display ticks left to the fade level.
    counter_ = 100;
    step_ = kSplashFadeStep;
}

// Below 144 dpi the picture keeps its size; at 144 dpi MulDiv gives 150, and at 192 dpi it gives
// 200.
int CSplashState::Scale(int dpi) { return dpi < 144 ? 100 : ui::MulDiv(100, dpi, 96); }

ui::Size CSplashState::WindowSize(ui::Size picture, int dpi)
{
    const int scale = Scale(dpi);
    // A 400 x 300 picture at 144 dpi makes a 600 x 450 window.
    return {scale * picture.cx / 100, scale * picture.cy / 100};
}

}  // namespace vapp
