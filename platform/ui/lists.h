// Combo boxes and list boxes. Program changes of the selection (SetCurSel, SetSel) send nothing; the
// user's choice sends CBN_SELCHANGE / LBN_SELCHANGE (a list box only with LBS_NOTIFY).
#pragma once

#include "platform/ui/item_list.h"
#include "platform/ui/window.h"

namespace ui {

// What combo boxes and list boxes share: the items, the caret selection kept in step with inserts and
// deletes, item data and searches. Errors answer -1 (CB_ERR, LB_ERR).
class ItemControl : public Window {
public:
    int AddString(std::string_view text);
    int InsertString(int index, std::string_view text);
    int DeleteString(int index);  // answers the count left, -1 when out of range
    int GetCount() const { return items_.Count(); }
    LPARAM GetItemData(int index) const;  // -1 when out of range
    int SetItemData(int index, LPARAM data);
    int FindString(int after, std::string_view prefix) const { return items_.Find(after, prefix, false); }
    int FindStringExact(int after, std::string_view text) const { return items_.Find(after, text, true); }
    int GetCurSel() const { return curSel_; }

protected:
    using Window::Window;
    virtual bool IsSorted() const = 0;
    // The selected item was deleted.
    virtual void SelectionDeleted() {}
    std::string ItemText(int index) const { return items_.Valid(index) ? items_.At(index).text : std::string(); }

    ItemList items_;
    int curSel_ = -1;
};

class ComboBox : public ItemControl {
public:
    ComboBox() : ItemControl(WindowKind::ComboBox) {}

    bool IsDropDownList() const { return (GetStyle() & CBS_TYPEMASK) == CBS_DROPDOWNLIST; }
    bool IsSorted() const override { return (GetStyle() & CBS_SORT) != 0; }

    void ResetContent();
    std::string GetLBText(int index) const { return ItemText(index); }  // empty when out of range
    // What an item shows in the closed box (editPart) or in the open list; owner-drawn combos answer
    // their own texts.
    virtual std::string ItemDisplayText(int index, bool editPart) const {
        (void)editPart;
        return GetLBText(index);
    }
    // Width of the open list in pixels; 0 = the control's width.
    void SetDroppedWidth(int pixels);
    int GetDroppedWidth() const { return droppedWidth_; }

    // Selection: the edit part shows the selected item's text. GetCurSel answers CB_ERR when none.
    int SetCurSel(int index);  // answers the index, CB_ERR for -1 or out of range (selection cleared)
    int SelectString(int after, std::string_view prefix);

    // The user opens the list (taking the focus) and picks an item: CBN_DROPDOWN, CBN_SELCHANGE (when
    // the selection changes), CBN_CLOSEUP.
    void UserSelect(int index);
    // The user types into the edit part of an editable combo: CBN_EDITUPDATE, CBN_EDITCHANGE.
    void UserEditText(std::string_view text);
    // Keyboard on a closed list (Up, Down, Home, End, a letter): the selection moves to index with
    // CBN_SELCHANGE alone, nothing when it stays.
    void UserKeySelect(int index);
    // The list opens (a click on the arrow, Alt+Down, F4): CBN_DROPDOWN, as it opens.
    void UserDropDown();
    // The open list closes, on the item index (-1 or the current one when cancelled): CBN_SELCHANGE
    // when the selection changes, then CBN_CLOSEUP. Nothing when the list was not open.
    void UserCloseUp(int index);
    bool GetDroppedState() const { return dropped_; }

protected:
    LRESULT WindowProc(unsigned message, WPARAM wParam, LPARAM lParam) override;
    void SelectionDeleted() override;

private:
    int droppedWidth_ = 0;
    bool dropped_ = false;
};

class ListBox : public ItemControl {
public:
    ListBox() : ItemControl(WindowKind::ListBox) {}

    bool IsMultiSelect() const { return (GetStyle() & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }
    bool IsSorted() const override { return (GetStyle() & LBS_SORT) != 0; }

    void ResetContent();
    std::string GetText(int index) const { return ItemText(index); }
    int GetTopIndex() const { return topIndex_; }
    void SetTopIndex(int index);

    // Single selection; GetCurSel is the caret item of a multi-selection list.
    int SetCurSel(int index);
    // Multi-selection (index -1 = every item)
    bool GetSel(int index) const;
    int SetSel(int index, bool select);
    int GetSelCount() const;
    std::vector<int> GetSelItems() const;

    // The user clicks an item (taking the focus): a single-selection list selects it, LBS_MULTIPLESEL toggles it,
    // LBS_EXTENDEDSEL selects it alone; then LBN_SELCHANGE when the list has LBS_NOTIFY.
    void UserSelect(int index);
    // Double click: selects as a click does, then LBN_DBLCLK (LBS_NOTIFY).
    void UserDoubleClick(int index);

protected:
    LRESULT WindowProc(unsigned message, WPARAM wParam, LPARAM lParam) override;

private:
    int topIndex_ = 0;
};

}  // namespace ui
