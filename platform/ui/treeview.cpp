/*
 * Keeps the tree as two maps: nodes_ holds each handle's text, data, parent and expanded flag, and
 * children_ holds each parent's ordered children, with TVI_ROOT as the parent of top items.
 * Program, user and deletion changes of the selection all pass through ChangeSelection, which asks
 * the parent with TVN_SELCHANGING and then reports TVN_SELCHANGED. A parent's notification handler
 * may destroy the tree or delete items, so the paths that notify save Handle() first and check
 * FromHandle, and Known where they use the item, before touching state again.
 */
#include "platform/ui/treeview.h"

#include <algorithm>

namespace ui {

namespace {
// ChildrenOf returns this for items with no children_ entry, so a lookup never inserts one.
const std::vector<TreeItem> kNoChildren;
}

// The handle comes from next_, which only grows. An `after` of 0, or one not among the siblings,
// puts the item last; otherwise the item goes right behind it.
TreeItem TreeView::InsertItem(std::string_view text, TreeItem parent, TreeItem after, LPARAM data) {
    if (parent != TVI_ROOT && !Known(parent)) return 0;
    TreeItem item = next_++;
    nodes_[item] = Node{std::string(text), data, parent, false};
    auto& siblings = children_[parent];
    auto at = std::find(siblings.begin(), siblings.end(), after);
    siblings.insert(at == siblings.end() ? at : at + 1, item);
    Changed();
    return item;
}

// Pre-order: the item first, then each child's subtree in sibling order.
void TreeView::Collect(TreeItem item, std::vector<TreeItem>& out) const {
    out.push_back(item);
    for (TreeItem c : ChildrenOf(item)) Collect(c, out);
}

bool TreeView::DeleteItem(TreeItem item) {
    if (!Known(item)) return false;
    std::vector<TreeItem> doomed;
    Collect(item, doomed);
    // Only a selection inside the doomed subtree sends notifications, and the parent may refuse
    // TVN_SELCHANGING.
    if (std::find(doomed.begin(), doomed.end(), selected_) != doomed.end()) {
        const std::uint32_t handle = Handle();
        ChangeSelection(0, TVC_UNKNOWN);
        // The parent's handlers may have destroyed this tree or already deleted the item; in that
        // case nothing else is touched.
        if (FromHandle(handle) == nullptr || !Known(item)) return false;
        selected_ = 0;  // a deleted item cannot stay selected, whatever the parent answered
    }
    auto& siblings = children_[nodes_[item].parent];
    siblings.erase(std::find(siblings.begin(), siblings.end(), item));
    for (TreeItem d : doomed) {
        nodes_.erase(d);
        children_.erase(d);
    }
    Changed();
    return true;
}

void TreeView::DeleteAllItems() {
    // Iterates a copy because each DeleteItem erases from the root's child list.
    for (TreeItem top : std::vector<TreeItem>(ChildrenOf(TVI_ROOT))) DeleteItem(top);
}

TreeItem TreeView::GetChildItem(TreeItem item) const {
    // With TVI_ROOT this answers the first top item.
    const auto& c = ChildrenOf(item);
    return c.empty() ? 0 : c.front();
}

TreeItem TreeView::GetNextSiblingItem(TreeItem item) const {
    if (!Known(item)) return 0;
    const auto& siblings = ChildrenOf(nodes_.at(item).parent);
    auto it = std::find(siblings.begin(), siblings.end(), item);
    return (it == siblings.end() || it + 1 == siblings.end()) ? 0 : *(it + 1);
}

TreeItem TreeView::GetParentItem(TreeItem item) const { return Known(item) ? nodes_.at(item).parent : 0; }

const std::vector<TreeItem>& TreeView::ChildrenOf(TreeItem item) const {
    auto it = children_.find(item);
    return it == children_.end() ? kNoChildren : it->second;
}

std::string TreeView::GetItemText(TreeItem item) const { return Known(item) ? nodes_.at(item).text : std::string(); }

bool TreeView::SetItemText(TreeItem item, std::string_view text) {
    if (!Known(item)) return false;
    nodes_[item].text.assign(text);
    Changed();
    return true;
}

LPARAM TreeView::GetItemData(TreeItem item) const { return Known(item) ? nodes_.at(item).data : 0; }

bool TreeView::SetItemData(TreeItem item, LPARAM data) {
    if (!Known(item)) return false;
    nodes_[item].data = data;
    return true;
}

bool TreeView::Expand(TreeItem item, int code) {
    // Any other code fails without changing state.
    if (!Known(item) || (code != TVE_EXPAND && code != TVE_COLLAPSE)) return false;
    nodes_[item].expanded = code == TVE_EXPAND;
    Changed();
    return true;
}

bool TreeView::IsExpanded(TreeItem item) const { return Known(item) && nodes_.at(item).expanded; }

void TreeView::UserSelect(TreeItem item) {
    // Focus moves first; a kill-focus handler elsewhere may destroy this tree, hence the handle
    // check before selecting.
    if (IsWindowEnabled() && Known(item)) {
        const std::uint32_t handle = Handle();
        SetFocus();
        if (FromHandle(handle) != nullptr) ChangeSelection(item, TVC_BYMOUSE);
    }
}

void TreeView::UserToggleExpand(TreeItem item) {
    // An item without children has no button, so nothing happens for it.
    if (!IsWindowEnabled() || !Known(item) || ChildrenOf(item).empty()) return;
    NMTREEVIEW nm;
    // The direction is fixed before the parent is asked and is carried in action to both
    // notifications and to Expand.
    nm.action = IsExpanded(item) ? TVE_COLLAPSE : TVE_EXPAND;
    nm.itemNew = item;
    nm.hdr.code = TVN_ITEMEXPANDING;
    const std::uint32_t handle = Handle();
    // A nonzero answer to TVN_ITEMEXPANDING refuses the change; the handler may also have deleted
    // the item or destroyed the tree.
    if (NotifyParent(nm.hdr) != 0 || FromHandle(handle) == nullptr || !Known(item)) return;
    Expand(item, nm.action);
    nm.hdr.code = TVN_ITEMEXPANDED;
    NotifyParent(nm.hdr);
}

bool TreeView::ChangeSelection(TreeItem item, int cause) {
    // Item 0 clears the selection. Reselecting the current item answers true without notifying.
    if (item != 0 && !Known(item)) return false;
    if (item == selected_) return true;
    NMTREEVIEW nm;
    nm.action = cause;
    nm.itemOld = selected_;
    nm.itemNew = item;
    nm.hdr.code = TVN_SELCHANGING;
    const std::uint32_t handle = Handle();
    // A nonzero answer from the parent keeps the old selection.
    if (NotifyParent(nm.hdr) != 0 || FromHandle(handle) == nullptr) return false;
    selected_ = item;
    Changed();
    nm.hdr.code = TVN_SELCHANGED;
    NotifyParent(nm.hdr);
    return true;
}

}  // namespace ui
