// A drop-down list whose items carry a value (an id or a code) as item data, filled from tables of
// string-table ids, and which takes the mouse wheel without changing the choice, so that scrolling a
// dialog never changes a choice by accident.
#pragma once

#include <span>
#include <string_view>

#include "platform/ui/lists.h"

namespace vizui {

// One row of a fill table: a string-table id and the item data of its item; an id of -1 ends it.
struct ComboFillPair {
    int stringId;
    ui::LPARAM data;
};

class CComboBoxIndex : public ui::ComboBox {
public:
    // Adds the text and answers the result of storing the data on the new item.
    int AddStringData(std::string_view text, ui::LPARAM data);
    // The selected item's data, -1 when nothing is selected.
    ui::LPARAM GetCurData() const;
    // Selects the first item with this data; no match keeps the selection.
    void SelectData(ui::LPARAM value);
    // Adds the text of each row's string id with the row's data, up to the end row.
    void FillFromTable(std::span<const ComboFillPair> table);

protected:
    ui::LRESULT WindowProc(unsigned message, ui::WPARAM wParam, ui::LPARAM lParam) override;
};

// Which grouped entries a statement shows.
enum GroupFilter : int {
    kGroupFilterAll = 0,
    kGroupFilterGrouped = 1,
    kGroupFilterBalancedGroups = 2,
    kGroupFilterUnbalancedGroups = 3,
    kGroupFilterUngrouped = 4,
    kGroupFilterAllButBalancedGroups = 5,
};
// Fills the combo with the six group filters and selects `value`.
void FillGroupFilterCombo(CComboBoxIndex& combo, int value);

}  // namespace vizui
