/*
 * Paints two owner-drawn buttons and tracks the pressed state of the flat one. The flat button
 * fills its client area with the face colour, draws its frames by state and centres its window
 * text on one line. Mouse down and up flip pressed_ and repaint before the base control handles
 * the click. The colour button stores its colour and binding, then paints a swatch one pixel
 * inside its border, with an inner frame while it has the focus.
 */
#include "vizadu/ui/flat_buttons.h"

namespace vizui {

namespace {

ui::Rect ClientOf(const ui::Window& w) { return {0, 0, w.GetRect().Width(), w.GetRect().Height()}; }

}  // namespace

void CFlatButton::OnPaint(ui::DC& dc) {
    const ui::Rect r = ClientOf(*this);
    dc.FillSolidRect(r, kButtonFaceColour);
    const bool enabled = IsWindowEnabled();
    if (!enabled) {
        dc.FrameRect(r, ui::Brush{false, kButtonShadowColour});
    } else {
        // Pressed adds a second shadow frame one pixel in; the outer shadow frame is then drawn
        // over in text colour by the next step.
        if (pressed_) {
            dc.FrameRect(r, ui::Brush{false, kButtonShadowColour});
            dc.FrameRect(r.Inflate(-1, -1), ui::Brush{false, kButtonShadowColour});
        }
        dc.FrameRect(r, ui::Brush{false, kWindowTextColour});
    }
    dc.SelectFont(GetFont());
    dc.SetBkMode(ui::TRANSPARENT);
    dc.SetTextColor(enabled ? kWindowTextColour : kGrayTextColour);
    dc.DrawText(GetWindowText(), r, ui::DT_CENTER | ui::DT_VCENTER | ui::DT_SINGLELINE);
}

void CFlatButton::OnLButtonDown(ui::Point at) {
    pressed_ = true;
    Invalidate();
    ui::CustomControl::OnLButtonDown(at);
}

void CFlatButton::OnLButtonUp(ui::Point at) {
    pressed_ = false;
    Invalidate();
    ui::CustomControl::OnLButtonUp(at);
}

void CColorButton::Bind(ui::Colour colour, unsigned value, void* data) {
    colour_ = colour;
    value_ = value;
    data_ = data;
    bound_ = true;
    Invalidate();
}

void CColorButton::SetColor(ui::Colour colour) {
    colour_ = colour;
    Invalidate();
}

void CColorButton::OnPaint(ui::DC& dc) {
    const ui::Rect r = ClientOf(*this);
    dc.FillSolidRect(r.Inflate(-1, -1), colour_);
    dc.FrameRect(r, ui::Brush{false, kButtonShadowColour});
    if (ui::GetFocus() == this) dc.FrameRect(r.Inflate(-3, -3), ui::Brush{false, kWindowTextColour});
}

}  // namespace vizui
