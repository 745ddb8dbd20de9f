// Edit control, single- and multi-line. A program write of the text sends EN_UPDATE and EN_CHANGE on a
// single-line edit and nothing on a multi-line one; typing and pasting send both on either kind, once
// per keystroke or paste, and are bound by the text limit, which a program write ignores.
#pragma once

#include <optional>

#include "platform/ui/window.h"

namespace ui {

class DC;

// The colours a field asks to be painted with, as a dialog answers WM_CTLCOLOREDIT.
struct EditColours {
    Colour background;
    Colour text;
};

class Edit : public Window {
public:
    Edit() : Window(WindowKind::Edit) {}

    bool IsMultiLine() const { return (GetStyle() & ES_MULTILINE) != 0; }
    bool IsReadOnly() const { return (GetStyle() & ES_READONLY) != 0; }
    bool IsPassword() const { return (GetStyle() & ES_PASSWORD) != 0; }
    void SetReadOnly(bool readOnly) { ModifyStyle(readOnly ? 0 : ES_READONLY, readOnly ? ES_READONLY : 0); }
    // Own colours of the field; none: the system's.
    virtual std::optional<EditColours> PaintColours() const { return std::nullopt; }
    // Where the text goes, in client pixels: the whole client area unless the field keeps room for
    // something it paints itself.
    virtual Rect FormatRect() const { return {0, 0, GetRect().Width(), GetRect().Height()}; }
    // Painted over the edit control once it has painted itself (client pixels).
    virtual void PaintOver(DC& dc) { (void)dc; }

    // Most characters the user may type or paste; 0 = the default (30000).
    void LimitText(int chars);
    int GetLimitText() const;

    // Selection as character offsets, start <= end; kept when the focus leaves.
    void SetSel(int start, int end);
    int GetSelStart() const { return selStart_; }
    int GetSelEnd() const { return selEnd_; }
    // Replaces the selection as a program write: sends EN_UPDATE and EN_CHANGE on either kind.
    void ReplaceSel(std::string_view text);
    // True while the EN_UPDATE/EN_CHANGE being delivered comes from a program write (SetWindowText,
    // ReplaceSel) rather than from the user's typing, pasting or editing. Win32 sends the same
    // notification for both; a handler that must tell them apart asks here.
    bool IsProgramChange() const { return programChange_ > 0; }

    // Grey hint shown while the edit is empty.
    void SetCueBanner(std::string_view text);
    const std::string& GetCueBanner() const { return cue_; }

    // Typing: each character replaces the selection, one EN_UPDATE/EN_CHANGE pair each. Nothing on a
    // read-only edit; a character beyond the limit is refused with EN_MAXTEXT; ES_NUMBER drops non-digits
    // and a single-line edit line breaks, silently.
    void UserType(std::string_view chars);
    // Pasting: the text replaces the selection, cut at the limit (then EN_MAXTEXT), one pair.
    void UserPaste(std::string_view text);
    // The text as the user left it after an edit in the peer (one keystroke, cut or paste), with the
    // caret after it; one pair when it differs.
    void UserEdit(std::string_view newText, int caret);

protected:
    LRESULT WindowProc(unsigned message, WPARAM wParam, LPARAM lParam) override;

private:
    std::string Filtered(std::string_view text) const;
    void Replace(std::string_view text);
    void NotifyChange(bool byProgram);

    int limit_ = 0;
    int selStart_ = 0;
    int selEnd_ = 0;
    std::string cue_;
    int programChange_ = 0;
};

}  // namespace ui
