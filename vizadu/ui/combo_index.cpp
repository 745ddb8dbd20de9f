/*
 * Finds and selects combo items by their stored data rather than by their position, and keeps the
 * mouse wheel away from the base control.
 */
#include "vizadu/ui/combo_index.h"

#include "platform/rc/module.h"
#include "platform/ui/input.h"

namespace vizui {

int CComboBoxIndex::AddStringData(std::string_view text, ui::LPARAM data) {
    const int index = AddString(text);
    return SetItemData(index, data);
}

ui::LPARAM CComboBoxIndex::GetCurData() const {
    const int selected = GetCurSel();
    // An item whose own data is -1 reads the same as no selection.
    return selected < 0 ? -1 : GetItemData(selected);
}

void CComboBoxIndex::SelectData(ui::LPARAM value) {
    for (int i = 0; i < GetCount(); ++i) {
        if (GetItemData(i) == value) {
            SetCurSel(i);
            return;
        }
    }
}

void CComboBoxIndex::FillFromTable(std::span<const ComboFillPair> table) {
    for (const ComboFillPair& row : table) {
        // Rows after the end row are never read.
        if (row.stringId == -1) break;
        AddStringData(rc::LoadString(row.stringId), row.data);
    }
}

void FillGroupFilterCombo(CComboBoxIndex& combo, int value) {
    // The display order differs from the enum order. SelectData matches the value by data, so the
    // right item is selected whatever the order.
    static constexpr ComboFillPair kTable[] = {
        {44556, kGroupFilterGrouped},   {44557, kGroupFilterBalancedGroups}, {44558, kGroupFilterUnbalancedGroups},
        {44559, kGroupFilterUngrouped}, {44560, kGroupFilterAll},            {44561, kGroupFilterAllButBalancedGroups},
        {-1, 0}};
    combo.FillFromTable(kTable);
    combo.SelectData(value);
}

ui::LRESULT CComboBoxIndex::WindowProc(unsigned message, ui::WPARAM wParam, ui::LPARAM lParam) {
    // Answering without calling the base keeps the wheel from reaching the combo's own handling.
    if (message == ui::WM_MOUSEWHEEL) return 1;  // taken, and the choice stays
    return ui::ComboBox::WindowProc(message, wParam, lParam);
}

}  // namespace vizui
