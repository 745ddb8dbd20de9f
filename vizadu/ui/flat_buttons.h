// Two owner-drawn buttons: a push button drawn flat, and the colour button of the colour settings
// pages, which shows a swatch of its colour.
#pragma once

#include "platform/ui/common_controls.h"
#include "platform/ui/dc.h"
#include "vizadu/ui/system_colours.h"

namespace vizui {

class CFlatButton : public ui::CustomControl {
public:
    void OnPaint(ui::DC& dc) override;
    void OnLButtonDown(ui::Point at) override;
    void OnLButtonUp(ui::Point at) override;
    bool IsPressed() const { return pressed_; }

private:
    bool pressed_ = false;
};

class CColorButton : public ui::CustomControl {
public:
    // Binds the button to its page's setting: its colour, and a value and a pointer kept for the page.
    void Bind(ui::Colour colour, unsigned value, void* data);
    bool IsBound() const { return bound_; }
    unsigned Value() const { return value_; }
    void* Data() const { return data_; }
    // Stores the colour and repaints.
    void SetColor(ui::Colour colour);
    ui::Colour GetColor() const { return colour_; }
    void OnPaint(ui::DC& dc) override;

private:
    unsigned value_ = 0;
    ui::Colour colour_ = 0;
    void* data_ = nullptr;
    bool bound_ = false;
};

}  // namespace vizui
