/*
 * Keeps the rows, columns, per-item state bits and focus index of a report-style list and reports
 * changes to the parent through NMLISTVIEW notifications. Each item holds a text per column, with
 * texts[0] as the item's own text, plus data, image, indent and state. State changes funnel
 * through ChangeState, which lets the parent veto, keeps single selection and a single focused
 * item, and then reports the change. The parent may delete items or the control during any
 * notification, so the saved handle and the index are checked again after each one.
 */
#include "platform/ui/listview.h"

#include <algorithm>

namespace ui {

void ListView::SetExtendedStyle(unsigned style) {
    // addsChecks is taken before extended_ changes, so only a change that HasCheckBoxes did not
    // already report resets the state images.
    const bool addsChecks = (style & LVS_EX_CHECKBOXES) != 0 && !HasCheckBoxes();
    extended_ = style;
    // Items get their unchecked state image when check boxes appear.
    if (addsChecks) {
        for (Item& item : items_) item.state = (item.state & ~LVIS_STATEIMAGEMASK) | LvCheckState(false);
    }
    Changed();
}

int ListView::InsertColumn(int index, std::string_view heading, int format, int width) {
    index = std::clamp(index, 0, GetColumnCount());
    columns_.insert(columns_.begin() + index, ListViewColumn{std::string(heading), width, format});
    for (Item& item : items_) {
        // Only subitem texts shift. Texts {A, B, C} with a column inserted at 1 become {A, "", B,
        // C}, while an item holding just {A} is left unchanged and column 0 never shifts.
        if (index > 0 && static_cast<int>(item.texts.size()) > index) item.texts.insert(item.texts.begin() + index, "");
    }
    Changed();
    return index;
}

bool ListView::DeleteColumn(int index) {
    if (index < 0 || index >= GetColumnCount()) return false;
    columns_.erase(columns_.begin() + index);
    for (Item& item : items_) {
        if (static_cast<int>(item.texts.size()) > index) item.texts.erase(item.texts.begin() + index);
        // Every item keeps at least texts[0], which InsertItem's sorted placement reads. Deleting
        // column 0 makes the next text the item text.
        if (item.texts.empty()) item.texts.emplace_back();
    }
    Changed();
    return true;
}

bool ListView::SetColumnWidth(int index, int width) {
    if (index < 0 || index >= GetColumnCount()) return false;
    columns_[static_cast<size_t>(index)].width = width;
    Changed();
    return true;
}

int ListView::GetColumnWidth(int index) const {
    return index >= 0 && index < GetColumnCount() ? columns_[static_cast<size_t>(index)].width : 0;
}

bool ListView::SetItemImage(int index, int image) {
    if (!Valid(index)) return false;
    items_[static_cast<size_t>(index)].image = image;
    Changed();
    return true;
}

int ListView::GetItemImage(int index) const { return Valid(index) ? items_[static_cast<size_t>(index)].image : -1; }

bool ListView::SetItemIndent(int index, int indent) {
    if (!Valid(index)) return false;
    items_[static_cast<size_t>(index)].indent = indent;
    Changed();
    return true;
}

int ListView::GetItemIndent(int index) const { return Valid(index) ? items_[static_cast<size_t>(index)].indent : -1; }

void ListView::SetImageList(std::vector<Image> images, int kind) {
    (kind == LVSIL_STATE ? stateImages_ : smallImages_) = std::move(images);
    Changed();
}

int ListView::InsertItem(int index, std::string_view text, LPARAM data, unsigned state) {
    if ((GetStyle() & LVS_SORTASCENDING) != 0) {
        index = 0;
        while (index < GetItemCount() && items_[static_cast<size_t>(index)].texts[0] <= text) ++index;
    }
    index = std::clamp(index, 0, GetItemCount());
    Item item;
    item.texts.emplace_back(text);
    item.data = data;
    item.state = HasCheckBoxes() ? LvCheckState(false) : 0;
    items_.insert(items_.begin() + index, std::move(item));
    // Inserting at or before the focused item moves the focus index down with that item.
    if (focused_ >= index) ++focused_;
    Changed();
    const std::uint32_t handle = Handle();
    SendItemNotify(LVN_INSERTITEM, index, 0, 0, 0);
    // The initial state goes through ChangeState so the parent sees its changes, but only if the
    // control survived LVN_INSERTITEM. The index is answered either way.
    if (state != 0 && FromHandle(handle) != nullptr) ChangeState(index, state, state);
    return index;
}

bool ListView::DeleteItem(int index) {
    if (!Valid(index)) return false;
    const std::uint32_t handle = Handle();
    if ((items_[static_cast<size_t>(index)].state & (LVIS_SELECTED | LVIS_FOCUSED)) != 0) {
        unsigned old = items_[static_cast<size_t>(index)].state;
        // A selected or focused item first reports losing those bits, though its stored state is
        // left as it is.
        SendItemNotify(LVN_ITEMCHANGED, index, old, old & ~(LVIS_SELECTED | LVIS_FOCUSED), LVIF_STATE);
        if (FromHandle(handle) == nullptr || !Valid(index)) return false;
    }
    SendItemNotify(LVN_DELETEITEM, index, 0, 0, 0);
    // The parent may have deleted items or the control while handling the notifications, so the
    // index is checked again before erasing.
    if (FromHandle(handle) == nullptr || !Valid(index)) return false;
    items_.erase(items_.begin() + index);
    if (focused_ == index) {
        focused_ = -1;
    } else if (focused_ > index) {
        --focused_;
    }
    Changed();
    return true;
}

bool ListView::DeleteAllItems() {
    // A single notification with index -1 covers all items, so no per-item LVN_DELETEITEM or
    // LVN_ITEMCHANGED is sent.
    SendItemNotify(LVN_DELETEALLITEMS, -1, 0, 0, 0);
    items_.clear();
    focused_ = -1;
    topIndex_ = 0;
    Changed();
    return true;
}

std::string ListView::GetItemText(int index, int subItem) const {
    if (!Valid(index) || subItem < 0) return {};
    const auto& texts = items_[static_cast<size_t>(index)].texts;
    return subItem < static_cast<int>(texts.size()) ? texts[static_cast<size_t>(subItem)] : std::string();
}

bool ListView::SetItemText(int index, int subItem, std::string_view text) {
    // Subitem 0 can be set even with no columns. Other subitems must name an existing column, and
    // the text vector grows to reach them.
    if (!Valid(index) || subItem < 0 || (subItem > 0 && subItem >= GetColumnCount())) return false;
    auto& texts = items_[static_cast<size_t>(index)].texts;
    if (static_cast<int>(texts.size()) <= subItem) texts.resize(static_cast<size_t>(subItem) + 1);
    texts[static_cast<size_t>(subItem)].assign(text);
    Changed();
    return true;
}

// Invalid indexes answer 0 here, unlike ItemControl::GetItemData, which answers -1.
LPARAM ListView::GetItemData(int index) const { return Valid(index) ? items_[static_cast<size_t>(index)].data : 0; }

bool ListView::SetItemData(int index, LPARAM data) {
    if (!Valid(index)) return false;
    items_[static_cast<size_t>(index)].data = data;
    return true;
}

int ListView::FindItemByData(LPARAM data) const {
    for (int i = 0; i < GetItemCount(); ++i) {
        if (items_[static_cast<size_t>(i)].data == data) return i;
    }
    return -1;
}

unsigned ListView::GetItemState(int index, unsigned mask) const {
    return Valid(index) ? items_[static_cast<size_t>(index)].state & mask : 0;
}

bool ListView::SetItemState(int index, unsigned state, unsigned mask) {
    if (index == -1) {
        bool all = true;
        // ChangeState is called before `&& all`, so every item is tried even after a refusal; the
        // result is true only if none refused.
        for (int i = 0; i < GetItemCount(); ++i) all = ChangeState(i, state, mask) && all;
        return all;
    }
    return Valid(index) && ChangeState(index, state, mask);
}

bool ListView::GetCheck(int index) const { return GetItemState(index, LVIS_STATEIMAGEMASK) == LvCheckState(true); }

bool ListView::SetCheck(int index, bool checked) { return SetItemState(index, LvCheckState(checked), LVIS_STATEIMAGEMASK); }

int ListView::GetNextSelected(int after) const {
    // An `after` of -1 searches from the first item.
    for (int i = after + 1; i < GetItemCount(); ++i) {
        if ((items_[static_cast<size_t>(i)].state & LVIS_SELECTED) != 0) return i;
    }
    return -1;
}

int ListView::GetSelectedCount() const {
    return static_cast<int>(std::count_if(items_.begin(), items_.end(), [](const Item& i) { return (i.state & LVIS_SELECTED) != 0; }));
}

void ListView::EnsureVisible(int index) {
    // Only an item above the top index moves it; items at or below the top leave it as is.
    if (!Valid(index) || index >= topIndex_) return;
    topIndex_ = index;
    Changed();
}

void ListView::SortItems(const std::function<int(LPARAM, LPARAM)>& compare) {
    int focusedData = focused_;
    // The focused item is remembered by its data, since sorting moves items and invalidates the
    // index.
    LPARAM focusKey = Valid(focusedData) ? items_[static_cast<size_t>(focusedData)].data : 0;
    // stable_sort keeps items that compare equal in their previous order.
    std::stable_sort(items_.begin(), items_.end(), [&](const Item& a, const Item& b) { return compare(a.data, b.data) < 0; });
    // The focus is re-found as the first item carrying the remembered data.
    if (focused_ >= 0) focused_ = FindItemByData(focusKey);
    Changed();
}

void ListView::UserClick(int index, bool ctrl) {
    if (!IsWindowEnabled() || !Valid(index)) return;
    const std::uint32_t handle = Handle();
    SetFocus();
    // Ctrl in a multi-selection list toggles the clicked item's selection and focuses it, leaving
    // other items alone.
    if (ctrl && !IsSingleSelection()) {
        bool selected = GetItemState(index, LVIS_SELECTED) != 0;
        ChangeState(index, (selected ? 0 : LVIS_SELECTED) | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    } else {
        // Other items lose selection and focus first, each with its own notifications. The loop
        // stops as soon as a handler destroys the control.
        for (int i = 0; i < GetItemCount() && FromHandle(handle) != nullptr; ++i) {
            if (i != index) ChangeState(i, 0, LVIS_SELECTED | LVIS_FOCUSED);
        }
        if (FromHandle(handle) == nullptr) return;
        ChangeState(index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    if (FromHandle(handle) == nullptr) return;
    SendItemNotify(NM_CLICK, index, 0, 0, 0);
}

void ListView::UserDoubleClick(int index) {
    const std::uint32_t handle = Handle();
    UserClick(index);
    if (FromHandle(handle) != nullptr && Valid(index)) SendItemNotify(NM_DBLCLK, index, 0, 0, 0);
}

void ListView::UserToggleCheck(int index) {
    if (!IsWindowEnabled() || !Valid(index) || !HasCheckBoxes()) return;
    SetCheck(index, !GetCheck(index));
}

void ListView::UserColumnClick(int column) {
    // LVS_NOSORTHEADER turns header clicks into nothing.
    if (!IsWindowEnabled() || column < 0 || column >= GetColumnCount() || (GetStyle() & LVS_NOSORTHEADER) != 0) return;
    NMLISTVIEW nm;
    nm.hdr.code = LVN_COLUMNCLICK;
    nm.iSubItem = column;
    NotifyParent(nm.hdr);
}

bool ListView::ChangeState(int index, unsigned state, unsigned mask) {
    // The index must be valid on entry; the public callers check it before calling.
    unsigned old = items_[static_cast<size_t>(index)].state;
    // Only masked bits change: old SELECTED|FOCUSED with state 0 and mask SELECTED gives FOCUSED
    // alone.
    unsigned updated = (old & ~mask) | (state & mask);
    // Unchanged state counts as success and sends no notification.
    if (updated == old) return true;
    const std::uint32_t handle = Handle();
    // A nonzero answer to LVN_ITEMCHANGING vetoes the change, and the item keeps its old state.
    if (SendItemNotify(LVN_ITEMCHANGING, index, old, updated, LVIF_STATE) != 0) return false;
    if (FromHandle(handle) == nullptr || !Valid(index)) return false;
    // A single-selection list keeps one selected item; one focused item in any list.
    if ((updated & LVIS_SELECTED) != 0 && (old & LVIS_SELECTED) == 0 && IsSingleSelection()) {
        for (int i = 0; i < GetItemCount(); ++i) {
            // Deselecting the others recurses, so each of them sends its own changing and changed
            // notifications and may be vetoed.
            if (i != index) ChangeState(i, 0, LVIS_SELECTED);
        }
    }
    if ((updated & LVIS_FOCUSED) != 0) {
        // The previously focused item loses its focus bit directly, without a notification of its
        // own.
        if (Valid(focused_) && focused_ != index) items_[static_cast<size_t>(focused_)].state &= ~LVIS_FOCUSED;
        focused_ = index;
    } else if (focused_ == index) {
        focused_ = -1;
    }
    // The new state is stored only after the other items are adjusted, so LVN_ITEMCHANGED is sent
    // on a consistent list.
    items_[static_cast<size_t>(index)].state = updated;
    Changed();
    SendItemNotify(LVN_ITEMCHANGED, index, old, updated, LVIF_STATE);
    return true;
}

LRESULT ListView::SendItemNotify(int code, int index, unsigned oldState, unsigned newState, unsigned changed) {
    NMLISTVIEW nm;
    nm.hdr.code = code;
    nm.iItem = index;
    nm.uOldState = oldState;
    nm.uNewState = newState;
    nm.uChanged = changed;
    // lParam carries the item's data, or 0 when the index is -1 or out of range. The parent's
    // answer is returned to the caller.
    nm.lParam = Valid(index) ? items_[static_cast<size_t>(index)].data : 0;
    return NotifyParent(nm.hdr);
}

}  // namespace ui
