/*
 * Implements the item operations shared by combo boxes and list boxes, and the user-driven
 * selection and notification sequences of each. ItemControl forwards storage to ItemList and keeps
 * curSel_ aligned with item indexes across inserts and deletes. The User* methods change state and
 * then notify the parent. Because a notified parent or focus change may destroy the control, they
 * save Handle() first and check FromHandle after each such call, stopping when it answers null.
 */
#include "platform/ui/lists.h"

namespace ui {

// ---- ItemControl

int ItemControl::AddString(std::string_view text) {
    int index = items_.Add(text, IsSorted());
    // An insert at or before the selection pushes the selected item down: a selection of 2 with an
    // insert at 1 becomes 3. No selection (-1) is never moved.
    if (curSel_ >= index) ++curSel_;
    Changed();
    return index;
}

int ItemControl::InsertString(int index, std::string_view text) {
    int at = items_.Insert(index, text);
    if (at < 0) return -1;
    if (curSel_ >= at) ++curSel_;
    Changed();
    return at;
}

int ItemControl::DeleteString(int index) {
    int left = items_.Remove(index);
    if (left < 0) return -1;
    // Deleting the selected item clears the selection and lets the subclass react. Deleting an
    // item above it shifts the selection up by one.
    if (curSel_ == index) {
        curSel_ = -1;
        SelectionDeleted();
    } else if (curSel_ > index) {
        --curSel_;
    }
    Changed();
    return left;
}

// Out-of-range indexes answer -1, the same value an item could hold as its data.
LPARAM ItemControl::GetItemData(int index) const { return items_.Valid(index) ? items_.At(index).data : -1; }

int ItemControl::SetItemData(int index, LPARAM data) {
    if (!items_.Valid(index)) return -1;
    items_.At(index).data = data;
    return 0;
}

// ---- ComboBox

void ComboBox::SelectionDeleted() {
    // An editable combo keeps its typed text when the selected item goes away; a drop-down list
    // clears its display.
    if (IsDropDownList()) StoreText("");
}

void ComboBox::ResetContent() {
    items_.Clear();
    curSel_ = CB_ERR;
    StoreText("");
    Changed();
}

void ComboBox::SetDroppedWidth(int pixels) {
    droppedWidth_ = pixels;
    Changed();
}

int ComboBox::SetCurSel(int index) {
    curSel_ = items_.Valid(index) ? index : CB_ERR;
    // The edit part always follows the selection, and becomes empty when the selection is cleared.
    StoreText(curSel_ == CB_ERR ? std::string() : items_.At(curSel_).text);
    Changed();
    return curSel_;
}

int ComboBox::SelectString(int after, std::string_view prefix) {
    int found = FindString(after, prefix);
    // When no item matches, the current selection stays unchanged rather than being cleared.
    if (found == CB_ERR) return CB_ERR;
    return SetCurSel(found);
}

void ComboBox::UserSelect(int index) {
    if (!IsWindowEnabled() || !items_.Valid(index)) return;
    const std::uint32_t handle = Handle();
    SetFocus();  // the click that opens the list
    // SetFocus runs focus handlers that may destroy the control, so each later step first checks
    // that the window still exists.
    if (FromHandle(handle) == nullptr) return;
    NotifyParentCommand(CBN_DROPDOWN);
    if (FromHandle(handle) == nullptr) return;
    // Picking the item already selected sends only CBN_DROPDOWN and CBN_CLOSEUP.
    if (index != curSel_) {
        SetCurSel(index);
        NotifyParentCommand(CBN_SELCHANGE);
        if (FromHandle(handle) == nullptr) return;
    }
    NotifyParentCommand(CBN_CLOSEUP);
}

void ComboBox::UserKeySelect(int index) {
    if (!IsWindowEnabled() || !items_.Valid(index) || index == curSel_) return;
    SetCurSel(index);
    NotifyParentCommand(CBN_SELCHANGE);
}

void ComboBox::UserDropDown() {
    // A second drop-down request while already open is ignored.
    if (!IsWindowEnabled() || dropped_) return;
    const std::uint32_t handle = Handle();
    if (GetFocus() != this) SetFocus();
    if (FromHandle(handle) == nullptr) return;
    dropped_ = true;
    NotifyParentCommand(CBN_DROPDOWN);
}

void ComboBox::UserCloseUp(int index) {
    if (!dropped_) return;
    // The flag is cleared before any notification, so a close requested again from a handler
    // returns at once.
    dropped_ = false;
    const std::uint32_t handle = Handle();
    if (items_.Valid(index) && index != curSel_) {
        SetCurSel(index);
        NotifyParentCommand(CBN_SELCHANGE);
        if (FromHandle(handle) == nullptr) return;
    }
    NotifyParentCommand(CBN_CLOSEUP);
}

void ComboBox::UserEditText(std::string_view text) {
    // Unchanged text sends nothing, so the pair of notifications is sent only for a real edit.
    if (!IsWindowEnabled() || IsDropDownList() || text == GetWindowText()) return;
    StoreText(text);
    NotifyParentCommand(CBN_EDITUPDATE);
    NotifyParentCommand(CBN_EDITCHANGE);
}

LRESULT ComboBox::WindowProc(unsigned message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SETFOCUS:
            NotifyParentCommand(CBN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            NotifyParentCommand(CBN_KILLFOCUS);
            return 0;
        case WM_SETTEXT:
            // A drop-down list only shows its items; the text of an editable combo is free.
            if (IsDropDownList()) return CB_ERR;
            return Window::WindowProc(message, wParam, lParam);
        default:
            return Window::WindowProc(message, wParam, lParam);
    }
}

// ---- ListBox

void ListBox::ResetContent() {
    items_.Clear();
    curSel_ = LB_ERR;
    // The top index is reset along with the items, so it never points past an empty list.
    topIndex_ = 0;
    Changed();
}

void ListBox::SetTopIndex(int index) {
    if (!items_.Valid(index)) return;
    topIndex_ = index;
    Changed();
}

int ListBox::SetCurSel(int index) {
    curSel_ = items_.Valid(index) ? index : LB_ERR;
    if (IsMultiSelect()) {
        // In a multi-selection list this leaves only curSel_ flagged, and an invalid index clears
        // every flag.
        for (int i = 0; i < items_.Count(); ++i) items_.At(i).selected = (i == curSel_);
    }
    Changed();
    return curSel_;
}

bool ListBox::GetSel(int index) const {
    if (!items_.Valid(index)) return false;
    // Multi-selection lists read the per-item flag; single-selection lists compare with curSel_.
    return IsMultiSelect() ? items_.At(index).selected : index == curSel_;
}

int ListBox::SetSel(int index, bool select) {
    if (!IsMultiSelect()) return LB_ERR;
    if (index == -1) {
        // Index -1 sets or clears every item but leaves the caret (curSel_) where it is.
        for (int i = 0; i < items_.Count(); ++i) items_.At(i).selected = select;
    } else if (items_.Valid(index)) {
        items_.At(index).selected = select;
        curSel_ = index;
    } else {
        return LB_ERR;
    }
    Changed();
    return 0;
}

int ListBox::GetSelCount() const {
    if (!IsMultiSelect()) return LB_ERR;
    int n = 0;
    for (int i = 0; i < items_.Count(); ++i) n += items_.At(i).selected ? 1 : 0;
    return n;
}

std::vector<int> ListBox::GetSelItems() const {
    std::vector<int> out;
    for (int i = 0; i < items_.Count(); ++i) {
        // A single-selection list yields at most one index, the current selection.
        if (GetSel(i)) out.push_back(i);
    }
    return out;
}

void ListBox::UserSelect(int index) {
    if (!IsWindowEnabled() || !items_.Valid(index)) return;
    const std::uint32_t handle = Handle();
    SetFocus();
    if (FromHandle(handle) == nullptr) return;
    if ((GetStyle() & LBS_MULTIPLESEL) != 0) {
        // Only LBS_MULTIPLESEL toggles. An extended-selection list goes through SetCurSel, which
        // clears all other flags.
        SetSel(index, !items_.At(index).selected);
    } else {
        SetCurSel(index);
    }
    if ((GetStyle() & LBS_NOTIFY) != 0) NotifyParentCommand(LBN_SELCHANGE);
}

void ListBox::UserDoubleClick(int index) {
    const std::uint32_t handle = Handle();
    UserSelect(index);
    // UserSelect may destroy the control or remove the item, so both are checked again before
    // LBN_DBLCLK.
    if (FromHandle(handle) != nullptr && items_.Valid(index) && (GetStyle() & LBS_NOTIFY) != 0)
        NotifyParentCommand(LBN_DBLCLK);
}

LRESULT ListBox::WindowProc(unsigned message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SETFOCUS || message == WM_KILLFOCUS) {
        // Focus messages are consumed even without LBS_NOTIFY; only the parent notification
        // depends on the style.
        if ((GetStyle() & LBS_NOTIFY) != 0) NotifyParentCommand(message == WM_SETFOCUS ? LBN_SETFOCUS : LBN_KILLFOCUS);
        return 0;
    }
    return Window::WindowProc(message, wParam, lParam);
}

}  // namespace ui
