// Controls are chosen by their place: wholly inside the background's rectangle and not the background
// itself; a control only partly on it keeps its own colours.
#include "libquessa/windows/transparent_ctrls.h"

#include <algorithm>

#include "libquessa/windows/screen.h"

namespace quessa {

namespace {

// A function-local static holds the installed picturer; it stays an empty std::function until
// SetWindowPicturer is called.
WindowPicturer& Picturer() {
    static WindowPicturer picturer;
    return picturer;
}

// Inclusive on every edge: a control touching the background's border still counts as inside.
bool Inside(const ui::Rect& inner, const ui::Rect& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

}  // namespace

void SetWindowPicturer(WindowPicturer picturer) { Picturer() = std::move(picturer); }

}  // namespace quessa

void CTransparentCtrls::Attach(ui::Window& dialog, int backgroundId) {
    ui::Window* background = dialog.GetDlgItem(backgroundId);
    // The handle is kept rather than the pointer; Background() looks the window up again each
    // time.
    background_ = background != nullptr ? background->Handle() : 0;
    themed_ = IsVisualStyleActive();
    brush_.reset();
    if (background == nullptr) return;
    if (themed_) {
        brush_ = std::make_unique<quessa::CtlBrush>();
        // The picturer is called only when one is installed; otherwise the picture is empty.
        ui::Image picture = quessa::Picturer() ? quessa::Picturer()(*background) : ui::Image{};
        if (picture.width > 0 && picture.height > 0) {
            brush_->pattern = std::make_shared<const ui::Image>(std::move(picture));
        } else {
            // An empty picture gives a hollow brush, so the background still shows through.
            brush_->solid.hollow = true;
        }
    }
    const ui::Rect area = background->GetRect();
    for (ui::Window* child : dialog.Children()) {
        if (child == background) continue;
        const ui::Rect r = child->GetRect();
        // A child with exactly the background's rectangle is skipped, as are children only partly
        // on it.
        if (r == area || !quessa::Inside(r, area)) continue;
        // Handles are added only once, and controls_ is never cleared, so a repeated Attach adds
        // only new controls.
        if (std::find(controls_.begin(), controls_.end(), child->Handle()) == controls_.end())
            controls_.push_back(child->Handle());
        child->ModifyStyleEx(0, rc::WS_EX_TRANSPARENT);
    }
}

quessa::CtlBrush CTransparentCtrls::OnCtlColor(const quessa::CtlBrush& chosen, ui::DC& dc,
                                               const ui::Window* control, int kind) {
    const ui::Window* background = Background();
    // Returns the chosen brush untouched unless every condition holds and the control is listed.
    if (!themed_ || brush_ == nullptr || background == nullptr || control == nullptr) return chosen;
    if (kind != quessa::CTLCOLOR_STATIC && kind != quessa::CTLCOLOR_BTN) return chosen;
    if (std::find(controls_.begin(), controls_.end(), control->Handle()) == controls_.end()) return chosen;
    dc.SetBkMode(ui::TRANSPARENT);
    // The control's rectangle in the background's client pixels: both are the dialog's children.
    const ui::Rect r = control->GetRect().Offset(-background->GetRect().left, -background->GetRect().top);
    quessa::CtlBrush answer = *brush_;
    // Example: background at (10,10), control at (24,30), so r is at (14,20). The origin is
    // (-14,-20), putting the picture's corner 14 left of and 20 above the control, so the pattern
    // lines up with the panel.
    answer.origin = {-r.left, -r.top};
    return answer;
}
