// The VAT-code combo of the entry line: its items carry VAT codes (0: no code) and show the code alone
// in the closed box, the code with its rate in the open list, and "(pas de TVA)" (or the text the pane
// sets) for the item without code. With own texts, the items show the texts stored in the combo.
#pragma once

#include <functional>
#include <string>

#include "platform/ui/dc.h"
#include "platform/ui/lists.h"

namespace vizui {

// Owner-draw item states and actions, as the drawing message carries them.
inline constexpr unsigned kOdaDrawEntire = 0x1;
inline constexpr unsigned kOdaSelect = 0x2;
inline constexpr unsigned kOdaFocus = 0x4;
inline constexpr unsigned kOdsSelected = 0x1;
inline constexpr unsigned kOdsDisabled = 0x4;
inline constexpr unsigned kOdsComboBoxEdit = 0x1000;

// The code and the rate text of a VAT code, as the document gives them.
struct VatCodeText {
    std::string code;
    std::string rate;
};
using VatCodeTextSource = std::function<VatCodeText(ui::LPARAM code)>;

class CTVAComboBox : public ui::ComboBox {
public:
    void SetNoCodeText(int stringId);
    const std::string& NoCodeText() const { return noCodeText_; }
    // Where the texts of the VAT codes come from (the document).
    void SetCodeTexts(VatCodeTextSource source) { codeTexts_ = std::move(source); }
    void SetOwnTexts(bool own) { ownTexts_ = own; }

    // The text of an item in the edit part or in the list.
    std::string ItemDisplayText(int index, bool editPart) const override;
    // Paints an item (nothing for -1).
    void DrawItem(ui::DC& dc, int index, const ui::Rect& rect, unsigned state, unsigned action) const;
    // Items are two text lines high.
    int MeasureItem(const ui::DC& dc) const;
    // Sorted combos list their codes in descending order; 0 when either item has no code.
    int CompareItem(ui::LPARAM first, ui::LPARAM second) const;

protected:
    ui::LRESULT WindowProc(unsigned message, ui::WPARAM wParam, ui::LPARAM lParam) override;

private:
    std::string noCodeText_;
    VatCodeTextSource codeTexts_;
    bool ownTexts_ = false;
};

}  // namespace vizui
