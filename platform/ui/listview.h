// List view in report mode: columns, items with sub-items, item data, selection and focus state and
// check boxes. Every change of an item's state, by program or by user, sends LVN_ITEMCHANGING (the
// parent may refuse it by answering non-zero) and then LVN_ITEMCHANGED.
#pragma once

#include <functional>

#include "platform/ui/dc.h"
#include "platform/ui/window.h"

namespace ui {

struct ListViewColumn {
    std::string text;  // cp1252
    int width = 0;     // pixels
    int format = 0;    // 0 left, 1 right, 2 centre (LVCFMT_*)
};

class ListView : public Window {
public:
    ListView() : Window(WindowKind::ListView) {}

    // LVS_EX_* bits (check boxes, full-row selection, grid lines).
    void SetExtendedStyle(unsigned style);
    unsigned GetExtendedStyle() const { return extended_; }
    bool HasCheckBoxes() const { return (extended_ & LVS_EX_CHECKBOXES) != 0; }
    bool IsSingleSelection() const { return (GetStyle() & LVS_SINGLESEL) != 0; }
    // The visual theme the list is drawn with; empty: the default one.
    void SetTheme(std::string_view theme) { theme_ = theme; }
    const std::string& GetTheme() const { return theme_; }

    // Columns
    int InsertColumn(int index, std::string_view heading, int format = 0, int width = 60);
    bool DeleteColumn(int index);
    int GetColumnCount() const { return static_cast<int>(columns_.size()); }
    const ListViewColumn& GetColumn(int index) const { return columns_.at(static_cast<size_t>(index)); }
    bool SetColumnWidth(int index, int width);
    int GetColumnWidth(int index) const;

    // Items. Inserting sends LVN_INSERTITEM, and the state pair when the item comes with a state;
    // deleting sends the pair for a selected or focused item, then LVN_DELETEITEM.
    int InsertItem(int index, std::string_view text, LPARAM data = 0, unsigned state = 0);
    bool DeleteItem(int index);
    bool DeleteAllItems();  // LVN_DELETEALLITEMS
    int GetItemCount() const { return static_cast<int>(items_.size()); }
    std::string GetItemText(int index, int subItem) const;
    bool SetItemText(int index, int subItem, std::string_view text);
    LPARAM GetItemData(int index) const;
    bool SetItemData(int index, LPARAM data);
    // The item with this data, -1 when none.
    int FindItemByData(LPARAM data) const;

    // The item's image in the small image list (inserted items start on image 0), and its indent in
    // image widths. Getters answer -1 out of range.
    bool SetItemImage(int index, int image);
    int GetItemImage(int index) const;
    bool SetItemIndent(int index, int indent);
    int GetItemIndent(int index) const;
    // The images of the items (LVSIL_SMALL) and of the state bits 12-15 (LVSIL_STATE, image n - 1 for
    // state n); an empty list is none.
    void SetImageList(std::vector<Image> images, int kind);
    const std::vector<Image>& GetImageList(int kind) const { return kind == LVSIL_STATE ? stateImages_ : smallImages_; }

    // State (LVIS_* and the check-box state image bits); index -1 = every item. Answers false when the
    // parent refused the change for one item or the index is out of range.
    unsigned GetItemState(int index, unsigned mask) const;
    bool SetItemState(int index, unsigned state, unsigned mask);
    bool GetCheck(int index) const;
    bool SetCheck(int index, bool checked);
    // Next selected item after `after` (-1 = from the start); -1 when none.
    int GetNextSelected(int after) const;
    int GetSelectedCount() const;
    int GetSelectionMark() const { return focused_; }
    void EnsureVisible(int index);
    int GetTopIndex() const { return topIndex_; }

    // Sorts by the data of the items: compare(data1, data2) < 0 puts item 1 first; stable.
    void SortItems(const std::function<int(LPARAM, LPARAM)>& compare);

    // User actions. A click selects the item alone (with ctrl: toggles it in a multi-selection list),
    // focuses it, then sends NM_CLICK; a click on the check box toggles the check.
    void UserClick(int index, bool ctrl = false);
    void UserDoubleClick(int index);
    void UserToggleCheck(int index);
    void UserColumnClick(int column);

private:
    struct Item {
        std::vector<std::string> texts;  // item text, then sub-items
        LPARAM data = 0;
        unsigned state = 0;              // LVIS_* | state image bits
        int image = 0;
        int indent = 0;
    };
    // The state pair for one item; false when refused.
    bool ChangeState(int index, unsigned state, unsigned mask);
    // Answers the parent's result (non-zero refuses an LVN_ITEMCHANGING).
    LRESULT SendItemNotify(int code, int index, unsigned oldState, unsigned newState, unsigned changed);
    bool Valid(int index) const { return index >= 0 && index < GetItemCount(); }

    std::vector<ListViewColumn> columns_;
    std::vector<Item> items_;
    int focused_ = -1;
    int topIndex_ = 0;
    unsigned extended_ = 0;
    std::string theme_;
    std::vector<Image> smallImages_;
    std::vector<Image> stateImages_;
};

}  // namespace ui
