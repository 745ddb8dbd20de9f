// Which program writes and which user actions send which notifications, in which order.
#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/common_controls.h"
#include "platform/ui/dialog_builder.h"
#include "platform/ui/edit.h"
#include "platform/ui/listview.h"
#include "platform/ui/lists.h"
#include "platform/ui/static_button.h"
#include "platform/ui/tests/logging_dialog.h"
#include "platform/ui/treeview.h"

namespace ui {
namespace {

using Log = std::vector<std::string>;

// Builds one dialog with a control of each kind the cases use. The expected logs assume the first
// control, 101, holds the focus after Create, so a user action on another control starts with "101
// EN_KILLFOCUS". 130 takes the default combo style, while 131 is editable with CBS_DROPDOWN. 141
// passes style 0 where 140 takes the default, which is what the list box case tells apart. Spin
// 180 is placed right after its buddy edit 181.
rc::DialogTemplate AllKinds() {
    using namespace build;
    using rc::ControlKind;
    rc::DialogTemplate t = Template("Notifications", 300, 200);
    t.controls = {
        EditText(101, 5, 5, 60, 12),
        EditText(102, 5, 20, 60, 30, ES_MULTILINE | ES_WANTRETURN),
        AutoCheckBox(103, "Check", 70, 5, 50, 10),
        Auto3State(104, "Three", 70, 18, 50, 10),
        AutoRadio(110, "A1", 130, 5, 40, 10, true),
        AutoRadio(111, "A2", 130, 18, 40, 10, false),
        LText(112, "Between", 130, 30, 40, 8),
        AutoRadio(120, "B1", 130, 40, 40, 10, true),
        AutoRadio(121, "B2", 130, 52, 40, 10, false),
        Combo(130, 5, 60, 60, 60),
        Combo(131, 70, 60, 60, 60, CBS_DROPDOWN),
        List(140, 5, 80, 60, 40),
        List(141, 70, 80, 60, 40, 0),
        Control(ControlKind::ListView, 150, "", 140, 80, 100, 50, LVS_REPORT | WS_TABSTOP),
        Control(ControlKind::TreeView, 160, "", 5, 125, 60, 50, WS_TABSTOP),
        Control(ControlKind::Tab, 170, "", 70, 125, 60, 20, WS_TABSTOP),
        EditText(181, 140, 135, 30, 12),
        Control(ControlKind::Spin, 180, "", 170, 135, 10, 12, UDS_SETBUDDYINT | 0x0010u /* UDS_AUTOBUDDY */),
        Control(ControlKind::MonthCalendar, 190, "", 190, 5, 100, 70, WS_TABSTOP),
        DefPushButton(IDOK, "OK", 190, 180, 50, 14),
        PushButton(IDCANCEL, "Annuler", 245, 180, 50, 14),
    };
    return t;
}

// Creates and fills a dialog for one case: three strings in each combo and list box, two list-view
// rows under one column, a root with one leaf in the tree, two tabs, and a spin range of 0..10.
struct Fixture {
    test::LoggingDialog dlg{AllKinds()};
    Fixture() {
        EXPECT_TRUE(dlg.Create());
        for (const char* s : {"Alpha", "Beta", "Gamma"}) {
            dlg.GetComboBox(130)->AddString(s);
            dlg.GetComboBox(131)->AddString(s);
            dlg.GetListBox(140)->AddString(s);
            dlg.GetListBox(141)->AddString(s);
        }
        auto* lv = dlg.Item<ListView>(150);
        lv->InsertColumn(0, "Nom");
        lv->InsertItem(0, "one", 11);
        lv->InsertItem(1, "two", 22);
        auto* tv = dlg.Item<TreeView>(160);
        TreeItem root = tv->InsertItem("root");
        tv->InsertItem("leaf", root);
        dlg.Item<Tab>(170)->InsertItem(0, "Un");
        dlg.Item<Tab>(170)->InsertItem(1, "Deux");
        dlg.Item<Spin>(180)->SetRange32(0, 10);
        // Whatever the setup logged is dropped here, so each expected log starts with the first
        // message the case's own action causes.
        dlg.log.clear();
    }
};

// One table row: act drives the dialog, expected is the exact ordered log, and probe, when set,
// reads the model back afterwards.
struct Case {
    const char* name;
    std::function<void(test::LoggingDialog&)> act;
    Log expected;
    // What the model holds afterwards, as a probe sees it, and what it should be ("" = not checked).
    std::function<std::string(test::LoggingDialog&)> probe;
    // Ignored when probe is null; those rows put "" here.
    std::string state;
};

// Test names show the row, not its bytes.
void PrintTo(const Case& row, std::ostream* os) { *os << row.name; }

std::string Text(test::LoggingDialog& d, int id) { return d.GetDlgItemText(id); }

// Each row's name states the rule it checks. Most program setters expect an empty log, while edit
// text and list-view state notify even on program writes. Worked rows: with a limit of 4, pasting
// "123456" keeps "1234" and sends one pair plus EN_MAXTEXT. After checking 110 and 120, clicking
// 121 leaves the probe at "110,121". A repeated call with the same value shows that a repeat sends
// nothing.
const Case kCases[] = {
    {"edit_program_write_sends_change",
     [](auto& d) { d.SetDlgItemText(101, "abc"); }, {"101 EN_UPDATE", "101 EN_CHANGE"},
     [](auto& d) { return Text(d, 101); }, "abc"},
    {"edit_program_write_of_same_text_still_sends_change",
     [](auto& d) { d.SetDlgItemText(101, ""); }, {"101 EN_UPDATE", "101 EN_CHANGE"}, nullptr, ""},
    {"multiline_program_write_is_silent",
     [](auto& d) { d.SetDlgItemText(102, "l1\r\nl2"); }, {}, [](auto& d) { return Text(d, 102); }, "l1\r\nl2"},
    {"typing_sends_pair_per_key_after_focus",
     [](auto& d) { d.GetEdit(102)->SetFocus(); d.log.clear(); d.GetEdit(101)->SetFocus(); d.GetEdit(101)->UserType("xy"); },
     {"102 EN_KILLFOCUS", "101 EN_SETFOCUS", "101 EN_UPDATE", "101 EN_CHANGE", "101 EN_UPDATE", "101 EN_CHANGE"},
     [](auto& d) { return Text(d, 101); }, "xy"},
    {"typing_beyond_limit_is_refused_program_write_is_not",
     [](auto& d) { d.GetEdit(101)->LimitText(2); d.GetEdit(101)->UserType("abc"); },
     {"101 EN_UPDATE", "101 EN_CHANGE", "101 EN_UPDATE", "101 EN_CHANGE", "101 EN_MAXTEXT"},
     [](auto& d) { d.SetDlgItemText(101, "long text"); return Text(d, 101); }, "long text"},
    {"paste_is_cut_at_limit_with_one_pair",
     [](auto& d) { d.GetEdit(101)->LimitText(4); d.GetEdit(101)->UserPaste("123456"); },
     {"101 EN_UPDATE", "101 EN_CHANGE", "101 EN_MAXTEXT"}, [](auto& d) { return Text(d, 101); }, "1234"},
    {"read_only_edit_ignores_typing",
     [](auto& d) { d.GetEdit(101)->SetReadOnly(true); d.GetEdit(101)->UserType("a"); }, {},
     [](auto& d) { return Text(d, 101); }, ""},
    {"set_check_is_silent",
     [](auto& d) { d.CheckDlgButton(103, BST_CHECKED); }, {},
     [](auto& d) { return std::to_string(d.IsDlgButtonChecked(103)); }, "1"},
    {"user_click_toggles_then_clicked",
     [](auto& d) { d.GetButton(103)->UserClick(); }, {"101 EN_KILLFOCUS", "103 BN_CLICKED"},
     [](auto& d) { return std::to_string(d.IsDlgButtonChecked(103)); }, "1"},
    {"three_state_cycles_checked_indeterminate_unchecked",
     [](auto& d) { for (int i = 0; i < 2; ++i) d.GetButton(104)->UserClick(); },
     {"101 EN_KILLFOCUS", "104 BN_CLICKED", "104 BN_CLICKED"},
     [](auto& d) { return std::to_string(d.IsDlgButtonChecked(104)); }, "2"},
    {"disabled_check_box_ignores_click",
     [](auto& d) { d.EnableDlgItem(103, false); d.GetButton(103)->UserClick(); }, {},
     [](auto& d) { return std::to_string(d.IsDlgButtonChecked(103)); }, "0"},
    {"radio_click_unchecks_only_its_group",
     [](auto& d) { d.CheckDlgButton(110, 1); d.CheckDlgButton(120, 1); d.GetButton(121)->UserClick(); },
     {"101 EN_KILLFOCUS", "121 BN_CLICKED"},
     [](auto& d) { return std::to_string(d.GetCheckedRadioButton(110, 111)) + "," + std::to_string(d.GetCheckedRadioButton(120, 121)); },
     "110,121"},
    {"check_radio_button_is_silent",
     [](auto& d) { d.CheckRadioButton(110, 111, 111); }, {},
     [](auto& d) { return std::to_string(d.GetCheckedRadioButton(110, 111)); }, "111"},
    {"combo_program_selection_is_silent",
     [](auto& d) { d.GetComboBox(130)->SetCurSel(1); }, {}, [](auto& d) { return Text(d, 130); }, "Beta"},
    {"combo_user_choice_sends_dropdown_selchange_closeup",
     [](auto& d) { d.GetComboBox(130)->UserSelect(2); }, {"101 EN_KILLFOCUS", "130 CBN_SETFOCUS", "130 CBN_DROPDOWN", "130 CBN_SELCHANGE", "130 CBN_CLOSEUP"},
     [](auto& d) { return Text(d, 130); }, "Gamma"},
    {"combo_user_choice_of_same_item_sends_no_selchange",
     [](auto& d) { d.GetComboBox(130)->SetCurSel(2); d.GetComboBox(130)->UserSelect(2); },
     {"101 EN_KILLFOCUS", "130 CBN_SETFOCUS", "130 CBN_DROPDOWN", "130 CBN_CLOSEUP"}, nullptr, ""},
    {"combo_closed_keyboard_sends_selchange_alone",
     [](auto& d) { d.GetComboBox(130)->UserKeySelect(1); d.GetComboBox(130)->UserKeySelect(1); }, {"130 CBN_SELCHANGE"},
     [](auto& d) { return Text(d, 130); }, "Beta"},
    {"combo_list_opens_with_dropdown_and_closes_on_pick",
     [](auto& d) { d.GetComboBox(130)->UserDropDown(); d.log.push_back("-- open"); d.GetComboBox(130)->UserCloseUp(2); },
     {"101 EN_KILLFOCUS", "130 CBN_SETFOCUS", "130 CBN_DROPDOWN", "-- open", "130 CBN_SELCHANGE", "130 CBN_CLOSEUP"},
     [](auto& d) { return Text(d, 130) + (d.GetComboBox(130)->GetDroppedState() ? " open" : " closed"); }, "Gamma closed"},
    {"combo_list_closed_without_pick_keeps_selection",
     [](auto& d) { d.GetComboBox(130)->SetCurSel(0); d.GetComboBox(130)->UserDropDown(); d.GetComboBox(130)->UserCloseUp(-1); d.GetComboBox(130)->UserCloseUp(-1); },
     {"101 EN_KILLFOCUS", "130 CBN_SETFOCUS", "130 CBN_DROPDOWN", "130 CBN_CLOSEUP"},
     [](auto& d) { return Text(d, 130); }, "Alpha"},
    {"combo_typing_sends_editupdate_editchange",
     [](auto& d) { d.GetComboBox(131)->UserEditText("Ga"); }, {"131 CBN_EDITUPDATE", "131 CBN_EDITCHANGE"},
     [](auto& d) { return Text(d, 131); }, "Ga"},
    {"list_box_program_selection_is_silent",
     [](auto& d) { d.GetListBox(140)->SetCurSel(1); }, {},
     [](auto& d) { return std::to_string(d.GetListBox(140)->GetCurSel()); }, "1"},
    {"list_box_user_selection_notifies_with_lbs_notify_only",
     [](auto& d) { d.GetListBox(140)->UserSelect(2); d.GetListBox(141)->UserSelect(1); }, {"101 EN_KILLFOCUS", "140 LBN_SETFOCUS", "140 LBN_SELCHANGE", "140 LBN_KILLFOCUS"},
     [](auto& d) { return std::to_string(d.GetListBox(141)->GetCurSel()); }, "1"},
    {"list_view_program_state_change_sends_pair",
     [](auto& d) { d.template Item<ListView>(150)->SetItemState(1, LVIS_SELECTED, LVIS_SELECTED); },
     {"150 LVN_ITEMCHANGING", "150 LVN_ITEMCHANGED item 1 state 0->2"},
     [](auto& d) { return std::to_string(d.template Item<ListView>(150)->GetNextSelected(-1)); }, "1"},
    {"list_view_refused_change_keeps_state",
     [](auto& d) { d.refuseChanges = true; d.template Item<ListView>(150)->SetItemState(0, LVIS_SELECTED, LVIS_SELECTED); },
     {"150 LVN_ITEMCHANGING"}, [](auto& d) { return std::to_string(d.template Item<ListView>(150)->GetSelectedCount()); }, "0"},
    {"list_view_user_click_moves_selection_then_click",
     [](auto& d) {
         // Selects row 0 and clears the log first. The click then logs row 0 losing selection
         // (2->0) before row 1 gains selection and focus (0->3), followed by NM_CLICK.
         d.template Item<ListView>(150)->SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
         d.log.clear();
         d.template Item<ListView>(150)->UserClick(1);
     },
     {"101 EN_KILLFOCUS", "150 LVN_ITEMCHANGING", "150 LVN_ITEMCHANGED item 0 state 2->0", "150 LVN_ITEMCHANGING",
      "150 LVN_ITEMCHANGED item 1 state 0->3", "150 NM_CLICK"},
     nullptr, ""},
    {"tree_program_selection_has_unknown_cause",
     [](auto& d) { auto* tv = d.template Item<TreeView>(160); tv->SelectItem(tv->GetRootItem()); },
     {"160 TVN_SELCHANGING", "160 TVN_SELCHANGED cause 0"}, nullptr, ""},
    {"tree_user_selection_is_by_mouse",
     [](auto& d) { auto* tv = d.template Item<TreeView>(160); tv->UserSelect(tv->GetRootItem()); },
     {"101 EN_KILLFOCUS", "160 TVN_SELCHANGING", "160 TVN_SELCHANGED cause 1"}, nullptr, ""},
    {"tab_program_selection_is_silent_user_selection_is_not",
     [](auto& d) { d.template Item<Tab>(170)->SetCurSel(1); d.template Item<Tab>(170)->UserSelect(0); },
     {"170 TCN_SELCHANGING", "170 TCN_SELCHANGE"},
     [](auto& d) { return std::to_string(d.template Item<Tab>(170)->GetCurSel()); }, "0"},
    {"spin_step_writes_buddy_then_scrolls",
     [](auto& d) { d.template Item<Spin>(180)->UserStep(3); },
     {"180 UDN_DELTAPOS", "181 EN_UPDATE", "181 EN_CHANGE", "180 WM_VSCROLL 3"}, [](auto& d) { return Text(d, 181); }, "3"},
    {"spin_refused_step_changes_nothing",
     [](auto& d) { d.refuseChanges = true; d.template Item<Spin>(180)->UserStep(1); }, {"180 UDN_DELTAPOS"},
     [](auto& d) { return std::to_string(d.template Item<Spin>(180)->GetPos32()); }, "0"},
    {"calendar_user_pick_sends_selchange_then_select",
     [](auto& d) { d.template Item<MonthCalendar>(190)->UserSelect({2026, 12, 16}); }, {"190 MCN_SELCHANGE", "190 MCN_SELECT"},
     nullptr, ""},
    {"tab_key_moves_focus_kill_before_set",
     [](auto& d) { d.UserKey(VK_TAB); }, {"101 EN_KILLFOCUS", "102 EN_SETFOCUS"}, nullptr, ""},
};

// Each row of kCases becomes one test of this suite.
class Notifications : public ::testing::TestWithParam<Case> {};

TEST_P(Notifications, FollowWin32Rules) {
    const Case& c = GetParam();
    // Built inside the test, so every row gets a fresh dialog and an empty log.
    Fixture f;
    c.act(f.dlg);
    // Compared before probing because some probes write: the limit row sets a long text to show
    // program writes ignore the limit, and that write would add entries.
    EXPECT_EQ(f.dlg.log, c.expected);
    if (c.probe) {
        EXPECT_EQ(c.probe(f.dlg), c.state);
    }
}

// Names each test after its row; gtest accepts only letters, digits and underscores there, which
// the snake_case names keep.
INSTANTIATE_TEST_SUITE_P(Cases, Notifications, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A handler tells the program's writes from the user's typing, also for a write made inside the
// handler of a keystroke.
TEST(EditChange, ProgramWritesAreToldFromTheUsersEdits) {
    // Records, for each EN_CHANGE from 101, whether the edit reports a program change and its text
    // at that moment.
    struct Dlg : test::LoggingDialog {
        using LoggingDialog::LoggingDialog;
        std::vector<std::string> origins;
        bool OnCommand(WPARAM wParam, LPARAM lParam) override {
            if (HighWord(wParam) == EN_CHANGE && LowWord(wParam) == 101) {
                auto* e = GetEdit(101);
                origins.push_back(std::string(e->IsProgramChange() ? "program:" : "user:") + e->GetWindowText());
                // Writing inside the handler for the keystroke that made "ab" nests a program
                // change within a user one. The expected "program:AB" right after "user:ab" shows
                // the flag follows the innermost write.
                if (e->GetWindowText() == "ab") e->SetWindowText("AB");
            }
            // Chaining to LoggingDialog keeps the ordinary log running.
            return LoggingDialog::OnCommand(wParam, lParam);
        }
    } dlg{AllKinds()};
    ASSERT_TRUE(dlg.Create());
    Edit* e = dlg.GetEdit(101);
    dlg.SetDlgItemText(101, "x");
    // Selecting all makes the typed "a" replace "x", so the first user entry is "a", not "xa".
    e->SetSel(0, -1);
    e->UserType("ab");
    // A program write; the expected "!AB" shows it inserts at the start of the text.
    e->ReplaceSel("!");
    e->UserPaste("?");
    // A user edit that leaves the text empty, expected as "user:".
    e->UserEdit("", 0);
    EXPECT_EQ(dlg.origins, (std::vector<std::string>{"program:x", "user:a", "user:ab", "program:AB", "program:!AB",
                                                     "user:!?AB", "user:"}));
    // Outside any notification the flag reads false again.
    EXPECT_FALSE(e->IsProgramChange());
}

// Inside both focus notifications GetFocus already answers the new control.
TEST(Focus, GetFocusAnswersNewControlInsideKillAndSet) {
    Fixture f;
    std::vector<int> seen;
    // Both handlers ask GetFocus while the move is still being announced.
    f.dlg.OnControl(101, EN_KILLFOCUS, [&] { seen.push_back(GetFocus()->GetDlgCtrlID()); });
    f.dlg.OnControl(102, EN_SETFOCUS, [&] { seen.push_back(GetFocus()->GetDlgCtrlID()); });
    // Moving focus from 101 to 102 fires kill on 101, then set on 102; both handlers see 102.
    f.dlg.GetEdit(102)->SetFocus();
    EXPECT_EQ(seen, (std::vector<int>{102, 102}));
}

// A kill-focus handler that puts the focus back keeps the new control from getting it.
TEST(Focus, KillFocusHandlerMayTakeFocusBack) {
    Fixture f;
    // Puts the focus back on 101 from inside its own kill-focus notification.
    f.dlg.OnControl(101, EN_KILLFOCUS, [&] { f.dlg.GetEdit(101)->SetFocus(); });
    f.dlg.GetEdit(102)->SetFocus();
    EXPECT_EQ(GetFocus(), f.dlg.GetEdit(101));
    // 102 gets the focus only long enough to lose it (its EN_KILLFOCUS), 101 regains it, and 102's
    // EN_SETFOCUS never arrives. The 101 kill entry is first because LoggingDialog logs before the
    // base runs any handler.
    EXPECT_EQ(f.dlg.log, (Log{"101 EN_KILLFOCUS", "102 EN_KILLFOCUS", "101 EN_SETFOCUS"}));
}

}  // namespace
}  // namespace ui
