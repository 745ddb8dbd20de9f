/*
 * Draws and orders the items of an owner-drawn VAT-code combo. ItemDisplayText picks each item's
 * text: either the string stored in the combo, or one built through the code-text source from the
 * VAT code kept as item data. DrawItem paints that text with the system selection colours.
 * CompareItem sorts items by code text, and WindowProc swallows the mouse wheel.
 */
#include "vizadu/ui/tva_combo.h"

#include "platform/rc/module.h"
#include "vizadu/ui/system_colours.h"

namespace vizui {

void CTVAComboBox::SetNoCodeText(int stringId) { noCodeText_ = rc::LoadString(stringId); }

std::string CTVAComboBox::ItemDisplayText(int index, bool editPart) const {
    // An index out of range gives an empty string. With own texts the stored string wins;
    // otherwise code 0, or no source, gives the no-code text. Example: a code "V81" with rate
    // "8.1" shows "V81" in the edit part and "V81  8.1 %" in the list.
    if (index < 0 || index >= GetCount()) return {};
    if (ownTexts_) return GetLBText(index);
    const ui::LPARAM code = GetItemData(index);
    if (code == 0 || !codeTexts_) return noCodeText_;
    const VatCodeText text = codeTexts_(code);
    return editPart ? text.code : text.code + "  " + text.rate + " %";
}

void CTVAComboBox::DrawItem(ui::DC& dc, int index, const ui::Rect& rect, unsigned state, unsigned action) const {
    if (index == -1) return;
    const bool selected = (state & kOdsSelected) != 0;
    const bool disabled = (state & kOdsDisabled) != 0;
    ui::Colour text = disabled ? kGrayTextColour : kWindowTextColour;
    ui::Colour background = kWindowColour;
    if (selected && !disabled) {
        text = kHighlightTextColour;
        background = kHighlightColour;
    }
    // The background is filled only for a full draw or a selection change, so a focus-only action
    // just draws the frame over what is already there.
    if ((action & (kOdaDrawEntire | kOdaSelect)) != 0) dc.FillSolidRect(rect, background);
    // The old background mode and text colour are put back after the text is drawn, leaving the DC
    // as it came.
    const int oldMode = dc.SetBkMode(ui::TRANSPARENT);
    const ui::Colour oldText = dc.SetTextColor(text);
    ui::Rect textRect = rect;
    textRect.left += 3;
    dc.DrawText(ItemDisplayText(index, (state & kOdsComboBoxEdit) != 0), textRect,
                ui::DT_SINGLELINE | ui::DT_VCENTER | ui::DT_NOPREFIX);
    dc.SetTextColor(oldText);
    dc.SetBkMode(oldMode);
    if ((action & kOdaFocus) != 0) dc.FrameRect(rect, ui::Brush{false, kWindowTextColour});
}

// Twice the height of "Ag" leaves room for two lines, since that sample covers both ascender and
// descender.
int CTVAComboBox::MeasureItem(const ui::DC& dc) const { return 2 * dc.GetTextExtent("Ag").cy; }

int CTVAComboBox::CompareItem(ui::LPARAM first, ui::LPARAM second) const {
    if (first == 0 || second == 0 || !codeTexts_) return 0;
    // Comparing the second code against the first gives descending order. For first "I81" and
    // second "V26" the result is 1, so "I81" sorts after "V26".
    const int order = codeTexts_(second).code.compare(codeTexts_(first).code);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

ui::LRESULT CTVAComboBox::WindowProc(unsigned message, ui::WPARAM wParam, ui::LPARAM lParam) {
    if (message == ui::WM_MOUSEWHEEL) return 1;  // scrolling a pane never changes the code
    return ui::ComboBox::WindowProc(message, wParam, lParam);
}

}  // namespace vizui
