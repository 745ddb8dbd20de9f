/*
 * Keeps the edit control's text limit and selection, filters and limits the user's typing and
 * pasting, and sends change notifications. A nesting counter tags each notification as coming from
 * the program or from the user. User input goes through Filtered, the limit check, Replace and
 * NotifyChange(false). Program writes skip the filter and the limit and call NotifyChange(true).
 */
#include "platform/ui/edit.h"

#include <algorithm>

namespace ui {

namespace {
// Used whenever the stored limit is 0.
constexpr int kDefaultLimit = 30000;

char UpperCp1252(char c) {
    auto u = static_cast<unsigned char>(c);
    // Uppercases a to z and bytes 0xE0 to 0xFE except 0xF7 by subtracting 0x20; 0xFF and all other
    // bytes pass unchanged.
    if ((u >= 'a' && u <= 'z') || (u >= 0xE0 && u <= 0xFE && u != 0xF7)) return static_cast<char>(u - 0x20);
    return c;
}
}  // namespace

// A negative limit is stored as 0, which means the default.
void Edit::LimitText(int chars) { limit_ = chars < 0 ? 0 : chars; }

int Edit::GetLimitText() const { return limit_ == 0 ? kDefaultLimit : limit_; }

void Edit::SetSel(int start, int end) {
    const int length = static_cast<int>(GetWindowText().size());
    // Win32: -1 as start removes the selection; -1 as end selects to the end.
    if (start < 0) {
        // A negative start collapses the selection to a caret at the old selection end and ignores
        // end.
        start = end = selEnd_;
    } else if (end < 0 || end > length) {
        end = length;
    }
    start = std::clamp(start, 0, length);
    end = std::clamp(end, 0, length);
    // Reversed offsets are swapped: SetSel(5, 2) on "hello" selects 2 to 5.
    if (start > end) std::swap(start, end);
    // Leaves Changed uncalled when the selection is the same.
    if (start == selStart_ && end == selEnd_) return;
    selStart_ = start;
    selEnd_ = end;
    Changed();
}

void Edit::Replace(std::string_view text) {
    std::string t = GetWindowText();
    t.replace(static_cast<size_t>(selStart_), static_cast<size_t>(selEnd_ - selStart_), text);
    // The caret ends just after the inserted text, with nothing selected.
    selStart_ = selEnd_ = selStart_ + static_cast<int>(text.size());
    StoreText(t);
}

void Edit::NotifyChange(bool byProgram) {
    // Nested writes from a handler keep their own origin: a user's keystroke whose handler writes
    // into the field reports the write as the program's and the keystroke as the user's.
    const int saved = programChange_;
    // A program write stacks on the counter; a user change sets it to 0, so IsProgramChange is
    // false during the user's own notification.
    programChange_ = byProgram ? saved + 1 : 0;
    const std::uint32_t handle = Handle();
    NotifyParentCommand(EN_UPDATE);
    // The handle is checked again because an EN_UPDATE handler may have destroyed the edit; then
    // neither EN_CHANGE nor the restore touches the object.
    if (FromHandle(handle) != nullptr) NotifyParentCommand(EN_CHANGE);
    if (FromHandle(handle) != nullptr) programChange_ = saved;
}

void Edit::ReplaceSel(std::string_view text) {
    Replace(text);
    NotifyChange(true);
}

void Edit::SetCueBanner(std::string_view text) {
    cue_.assign(text);
    Changed();
}

std::string Edit::Filtered(std::string_view text) const {
    std::string out;
    for (char c : text) {
        if (!IsMultiLine() && (c == '\r' || c == '\n')) continue;
        // ES_NUMBER keeps only ASCII digits, so signs and separators are dropped too.
        if ((GetStyle() & ES_NUMBER) != 0 && (c < '0' || c > '9')) continue;
        out.push_back((GetStyle() & ES_UPPERCASE) != 0 ? UpperCp1252(c) : c);
    }
    return out;
}

void Edit::UserType(std::string_view chars) {
    if (IsReadOnly() || !IsWindowEnabled()) return;
    const std::uint32_t handle = Handle();
    for (char c : chars) {
        std::string one = Filtered(std::string_view(&c, 1));
        if (one.empty()) {
            continue;  // a line break in a single-line edit, a non-digit in a number edit
        }
        // Counts the length after the selection is replaced by one character: limit 5 with "abcde"
        // and 2 selected gives 5 - 2 + 1 = 4, allowed. A refused character sends EN_MAXTEXT and
        // typing goes on with the next one.
        if (static_cast<int>(GetWindowText().size()) - (selEnd_ - selStart_) + 1 > GetLimitText()) {
            NotifyParentCommand(EN_MAXTEXT);
        } else {
            Replace(one);
            NotifyChange(false);
        }
        // A handler may have destroyed the edit in the middle of the typing.
        if (FromHandle(handle) == nullptr) return;
    }
}

void Edit::UserPaste(std::string_view text) {
    if (IsReadOnly() || !IsWindowEnabled()) return;
    std::string t = Filtered(text);
    // Room is what the limit leaves after the selection goes: limit 10, 8 characters, none
    // selected, so room 2 and "abcd" is cut to "ab". A program write past the limit makes room
    // negative, and the paste is cut to nothing.
    const int room = GetLimitText() - (static_cast<int>(GetWindowText().size()) - (selEnd_ - selStart_));
    bool cut = static_cast<int>(t.size()) > room;
    if (cut) t.resize(static_cast<size_t>(std::max(room, 0)));
    const std::uint32_t handle = Handle();
    // Text emptied by the filter or the cut sends no change pair, though a cut still sends
    // EN_MAXTEXT.
    if (!t.empty()) {
        Replace(t);
        NotifyChange(false);
    }
    if (cut && FromHandle(handle) != nullptr) NotifyParentCommand(EN_MAXTEXT);
}

void Edit::UserEdit(std::string_view newText, int caret) {
    // Neither the limit nor the filter applies here, and a disabled edit still takes the edit.
    if (IsReadOnly() || newText == GetWindowText()) return;
    selStart_ = selEnd_ = std::clamp(caret, 0, static_cast<int>(newText.size()));
    StoreText(newText);
    NotifyChange(false);
}

LRESULT Edit::WindowProc(unsigned message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SETTEXT:
            selStart_ = selEnd_ = 0;
            // lParam must point to a std::string_view; the selection goes back to 0, and a
            // multi-line edit sends nothing.
            StoreText(*reinterpret_cast<const std::string_view*>(lParam));
            if (!IsMultiLine()) NotifyChange(true);
            return 1;
        case WM_SETFOCUS:
            NotifyParentCommand(EN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            NotifyParentCommand(EN_KILLFOCUS);
            return 0;
        default:
            return Window::WindowProc(message, wParam, lParam);
    }
}

}  // namespace ui
