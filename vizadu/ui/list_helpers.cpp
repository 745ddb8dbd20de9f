/*
 * Free helpers over the platform's combo boxes, list boxes, list views and trees. Combos are
 * filled from newline-separated text or a string resource, each entry getting consecutive item
 * data, and are then searched or selected by that data. The list-box helpers delete, reinsert or
 * move entries while carrying their item data and selection along, since a list box keeps text and
 * data apart. The dialog-based combo helpers find the control by id and require it to be a
 * ComboBox.
 */
#include "vizadu/ui/list_helpers.h"

#include <algorithm>

#include "platform/rc/module.h"
#include "platform/ui/listview.h"
#include "platform/ui/lists.h"
#include "platform/ui/recording_dc.h"
#include "platform/ui/treeview.h"
#include "vizadu/text/split_list.h"

namespace vizui {

namespace {

ui::ComboBox& ComboOf(ui::Window& dialog, int id) { return *dynamic_cast<ui::ComboBox*>(dialog.GetDlgItem(id)); }

// Text and data are read before the delete because the entry is gone afterwards. After the delete
// the indices shift: moving 2 down to 3 deletes 2, so the old item 3 sits at 2, and the insert at
// 3 lands after it.
void MoveEntry(ui::ListBox& list, int from, int to) {
    const std::string text = list.GetText(from);
    const ui::LPARAM data = list.GetItemData(from);
    list.DeleteString(from);
    const int index = list.InsertString(to, text);
    list.SetItemData(index, data);
    list.SetCurSel(index);
}

}  // namespace

// A negative count takes every line. For example, "a\nb\nc" with firstData 10 and count 2 adds "a"
// with 10 and "b" with 11. Data follows the index AddString returns, which also holds in a sorted
// combo.
void FillComboFromText(ui::ComboBox& combo, std::string_view text, int firstData, int count) {
    const CSplitString lines(text, "\n");
    const int n = count < 0 ? lines.GetSize() : std::min(count, lines.GetSize());
    for (int i = 0; i < n; ++i) combo.SetItemData(combo.AddString(lines.GetAt(i)), firstData + i);
}

void FillComboFromRes(ui::ComboBox& combo, unsigned stringId, int firstData, int count) {
    FillComboFromText(combo, rc::LoadString(static_cast<int>(stringId)), firstData, count);
}

void FillDlgComboFromText(ui::Window& dialog, int id, std::string_view text, int firstData, int count) {
    FillComboFromText(ComboOf(dialog, id), text, firstData, count);
}

void FillDlgComboFromRes(ui::Window& dialog, int id, unsigned stringId, int firstData, int count) {
    FillComboFromRes(ComboOf(dialog, id), stringId, firstData, count);
}

void FillComboFromVector(ui::Window& dialog, int id, const std::vector<std::string>& texts, const std::vector<int>& data) {
    ui::ComboBox& combo = ComboOf(dialog, id);
    // Stops at the shorter of the two vectors, so extra texts or data are ignored.
    for (std::size_t i = 0; i < texts.size() && i < data.size(); ++i) combo.SetItemData(combo.AddString(texts[i]), data[i]);
}

int ComboFindItemData(const ui::ComboBox& combo, ui::LPARAM data) {
    for (int i = 0; i < combo.GetCount(); ++i) {
        if (combo.GetItemData(i) == data) return i;
    }
    return -1;
}

ui::LPARAM GetComboSelData(ui::Window& dialog, int id) {
    const ui::ComboBox& combo = ComboOf(dialog, id);
    // Returns CB_ERR when no entry is selected.
    return combo.GetCurSel() < 0 ? ui::CB_ERR : combo.GetItemData(combo.GetCurSel());
}

void ComboSelectByData(ui::Window& dialog, int id, ui::LPARAM data) {
    ui::ComboBox& combo = ComboOf(dialog, id);
    // A missing value gives index -1, which clears the combo's selection.
    combo.SetCurSel(ComboFindItemData(combo, data));
}

int ListBoxDeleteItem(ui::ListBox& list, int index) {
    // DeleteString returns the remaining count. For example, deleting the selected index 4 of 5
    // leaves 4 entries, and min(4, 3) selects 3; when no entry remains, nothing is selected.
    const bool wasSelected = list.GetCurSel() == index;
    const int result = list.DeleteString(index);
    if (wasSelected && result > 0) list.SetCurSel(std::min(index, result - 1));
    return result;
}

int ListBoxMoveSel(ui::ListBox* list, int delta) {
    if (list == nullptr) return -1;
    const int selection = list->GetCurSel();
    const int next = selection + delta;
    if (next < 0) return 0;
    // A step past the last entry leaves the selection where it was and returns it.
    if (next >= list->GetCount()) return selection;
    list->SetCurSel(next);
    return next;
}

// A list box cannot change an entry's text in place, so the entry is deleted and reinserted at the
// same index. Its data and selection are applied at the returned index.
int ListBoxSetItemText(ui::ListBox& list, int index, std::string_view text) {
    const ui::LPARAM data = list.GetItemData(index);
    const bool selected = list.GetCurSel() == index;
    list.DeleteString(index);
    const int result = list.InsertString(index, text);
    list.SetItemData(result, data);
    if (selected) list.SetCurSel(result);
    return result;
}

void ListBoxSelectByData(ui::ListBox& list, ui::LPARAM data) {
    for (int i = 0; i < list.GetCount(); ++i) {
        if (list.GetItemData(i) == data) {
            list.SetCurSel(i);
            return;
        }
    }
}

void ListBoxMoveUp(ui::ListBox& list) {
    const int selection = list.GetCurSel();
    if (selection > 0) MoveEntry(list, selection, selection - 1);
}

void ListBoxMoveDown(ui::ListBox& list) {
    const int selection = list.GetCurSel();
    // Only a selection above the last entry can move down; with no selection (-1), nothing moves.
    if (selection >= 0 && selection < list.GetCount() - 1) MoveEntry(list, selection, selection + 1);
}

int ListBoxVisibleCount(const ui::ListBox& list) {
    // Measures the list font's line height on an off-screen recording DC. max(1, ...) avoids
    // dividing by zero; for example, a height of 160 with 16-pixel lines gives 10.
    ui::RecordingDC dc({0, 0, 10000, 10000}, &ui::CurrentFontMetrics());
    dc.SelectFont(list.GetFont());
    return list.GetRect().Height() / std::max(1, dc.GetTextMetrics().height);
}

bool ListViewDeleteItem(ui::ListView& list, int row) {
    list.DeleteItem(row);
    const int count = list.GetItemCount();
    if (count == 0) return false;
    const int next = std::min(row, count - 1);
    list.SetItemState(next, ui::LVIS_SELECTED | ui::LVIS_FOCUSED, ui::LVIS_SELECTED | ui::LVIS_FOCUSED);
    // Scrolls the newly selected row into view.
    list.EnsureVisible(next);
    return true;
}

int TreeGetRoot(const ui::TreeView& tree) { return tree.GetRootItem(); }

int TreeGetNextItem(const ui::TreeView& tree, int item) {
    // Zero stands for no item, both from the tree calls and as this function's end result.
    if (const int child = tree.GetChildItem(item)) return child;
    // Climbs from the item through its ancestors until one has a next sibling. For example, in a
    // tree where A has children B and C and B has child D, the item after D is C, and after C it
    // is 0.
    for (int at = item; at != 0; at = tree.GetParentItem(at)) {
        if (const int sibling = tree.GetNextSiblingItem(at)) return sibling;
    }
    return 0;
}

}  // namespace vizui
