// Control operations beyond notifications: sorted lists and their case-insensitive order, searches,
// multi-selection, list view sorting and checks, tree deletion, ranges, tooltips and edit selection.
#include <gtest/gtest.h>

#include "platform/ui/common_controls.h"
#include "platform/ui/dialog_builder.h"
#include "platform/ui/edit.h"
#include "platform/ui/listview.h"
#include "platform/ui/lists.h"
#include "platform/ui/tests/logging_dialog.h"
#include "platform/ui/treeview.h"

namespace ui {
namespace {

using Log = std::vector<std::string>;

// Sorted order folds case and accents, so the two spellings of the same word sit together, the
// uppercase one first by bytes; the expected list is the whole order after all six inserts.
TEST(ListOrder, FoldsCaseAndAccentsThenBreaksTiesByBytes) {
    ComboBox combo;
    combo.ModifyStyle(0, CBS_SORT | CBS_DROPDOWNLIST);
    for (const char* s : {"\xE9t\xE9", "Zurich", "abc", "Abc", "\xC9" "cole", "banque"}) combo.AddString(s);
    std::vector<std::string> order;
    for (int i = 0; i < combo.GetCount(); ++i) order.push_back(combo.GetLBText(i));
    EXPECT_EQ(order, (std::vector<std::string>{"Abc", "abc", "banque", "\xC9" "cole", "\xE9t\xE9", "Zurich"}));
    EXPECT_EQ(combo.FindString(-1, "\xC9T"), 4) << "prefix search ignores case and accents";
    EXPECT_EQ(combo.FindStringExact(-1, "ABC"), 0);
    // A start index of 0 makes the search begin at item 1, so the second spelling is found.
    EXPECT_EQ(combo.FindStringExact(0, "ABC"), 1) << "search starts after the given item";
    EXPECT_EQ(combo.FindString(-1, "x"), CB_ERR);
}

TEST(ComboBox, SelectionFollowsInsertsAndDeletes) {
    ComboBox combo;
    combo.ModifyStyle(0, CBS_DROPDOWNLIST);
    combo.AddString("B");
    combo.AddString("C");
    combo.SetCurSel(1);
    // Inserting before the selection shifts it from 1 to 2.
    combo.InsertString(0, "A");
    EXPECT_EQ(combo.GetCurSel(), 2);
    // Deleting item 2 of three leaves 2 items, the count DeleteString answers.
    EXPECT_EQ(combo.DeleteString(2), 2);
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
    EXPECT_EQ(combo.GetWindowText(), "") << "a drop-down list shows nothing once its item is gone";
    // Index 5 lies past the end, so both item-data calls answer CB_ERR.
    EXPECT_EQ(combo.SetItemData(5, 1), CB_ERR);
    EXPECT_EQ(combo.GetItemData(5), CB_ERR);
}

TEST(ListBox, MultipleSelectionTogglesAndCounts) {
    test::LoggingDialog dlg(build::Template("L", 100, 100));
    dlg.AddChild(std::make_unique<ListBox>());
    auto* list = static_cast<ListBox*>(dlg.Children().back());
    list->ModifyStyle(0, LBS_MULTIPLESEL | LBS_NOTIFY);
    for (const char* s : {"a", "b", "c"}) list->AddString(s);
    // Each click toggles one item of a multiple-selection list: 0 on, 2 on, 0 off, leaving only
    // item 2.
    list->UserSelect(0);
    list->UserSelect(2);
    list->UserSelect(0);
    EXPECT_EQ(list->GetSelItems(), std::vector<int>{2});
    EXPECT_EQ(list->GetSelCount(), 1);
    // Index -1 selects every item at once.
    list->SetSel(-1, true);
    EXPECT_EQ(list->GetSelCount(), 3);
}

// A dialog holding a report-mode list view with id 150 and two columns, so sub-item 1 exists and
// sub-item 2 does not.
struct ListViewFixture {
    test::LoggingDialog dlg{build::Template("LV", 100, 100)};
    ListView* lv;
    ListViewFixture() {
        lv = static_cast<ListView*>(dlg.AddChild(std::make_unique<ListView>()));
        lv->SetDlgCtrlID(150);
        lv->ModifyStyle(0, LVS_REPORT);
        lv->InsertColumn(0, "Compte");
        lv->InsertColumn(1, "Solde");
    }
};

TEST(ListView, SortsByDataAndKeepsFocusedItem) {
    ListViewFixture f;
    // Each item's data equals its text, so sorting by data orders the texts 10, 20, 30.
    for (int data : {30, 10, 20}) f.lv->InsertItem(f.lv->GetItemCount(), std::to_string(data), data);
    // Item 0 holds 30 and is focused and selected; after the sort it sits at index 2, and the mark
    // and the selection follow it there.
    f.lv->SetItemState(0, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    // The comparison returns a minus b, which sorts in ascending order.
    f.lv->SortItems([](LPARAM a, LPARAM b) { return static_cast<int>(a - b); });
    EXPECT_EQ(f.lv->GetItemText(0, 0), "10");
    EXPECT_EQ(f.lv->GetItemText(2, 0), "30");
    EXPECT_EQ(f.lv->GetSelectionMark(), 2);
    EXPECT_EQ(f.lv->GetNextSelected(-1), 2);
}

TEST(ListView, CheckToggleIsAStateChangeAndSubItemsNeedColumns) {
    ListViewFixture f;
    f.lv->SetExtendedStyle(LVS_EX_CHECKBOXES);
    f.lv->InsertItem(0, "1000", 7);
    // Clearing the log leaves only the notifications of the toggle.
    f.dlg.log.clear();
    f.lv->UserToggleCheck(0);
    EXPECT_TRUE(f.lv->GetCheck(0));
    // A toggle is reported as a changing and changed pair, with the state values as the log prints
    // them.
    EXPECT_EQ(f.dlg.log, (Log{"150 LVN_ITEMCHANGING", "150 LVN_ITEMCHANGED item 0 state 4096->8192"}));
    EXPECT_TRUE(f.lv->SetItemText(0, 1, "12.50"));
    EXPECT_FALSE(f.lv->SetItemText(0, 2, "x")) << "no third column";
    EXPECT_EQ(f.lv->GetItemText(0, 1), "12.50");
}

TEST(ListView, DeletingTheSelectedItemReportsItsStateThenTheDeletion) {
    ListViewFixture f;
    // Item 0 starts selected, so deleting it first reports its state change and only then the
    // deletion.
    f.lv->InsertItem(0, "a", 1, LVIS_SELECTED);
    f.lv->InsertItem(1, "b", 2);
    f.dlg.log.clear();
    EXPECT_TRUE(f.lv->DeleteItem(0));
    EXPECT_EQ(f.dlg.log, (Log{"150 LVN_ITEMCHANGED item 0 state 2->0", "150 LVN_DELETEITEM"}));
    EXPECT_EQ(f.lv->GetItemText(0, 0), "b");
}

TEST(TreeView, DeletingTheSelectedSubtreeClearsTheSelection) {
    test::LoggingDialog dlg(build::Template("T", 100, 100));
    auto* tree = static_cast<TreeView*>(dlg.AddChild(std::make_unique<TreeView>()));
    tree->SetDlgCtrlID(160);
    TreeItem root = tree->InsertItem("Actifs");
    TreeItem leaf = tree->InsertItem("Caisse", root);
    TreeItem other = tree->InsertItem("Passifs");
    // The selected leaf lies under root, so deleting root must clear the selection.
    tree->SelectItem(leaf);
    dlg.log.clear();
    EXPECT_TRUE(tree->DeleteItem(root));
    // 0 stands for no selected item.
    EXPECT_EQ(tree->GetSelectedItem(), 0);
    EXPECT_EQ(tree->GetCount(), 1);
    EXPECT_EQ(tree->GetRootItem(), other);
    // The handle of the deleted leaf now reads as empty text.
    EXPECT_EQ(tree->GetItemText(leaf), "");
    EXPECT_EQ(dlg.log, (Log{"160 TVN_SELCHANGING", "160 TVN_SELCHANGED cause 0"}));
}

// Each control clamps values to its range, except a progress step, which wraps.
TEST(Ranges, ProgressSpinAndCalendarStayInside) {
    Progress progress;
    progress.SetRange32(0, 100);
    progress.SetStep(30);
    // With step 30 in 0..100 the positions go 30, 60, 90; the fourth step reaches 120, which
    // exceeds 100 and wraps to 20.
    for (int i = 0; i < 4; ++i) progress.StepIt();
    EXPECT_EQ(progress.GetPos(), 20) << "stepping past the end wraps to the start";
    // SetPos answers the previous position, 20, and clamps 500 to 100.
    EXPECT_EQ(progress.SetPos(500), 20);
    EXPECT_EQ(progress.GetPos(), 100);

    Spin spin;
    spin.SetRange32(0, 10);
    // -3 is clamped to the range minimum 0.
    spin.SetPos32(-3);
    EXPECT_EQ(spin.GetPos32(), 0);

    MonthCalendar cal;
    cal.SetRange({2026, 1, 1}, {2026, 12, 31});
    // A date outside the range is refused.
    EXPECT_FALSE(cal.SetCurSel({2027, 1, 1}));
    EXPECT_TRUE(cal.SetCurSel({2026, 6, 30}));
    EXPECT_EQ(cal.GetCurSel(), (Date{2026, 6, 30}));
}

TEST(ToolTip, CallbackTextIsAskedFromTheToolsParent) {
    test::LoggingDialog dlg(build::Template("Tips", 100, 100));
    Window* tool = dlg.AddChild(std::make_unique<Edit>());
    tool->SetDlgCtrlID(101);
    auto* tips = static_cast<ToolTip*>(dlg.AddChild(std::make_unique<ToolTip>()));
    // kTextCallback stores no text; the tooltip asks for it by TTN_NEEDTEXT under the tool's id
    // 101, which the dialog answers.
    tips->AddTool(tool, kTextCallback);
    dlg.OnControlNotify(101, TTN_NEEDTEXT, [](NMHDR& h) {
        // The header is cast to the display-info struct it heads so that the handler can fill in
        // the text.
        reinterpret_cast<NMTTDISPINFO&>(h).text = "Solde au jour";
        return LRESULT{0};
    });
    EXPECT_EQ(tips->TextFor(tool), "Solde au jour");
    tips->DelTool(tool);
    // Once removed, the tool has no text.
    EXPECT_EQ(tips->TextFor(tool), "");
}

// One selection case: the range passed to SetSel and the start and end expected afterwards.
struct SelCase {
    const char* name;
    int start, end;
    int expectStart, expectEnd;
};

// Lets gtest print a case by its name in failure messages.
void PrintTo(const SelCase& row, std::ostream* os) { *os << row.name; }

class EditSelection : public ::testing::TestWithParam<SelCase> {};

TEST_P(EditSelection, ClampsAndOrders) {
    Edit edit;
    edit.ModifyStyle(0, ES_MULTILINE);  // no notifications needed
    edit.SetWindowText("Bonjour");
    // A prior 2..4 selection shows what a start of -1 does: it removes the selection and leaves
    // the caret at the old end, 4.
    edit.SetSel(2, 4);
    edit.SetSel(GetParam().start, GetParam().end);
    EXPECT_EQ(edit.GetSelStart(), GetParam().expectStart);
    EXPECT_EQ(edit.GetSelEnd(), GetParam().expectEnd);
}

// all: end -1 reaches the end of the 7-character text; reversed: 5,1 becomes 1,5; beyond_end: 99
// clamps to 7. Each case is named after its name field.
INSTANTIATE_TEST_SUITE_P(Cases, EditSelection,
                         ::testing::Values(SelCase{"all", 0, -1, 0, 7}, SelCase{"reversed", 5, 1, 1, 5},
                                           SelCase{"beyond_end", 3, 99, 3, 7}, SelCase{"minus_one_removes", -1, 0, 4, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ui
