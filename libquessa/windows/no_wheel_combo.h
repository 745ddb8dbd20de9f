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
    // Answers TRUE (handled) to WM_MOUSEWHEEL without moving the selection or the list, telling
    // whoever delivered the wheel that nothing more is to be done with it.
    ui::LRESULT WindowProc(unsigned message, ui::WPARAM wParam, ui::LPARAM lParam) override;
};
