// A combo box that ignores the mouse wheel, so that scrolling a dialog over it never changes the
// chosen item by accident.
#pragma once

#include "platform/ui/input.h"
#include "platform/ui/lists.h"

class CNoWheelComboBox : public ui::ComboBox {
public:
    CNoWheelComboBox() = default;
    ~CNoWheelComboBox() override = default;

protected:
    // Answers TRUE (handled) to WM_MOUSEWHEEL without moving the selection or the list; a peer that
    // gets this answer drops the wheel event.
    ui::LRESULT WindowProc(unsigned message, ui::WPARAM wParam, ui::LPARAM lParam) override;
};
