// The notifying list control (selection kept, 0x8001 only for real selection changes, clicks and
// double clicks) and the column widths kept in the profile.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/base/registry.h"
#include "platform/ui/dialog_builder.h"
#include "platform/ui/modal.h"
#include "vizadu/ui/column_widths.h"
#include "platform/ui/recording_dc.h"
#include "vizadu/ui/list_box_ctrl.h"
#include "vizadu/ui/list_row_drawing.h"
#include "vizadu/text/tests/temp_folder.h"

namespace vizui::testing {
namespace {

// kDialogId only goes into the stored value name of the column widths.
constexpr int kListId = 117;
constexpr int kDialogId = 263;

// A dialog holding one list; it logs the list's WM_COMMAND codes and the list notifications it sees.
class ListDialog : public ui::Dialog {
public:
    // With `notifying` false the template's default list view is created instead of the notifying
    // list; the handler counts each item change that reaches the dialog's own notification
    // handling.
    explicit ListDialog(bool notifying = true) : ui::Dialog(Template()), notifying_(notifying) {
        OnControlNotify(kListId, ui::LVN_ITEMCHANGED, [this](ui::NMHDR&) {
            ++ownNotifications;
            return 0;
        });
    }
    // One report-style list view filling almost the whole dialog.
    static rc::DialogTemplate Template() {
        rc::DialogTemplate t = ui::build::Template("Liste", 200, 120);
        t.controls = {ui::build::Control(rc::ControlKind::ListView, kListId, "", 5, 5, 190, 110, ui::LVS_REPORT, "SysListView32")};
        return t;
    }
    CListBoxCtrl* List() const { return Item<CListBoxCtrl>(kListId); }
    ui::ListView* PlainList() const { return Item<ui::ListView>(kListId); }
    // Counts how often the list sent `code`, for example how many selection changes.
    int Count(int code) const {
        int n = 0;
        for (int c : codes) n += c == code ? 1 : 0;
        return n;
    }

    std::vector<int> codes;   // WM_COMMAND codes of the list, in order
    int ownNotifications = 0;  // LVN_ITEMCHANGED that reached the dialog's own handler
    // A nonzero answer makes the list keep item changes from the dialog's own handler, as the
    // answer test shows.
    ui::LRESULT answer = 0;    // the dialog's answer to the list's codes

protected:
    std::unique_ptr<ui::Window> CreateControl(const rc::ControlTemplate& control) override {
        if (notifying_ && control.id == kListId) return std::make_unique<CListBoxCtrl>();
        return ui::Dialog::CreateControl(control);
    }
    // The reflection gets the first look at each notification; only when it does not take it does
    // the base dialog dispatch it to its own handlers.
    bool OnNotify(ui::WPARAM wParam, ui::LPARAM lParam, ui::LRESULT* result) override {
        if (ReflectListNotify(lParam, result)) return true;
        return ui::Dialog::OnNotify(wParam, lParam, result);
    }
    // The list's commands are logged and answered with `answer` directly, without the base window
    // procedure.
    ui::LRESULT WindowProc(unsigned message, ui::WPARAM wParam, ui::LPARAM lParam) override {
        if (message == ui::WM_COMMAND && ui::LowWord(wParam) == kListId) {
            codes.push_back(ui::HighWord(wParam));
            return answer;
        }
        return ui::Dialog::WindowProc(message, wParam, lParam);
    }

private:
    bool notifying_;
};

class ListCtrlTest : public ::testing::Test {
protected:
    // The list is subclassed before use so it sets up its styles, and gets one column of width 120
    // for the items.
    void SetUp() override {
        ASSERT_TRUE(dialog.Create());
        list = dialog.List();
        ASSERT_NE(list, nullptr);
        list->PreSubclassWindow();
        list->InsertColumn(0, "Nom", 0, 120);
    }
    void TearDown() override { dialog.DestroyWindow(); }
    // Fills during initialisation, selects `selected`, then ends the initialisation.
    void Fill(int count, int selected = 0) {
        for (int i = 0; i < count; ++i) list->AddString("Ligne " + std::to_string(i + 1));
        if (selected >= 0) list->SetCurSel(selected);
        list->EndInit();
        ui::PumpMessages();
        dialog.codes.clear();
    }

    // Members are built in declaration order, so the headless driver exists before the dialog and
    // outlives it.
    ui::HeadlessDriver driver;
    ListDialog dialog;
    CListBoxCtrl* list = nullptr;
};

// Nothing goes to the dialog before EndInit, while the styles, theme, data and indents are already
// in place.
TEST_F(ListCtrlTest, FillingBeforeEndInitSendsNothing) {
    list->AddString("Caisse");
    list->AddStringData("Banque", 42);
    list->SetCurSel(1);
    ui::PumpMessages();
    EXPECT_TRUE(dialog.codes.empty());
    EXPECT_EQ(list->GetStyle() & (ui::LVS_REPORT | ui::LVS_SHOWSELALWAYS), ui::LVS_REPORT | ui::LVS_SHOWSELALWAYS);
    EXPECT_EQ(list->GetCurSel(), 1);
    EXPECT_EQ(list->GetItemData(1), 42);
    EXPECT_EQ(list->GetTheme(), "Explorer");
    const unsigned extended = ui::LVS_EX_DOUBLEBUFFER | ui::LVS_EX_FULLROWSELECT | ui::LVS_EX_SUBITEMIMAGES;
    EXPECT_EQ(list->GetExtendedStyle() & extended, extended);
    // Inserting at 1 returns the index it landed on; index 9 does not exist and its indent answers
    // -1.
    EXPECT_EQ(list->InsertString(1, "Sous-compte", 2, 7), 1);
    EXPECT_EQ(list->GetItemIndent(1), 2);
    EXPECT_EQ(list->GetItemIndent(0), 0);
    EXPECT_EQ(list->GetItemImage(1), 0);
    EXPECT_EQ(list->GetItemIndent(9), -1);
}

// Moving from item 0 to item 2 sends the selection change before the click.
TEST_F(ListCtrlTest, ClickOnAnotherItemSendsOneSelectionChangeAndTheClick) {
    Fill(3);
    list->UserClick(2);
    ui::PumpMessages();
    EXPECT_EQ(dialog.codes, (std::vector<int>{ui::kCodeListSelChange, ui::kCodeClick}));
    EXPECT_EQ(list->CurrentItem(), 2);
    EXPECT_EQ(list->GetCurSel(), 2);
    EXPECT_EQ(list->GetSelectedCount(), 1);

    dialog.codes.clear();
    // Clicking the item that is already selected sends no selection change.
    list->UserDoubleClick(2);  // the same item again: no selection change
    EXPECT_EQ(dialog.codes, (std::vector<int>{ui::kCodeClick, ui::kCodeDoubleClick}));
}

// Clearing the selection on all items at once leaves the list empty for a moment, and not a single
// selection change is sent.
TEST_F(ListCtrlTest, ClickIntoTheEmptyPartKeepsTheSelectionWithoutNotifyingTheDeselection) {
    Fill(3, 1);
    list->SetItemState(-1, 0, ui::LVIS_SELECTED);  // what a click below the last item does
    EXPECT_EQ(list->GetCurSel(), -1);
    EXPECT_EQ(dialog.Count(ui::kCodeListSelChange), 0);
    // The restore is posted once, so the old selection (item 1) comes back only after the messages
    // are pumped.
    EXPECT_EQ(ui::PendingMessageCount(), 1u);  // one restore, however many items lost the selection
    ui::PumpMessages();
    EXPECT_EQ(list->GetCurSel(), 1);
    EXPECT_EQ(list->GetSelectedCount(), 1);
}

// With keep-selection off a clear-all is reported and stays; renaming item 1 also reports a
// selection change and makes it the current item.
TEST_F(ListCtrlTest, WithoutKeepSelectionEveryChangeNotifiesAlsoATextChange) {
    list->SetKeepSelection(false);
    Fill(2);
    list->SetItemState(-1, 0, ui::LVIS_SELECTED);
    ui::PumpMessages();
    EXPECT_EQ(dialog.Count(ui::kCodeListSelChange), 1);
    EXPECT_EQ(list->GetCurSel(), -1);
    list->SetText(1, "Renommée");
    EXPECT_EQ(dialog.Count(ui::kCodeListSelChange), 2);
    EXPECT_EQ(list->GetText(1), "Renommée");
    EXPECT_EQ(list->CurrentItem(), 1);
}

// With answer 0 both item changes of a move reach the dialog's handler; with answer 1 only the
// deselection does, and each SetCurSel still sends one selection change.
TEST_F(ListCtrlTest, DialogAnswerDecidesWhetherItsOwnHandlerSeesTheNotification) {
    Fill(3);
    dialog.ownNotifications = 0;
    list->SetCurSel(1);  // item 0 loses the selection (kept from the dialog), item 1 gains it
    const int passed = dialog.ownNotifications;
    EXPECT_EQ(passed, 2);
    dialog.answer = 1;
    list->SetCurSel(2);
    EXPECT_EQ(dialog.ownNotifications, passed + 1);  // only the deselection reached it
    EXPECT_EQ(dialog.Count(ui::kCodeListSelChange), 2);
}

// One deletion scenario: the item count filled, the index deleted, and which item and text should
// be selected afterwards.
struct DeleteCase {
    const char* name;
    int count;
    int deleted;
    int selectedAfter;
    const char* textAfter;  // text of the selected item afterwards
};

TEST_F(ListCtrlTest, DeletingSelectsTheItemThatTakesItsPlace) {
    // The item after the deleted one moves into its slot and is selected; deleting the last moves
    // the selection up one, and deleting the only item leaves -1 with empty text.
    const DeleteCase cases[] = {
        {"last_of_three_selects_new_last", 3, 2, 1, "Ligne 2"},
        {"middle_selects_next", 3, 1, 1, "Ligne 3"},
        {"first_selects_next", 3, 0, 0, "Ligne 2"},
        {"only_item_leaves_empty", 1, 0, -1, ""},
    };
    for (const DeleteCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Items from the previous case are removed and Fill clears the command log.
        list->DeleteAllItems();
        Fill(c.count);
        EXPECT_TRUE(list->DeleteItemAt(c.deleted));
        ui::PumpMessages();
        EXPECT_EQ(list->GetCount(), c.count - 1);
        EXPECT_EQ(list->GetCurSel(), c.selectedAfter);
        EXPECT_EQ(list->CurrentItem(), c.selectedAfter);
        EXPECT_EQ(list->GetText(c.selectedAfter), c.textAfter);
        // The only selection change comes from making the replacement current.
        EXPECT_EQ(dialog.Count(ui::kCodeListSelChange), 1);  // making it current, not the deletion
    }
}

// Column 0 gets the client width minus the other columns' 80 + 60 = 140 pixels.
TEST_F(ListCtrlTest, FitColumnGivesTheRestOfTheClientWidth) {
    list->InsertColumn(1, "Solde", 1, 80);
    list->InsertColumn(2, "Date", 0, 60);
    list->FitColumn(0);
    EXPECT_EQ(list->GetColumnWidth(0), list->GetRect().Width() - 140);
}

// Rows drawn by the list itself

struct RowCase {
    const char* name;
    bool showSelectionAlways;
    ui::Colour fill;
    ui::Colour text;
};

// Without always-show-selection, a selected row without focus is painted in window colours; with
// it, in highlight colours.
TEST(ListRowDrawing, SelectionColoursTheSeparatorLineAndCellsBeyondTheClientArea) {
    const RowCase cases[] = {
        {"selected_without_focus_in_window_colours", false, kWindowColour, kWindowTextColour},
        {"selection_always_shown", true, kHighlightColour, kHighlightTextColour},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        ui::Window parent;
        auto* list = static_cast<CMyListCtrl*>(parent.AddChild(std::make_unique<CMyListCtrl>()));
        list->MoveWindow({0, 0, 300, 200});
        // The style bit is first removed and then set only for the always-show case.
        list->ModifyStyle(ui::LVS_SHOWSELALWAYS, c.showSelectionAlways ? ui::LVS_SHOWSELALWAYS : 0u);
        list->InsertColumn(0, "Date", 0, 120);
        list->InsertColumn(1, "Montant", 1, 80);
        // The columns cover 0..120, 120..200 and 200..400 while the list is 300 wide.
        list->InsertColumn(2, "Texte", 0, 200);  // ends at 400, beyond the client area
        list->InsertItem(0, "31.12.2026", 0, ui::LVIS_SELECTED);
        list->SetItemText(0, 1, "1 250.00");
        list->SetItemText(0, 2, "Loyer");
        ui::RecordingDC dc;
        list->DrawItem(dc, 0, {0, 20, 400, 40});
        std::vector<ui::DrawOp> fills, lines;
        for (const ui::DrawOp& op : dc.Ops()) {
            if (op.kind == ui::DrawOp::Kind::Rect) fills.push_back(op);
            if (op.kind == ui::DrawOp::Kind::Line) lines.push_back(op);
        }
        // One fill per column; the third still reaches 400 even though the client area ends at
        // 300.
        ASSERT_EQ(fills.size(), 3u);
        EXPECT_EQ(fills[2].rect, (ui::Rect{200, 20, 400, 40}));
        for (const ui::DrawOp& f : fills) EXPECT_EQ(f.colour, c.fill);
        const std::vector<ui::DrawOp> text = dc.TextOps();
        ASSERT_EQ(text.size(), 2u);  // "Loyer" is not drawn
        EXPECT_EQ(text[0].text, "31.12.2026");
        EXPECT_EQ(text[0].colour, c.text);
        // The amount is right-aligned two space widths inside its column's right edge at 200.
        EXPECT_EQ(text[1].rect.right, 200 - 2 * dc.GetTextExtent(" ").cx);  // right-aligned amount
        ASSERT_EQ(lines.size(), 1u);
        // The separator sits on the row's last pixel row, y = 39 for a row ending at 40, and only
        // spans the client width 0..300.
        EXPECT_EQ(lines[0].rect, (ui::Rect{0, 39, 300, 39}));
        EXPECT_EQ(lines[0].colour, kRowLineColour);
    }
}

// An item image shifts the text right by the image width, 16, even when its index lies outside the
// list and nothing is drawn; index -1 shifts nothing; a state image is drawn without moving the
// text.
TEST(ListRowDrawing, StateImageStaysUnderTheTextAndTheItemImagePushesItRight) {
    const ui::Image picture{16, 16, std::vector<std::uint32_t>(256, 0xFF3050A0u)};
    struct Case {
        const char* name;
        bool smallList, stateList;
        int image;
        unsigned state;
        std::size_t images;
        int shift;  // how far the text moves right
    } cases[] = {
        {"no_image_lists", false, false, 0, 0, 0, 0},
        {"item_image", true, false, 0, 0, 1, 16},
        {"item_image_out_of_the_list", true, false, 5, 0, 0, 16},
        {"image_minus_one", true, false, -1, 0, 0, 0},
        {"state_image", false, true, 0, 0x2000, 1, 0},
        {"both", true, true, 0, 0x1000, 2, 16},
    };
    // The text position of the first case, with no image lists, is the baseline the later shifts
    // are measured from.
    int base = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::Window parent;
        auto* list = static_cast<CMyListCtrl*>(parent.AddChild(std::make_unique<CMyListCtrl>()));
        list->MoveWindow({0, 0, 300, 200});
        list->InsertColumn(0, "Compte", 0, 150);
        list->InsertItem(0, "1020 Banque", 0, c.state);
        list->SetItemImage(0, c.image);
        if (c.smallList) list->SetImageList({picture}, ui::LVSIL_SMALL);
        if (c.stateList) list->SetImageList({picture, picture}, ui::LVSIL_STATE);
        ui::RecordingDC dc;
        list->DrawItem(dc, 0, {0, 0, 300, 20});
        std::size_t images = 0;
        // Adding the comparison's bool counts the image draws.
        for (const ui::DrawOp& op : dc.Ops()) images += op.kind == ui::DrawOp::Kind::Image;
        EXPECT_EQ(images, c.images);
        const int left = dc.TextOps().at(0).rect.left;
        if (base == 0) base = left;
        EXPECT_EQ(left - base, c.shift);
    }
}

// Column widths

class ColumnWidthsTest : public TempFolderTest {
protected:
    // The profile store is pointed at the temporary folder so saved widths land there; TearDown
    // removes the variable before the folder goes.
    void SetUp() override {
        TempFolderTest::SetUp();
        setenv("CORVANT_REGISTRY_DIR", root_.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("CORVANT_REGISTRY_DIR");
        TempFolderTest::TearDown();
    }
    // Reads the stored text under the same value name the saver uses.
    static std::string Stored() {
        return plat::Registry::Open(plat::Hive::CurrentUser, DialogProfileSection())
            .GetString(CColumnWidths::ValueName(kDialogId, kListId));
    }
    static void Store(const std::string& text) {
        plat::Registry::Create(plat::Hive::CurrentUser, DialogProfileSection())
            .SetString(CColumnWidths::ValueName(kDialogId, kListId), text);
    }
    // A created dialog whose list has columns of these widths.
    static void AddColumns(ListDialog& dialog, std::initializer_list<int> widths) {
        int i = 0;
        for (int w : widths) dialog.PlainList()->InsertColumn(i++, "C", 0, w);
    }
    // The current column widths in column order.
    static std::vector<int> Widths(const ListDialog& dialog) {
        std::vector<int> out;
        for (int i = 0; i < dialog.PlainList()->GetColumnCount(); ++i) out.push_back(dialog.PlainList()->GetColumnWidth(i));
        return out;
    }
    ui::HeadlessDriver driver;
};

TEST_F(ColumnWidthsTest, SavedWidthsComeBackInTheNextDialog) {
    // The value name joins the dialog id and the list id: "ColWidth:263:117".
    EXPECT_EQ(CColumnWidths::ValueName(kDialogId, kListId), "ColWidth:263:117");
    {
        // The first dialog is destroyed at the end of its scope, before the second one reads the
        // widths back.
        ListDialog first(false);
        ASSERT_TRUE(first.Create());
        AddColumns(first, {120, 80, 200});
        EXPECT_TRUE(CColumnWidths(first, kDialogId, kListId).Save());
        first.DestroyWindow();
    }
    // Stored as the column count followed by each width, separated by commas.
    EXPECT_EQ(Stored(), "3,120,80,200");
    ListDialog second(false);
    ASSERT_TRUE(second.Create());
    AddColumns(second, {50, 50, 50});
    EXPECT_TRUE(CColumnWidths(second, kDialogId, kListId).Restore());
    EXPECT_EQ(Widths(second), (std::vector<int>{120, 80, 200}));
    second.DestroyWindow();
}

// With no columns the count 0 is still followed by a comma.
TEST_F(ColumnWidthsTest, AListWithoutColumnsIsSavedAsZeroAndAComma) {
    ListDialog dialog(false);
    ASSERT_TRUE(dialog.Create());
    CColumnWidths(dialog, kDialogId, kListId).Save();
    EXPECT_EQ(Stored(), "0,");
    dialog.DestroyWindow();
}

struct RestoreCase {
    const char* name;
    const char* stored;  // nullptr: nothing stored
    bool applied;
    std::vector<int> widths;
};

// A stored count other than the list's column count, too few values or a count that is not a
// number leave the widths alone; a width that is not a number becomes 0 and values after the
// count's worth are ignored.
TEST_F(ColumnWidthsTest, StoredValuesThatDoNotMatchTheListChangeNothing) {
    const RestoreCase cases[] = {
        {"nothing_stored", nullptr, false, {10, 20, 30}},
        {"fewer_columns_stored", "2,50,60", false, {10, 20, 30}},
        {"too_few_values", "3,50,60", false, {10, 20, 30}},
        {"count_not_a_number", "x,50,60,70", false, {10, 20, 30}},
        {"non_numeric_width_is_zero", "3,50,abc,70", true, {50, 0, 70}},
        {"extra_values_ignored", "3,1,2,3,4", true, {1, 2, 3}},
    };
    for (const RestoreCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from no stored value; a case with a stored text then writes its own.
        plat::Registry::Create(plat::Hive::CurrentUser, DialogProfileSection()).DeleteValue(CColumnWidths::ValueName(kDialogId, kListId));
        if (c.stored != nullptr) Store(c.stored);
        ListDialog dialog(false);
        ASSERT_TRUE(dialog.Create());
        AddColumns(dialog, {10, 20, 30});
        EXPECT_EQ(CColumnWidths(dialog, kDialogId, kListId).Restore(), c.applied);
        EXPECT_EQ(Widths(dialog), c.widths);
        dialog.DestroyWindow();
    }
}

}  // namespace
}  // namespace vizui::testing
