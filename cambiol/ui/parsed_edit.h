// Cambiol's filtering edit field: it subclasses an edit control and passes each typed or pasted
// character through the field's kind (parsed_edit_filter.h). A refused character is announced to the
// parent as WM_COMMAND with the notification code kInvalidKey.
#pragma once

#include <cstdint>

#include "cambiol/parsed_edit_filter.h"
#include "platform/ui/edit.h"

class CParsedEdit : public ui::Edit {
public:
    static constexpr unsigned kInvalidKey = 0x8000;

    void SetKind(std::uint16_t kind) { kind_ = kind; }
    void SetDecimals(int decimals) { decimals_ = decimals; }
    std::uint16_t Kind() const { return kind_; }
    // Feeds the clipboard's text through the filter, stopping at the first refused character.
    void Paste();

protected:
    ui::LRESULT WindowProc(unsigned message, ui::WPARAM wParam, ui::LPARAM lParam) override;
    virtual void NotifyInvalidKey();

private:
    // False when the character was refused.
    bool OnChar(char c);
    void OnStep(int delta);

    std::uint16_t kind_ = kKindNone;
    int decimals_ = 6;
};

// The fields of the edit bar.
class CEditMultim : public CParsedEdit {};
