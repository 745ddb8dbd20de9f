// The wheel over the box is swallowed; everything else is the plain combo box's.
#include "libquessa/windows/no_wheel_combo.h"

ui::LRESULT CNoWheelComboBox::WindowProc(unsigned message, ui::WPARAM wParam, ui::LPARAM lParam) {
    if (message == ui::WM_MOUSEWHEEL) return 1;
    return ui::ComboBox::WindowProc(message, wParam, lParam);
}
