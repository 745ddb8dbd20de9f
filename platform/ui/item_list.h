// Items of combo boxes and list boxes: cp1252 texts with pointer-sized data, kept in insertion order or
// sorted by the one case-insensitive order of lists (cp1252 letters folded, ties by bytes).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/messages.h"

namespace ui {

// <0, 0, >0 as a sorts before, equal to, after b in the lists' order.
int CompareListText(std::string_view a, std::string_view b);

struct ListItem {
    std::string text;    // cp1252
    LPARAM data = 0;
    bool selected = false;  // multi-selection list boxes only
};

class ItemList {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    bool Valid(int index) const { return index >= 0 && index < Count(); }
    const ListItem& At(int index) const { return items_[static_cast<size_t>(index)]; }
    ListItem& At(int index) { return items_[static_cast<size_t>(index)]; }
    // Appends, or inserts at the sorted place; answers the index.
    int Add(std::string_view text, bool sorted);
    // Inserts before index (-1 = at the end); answers the index, -1 when out of range.
    int Insert(int index, std::string_view text);
    // Answers the count left, -1 when out of range.
    int Remove(int index);
    void Clear() { items_.clear(); }
    // First item after `after` (wrapping, -1 = from the start) whose text begins with (or equals, when
    // exact) the given text, ignoring case; -1 when none.
    int Find(int after, std::string_view text, bool exact) const;

private:
    std::vector<ListItem> items_;
};

}  // namespace ui
