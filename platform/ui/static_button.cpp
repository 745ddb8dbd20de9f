/*
 * Implements what a user click does on static texts and buttons, and check changes made by the
 * program. SetCheck normalises the state and calls Changed only when the state differs. UserClick
 * reuses SetCheck for the automatic types and then sends BN_CLICKED.
 */
#include "platform/ui/static_button.h"

namespace ui {

void Static::UserClick() {
    if (IsWindowEnabled() && (GetStyle() & SS_NOTIFY) != 0) NotifyParentCommand(STN_CLICKED);
}

void Static::SetTextColour(std::optional<Colour> colour) {
    // Setting the same colour, or none again, skips the repaint.
    if (colour == textColour_) return;
    textColour_ = colour;
    Changed();
}

bool Button::IsPushButton() const {
    std::uint32_t t = ButtonType();
    return t == BS_PUSHBUTTON || t == BS_DEFPUSHBUTTON || t == BS_OWNERDRAW;
}

bool Button::IsCheckBox() const {
    std::uint32_t t = ButtonType();
    return t == BS_CHECKBOX || t == BS_AUTOCHECKBOX || t == BS_3STATE || t == BS_AUTO3STATE;
}

bool Button::IsRadioButton() const {
    std::uint32_t t = ButtonType();
    return t == BS_RADIOBUTTON || t == BS_AUTORADIOBUTTON;
}

void Button::SetCheck(int state) {
    // An out-of-range state becomes unchecked; indeterminate becomes checked on a button that is
    // not three-state.
    if (state < BST_UNCHECKED || state > BST_INDETERMINATE) state = BST_UNCHECKED;
    if (state == BST_INDETERMINATE && ButtonType() != BS_3STATE && ButtonType() != BS_AUTO3STATE) state = BST_CHECKED;
    if (state == check_) return;
    check_ = state;
    Changed();
}

void Button::UserClick() {
    if (!IsWindowEnabled() || !IsWindowVisible() || IsGroupBox()) return;
    // SetFocus may run handlers that destroy this button; looking up the saved handle afterwards
    // tells whether `this` may still be used.
    const std::uint32_t handle = Handle();
    SetFocus();
    if (FromHandle(handle) == nullptr) return;  // a focus handler closed the dialog
    switch (ButtonType()) {
        case BS_AUTOCHECKBOX:
            SetCheck(check_ == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
            break;
        case BS_AUTO3STATE:
            // Cycles unchecked, checked, indeterminate, then back to unchecked.
            SetCheck(check_ == BST_UNCHECKED ? BST_CHECKED : check_ == BST_CHECKED ? BST_INDETERMINATE : BST_UNCHECKED);
            break;
        case BS_AUTORADIOBUTTON:
            if (Window* parent = GetParent()) {
                for (Window* w : parent->GroupOf(this)) {
                    // Only windows of kind Button are cast; other controls of the group are
                    // skipped.
                    auto* b = w->Kind() == WindowKind::Button ? static_cast<Button*>(w) : nullptr;
                    // Manual radios of the group keep their state; only automatic ones are
                    // unchecked.
                    if (b != nullptr && b != this && b->ButtonType() == BS_AUTORADIOBUTTON) b->SetCheck(BST_UNCHECKED);
                }
            }
            SetCheck(BST_CHECKED);
            break;
        default:
            break;
    }
    NotifyParentCommand(BN_CLICKED);
}

}  // namespace ui
