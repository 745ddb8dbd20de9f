// Static texts and buttons. Program writes (SetCheck, SetWindowText) send nothing; the User* entry
// points act as the user would and send BN_CLICKED or STN_CLICKED to the parent.
#pragma once

#include <optional>

#include "platform/ui/geometry.h"
#include "platform/ui/window.h"

namespace ui {

class Static : public Window {
public:
    Static() : Window(WindowKind::Static) {}
    // A click reaches the parent as STN_CLICKED only with SS_NOTIFY.
    void UserClick();
    // The colour of the text, as a dialog answers WM_CTLCOLORSTATIC for it; none (the default) draws
    // it in the system's text colour.
    void SetTextColour(std::optional<Colour> colour);
    std::optional<Colour> GetTextColour() const { return textColour_; }

private:
    std::optional<Colour> textColour_;
};

class Button : public Window {
public:
    Button() : Window(WindowKind::Button) {}

    std::uint32_t ButtonType() const { return GetStyle() & BS_TYPEMASK; }
    bool IsPushButton() const;
    bool IsCheckBox() const;
    bool IsRadioButton() const;
    bool IsGroupBox() const { return ButtonType() == BS_GROUPBOX; }
    bool IsDefault() const { return ButtonType() == BS_DEFPUSHBUTTON; }

    // BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE; a program write sends nothing.
    int GetCheck() const { return check_; }
    void SetCheck(int state);

    // A mouse click: takes the focus, changes the check of automatic boxes and radios (a radio
    // unchecks the other radios of its WS_GROUP group), then sends BN_CLICKED. A disabled button or a
    // group box ignores it.
    void UserClick();

private:
    int check_ = BST_UNCHECKED;
};

}  // namespace ui
