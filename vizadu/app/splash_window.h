// The splash window of the start: a borderless window over the others, in the middle of the screen,
// with the program's picture, logo, version title and legal notice. It stays about ten seconds, then
// fades out (CSplashState); the user's input, a dialog or a message box end it earlier.
#pragma once

#include <memory>

#include "platform/ui/dialog.h"
#include "vizadu/app/splash_state.h"

namespace vapp {

// The picture's design size in pixels at 96 dots per inch.
inline constexpr ui::Size kSplashPicture{480, 300};

class CSplashWnd : public ui::Dialog {
public:
    // dpi: the screen's, which scales the picture from 144 dots per inch on.
    explicit CSplashWnd(int dpi);

    SplashPhase Phase() const { return state_.Phase(); }
    // A key or mouse button starts the fade; the input goes on to its target.
    bool FilterInput(unsigned message);
    // With shorten the display time left is cut to a tenth, else the fade starts.
    void Dismiss(bool shorten);
    // At once, without fade.
    void Destroy();

    bool OnInitDialog() override;
    void OnTimer(int timerId) override;

protected:
    std::unique_ptr<ui::Window> CreateControl(const rc::ControlTemplate& control) override;

private:
    // The timer and the opacity after a change of the state.
    void Follow();

    CSplashState state_;
    int dpi_;
    unsigned period_ = 0;
};

}  // namespace vapp
