// The lighter filtered input field: a mode (integer, amount, date, expression, date with automatic
// separators, any text) filters typed characters, typed decimal and date separators become the ones
// the document uses, chosen keys go to the parent through one registered message shared by every such
// field, and the field's scroll arrows step an integer. Derived fields override OnEditChange.
#pragma once

#include <string>
#include <string_view>

#include "platform/ui/edit.h"

namespace ui {
class Dialog;
}

namespace vizui {

// Whether the text holds the character; the input fields' filters ask it of a field's text and of
// their sets of allowed characters.
inline bool HoldsChar(std::string_view text, char c) { return text.find(c) != std::string_view::npos; }

enum VizaduEditMode : int {
    kEditModeNone = 0,
    kEditModeInteger = 1,
    kEditModeAmount = 2,
    kEditModeDate = 3,
    kEditModeExpression = 4,
    kEditModeDateAuto = 5,
    kEditModeAny = 0xFFF,
};

class CVizaduEdit : public ui::Edit {
public:
    CVizaduEdit();

    void SetMode(int mode) { mode_ = mode & 0xFFFF; }
    int Mode() const { return mode_; }
    void SetDecimalChar(char c) { decimal_ = c; }
    void SetNotifyKeys(std::string keys) { notifyKeys_ = std::move(keys); }
    unsigned NotifyMessage() const { return notifyMessage_; }

    // Replaces the selection by the character (nothing on a read-only field).
    void InsertChar(char c);
    virtual void NotifyInvalidKey();
    // Called after every typed character, accepted or not, and after Delete.
    virtual void OnEditChange() {}

protected:
    ui::LRESULT WindowProc(unsigned message, ui::WPARAM wParam, ui::LPARAM lParam) override;
    // True when the edit control is to type the character.
    virtual bool FilterChar(char c);

private:
    void TypeThrough(char c);
    void OnSpin(int delta);

    char decimal_ = '.';
    int mode_ = kEditModeNone;
    unsigned notifyMessage_;
    std::string notifyKeys_;
};

// The field's scroll arrows: takes the focus, adds `delta` to the field's whole number when the result
// stays within 0..32767 (false, text unchanged, otherwise or for a text that is no whole number), and
// selects the whole text.
bool SpinEditValue(ui::Edit& edit, int delta);

// Gives the dialog's masked field `id` its mode; `message` receives the shared notify message. Null
// when the dialog has no such field.
CVizaduEdit* SubclassMaskedField(int id, ui::Dialog& dialog, int mode, unsigned* message = nullptr);

}  // namespace vizui
