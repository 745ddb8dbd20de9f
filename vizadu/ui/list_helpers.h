// Combo boxes filled from string-table texts and found by item data, list entries deleted and moved
// with their selection kept sensible, list-view rows deleted, and a depth-first walk of a tree.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/messages.h"

namespace ui {
class ComboBox;
class ListBox;
class ListView;
class TreeView;
class Window;
}  // namespace ui

namespace vizui {

// Combo boxes (required): each line of the text (at "\n") with item data first + its 0-based number;
// `count` lines (-1: all), never more than the text has.
void FillComboFromText(ui::ComboBox& combo, std::string_view text, int firstData, int count);
void FillComboFromRes(ui::ComboBox& combo, unsigned stringId, int firstData, int count);
void FillDlgComboFromText(ui::Window& dialog, int id, std::string_view text, int firstData, int count);
void FillDlgComboFromRes(ui::Window& dialog, int id, unsigned stringId, int firstData, int count);
void FillComboFromVector(ui::Window& dialog, int id, const std::vector<std::string>& texts, const std::vector<int>& data);
int ComboFindItemData(const ui::ComboBox& combo, ui::LPARAM data);  // -1 when none
ui::LPARAM GetComboSelData(ui::Window& dialog, int id);             // -1 without selection
// Selects the first entry with the data; none: no selection.
void ComboSelectByData(ui::Window& dialog, int id, ui::LPARAM data);

// List boxes
// Deletes the entry; a deleted selection passes to the entry now at its index (or the new last one).
int ListBoxDeleteItem(ui::ListBox& list, int index);
int ListBoxMoveSel(ui::ListBox* list, int delta);
int ListBoxSetItemText(ui::ListBox& list, int index, std::string_view text);
void ListBoxSelectByData(ui::ListBox& list, ui::LPARAM data);
void ListBoxMoveUp(ui::ListBox& list);
void ListBoxMoveDown(ui::ListBox& list);
int ListBoxVisibleCount(const ui::ListBox& list);

// List views and trees
// Deletes the row and selects the one now at its index (or the last); false when none remains.
bool ListViewDeleteItem(ui::ListView& list, int row);
int TreeGetRoot(const ui::TreeView& tree);
// The next item depth first: first child, next sibling, or the next sibling of the nearest ancestor
// that has one; 0 after the last.
int TreeGetNextItem(const ui::TreeView& tree, int item);

}  // namespace vizui
