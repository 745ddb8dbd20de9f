// Tree view: items with text and data under a root, expanded or collapsed, one selected item. A
// change of the selection, by program or by user, sends TVN_SELCHANGING (refusable) and TVN_SELCHANGED
// with its cause (TVC_UNKNOWN for a program write). Item handles are never 0 and never reused.
#pragma once

#include <map>

#include "platform/ui/window.h"

namespace ui {

using TreeItem = int;               // 0 = none
constexpr TreeItem TVI_ROOT = 0;

class TreeView : public Window {
public:
    TreeView() : Window(WindowKind::TreeView) {}

    // Inserts under parent (TVI_ROOT for a top item) after `after` (0 = at the end).
    TreeItem InsertItem(std::string_view text, TreeItem parent = TVI_ROOT, TreeItem after = 0, LPARAM data = 0);
    // Deletes the item and its subtree; a deleted selection leaves none selected (with the pair).
    bool DeleteItem(TreeItem item);
    void DeleteAllItems();
    int GetCount() const { return static_cast<int>(nodes_.size()); }

    TreeItem GetRootItem() const { return ChildrenOf(TVI_ROOT).empty() ? 0 : ChildrenOf(TVI_ROOT).front(); }
    TreeItem GetChildItem(TreeItem item) const;
    TreeItem GetNextSiblingItem(TreeItem item) const;
    TreeItem GetParentItem(TreeItem item) const;
    const std::vector<TreeItem>& ChildrenOf(TreeItem item) const;

    std::string GetItemText(TreeItem item) const;
    bool SetItemText(TreeItem item, std::string_view text);
    LPARAM GetItemData(TreeItem item) const;
    bool SetItemData(TreeItem item, LPARAM data);

    // Program expansion sends nothing; TVE_EXPAND or TVE_COLLAPSE.
    bool Expand(TreeItem item, int code);
    bool IsExpanded(TreeItem item) const;

    TreeItem GetSelectedItem() const { return selected_; }
    // Answers false when the item is unknown or the parent refused.
    bool SelectItem(TreeItem item) { return ChangeSelection(item, TVC_UNKNOWN); }

    // User actions: a click selects (TVC_BYMOUSE); a click on the button expands or collapses with
    // TVN_ITEMEXPANDING (refusable) and TVN_ITEMEXPANDED.
    void UserSelect(TreeItem item);
    void UserToggleExpand(TreeItem item);

private:
    struct Node {
        std::string text;
        LPARAM data = 0;
        TreeItem parent = TVI_ROOT;
        bool expanded = false;
    };
    bool ChangeSelection(TreeItem item, int cause);
    bool Known(TreeItem item) const { return nodes_.count(item) != 0; }
    void Collect(TreeItem item, std::vector<TreeItem>& out) const;

    std::map<TreeItem, Node> nodes_;
    std::map<TreeItem, std::vector<TreeItem>> children_;
    TreeItem next_ = 1;
    TreeItem selected_ = 0;
};

}  // namespace ui
