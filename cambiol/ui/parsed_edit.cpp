/*
 * Filters keystrokes, pastes and spin steps for an edit control. Each printable character goes to
 * FilterChar with the field's kind and decimals and a copy of the text and selection. The
 * control's text is replaced only when the filter inserted and changed it. Paste feeds the
 * clipboard through the same path, and spin notifications step a plain integer up or down.
 */
#include "cambiol/ui/parsed_edit.h"

#include "platform/ui/clipboard.h"
#include "platform/ui/messages.h"

namespace {

constexpr int kStepMaximum = 32767;
constexpr unsigned kPasteMessage = 0x0302;  // WM_PASTE
constexpr int kLineUp = 0;                  // SB_LINEUP
constexpr int kLineDown = 1;                // SB_LINEDOWN

}  // namespace

void CParsedEdit::NotifyInvalidKey() { NotifyParentCommand(kInvalidKey); }

bool CParsedEdit::OnChar(char c) {
    // A read-only field swallows every character but still reports it as accepted.
    if (IsReadOnly()) return true;
    if (static_cast<unsigned char>(c) < 32) {
        // Backspace is the only control character acted on. With the caret at 3 and no selection,
        // the selection becomes 2..3 and is then deleted. Other control characters are dropped yet
        // count as accepted.
        if (c == '\b') {
            if (GetSelStart() == GetSelEnd() && GetSelStart() > 0) SetSel(GetSelStart() - 1, GetSelEnd());
            if (GetSelStart() != GetSelEnd()) ReplaceSel("");
        }
        return true;
    }
    EditState state{GetWindowText(), GetSelStart(), GetSelEnd()};
    const FilterVerdict verdict = FilterChar(kind_, decimals_, state, c);
    if (verdict == FilterVerdict::kRefused) {
        NotifyInvalidKey();
        return false;
    }
    // A verdict that is neither refused nor inserted leaves the text untouched and still returns
    // true.
    if (verdict == FilterVerdict::kInserted && state.text != GetWindowText()) {
        SetWindowText(state.text);
        SetSel(state.selStart, state.selEnd);
    }
    return true;
}

void CParsedEdit::Paste() {
    const std::optional<std::string> text = ui::CurrentClipboard().GetText();
    if (!text) return;
    // Characters before the refused one stay inserted.
    for (char c : *text)
        if (!OnChar(c)) break;
}

void CParsedEdit::OnStep(int delta) {
    SetFocus();
    const std::string text = GetWindowText();
    long value = 0;
    // A lone "-" is not a number. The value < 100000 test runs before each digit is added, so at
    // most six digits parse.
    bool number = !text.empty();
    std::size_t at = text[0] == '-' ? 1 : 0;
    number = number && at < text.size();
    for (; number && at < text.size(); ++at) {
        number = text[at] >= '0' && text[at] <= '9' && value < 100000;
        value = value * 10 + (text[at] - '0');
    }
    if (!number) return;
    if (text[0] == '-') value = -value;
    value += delta;
    // Results outside 0..32767 are ignored. For example, "12" stepped up gives "13", fully
    // selected, while "0" stepped down stays as it is.
    if (value < 0 || value > kStepMaximum) return;
    SetWindowText(std::to_string(value));
    SetSel(0, static_cast<int>(GetWindowText().size()));
}

ui::LRESULT CParsedEdit::WindowProc(unsigned message, ui::WPARAM wParam, ui::LPARAM lParam) {
    switch (message) {
        case ui::WM_CHAR:
            // WM_CHAR never reaches the base edit, so text only enters through the filter.
            OnChar(static_cast<char>(wParam));
            return 0;
        case kPasteMessage:
            Paste();
            return 0;
        case ui::WM_VSCROLL:
            if (ui::LowWord(wParam) == kLineUp) OnStep(1);
            else if (ui::LowWord(wParam) == kLineDown) OnStep(-1);
            return 0;
        default: return ui::Edit::WindowProc(message, wParam, lParam);
    }
}
