/*
 * A filtered edit control: FilterChar judges each typed character by the field's mode and either
 * accepts it, rewrites it or refuses it and calls NotifyInvalidKey. Rewriting turns a decimal key
 * into the document's decimal character, or a date separator into '.'. Accepted characters reach
 * the text through TypeThrough, and OnEditChange follows every character. Key-downs found in the
 * notify keys go to the parent as the registered message, Delete removes the selection or the next
 * character, and the scroll arrows step the number through SpinEditValue.
 */
#include "vizadu/ui/vizadu_edit.h"

#include <algorithm>

#include "platform/base/cformat.h"
#include "platform/ui/dialog.h"

namespace vizui {

namespace {

constexpr int kSpinMaximum = 32767;

}  // namespace

// Registering the same name always yields the same message number, so every field and its parent
// agree on it.
CVizaduEdit::CVizaduEdit() : notifyMessage_(ui::RegisterWindowMessage("CorvantParEditNotifyMessage")) {}

void CVizaduEdit::InsertChar(char c) {
    if (IsReadOnly()) return;
    const int start = GetSelStart(), end = GetSelEnd();
    std::string text = GetWindowText();
    // The selection is replaced by the one character and the caret lands just after it; with an
    // empty selection this is a plain insert.
    text.replace(static_cast<size_t>(start), static_cast<size_t>(end - start), 1, c);
    SetWindowText(text);
    SetSel(start + 1, end + 1);
}

void CVizaduEdit::NotifyInvalidKey() { NotifyParentCommand(ui::kCodeRefusedKey); }

void CVizaduEdit::TypeThrough(char c) {
    if (c == '\b') {
        // Backspace with no selection first selects the character before the caret, so one removal
        // serves both cases; at position 0 nothing is removed.
        if (GetSelStart() == GetSelEnd() && GetSelStart() > 0) SetSel(GetSelStart() - 1, GetSelEnd());
        if (GetSelStart() != GetSelEnd()) ReplaceSel("");
        return;
    }
    // Other control characters pass FilterChar but are dropped here.
    if (static_cast<unsigned char>(c) < 32) return;
    UserType(std::string_view(&c, 1));
}

bool CVizaduEdit::FilterChar(char c) {
    // Control characters, Backspace among them, always pass so TypeThrough can handle them.
    if (static_cast<unsigned char>(c) < 32) return true;
    const std::string text = GetWindowText();
    std::string remaining = text;
    // The text that will remain once the typed character replaces the selection, so a selected '-'
    // or decimal character does not block its own replacement.
    remaining.erase(static_cast<size_t>(GetSelStart()), static_cast<size_t>(GetSelEnd() - GetSelStart()));
    bool accepted = false;
    switch (mode_) {
        case kEditModeAny: accepted = true; break;
        case kEditModeInteger: accepted = plat::IsAsciiDigit(c) || c == '-'; break;
        case kEditModeExpression: accepted = plat::IsAsciiDigit(c) || HoldsChar("+-*/()%.,", c); break;
        case kEditModeAmount:
            if (plat::IsAsciiDigit(c)) {
                // A digit typed at position 0 in front of a leading '(' or '-' goes after the
                // sign: with the caret at 0 in "-5" the digit lands at 1.
                if (GetSelStart() == 0 && GetSelEnd() == 0 && (text.empty() || text[0] == '(' || text[0] == '-')) SetSel(1, 1);
                accepted = true;
            } else if (c == '.' || c == ',') {
                // A second decimal separator is refused; otherwise '.' or ',' becomes the field's
                // decimal character, and false keeps the original key out.
                if (HoldsChar(remaining, decimal_)) break;
                InsertChar(decimal_);
                return false;
            } else if (c == '-' || c == '(') {
                // A sign is accepted only at the start and only once, with '(' and '-' counting as
                // the same sign.
                accepted = GetSelStart() == 0 && !HoldsChar(remaining, '-') && !HoldsChar(remaining, '(');
            } else if (c == ')') {
                // ')' is accepted only to close a leading '(' and only from the end of the text.
                accepted = !text.empty() && text[0] == '(' && GetSelStart() == static_cast<int>(text.size());
            }
            break;
        case kEditModeDate:
        case kEditModeDateAuto:
            if (plat::IsAsciiDigit(c)) {
                accepted = true;
            } else if (HoldsChar(" ,./-", c)) {
                const int caret = GetSelEnd();
                const auto points = std::count(text.begin(), text.end(), '.');
                // At most two '.' are added, never at the start nor after another separator: with
                // "12" and the caret at 2, typing '/' gives "12.".
                if (points < 2 && caret > 0 && !HoldsChar(" ,./-", text[static_cast<size_t>(caret - 1)])) InsertChar('.');
                return false;  // a separator key is never typed as such, nor reported
            }
            break;
        default: break;
    }
    if (!accepted) NotifyInvalidKey();
    return accepted;
}

bool SpinEditValue(ui::Edit& edit, int delta) {
    edit.SetFocus();
    auto* dialog = dynamic_cast<ui::Dialog*>(edit.GetParent());
    bool isNumber = false;
    // Without a dialog parent the value reads as no number, and nothing is written.
    const long long value = dialog != nullptr ? dialog->GetDlgItemInt(edit.GetDlgCtrlID(), &isNumber) : 0;
    const long long next = value + delta;
    // For example, 32767 plus 1 is refused, and so is 0 minus 1.
    const bool accepted = isNumber && next >= 0 && next <= kSpinMaximum;
    if (accepted) dialog->SetDlgItemInt(edit.GetDlgCtrlID(), next);
    edit.SetSel(0, -1);
    return accepted;
}

void CVizaduEdit::OnSpin(int delta) {
    if (!SpinEditValue(*this, delta)) NotifyInvalidKey();
}

ui::LRESULT CVizaduEdit::WindowProc(unsigned message, ui::WPARAM wParam, ui::LPARAM lParam) {
    switch (message) {
        case ui::WM_CHAR: {
            const char c = static_cast<char>(wParam);
            if (FilterChar(c)) {
                TypeThrough(c);
                // After an accepted character, a caret at 2 or 5 with fewer than two '.' gets a
                // '.': typing 1 then 2 gives "12.", and 0 then 3 gives "12.03.".
                if (mode_ == kEditModeDateAuto && c != '\b') {
                    const std::string text = GetWindowText();
                    if ((GetSelStart() == 2 || GetSelStart() == 5) && std::count(text.begin(), text.end(), '.') < 2) InsertChar('.');
                }
            }
            OnEditChange();
            return 0;
        }
        case ui::WM_KEYDOWN: {
            const int key = static_cast<int>(wParam);
            // The key's low byte is compared with the notify keys as a character; on a match the
            // key goes to the parent with the control id as lParam and is not handled further.
            if (!notifyKeys_.empty() && HoldsChar(notifyKeys_, static_cast<char>(key & 0xFF))) {
                if (GetParent() != nullptr) GetParent()->SendMessage(notifyMessage_, wParam, GetDlgCtrlID());
                return 0;
            }
            if (key == ui::VK_DELETE) {
                // Delete with no selection first selects the next character, so that character is
                // the one removed.
                if (GetSelStart() == GetSelEnd()) SetSel(GetSelStart(), GetSelStart() + 1);
                if (GetSelStart() != GetSelEnd()) ReplaceSel("");
                OnEditChange();
            }
            return 0;
        }
        case ui::WM_VSCROLL:
            // The up arrow adds 1 and the down arrow subtracts 1.
            if (ui::LowWord(wParam) == ui::SB_LINEUP || ui::LowWord(wParam) == ui::SB_LINEDOWN) OnSpin(ui::LowWord(wParam) == ui::SB_LINEUP ? 1 : -1);
            return 0;
        default:
            return ui::Edit::WindowProc(message, wParam, lParam);
    }
}

CVizaduEdit* SubclassMaskedField(int id, ui::Dialog& dialog, int mode, unsigned* message) {
    auto* field = dynamic_cast<CVizaduEdit*>(dialog.GetDlgItem(id));
    // Null also when the control exists but is not a CVizaduEdit.
    if (field == nullptr) return nullptr;
    field->SetMode(mode);
    if (message != nullptr) *message = field->NotifyMessage();
    return field;
}

}  // namespace vizui
