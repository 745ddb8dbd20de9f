// Static texts, check boxes and radio buttons lying on a styled background control of a dialog (a
// panel drawn like a tab page) show that background through: the dialog answers their colour
// requests with a brush made from a picture of the background, aligned so that it continues under
// each control.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/rc/styles.h"
#include "platform/ui/dc.h"
#include "platform/ui/window.h"

namespace quessa {

// Kinds of a control-colour request
constexpr int CTLCOLOR_EDIT = 1;
constexpr int CTLCOLOR_BTN = 3;
constexpr int CTLCOLOR_STATIC = 6;

// A brush as a colour request answers it: a solid brush, or a picture repeated from an origin
// (pattern brush) when `pattern` is set.
struct CtlBrush {
    ui::Brush solid;
    std::shared_ptr<const ui::Image> pattern;
    ui::Point origin;  // where the picture's top-left lies, in the control's client pixels
};

// Takes the picture of a window as it shows on screen (its frame, client area and background); an
// empty image when it cannot. The peer installs it; without one, backgrounds have no picture and the
// listed controls get a hollow brush, which lets the background show through as well.
using WindowPicturer = std::function<ui::Image(const ui::Window&)>;
void SetWindowPicturer(WindowPicturer picturer);

}  // namespace quessa

class CTransparentCtrls {
public:
    CTransparentCtrls() = default;

    // Once, from the dialog's initialisation; the background control must exist (nothing is listed
    // when it does not).
    void Attach(ui::Window& dialog, int backgroundId);
    // From the dialog's control-colour handler, with the brush chosen so far.
    quessa::CtlBrush OnCtlColor(const quessa::CtlBrush& chosen, ui::DC& dc, const ui::Window* control, int kind);

    const std::vector<std::uint32_t>& Controls() const { return controls_; }
    const ui::Window* Background() const { return ui::FromHandle(background_); }
    bool IsThemed() const { return themed_; }
    // The background brush; null until made.
    const quessa::CtlBrush* BackgroundBrush() const { return brush_.get(); }

private:
    std::vector<std::uint32_t> controls_;       // handles of the transparent controls
    std::unique_ptr<quessa::CtlBrush> brush_;   // made from the background's picture
    std::uint32_t background_ = 0;              // handle of the dialog's child, 0 when none
    bool themed_ = false;                       // visual styles were active when attached
};
