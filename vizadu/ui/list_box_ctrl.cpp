/*
 * CListBoxCtrl turns a report-view list into a list box with a steady selection. It tracks one
 * current item in current_ and turns item-change, click and double-click notifications, reflected
 * to it through ReflectListNotify, into WM_COMMAND codes for its parent. When keepSelection_ is
 * set, losing the selection makes the list post itself a registered message, whose handler
 * reselects the current item. Item changes are dropped until EndInit and during deletions, so
 * filling and deleting items never reaches the parent as a selection change.
 */
#include "vizadu/ui/list_box_ctrl.h"

namespace vizui {

// Registered only on the first call (a function-local static); later calls return the same id.
unsigned SelectAlwaysMessage() {
    static const unsigned message = ui::RegisterWindowMessage("VEDRINSELALWAYS");
    return message;
}

// Registers the message before the first post or the first comparison in WindowProc.
CListBoxCtrl::CListBoxCtrl() { SelectAlwaysMessage(); }

void CListBoxCtrl::PreSubclassWindow() {
    SetTheme("Explorer");
    ModifyStyle(0, ui::LVS_REPORT | ui::LVS_SHOWSELALWAYS);
    SetExtendedStyle(GetExtendedStyle() | ui::LVS_EX_DOUBLEBUFFER | ui::LVS_EX_FULLROWSELECT | ui::LVS_EX_SUBITEMIMAGES);
}

// Until this is called, OnChildNotify swallows every item change, so the owner fills the list
// first and then calls EndInit.
void CListBoxCtrl::EndInit() {
    initialising_ = false;
    deleting_ = false;
}

int CListBoxCtrl::AddString(std::string_view text) { return AddStringData(text, 0); }

int CListBoxCtrl::AddStringData(std::string_view text, ui::LPARAM data) {
    return InsertString(GetItemCount(), text, 0, data);
}

// UpdateCurrent sets current_ to the first selected item, which stays -1 after an insert when
// nothing is selected.
int CListBoxCtrl::InsertString(int index, std::string_view text, int indent, ui::LPARAM data) {
    const int inserted = InsertItem(index, text, data);
    if (indent > 0) SetItemIndent(inserted, indent);
    UpdateCurrent();
    return inserted;
}

// The old current item is cleared first so it does not stay selected next to the new one. With
// keepSelection_, that deselection posts the reselect message, but by the time it arrives the new
// item is selected and WindowProc leaves it alone.
void CListBoxCtrl::SetCurSel(int index) {
    if (current_ >= 0) SetItemState(current_, 0, ui::LVIS_SELECTED | ui::LVIS_FOCUSED);
    SetItemState(index, ui::LVIS_SELECTED | ui::LVIS_FOCUSED, ui::LVIS_SELECTED | ui::LVIS_FOCUSED);
    current_ = index;
}

int CListBoxCtrl::SetText(int index, std::string_view text) {
    SetItemText(index, 0, text);
    return index;
}

// The fake LVN_ITEMCHANGED has equal old and new states and only LVIF_TEXT set. With
// keepSelection_, OnChildNotify passes it to the dialog unchanged. Without keepSelection_, it
// makes the item current and sends a selection change.
bool CListBoxCtrl::SetItemText(int index, int subItem, std::string_view text) {
    if (!ListView::SetItemText(index, subItem, text)) return false;
    ui::NMLISTVIEW nm;
    nm.hdr.code = ui::LVN_ITEMCHANGED;
    nm.iItem = index;
    nm.iSubItem = subItem;
    nm.uOldState = nm.uNewState = GetItemState(index, ~0u);
    nm.uChanged = ui::LVIF_TEXT;
    nm.lParam = GetItemData(index);
    NotifyParent(nm.hdr);
    return true;
}

// The widths are summed in 16 bits. For example, with a client width of 300 and other columns of
// 120 in total, the column gets 180.
void CListBoxCtrl::FitColumn(int column) {
    std::uint16_t others = 0;
    for (int i = 0; i < GetColumnCount(); ++i)
        if (i != column) others = static_cast<std::uint16_t>(others + GetColumnWidth(i));
    SetColumnWidth(column, static_cast<std::uint16_t>(GetRect().Width() - others));
}

bool CListBoxCtrl::DeleteItemAt(int index) {
    SetCurSel(index);
    return DeleteSelected();
}

// deleting_ makes OnChildNotify swallow the changes caused by DeleteItem and by the reselection.
// For example, deleting index 3 of 4 items leaves 3 items, so item 2 becomes selected and current.
bool CListBoxCtrl::DeleteSelected() {
    deleting_ = true;
    const int index = GetCurSel();
    const bool deleted = DeleteItem(index);
    if (GetItemCount() > 0) {
        const int next = index < GetItemCount() ? index : GetItemCount() - 1;
        SetItemState(next, ui::LVIS_SELECTED | ui::LVIS_FOCUSED, ui::LVIS_SELECTED | ui::LVIS_FOCUSED);
        current_ = next;
    } else {
        current_ = -1;
    }
    deleting_ = false;
    return deleted;
}

bool CListBoxCtrl::TellParent(int code) {
    ui::Window* parent = GetParent();
    if (parent == nullptr) return false;
    return parent->SendMessage(ui::WM_COMMAND, ui::MakeWParam(GetDlgCtrlID(), code), 0) != 0;
}

// Returns true to hide a notification from the dialog. During initialising or deleting, item
// changes are hidden. With keepSelection_, a change without state bits goes to the dialog
// untouched, and a change that removes the selection posts at most one reselect message
// (reselectPosted_) without moving current_. Any other change makes its item current and is hidden
// only if the parent handles the selection-change code.
bool CListBoxCtrl::OnChildNotify(ui::NMHDR& header) {
    switch (header.code) {
        case ui::LVN_ITEMCHANGED: {
            if (initialising_ || deleting_) return true;
            const auto& nm = reinterpret_cast<const ui::NMLISTVIEW&>(header);
            if (keepSelection_) {
                if ((nm.uChanged & ui::LVIF_STATE) == 0) return false;
                if ((nm.uNewState & ui::LVIS_SELECTED) == 0) {
                    if (!reselectPosted_) {
                        reselectPosted_ = true;
                        ui::PostMessage(this, SelectAlwaysMessage());
                    }
                    return false;
                }
            }
            current_ = nm.iItem;
            return TellParent(ui::kCodeListSelChange);
        }
        case ui::NM_CLICK: return TellParent(ui::kCodeClick);
        case ui::NM_DBLCLK: return TellParent(ui::kCodeDoubleClick);
        default: return false;
    }
}

ui::LRESULT CListBoxCtrl::WindowProc(unsigned message, ui::WPARAM wParam, ui::LPARAM lParam) {
    // Clears the flag so a later loss of selection can post again. The current item is reselected
    // only when nothing is selected and current_ still names an existing item.
    if (message == SelectAlwaysMessage()) {
        reselectPosted_ = false;
        if (GetCurSel() < 0 && current_ >= 0 && current_ < GetItemCount())
            SetItemState(current_, ui::LVIS_SELECTED | ui::LVIS_FOCUSED, ui::LVIS_SELECTED | ui::LVIS_FOCUSED);
        return 0;
    }
    return ListView::WindowProc(message, wParam, lParam);
}

bool ReflectListNotify(ui::LPARAM lParam, ui::LRESULT* result) {
    auto* header = reinterpret_cast<ui::NMHDR*>(lParam);
    // hwndFrom is cast dynamically, so notifications from controls other than CListBoxCtrl fall
    // through to the dialog.
    auto* list = header != nullptr ? dynamic_cast<CListBoxCtrl*>(header->hwndFrom) : nullptr;
    if (list == nullptr || !list->OnChildNotify(*header)) return false;
    if (result != nullptr) *result = 0;
    return true;
}

}  // namespace vizui
