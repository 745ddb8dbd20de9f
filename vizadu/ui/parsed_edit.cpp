/*
 * Implements the parsed field and the dialog that hosts it. WindowProc routes typed characters to
 * OnChar, which checks the field's kind and inserts through DefaultChar, and routes keys to
 * OnKeyDown. Masked dates take a separate path: MaskedChar and MaskedKey change date_, and
 * RefreshDate rewrites the shown text and selection from it. swallow_ tells OnChange which change
 * notifications the field caused itself, and internal_ marks characters and notifications the
 * field sends to itself. SubclassField only finds a field if the dialog is a FieldDialog whose
 * CreateControl made the edit controls CParsedEdit.
 */
#include "vizadu/ui/parsed_edit.h"

#include <algorithm>

#include "platform/base/cformat.h"
#include "libquessa/text_services.h"
#include "platform/rc/module.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/input.h"
#include "platform/ui/recording_dc.h"
#include "vizadu/ui/calendar_popup.h"
#include "vizadu/ui/vizadu_edit.h"

namespace vizui {

namespace {

constexpr ui::Colour kWindowText = ui::Rgb(0, 0, 0);
constexpr ui::Colour kWindow = ui::Rgb(255, 255, 255);
constexpr ui::Colour kButtonFace = ui::Rgb(240, 240, 240);

// Space is a separator too, but OnChar checks kFieldBlankIsTab first, so with that flag a space
// becomes Tab instead.
bool IsDateSeparator(char c) { return c == ' ' || c == ',' || c == '.' || c == '/' || c == '-'; }

// Never reset, so each SubclassField call that asks for a message registers a distinct name for
// the life of the program.
int RegisteredFieldCount = 0;

}  // namespace

CParsedEdit::CParsedEdit()
    : textColour_(kWindowText), background_(kWindow), normalBackground_(kWindow), readOnlyColour_(kButtonFace) {}

CParsedEdit::~CParsedEdit() = default;

void CParsedEdit::SetKindWord(int kindWord) {
    // -1 becomes 0xFFF; other words keep only their low 16 bits, e.g. 0x12003 becomes 0x2003, the
    // masked date kind.
    kindWord_ = kindWord == -1 ? kFieldAny : kindWord & 0xFFFF;
    if ((kindWord_ & 0xFFF) == 0xFFF) kindWord_ = (kindWord_ & ~0xFFF) | kFieldAny;
}

// Text

void CParsedEdit::WriteWindowText(std::string_view text, int swallow) {
    // OnChange reads swallow_ during the write. A positive value skips that many notifications, -2
    // hides the notification from the parent and -1 lets it through. Resetting to 0 afterwards
    // makes later changes count as the user's.
    swallow_ = swallow;
    SetWindowText(text);
    swallow_ = 0;
}

void CParsedEdit::SetText(unsigned stringId, int notify) { SetText(rc::LoadString(static_cast<int>(stringId)), notify); }

void CParsedEdit::SetText(std::string_view text, int notify) {
    if (IsMaskedDate()) {
        date_.Parse(std::string(text));
        const std::string shown = date_.DisplayText();
        // notify 0 gives -2 and notify 1 gives -1, matching the swallow values OnChange tests.
        WriteWindowText(shown, notify - 2);
        // Updating lastText_ and typedText_ here keeps OnChange and RefreshDate from treating this
        // write as a user change.
        lastText_ = shown;
        typedText_ = date_.TypedText();
        return;
    }
    lastText_.assign(text);
    // fullText_ keeps the uncut text so that Ctrl+C on a shortened field copies all of it.
    fullText_.assign(text);
    WriteWindowText(Kind() == kFieldShortened ? FitTextToWidth(text) : std::string(text), notify - 2);
}

std::string CParsedEdit::GetText() const { return IsMaskedDate() ? date_.Text() : GetWindowText(); }

void CParsedEdit::NotifyInvalidKey() { NotifyParentCommand(ui::kCodeRefusedKey); }

std::string CParsedEdit::FitTextToWidth(std::string_view text) const {
    // Only text extents are needed, so a recording DC with the current font metrics stands in for
    // a real screen DC.
    ui::RecordingDC dc({0, 0, 10000, 10000}, &ui::CurrentFontMetrics());  // the metrics of the screen in use
    dc.SelectFont(GetFont());
    std::string fitted(text);
    const int room = GetRect().Width() - kVerticalScrollBarWidth;
    bool shortened = false;
    // Drops characters from the end until the text plus a spare "W" fits. Empty text, or a width
    // below the scroll bar width, ends with an empty string.
    while (!fitted.empty() && room < dc.GetTextExtent(fitted + "W").cx) {
        fitted.pop_back();
        shortened = true;
    }
    // Any cut removes two more characters. Example: if 15 of 20 characters fit beside the "W", 13
    // are kept.
    if (shortened) fitted.resize(fitted.size() >= 2 ? fitted.size() - 2 : 0);
    return fitted;
}

// Colours

void CParsedEdit::UpdateColours(bool changed) {
    const std::string text = GetText();
    // lastText_ is updated even without a callback, so the next call compares against the latest
    // text.
    const bool reallyChanged = changed || text != lastText_;
    lastText_ = text;
    if (!colourCallback_) return;
    ui::Colour textColour = textColour_;
    ui::Colour background = background_;
    colourCallback_(reallyChanged, text, textColour, background);
    bool redraw = false;
    if (textColour != textColour_) {
        textColour_ = textColour;
        redraw = true;
    }
    if (background != background_) {
        // A colour chosen by the callback also becomes the normal background, so RefreshDate's
        // valid-date reset returns to it.
        background_ = normalBackground_ = background;
        redraw = true;
    }
    if (redraw) Changed();
}

void CParsedEdit::SetBackgroundColour(ui::Colour colour, int mode) {
    if (mode == 0 || mode == 1) normalBackground_ = colour;
    // Modes 1 and 2 also apply when only the read-only colour differs from the new colour.
    const bool differs = colour != background_ || ((mode == 1 || mode == 2) && colour != readOnlyColour_);
    if (!differs) return;
    background_ = colour;
    if (mode == 1 || mode == 2) readOnlyColour_ = colour;
    Changed();
}

ui::Colour CParsedEdit::PaintBackground() const {
    // A read-only field ignores the highlight and the tint in background_.
    if (IsReadOnly()) return readOnlyColour_;
    return highlighted_ ? highlightColour_ : background_;
}

// Typing

void CParsedEdit::DefaultChar(char c) {
    if (c == '\b') {
        // With an empty selection, Backspace first selects the character before the caret; at
        // position 0 nothing is erased.
        if (GetSelStart() == GetSelEnd() && GetSelStart() > 0) SetSel(GetSelStart() - 1, GetSelEnd());
        if (GetSelStart() != GetSelEnd()) ReplaceSel("");
        return;
    }
    // Control characters are dropped, except a newline in a multi-line field.
    if (static_cast<unsigned char>(c) < 32 && !(c == '\n' && IsMultiLine())) return;
    // The length after insertion counts the selection as replaced. Example: limit 10, text of 10
    // with 2 selected gives 9, which is accepted.
    if (static_cast<int>(GetWindowText().size()) - (GetSelEnd() - GetSelStart()) + 1 > GetLimitText()) {
        NotifyParentCommand(ui::EN_MAXTEXT);
        return;
    }
    ReplaceSel(std::string(1, c));
}

void CParsedEdit::SendSelf(char c) {
    // With internal_ set, OnChar skips upper-casing and the kind filter (see its control-character
    // branch), so the substituted character is inserted as is.
    internal_ = true;
    SendMessage(ui::WM_CHAR, static_cast<unsigned char>(c));
    internal_ = false;
}

bool CParsedEdit::AmountAccepts(char c, const std::string& before) {
    const bool caretAtStart = GetSelStart() == 0;
    if (plat::IsAsciiDigit(c)) {
        // A digit typed before a leading '(' or '-' is moved after that sign.
        if (caretAtStart && GetSelEnd() == 0 && !before.empty() && (before[0] == '(' || before[0] == '-')) SetSel(1, 1);
        return true;
    }
    switch (c) {
        // before is the text without the selection, so a sign that is selected and being replaced
        // does not block a new one.
        case '(': return caretAtStart && !HoldsChar(before, '(') && !HoldsChar(before, '-') && !HoldsChar(before, '+');
        // ')' only closes a leading '(' and only with the caret at the end.
        case ')': return !before.empty() && before[0] == '(' && GetSelStart() == static_cast<int>(GetWindowText().size());
        case '+':
        case '-': return caretAtStart && !HoldsChar(before, '-') && !HoldsChar(before, '+') && !HoldsChar(before, '(');
        case '.': return !HoldsChar(before, '.');
        default: return false;
    }
}

bool CParsedEdit::KindAccepts(char c, const std::string& before, const std::string& after) {
    switch (Kind()) {
        case kFieldInteger: return plat::IsAsciiDigit(c) || c == '-';
        case kFieldAmount: return AmountAccepts(c, before);
        case kFieldDate: return plat::IsAsciiDigit(c);  // separators are turned into '.' before
        case kFieldExpression: return plat::IsAsciiDigit(c) || HoldsChar("+-*/()%.,", c);
        case kFieldDecimal: {
            if (plat::IsAsciiDigit(c)) return true;
            if (c != '.' && c != ':' && c != '-') return false;
            // after holds c in place of the selection. A decimal may hold at most one '.' or ':'
            // in total, and '-' only as its first character.
            const auto marks = std::count(after.begin(), after.end(), '.') + std::count(after.begin(), after.end(), ':');
            return marks <= 1 && after.find('-', 1) == std::string::npos;
        }
        case kFieldAllowed:
        case kFieldAny: return allowed_.empty() || HoldsChar(allowed_, c);
        case kFieldCode:
            return plat::IsAsciiDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' || c == '_';
        // Kinds None and Shortened refuse every printable character.
        default: return false;  // none, shortened text
    }
}

void CParsedEdit::OnChar(char c) {
    if (kindWord_ == 0) {  // not given a kind: a plain edit control
        DefaultChar(c);
        return;
    }
    if (IsMaskedDate()) {
        MaskedChar(c);
        return;
    }
    if ((kindWord_ & kFieldUpperCase) != 0 && c >= 'a' && c <= 'z' && !internal_) {
        SendSelf(static_cast<char>(c - 'a' + 'A'));
        return;
    }
    // A key already reported to the parent by OnKeyDown does not also insert its character.
    if (keyReported_ && HoldsChar(notifyKeys_, c)) return;
    if ((kindWord_ & kFieldBlankIsTab) != 0 && c == ' ') {
        // Posted rather than handled here, so the Tab is processed after this character message
        // returns.
        ui::PostMessage(this, ui::WM_KEYDOWN, ui::VK_TAB);
        return;
    }
    const std::string text = GetWindowText();
    std::string before = text;
    before.erase(static_cast<size_t>(GetSelStart()), static_cast<size_t>(GetSelEnd() - GetSelStart()));
    std::string after = text;
    after.replace(static_cast<size_t>(GetSelStart()), static_cast<size_t>(GetSelEnd() - GetSelStart()), 1, c);

    // For these kinds, the length limit is applied per key against the text without the selection.
    // Example: max 5 and "ABCDE" with one character selected gives 4, so the key is accepted.
    if ((Kind() == kFieldAllowed || Kind() == kFieldCode) && c != '\b' && c != '\t' && c != '\r' &&
        (static_cast<int>(before.size()) >= maxLength_ || (c == '\n' && !lineFeedsAllowed_))) {
        NotifyInvalidKey();
        return;
    }
    // Control characters and characters the field sent itself skip the kind filter. The date digit
    // counter falls by one on Backspace and resets on anything else.
    if (static_cast<unsigned char>(c) < 32 || internal_) {
        if (Kind() == kFieldDate) dateDigits_ = c == '\b' ? std::max(0, dateDigits_ - 1) : 0;
        DefaultChar(c);
        return;
    }
    if (Kind() == kFieldDate && IsDateSeparator(c)) {
        // A separator becomes '.' only while the text holds at most one dot, so a date gets at
        // most two. SendSelf is needed because KindAccepts refuses '.' for dates.
        if (std::count(text.begin(), text.end(), '.') <= 1) {
            SendSelf('.');
        } else {
            NotifyInvalidKey();
        }
        return;
    }
    if (!KindAccepts(c, before, after)) {
        NotifyInvalidKey();
        return;
    }
    if (Kind() == kFieldDate) ++dateDigits_;
    DefaultChar(c);
}

bool CParsedEdit::OnChange() {
    // A counted notification reaches the parent only while internal_ is set, as for the EN_CHANGE
    // that RefreshDate sends.
    if (swallow_ > 0) {
        --swallow_;
        return !internal_;
    }
    if (swallow_ == 0) {  // the user changed the text, not SetText
        if (IsMaskedDate()) {
            const std::string text = GetWindowText();
            // A complete 10-character text placed by the user, such as a paste, that matches
            // neither the typed nor the displayed form is reparsed. The two notifications that
            // follow are then skipped.
            if (text.size() == 10 && text != typedText_ && text != date_.DisplayText()) {
                date_.Parse(text);
                RefreshDate();
                swallow_ = 2;
            }
        }
        std::string text = GetWindowText();
        if (!lineFeedsAllowed_) {
            // Without line feeds, the text is cut at the first CRLF and the caret is placed at the
            // cut.
            const auto cut = text.find("\r\n");
            if (cut != std::string::npos) {
                text.resize(cut);
                WriteWindowText(text, -2);
                SetSel(static_cast<int>(cut), static_cast<int>(cut));
            }
        }
        // Text over maxLength_ (for example pasted) is trimmed and reported as a refused key.
        if (static_cast<int>(text.size()) > maxLength_) {
            text.resize(static_cast<size_t>(maxLength_));
            WriteWindowText(text, -2);
            SetSel(maxLength_, maxLength_);
            NotifyInvalidKey();
        }
    }
    if (!checkPattern_.empty()) {
        // The field is highlighted when the match result equals highlightResult_; a repaint
        // happens only on a change.
        const bool highlighted = RegexMatch(GetWindowText(), checkPattern_) == highlightResult_;
        if (highlighted != highlighted_) {
            highlighted_ = highlighted;
            Changed();
        }
    }
    UpdateColours(true);
    // swallow_ is -2 only inside a quiet write, so only those notifications are kept from the
    // parent.
    return swallow_ == -2;
}

// Keys

void CParsedEdit::OnKeyDown(int key) {
    const bool control = ui::IsKeyDown(ui::VK_CONTROL);
    // Every key of an editable masked date is handled here. Shifted keys and other Ctrl keys do
    // nothing.
    if (IsMaskedDate() && !IsReadOnly()) {
        if (control && (key == 'C' || key == 'V')) {
            CopyOrPaste(key == 'C');
        } else if (!control && !ui::IsKeyDown(ui::VK_SHIFT)) {
            MaskedKey(key);
        }
        return;
    }
    if (Kind() == kFieldShortened && control && (key == 'C' || key == 'V')) {
        // The full text is written before copying so that the copy holds all of it.
        if (key == 'C') WriteWindowText(fullText_, -2);  // the full text, which stays until the next SetText
        CopyOrPaste(key == 'C');
        if (key == 'C') WriteWindowText(fullText_, -2);
        return;
    }
    // Unshifted keys in notifyKeys_ go to the parent as keyMessage_ with the key and the control
    // id, and are not processed further.
    if (!ui::IsKeyDown(ui::VK_SHIFT) && key >= 0 && key < 256 && HoldsChar(notifyKeys_, static_cast<char>(key))) {
        keyReported_ = true;
        if (GetParent() != nullptr) GetParent()->SendMessage(keyMessage_, static_cast<ui::WPARAM>(key), GetDlgCtrlID());
        return;
    }
    // Any other key clears the flag, so only the character of a reported key is dropped.
    keyReported_ = false;
    if (key == ui::VK_TAB) {
        if (auto* dialog = dynamic_cast<ui::Dialog*>(GetParent())) dialog->UserKey(ui::VK_TAB);
    } else if (key == ui::VK_DELETE) {
        // Delete with an empty selection removes the character after the caret.
        if (GetSelStart() == GetSelEnd()) SetSel(GetSelStart(), GetSelStart() + 1);
        if (GetSelStart() != GetSelEnd()) ReplaceSel("");
    }
}

void CParsedEdit::CopyOrPaste(bool copy) {
    // Selecting everything first makes copy take, and paste replace, the whole text. An empty
    // clipboard pastes nothing.
    SetSel(0, -1);
    if (copy) {
        ui::CurrentClipboard().SetText(GetWindowText());
    } else if (const std::optional<std::string> text = ui::CurrentClipboard().GetText()) {
        UserPaste(*text);
    }
}

void CParsedEdit::OnSpin(int delta) {
    if (!SpinEditValue(*this, delta)) NotifyInvalidKey();
}

// Masked date

void CParsedEdit::RefreshDate() {
    // A month-and-year date never leaves the caret in the day part.
    if (date_.settings.monthAndYear && date_.CurrentPart() == 0) date_.SetCurrentPart(1);
    WriteWindowText(date_.DisplayText(), -2);
    const std::string typed = date_.TypedText();
    // The parent hears of a change only when the typed form changes, not on caret moves.
    if (typed != typedText_) {
        typedText_ = typed;
        internal_ = true;
        NotifyParentCommand(ui::EN_CHANGE);
        internal_ = false;
        UpdateColours(false);
    }
    // Mode 2 tints an invalid date without touching normalBackground_, which is restored once the
    // date is valid.
    SetBackgroundColour(date_.IsValid() ? normalBackground_ : kInvalidDateTint, 2);
    const auto [start, end] = date_.Selection();
    SetSel(start, end);
}

void CParsedEdit::MaskedChar(char c) {
    if (IsReadOnly()) return;
    if (plat::IsAsciiDigit(c)) {
        date_.Digit(c);
    } else if (IsDateSeparator(c)) {
        if (!date_.Separator()) {
            NotifyInvalidKey();
            return;
        }
        // A separator that leaves the date marked needs no redraw.
        if (date_.DigitsTyped() == MaskedDate::kMarked) return;
    } else if (c == '\b') {
        date_.Erase(GetSelStart(), GetSelEnd(), true);
    } else {
        return;
    }
    RefreshDate();
}

void CParsedEdit::MaskedKey(int key) {
    switch (key) {
        case ui::VK_UP:
        case ui::VK_DOWN:
            // Up and Down step the current part by one; a step the date refuses is reported as a
            // refused key.
            if (!date_.Step(key == ui::VK_UP ? 1 : -1)) NotifyInvalidKey();
            break;
        case ui::VK_LEFT: date_.Left(); break;
        case ui::VK_RIGHT: date_.Right(); break;
        case ui::VK_DELETE: date_.Erase(GetSelStart(), GetSelEnd(), false); break;
        case ui::VK_BACK: date_.Erase(GetSelStart(), GetSelEnd(), true); break;
        case ui::VK_TAB:
            // Tab moves focus without redrawing the date.
            if (auto* dialog = dynamic_cast<ui::Dialog*>(GetParent())) dialog->UserKey(ui::VK_TAB);
            return;
        default: return;
    }
    RefreshDate();
}

ui::LRESULT CParsedEdit::WindowProc(unsigned message, ui::WPARAM wParam, ui::LPARAM lParam) {
    switch (message) {
        case ui::WM_CHAR:
            // Character and key-down messages are consumed here and never reach the base edit.
            OnChar(static_cast<char>(wParam));
            return 0;
        case ui::WM_KEYDOWN:
            OnKeyDown(static_cast<int>(wParam));
            return 0;
        case ui::WM_VSCROLL:
            if (ui::LowWord(wParam) == ui::SB_LINEUP || ui::LowWord(wParam) == ui::SB_LINEDOWN) {
                OnSpin(ui::LowWord(wParam) == ui::SB_LINEUP ? 1 : -1);
            }
            return 0;
        case ui::WM_MOUSEMOVE:
            OnMouseMove({ui::LowWord(static_cast<ui::WPARAM>(lParam)), ui::HighWord(static_cast<ui::WPARAM>(lParam))});
            break;
        case ui::WM_MOUSELEAVE:
            OnMouseLeave();
            break;
        case ui::WM_LBUTTONUP:
        case ui::WM_LBUTTONDBLCLK:
            // A click whose x lies at or right of the calendar button opens the calendar and is
            // not passed on.
            if (IsMaskedDate() && ui::LowWord(static_cast<ui::WPARAM>(lParam)) >= CalendarButtonRect().left) {
                OpenCalendar();
                return 0;
            }
            break;
        case ui::WM_SETFOCUS:
            calendarOpen_ = false;
            // The calendar closes once it has lost the focus, never inside its own handler.
            if (calendar_ != nullptr && calendar_->IsCreated()) ui::PostMessage(calendar_.get(), ui::WM_CLOSE);
            if (IsMaskedDate()) {
                // On focus, the whole date is selected when the day part holds a value, or for
                // month-and-year dates.
                if (date_.Part(0) >= 0 || date_.settings.monthAndYear) date_.SelectWhole();
                RefreshDate();
            }
            break;
        case ui::WM_KILLFOCUS:
            if (IsMaskedDate()) {
                // On losing focus, an incomplete date is cleared, so a partial date is not kept.
                date_.Evaluate(false);
                if (!date_.IsComplete()) date_.Clear();
                RefreshDate();
            }
            break;
        default: break;
    }
    return ui::Edit::WindowProc(message, wParam, lParam);
}

// Pointer and calendar button

ui::Rect CParsedEdit::CalendarButtonRect() const {
    const int width = GetRect().Width(), height = GetRect().Height();
    // The button is a strip one pixel wider than a scroll bar at the right end. Example: width 100
    // puts its left edge at 82.
    return {width - kVerticalScrollBarWidth - 1, 0, width, height};
}

ui::Rect CParsedEdit::FormatRect() const {
    ui::Rect r = ui::Edit::FormatRect();
    if (IsMaskedDate()) {
        r.left += 2;
        // The text stops where the calendar button starts, so typing never runs under it.
        r.right = CalendarButtonRect().left;
    }
    return r;
}

void CParsedEdit::PaintOver(ui::DC& dc) {
    if (!IsMaskedDate()) return;
    const ui::Rect button = CalendarButtonRect();
    ui::Colour triangle = textColour_;
    // While hot, open or pressed, the button is filled grey and the triangle takes the field's
    // background colour.
    if (hot_ || calendarOpen_ || buttonPressed_) {
        dc.FillSolidRect(button, kButtonHotColour);
        triangle = PaintBackground();
    }
    // A downward triangle 7 pixels wide: rows of 7, 5, 3 and 1 pixels.
    const int left = button.left + (button.Width() - 7) / 2;
    const int top = button.top + (button.Height() - 4) / 2;
    dc.SelectPen({ui::PS_SOLID, 1, triangle});
    for (int row = 0; row < 4; ++row) {
        dc.MoveTo(left + row, top + row);
        dc.LineTo(left + 7 - row, top + row);
    }
}

void CParsedEdit::SetButtonPressed(bool pressed) {
    if (buttonPressed_ == pressed) return;
    buttonPressed_ = pressed;
    Invalidate();
}

void CParsedEdit::OnMouseMove(ui::Point at) {
    // The pointer only sets hot here; OnMouseLeave clears it.
    bool hot = hot_;
    if (Kind() == kFieldShortened && !IsReadOnly()) {
        hot = true;
        SetCursorId(ui::IDC_ARROW);
    } else if (IsMaskedDate()) {
        const bool overButton = CalendarButtonRect().Contains(at);
        if (overButton) hot = true;
        SetCursorId(overButton ? ui::IDC_ARROW : 0);
    }
    if (hot == hot_) return;
    hot_ = hot;
    Invalidate();
}

void CParsedEdit::OnMouseLeave() {
    SetCursorId(0);
    if (!hot_ || calendarOpen_) return;
    hot_ = false;
    Invalidate();
}

void CParsedEdit::OpenCalendar() {
    // Any earlier popup is destroyed first, so at most one calendar belongs to the field.
    if (calendar_ != nullptr && calendar_->IsCreated()) calendar_->DestroyWindow();
    calendar_.reset();
    if (IsReadOnly()) return;
    calendar_ = std::make_unique<CCalendarPopupWnd>(this);
    calendar_->SetOptions(calendarOption_);
    const MaskedDateSettings& s = date_.settings;
    // A bound of 0 stands for 1.3.1900 and 1.12.2099.
    DayNumber first = s.firstDay, last = s.lastDay;
    if (first == 0) DateToDay(1900, 3, 1, first);
    if (last == 0) DateToDay(2099, 12, 1, last);
    calendar_->SetRange(first, last);
    // Day 0 is passed when the date is empty.
    calendar_->SetDay(date_.IsEmpty() ? 0 : date_.Day());
    ui::Point origin{GetRect().left, GetRect().bottom};
    // The left and top of each ancestor's rect are added to the field's bottom-left corner to
    // place the popup below the field.
    for (const ui::Window* w = GetParent(); w != nullptr; w = w->GetParent()) origin = {origin.x + w->GetRect().left, origin.y + w->GetRect().top};
    // calendarOpen_ is set only if the popup actually opened.
    if (calendar_->Open(origin.x, origin.y)) calendarOpen_ = true;
}

void CParsedEdit::SetDateFromCalendar(DayNumber day, bool refresh) {
    date_.SetDay(day);
    if (refresh) {
        RefreshDate();
        return;
    }
    const std::string shown = date_.DisplayText();
    // The quiet path writes with -2 and updates lastText_ and typedText_ itself, so no change is
    // reported.
    WriteWindowText(shown, -2);
    lastText_ = shown;
    typedText_ = date_.TypedText();
}

// The dialog side

std::unique_ptr<ui::Window> FieldDialog::CreateControl(const rc::ControlTemplate& control) {
    // Masked ids are tested first, so UseMaskedField must come before the controls are created.
    if (control.kind == rc::ControlKind::Edit && maskedIds_.count(control.id) != 0) return std::make_unique<CVizaduEdit>();
    if (control.kind == rc::ControlKind::Edit) return std::make_unique<CParsedEdit>();
    return ui::Dialog::CreateControl(control);
}

bool FieldDialog::OnCommand(ui::WPARAM wParam, ui::LPARAM lParam) {
    if (ui::HighWord(wParam) == ui::EN_CHANGE) {
        // The control id is in the low word. A field that returns true stops the notification from
        // reaching the base dialog.
        auto* field = dynamic_cast<CParsedEdit*>(GetDlgItem(ui::LowWord(wParam)));
        if (field != nullptr && field->OnChange()) return true;
    }
    return ui::Dialog::OnCommand(wParam, lParam);
}

CParsedEdit* SubclassField(int id, ui::Dialog& dialog, int kind, unsigned* message) {
    auto* field = dynamic_cast<CParsedEdit*>(dialog.GetDlgItem(id));
    if (field == nullptr) return nullptr;
    field->SetKindWord(kind);
    if (message != nullptr) {
        // The counter makes each registered name, and so each message, distinct.
        const std::string name = "CorvantParEditNotifyMessage" + std::to_string(RegisteredFieldCount++);
        field->SetKeyMessage(ui::RegisterWindowMessage(name));
        *message = field->KeyMessage();
    }
    return field;
}

}  // namespace vizui
