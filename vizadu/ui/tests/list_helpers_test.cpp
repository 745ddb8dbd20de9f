// Combo, list box, list view and tree helpers.
#include <gtest/gtest.h>

#include "platform/ui/listview.h"
#include "platform/ui/lists.h"
#include "platform/ui/treeview.h"
#include "vizadu/ui/list_helpers.h"
#include "vizadu/ui/list_pos_memo.h"

namespace vizui::testing {
namespace {

// Each item as "text/data", for example "A/0".
std::vector<std::string> Texts(const ui::ListBox& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.GetCount(); ++i) out.push_back(list.GetText(i) + "/" + std::to_string(list.GetItemData(i)));
    return out;
}

// Restore before any Save changes nothing; after saving item 8 of 10 and refilling with 5 items,
// the selection is clamped to the last item, 4.
TEST(ListPosMemo, PutsBackTheSavedPlaceWithinTheRefilledList) {
    ui::ListBox list;
    for (int i = 0; i < 10; ++i) list.AddString("ligne " + std::to_string(i));
    CListPosMemo memo;
    // Nothing saved yet: the list stays as it is.
    list.SetCurSel(2);
    memo.Restore(list);
    EXPECT_EQ(list.GetCurSel(), 2);
    list.SetCurSel(8);
    memo.Save(list);
    EXPECT_EQ(memo.unsaved, 0);
    EXPECT_EQ(memo.count, 10);
    // Refilled shorter: the selection stops at the last item.
    list.ResetContent();
    for (int i = 0; i < 5; ++i) list.AddString("ligne " + std::to_string(i));
    memo.Restore(list);
    EXPECT_EQ(list.GetCurSel(), 4);
}

TEST(ComboHelpers, FilledFromTextAndFoundByData) {
    ui::Window dialog;
    auto combo = std::make_unique<ui::ComboBox>();
    combo->SetDlgCtrlID(5);
    combo->ModifyStyle(0, ui::CBS_SORT);
    auto* c = static_cast<ui::ComboBox*>(dialog.AddChild(std::move(combo)));
    // The texts get data 10, 11 and 12 in text order; the trailing line feed adds no item, and in
    // the sorted combo the second text comes first while keeping its 11.
    FillDlgComboFromText(dialog, 5, "Mois\nAnn\xE9" "e\nJour\n", 10, -1);
    ASSERT_EQ(c->GetCount(), 3);
    EXPECT_EQ(c->GetLBText(0), "Ann\xE9" "e");  // sorted: data stays with its text
    EXPECT_EQ(c->GetItemData(0), 11);
    // With no selection the helper answers CB_ERR.
    EXPECT_EQ(GetComboSelData(dialog, 5), ui::CB_ERR);
    ComboSelectByData(dialog, 5, 12);
    EXPECT_EQ(c->GetLBText(c->GetCurSel()), "Jour");
    EXPECT_EQ(GetComboSelData(dialog, 5), 12);
    // Data that no item has clears the selection to -1.
    ComboSelectByData(dialog, 5, 99);
    EXPECT_EQ(c->GetCurSel(), -1);
    c->ResetContent();
    // With 2 as the last argument only two of the three texts are added.
    FillComboFromText(*c, "a\nb\nc", 0, 2);
    EXPECT_EQ(c->GetCount(), 2);
}

class ListHelpers : public ::testing::Test {
protected:
    void SetUp() override {
        // Items "A" to "D" carrying data 0 to 3.
        for (int i = 0; i < 4; ++i) list.SetItemData(list.AddString(std::string(1, char('A' + i))), i);
    }
    ui::ListBox list;
};

// Each case deletes one of four items and the helper returns the new count, 3; the selection moves
// to the item that takes the deleted one's place, to the new last item when the last goes, and
// stays put when another item goes.
TEST_F(ListHelpers, DeletingTheSelectionPassesItOn) {
    struct Case {
        int selected, deleted, after;
    } cases[] = {{1, 1, 1}, {3, 3, 2}, {0, 2, 0}};
    for (const Case& c : cases) {
        ui::ListBox l;
        for (const char* t : {"A", "B", "C", "D"}) l.AddString(t);
        l.SetCurSel(c.selected);
        EXPECT_EQ(ListBoxDeleteItem(l, c.deleted), 3);
        EXPECT_EQ(l.GetCurSel(), c.after) << c.selected << " " << c.deleted;
    }
}

TEST_F(ListHelpers, MovingEntriesKeepsTheirData) {
    list.SetCurSel(2);
    // Items 2 and 1 swap with their data, and the selection follows to 1.
    ListBoxMoveUp(list);
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"A/0", "C/2", "B/1", "D/3"}));
    EXPECT_EQ(list.GetCurSel(), 1);
    list.SetCurSel(3);
    // The last item cannot move down, so nothing changes.
    ListBoxMoveDown(list);  // already last
    EXPECT_EQ(list.GetCurSel(), 3);
    ListBoxSetItemText(list, 0, "Z");
    EXPECT_EQ(Texts(list)[0], "Z/0");
    // After the swap, data 1 belongs to "B" at index 2.
    ListBoxSelectByData(list, 1);
    EXPECT_EQ(list.GetCurSel(), 2);
    EXPECT_EQ(ListBoxMoveSel(&list, -5), 0);
    EXPECT_EQ(list.GetCurSel(), 2);
    EXPECT_EQ(ListBoxMoveSel(&list, 5), 2);
    EXPECT_EQ(ListBoxMoveSel(&list, 1), 3);
    // Without a list the helper answers -1.
    EXPECT_EQ(ListBoxMoveSel(nullptr, 1), -1);
}

TEST(ListViewHelpers, DeletedRowPassesTheSelectionOn) {
    ui::ListView view;
    for (int i = 0; i < 3; ++i) view.InsertItem(i, std::to_string(i));
    // Deleting the last of three rows passes the selection to row 1.
    EXPECT_TRUE(ListViewDeleteItem(view, 2));
    EXPECT_EQ(view.GetNextSelected(-1), 1);
    EXPECT_TRUE(ListViewDeleteItem(view, 0));
    EXPECT_FALSE(ListViewDeleteItem(view, 0));
}

// Parents come before their children and a whole subtree before the next sibling; item 0 ends the
// walk.
TEST(TreeHelpers, DepthFirstWalk) {
    ui::TreeView tree;
    const int a = tree.InsertItem("A");
    const int a1 = tree.InsertItem("A1", a);
    const int a11 = tree.InsertItem("A11", a1);
    const int a2 = tree.InsertItem("A2", a);
    const int b = tree.InsertItem("B");
    std::vector<int> walked;
    for (int item = TreeGetRoot(tree); item != 0; item = TreeGetNextItem(tree, item)) walked.push_back(item);
    EXPECT_EQ(walked, (std::vector<int>{a, a1, a11, a2, b}));
}

}  // namespace
}  // namespace vizui::testing
