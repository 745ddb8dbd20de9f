// The single-line input field of the program's dialogs. It filters typed characters by a kind (whole
// number, amount, date, expression, decimal or time, allowed list, code, shortened text, any), keeps a
// maximum length, matches an optional pattern, and tells its parent of every refused character with a
// WM_COMMAND of code ui::kCodeRefusedKey. The masked date kind shows "dd.mm.yyyy" and keeps the date in
// a MaskedDate.
//
// A dialog that holds such fields derives from FieldDialog, which makes each edit control of its
// template a CParsedEdit and reflects their change notifications; SubclassField then gives a field its
// kind in the dialog's initialisation.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"
#include "vizadu/ui/masked_date.h"

namespace vizui {

class CCalendarPopupWnd;

// Kinds (the low 12 bits of the kind word) and the flag bits.
enum FieldKind : int {
    kFieldInteger = 1,
    kFieldAmount = 2,
    kFieldDate = 3,
    kFieldExpression = 4,
    kFieldDecimal = 5,  // decimal number or time of day
    kFieldAllowed = 6,
    kFieldNone = 7,
    kFieldCode = 8,
    kFieldShortened = 9,
    kFieldAny = 0xFFF,
};
inline constexpr int kFieldUpperCase = 0x1000;
inline constexpr int kFieldMaskedDate = 0x2000;
inline constexpr int kFieldBlankIsTab = 0x8000;
inline constexpr int kMaskedDateKind = kFieldDate | kFieldMaskedDate;  // 8195

inline constexpr ui::Colour kInvalidDateTint = ui::Rgb(255, 160, 160);
inline constexpr int kVerticalScrollBarWidth = 17;

class CParsedEdit : public ui::Edit {
public:
    // Called by UpdateColours: (changed, text, text colour in/out, background colour in/out).
    using ColourCallback = std::function<void(bool, const std::string&, ui::Colour&, ui::Colour&)>;

    CParsedEdit();
    ~CParsedEdit() override;

    int Kind() const { return kindWord_ & 0xFFF; }
    int KindWord() const { return kindWord_; }
    bool IsMaskedDate() const { return (kindWord_ & 0xFFF) == kFieldDate && (kindWord_ & kFieldMaskedDate) != 0; }
    void SetKindWord(int kindWord);

    // Virtual-key codes, one per character, reported to the parent through the key message.
    void SetNotifyKeys(std::string keys) { notifyKeys_ = std::move(keys); }
    // Characters kinds 6 and 0xFFF accept; empty = every character.
    void SetAllowedChars(std::string chars) { allowed_ = std::move(chars); }
    void SetMaxLength(int length) { maxLength_ = length; }
    int MaxLength() const { return maxLength_; }
    void AllowLineFeeds(bool allow) { lineFeedsAllowed_ = allow; }
    unsigned KeyMessage() const { return keyMessage_; }
    void SetKeyMessage(unsigned message) { keyMessage_ = message; }

    // Writes the text (an id up to 0xFFFF is a string-table text); with notify 0 the parent sees no
    // change notification for the write.
    virtual void SetText(std::string_view text, int notify = 0);
    void SetText(unsigned stringId, int notify = 0);
    virtual void SetTextAndNotify(std::string_view text) { SetText(text, 1); }
    // The window text; for the masked date the date of a complete date, else empty.
    virtual std::string GetText() const;
    // WM_COMMAND with ui::kCodeRefusedKey to the parent.
    virtual void NotifyInvalidKey();

    // Colours
    void SetColourCallback(ColourCallback callback) { colourCallback_ = std::move(callback); }
    void UpdateColours(bool changed);
    // Mode 0 or 1 also records the normal background; modes 1 and 2 replace the read-only colour too;
    // mode 2 is a passing tint.
    void SetBackgroundColour(ui::Colour colour, int mode);
    ui::Colour BackgroundColour() const { return background_; }
    ui::Colour NormalBackgroundColour() const { return normalBackground_; }
    ui::Colour TextColour() const { return textColour_; }
    // Pattern matched after each change; the field is highlighted while the match result equals `result`.
    void SetCheckPattern(std::string pattern, bool result) { checkPattern_ = std::move(pattern); highlightResult_ = result; }
    bool IsHighlighted() const { return highlighted_; }
    // The colour the field is painted with now: read-only, highlight or background.
    ui::Colour PaintBackground() const;
    std::optional<ui::EditColours> PaintColours() const override { return ui::EditColours{PaintBackground(), textColour_}; }
    // The masked date keeps the right end free for its calendar button and 2 pixels on the left.
    ui::Rect FormatRect() const override;
    // The masked date's calendar button: a small triangle, on light grey while hot, open or pressed.
    void PaintOver(ui::DC& dc) override;
    ui::Rect CalendarButtonRect() const;
    // Hot: the pointer is over a shortened-text field, or over a masked date's calendar button.
    bool IsHot() const { return hot_; }
    // The owner shows the calendar button pressed.
    void SetButtonPressed(bool pressed);
    static constexpr ui::Colour kButtonHotColour = ui::Rgb(192, 192, 192);
    void SetHighlightColour(ui::Colour colour) { highlightColour_ = colour; }

    // The text cut so that it and a "W" fit the field's width beside a scroll bar.
    std::string FitTextToWidth(std::string_view text) const;

    // The masked date's model and settings.
    MaskedDate& Date() { return date_; }
    const MaskedDate& Date() const { return date_; }

    // The reflected EN_CHANGE; true keeps it from the parent.
    bool OnChange();

    // Masked date: the calendar under the field (nothing on a read-only field), and the day it picked.
    void OpenCalendar();
    bool IsCalendarOpen() const { return calendarOpen_; }
    CCalendarPopupWnd* CalendarPopup() const { return calendar_.get(); }
    void SetCalendarOption(unsigned option) { calendarOption_ = option; }
    // `refresh`: as if typed, so that the parent sees the change; else written quietly.
    void SetDateFromCalendar(DayNumber day, bool refresh);

protected:
    ui::LRESULT WindowProc(unsigned message, ui::WPARAM wParam, ui::LPARAM lParam) override;
    virtual void OnChar(char c);

private:
    void DefaultChar(char c);
    bool KindAccepts(char c, const std::string& before, const std::string& after);
    bool AmountAccepts(char c, const std::string& before);
    void SendSelf(char c);
    void OnKeyDown(int key);
    void OnSpin(int delta);
    // Ctrl+C and Ctrl+V of the masked date and the shortened text: the whole text.
    void CopyOrPaste(bool copy);
    void WriteWindowText(std::string_view text, int swallow);
    // Masked date
    void MaskedKey(int key);
    void MaskedChar(char c);
    void RefreshDate();
    void OnMouseMove(ui::Point at);
    void OnMouseLeave();

    int kindWord_ = 0;
    int swallow_ = 0;
    bool internal_ = false;
    MaskedDate date_;
    std::string typedText_ = "00.00.0000";
    unsigned keyMessage_ = 0;
    std::string notifyKeys_;
    std::string allowed_;
    std::string lastText_;
    std::string fullText_;  // the text last given to SetText, before shortening
    bool keyReported_ = false;
    bool lineFeedsAllowed_ = true;
    int maxLength_ = 0x7000;
    int dateDigits_ = 0;
    ui::Colour textColour_;
    ui::Colour background_;
    ui::Colour normalBackground_;
    ui::Colour readOnlyColour_;
    std::string checkPattern_;
    bool highlightResult_ = false;
    bool highlighted_ = false;
    ui::Colour highlightColour_ = 0;
    ColourCallback colourCallback_;
    std::unique_ptr<CCalendarPopupWnd> calendar_;
    bool calendarOpen_ = false;
    bool hot_ = false;
    bool buttonPressed_ = false;
    unsigned calendarOption_ = 0;
};

// A dialog whose edit controls are parsed fields (or, for the ids named before its windows are made,
// masked fields); the change notifications of parsed fields reach the field first.
class FieldDialog : public ui::Dialog {
public:
    using ui::Dialog::Dialog;
    // The edit control `id` becomes a CVizaduEdit.
    void UseMaskedField(int id) { maskedIds_.insert(id); }

protected:
    std::unique_ptr<ui::Window> CreateControl(const rc::ControlTemplate& control) override;
    bool OnCommand(ui::WPARAM wParam, ui::LPARAM lParam) override;

private:
    std::set<int> maskedIds_;
};

// Gives the dialog's field `id` its kind (-1 = any); with `message` registers a key message of its own
// for the field ("CorvantParEditNotifyMessage" and a program-wide counter) and answers it there.
// Null when the dialog has no parsed field with that id; nothing is registered then.
CParsedEdit* SubclassField(int id, ui::Dialog& dialog, int kind, unsigned* message = nullptr);

}  // namespace vizui
