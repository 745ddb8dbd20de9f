// Modal runs, data exchange, the dialog manager's keys, posted messages and timers.
#include <gtest/gtest.h>

#include "platform/base/tests/process_locale.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/dialog_builder.h"
#include "platform/ui/edit.h"
#include "platform/ui/lists.h"
#include "platform/ui/modal.h"
#include "platform/ui/services.h"
#include "platform/ui/static_button.h"
#include "platform/ui/tests/logging_dialog.h"

namespace ui {
namespace {

using Log = std::vector<std::string>;

// The controls' order is the order Tab follows, and WS_GROUP on the combo closes the radio group,
// so arrow keys cycle only among 105 to 107.
rc::DialogTemplate Form() {
    using namespace build;
    rc::DialogTemplate t = Template("Fiche", 200, 120);
    t.controls = {
        EditText(101, 5, 5, 80, 12),                        // name
        EditText(102, 5, 20, 40, 12),                       // count
        EditText(103, 5, 35, 40, 12),                       // rate
        AutoCheckBox(104, "Actif", 5, 50, 50, 10),
        AutoRadio(105, "Mois", 5, 62, 40, 10, true),
        AutoRadio(106, "Trimestre", 50, 62, 50, 10, false),
        AutoRadio(107, "Ann\xE9" "e", 100, 62, 50, 10, false),
        Combo(108, 5, 75, 80, 60, CBS_DROPDOWNLIST | WS_GROUP),
        EditText(109, 5, 90, 80, 30, ES_MULTILINE | ES_WANTRETURN),
        DefPushButton(IDOK, "OK", 90, 100, 50, 14),
        PushButton(IDCANCEL, "Annuler", 145, 100, 50, 14),
    };
    t.controls[2].style |= WS_DISABLED;  // 103 starts disabled: Tab skips it
    return t;
}

// Exchanges its members with the form's controls; its log field collects the control notifications
// the key tests compare.
class FormDialog : public test::LoggingDialog {
public:
    FormDialog() : LoggingDialog(Form()) {}
    std::string name = "Dupont";
    int count = 3;
    double rate = 7.7;
    int active = BST_CHECKED;
    // The radio index counts from 105, so 1 selects 106.
    int period = 1;
    // An index into the combo's strings, so 2 selects the third one added in OnInitDialog.
    int comboIndex = 2;
    // When set, OnInitDialog ends the dialog before it is ever shown.
    bool endInInit = false;

    // Returning true takes the key away from the dialog manager, so a WM_KEYDOWN of 0x70 never
    // reaches a control or button.
    bool PreTranslateMessage(unsigned message, WPARAM key) override { return message == WM_KEYDOWN && key == 0x70; }

    bool OnInitDialog() override {
        // The combo gets its three items first; DDX_CBIndex can only select index 2 once they
        // exist.
        for (const char* s : {"Un", "Deux", "Trois"}) GetComboBox(108)->AddString(s);
        Dialog::OnInitDialog();
        // Ending here makes DoModal return 117 without showing the dialog or consuming a script.
        if (endInInit) EndDialog(117);
        return true;
    }
    // Each DDV check follows the DDX that read its value; a failed check keeps the dialog open
    // with focus on that field.
    void DoDataExchange(DataExchange& dx) override {
        DDX_Text(dx, 101, name);
        DDV_MaxChars(dx, name, 10);
        DDX_Text(dx, 102, count);
        DDV_MinMaxInt(dx, count, 1, 12);
        DDX_Text(dx, 103, rate);
        DDX_Check(dx, 104, active);
        DDX_Radio(dx, 105, period);
        DDX_CBIndex(dx, 108, comboIndex);
    }
};

// Each modal run consumes the next script queued on the driver, and message boxes are answered
// from the scripted services installed for the fixture's lifetime.
struct ModalFixture : ::testing::Test {
    HeadlessDriver driver;
    ScriptedServices services;
    ModalFixture() { SetServices(&services); }
    ~ModalFixture() override { SetServices(nullptr); }
};

TEST_F(ModalFixture, LoadsMembersIntoControlsAndSavesThemOnOk) {
    FormDialog dlg;
    // The script runs while the modal loop is open and stands in for the user.
    driver.Expect([](Dialog& d) {
        EXPECT_EQ(d.GetDlgItemText(101), "Dupont");
        EXPECT_EQ(d.GetDlgItemText(102), "3");
        EXPECT_EQ(d.GetDlgItemText(103), "7.7");
        // period 1 shows as the second radio of the group.
        EXPECT_EQ(d.GetCheckedRadioButton(105, 107), 106);
        EXPECT_EQ(d.GetDlgItemText(108), "Trois");
        EXPECT_EQ(GetFocus(), d.GetDlgItem(101));
        // 6 is the length of the loaded text, so the whole of it is selected.
        EXPECT_EQ(d.GetEdit(101)->GetSelEnd(), 6) << "the first field gets its text selected";
        d.GetEdit(101)->UserType("Martin");
        d.GetButton(107)->UserClick();
        d.GetButton(104)->UserClick();
        // The click unchecks the box; the radio click and the combo choice are read back by the OK
        // exchange.
        d.GetComboBox(108)->UserSelect(0);
        // Return presses the default OK button, which saves the controls into the members and ends
        // the run.
        d.UserKey(VK_RETURN);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.name, "Martin");
    EXPECT_EQ(dlg.period, 2);
    EXPECT_EQ(dlg.active, BST_UNCHECKED);
    EXPECT_EQ(dlg.comboIndex, 0);
    // The dialog's window is gone once DoModal returns.
    EXPECT_FALSE(dlg.IsCreated());
    EXPECT_EQ(driver.Shown(), (Log{"Fiche"}));
}

// One failing input: the control to type into, the text to put there and the message box text the
// exchange must show.
struct ExchangeFailure {
    const char* name;
    int id;
    std::string text;
    std::string message;
};

// Test names show the row, not its bytes.
void PrintTo(const ExchangeFailure& row, std::ostream* os) { *os << row.name; }

class DataExchangeFailures : public ModalFixture, public ::testing::WithParamInterface<ExchangeFailure> {};

// Control 103 starts disabled, so it is enabled first or its row could not take focus; the single
// queued IDOK answers the one message box the failed exchange raises.
TEST_P(DataExchangeFailures, KeepDialogOpenWithFocusOnField) {
    const ExchangeFailure& c = GetParam();
    FormDialog dlg;
    services.AnswerMessageBox(IDOK);
    driver.Expect([&](Dialog& d) {
        d.GetDlgItem(103)->EnableWindow(true);
        d.SetDlgItemText(c.id, c.text);
        d.UserKey(VK_RETURN);
        EXPECT_FALSE(d.IsEnded());
        EXPECT_EQ(GetFocus(), d.GetDlgItem(c.id));
        // The whole text is selected, so the user can retype it at once.
        EXPECT_EQ(d.GetEdit(c.id)->GetSelEnd(), static_cast<int>(c.text.size()));
        // Escape cancels, so DoModal returns IDCANCEL and nothing is saved.
        d.UserKey(VK_ESCAPE);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    ASSERT_EQ(services.Calls().size(), 1u);
    EXPECT_EQ(services.Calls()[0].messageBox.text, c.message);
}

// 2147483648 is one past the largest 32-bit int, so overflow reads as not a whole number rather
// than as out of range; an empty field fails the same way, and 13 fails only the 1 to 12 check.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataExchangeFailures,
    ::testing::Values(ExchangeFailure{"text_too_long", 101, "Abcdefghijk", "Tapez au plus 10 caract\xE8res."},
                      ExchangeFailure{"not_a_whole_number", 102, "3x", "Tapez un nombre entier."},
                      ExchangeFailure{"empty_whole_number", 102, "", "Tapez un nombre entier."},
                      ExchangeFailure{"whole_number_out_of_range", 102, "13", "Tapez un nombre entier compris entre 1 et 12."},
                      ExchangeFailure{"int_overflow", 102, "2147483648", "Tapez un nombre entier."},
                      ExchangeFailure{"not_a_real_number", 103, "7,7", "Tapez un nombre."}),
    [](const auto& info) { return std::string(info.param.name); });

// The real-number field shows and reads a decimal point when the process runs in a language whose
// separator is a comma.
class RealFieldUnderLocale : public plattest::UnderProcessLocale {
protected:
    // Members are built before this body runs and destroyed after the destructor's body, so the
    // services pointer is set for the whole test and cleared before the object goes.
    RealFieldUnderLocale() { SetServices(&services); }
    ~RealFieldUnderLocale() override { SetServices(nullptr); }
    HeadlessDriver driver;
    ScriptedServices services;
};

TEST_P(RealFieldUnderLocale, ShowsAndReadsThePoint) {
    // Surrounding spaces and exponents are accepted; the comma is rejected whatever the locale
    // uses, and 1e-400 lies below the smallest positive double, so it is refused too; rejected
    // rows keep the starting 7.7.
    const struct {
        const char* typed;
        bool accepted;
        double rate;
    } cases[] = {
        {"8.1", true, 8.1}, {" 12.5 ", true, 12.5}, {"-0.25", true, -0.25}, {"1e3", true, 1000.0},
        {"8,1", false, 7.7}, {"1e-400", false, 7.7},
    };
    for (const auto& c : cases) {
        FormDialog dlg;
        // Only a rejected value raises a message box, so only those rows queue an answer.
        if (!c.accepted) services.AnswerMessageBox(IDOK);
        driver.Expect([&](Dialog& d) {
            EXPECT_EQ(d.GetDlgItemText(103), "7.7") << c.typed;
            d.GetDlgItem(103)->EnableWindow(true);
            d.SetDlgItemText(103, c.typed);
            d.UserKey(VK_RETURN);
            // A rejected value leaves the dialog open, so Escape ends it; a script that returned
            // with it open would make DoModal throw.
            if (!d.IsEnded()) d.UserKey(VK_ESCAPE);
        });
        EXPECT_EQ(dlg.DoModal(), c.accepted ? IDOK : IDCANCEL) << c.typed;
        EXPECT_DOUBLE_EQ(dlg.rate, c.rate) << c.typed;
    }
}

INSTANTIATE_UNDER_PROCESS_LOCALES(RealFieldUnderLocale);

TEST_F(ModalFixture, EndDialogInsideInitDialogNeverShowsTheDialog) {
    FormDialog dlg;
    dlg.endInInit = true;
    EXPECT_EQ(dlg.DoModal(), 117);
    EXPECT_TRUE(driver.Shown().empty());
    // No script was consumed, since the dialog never reached its loop.
    EXPECT_EQ(driver.PendingScripts(), 0u);
}

TEST_F(ModalFixture, ScriptThatLeavesDialogOpenFails) {
    FormDialog dlg;
    driver.Expect([](Dialog&) {});
    // DoModal throws logic_error when a script returns with the dialog still open, rather than
    // waiting for input that never comes.
    EXPECT_THROW(dlg.DoModal(), std::logic_error);
}

TEST_F(ModalFixture, OwnerIsDisabledDuringTheRunAndEnabledAfter) {
    Window owner;
    FormDialog dlg;
    rc::DialogTemplate t = Form();
    // The owner passed here is disabled for the length of the modal run and enabled again when it
    // ends.
    Dialog child(t, &owner);
    driver.Expect([&](Dialog& d) {
        EXPECT_FALSE(owner.IsWindowEnabled());
        // Closing the window ends the run with IDCANCEL.
        d.UserClose();
    });
    EXPECT_EQ(child.DoModal(), IDCANCEL);
    EXPECT_TRUE(owner.IsWindowEnabled());
}

TEST_F(ModalFixture, NestedDialogsRunTheirOwnScripts) {
    FormDialog outer;
    FormDialog inner;
    // The outer OK handler runs the inner dialog modally; scripts are consumed in the order runs
    // open, so the first drives the outer dialog and the second the inner one, whose Escape makes
    // the outer end with 20.
    outer.OnControl(IDOK, BN_CLICKED, [&] { outer.EndDialog(inner.DoModal() == IDOK ? 10 : 20); });
    driver.Expect([](Dialog& d) { d.UserKey(VK_RETURN); });
    driver.Expect([](Dialog& d) { d.UserKey(VK_ESCAPE); });
    EXPECT_EQ(outer.DoModal(), 20);
}

// One key scenario: act drives the dialog, then focusId and expected are checked.
struct KeyCase {
    const char* name;
    std::function<void(FormDialog&)> act;
    int focusId;   // expected focus afterwards, 0 = not checked
    Log expected;  // notifications, after those of the initial focus
};

// Test names show the row, not its bytes.
void PrintTo(const KeyCase& row, std::ostream* os) { *os << row.name; }

class DialogKeys : public ModalFixture, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(DialogKeys, MoveFocusAndPressButtons) {
    const KeyCase& c = GetParam();
    FormDialog dlg;
    driver.Expect([&](Dialog& d) {
        auto& f = static_cast<FormDialog&>(d);
        // Clearing the log drops the notifications of the initial focus on 101, so expected holds
        // only what act caused.
        f.log.clear();
        c.act(f);
        if (c.focusId != 0) {
            EXPECT_EQ(GetFocus(), d.GetDlgItem(c.focusId));
        }
        EXPECT_EQ(f.log, c.expected);
        // Ending the run here keeps DoModal from throwing when act left the dialog open.
        if (!d.IsEnded()) d.EndDialog(0);
    });
    dlg.DoModal();
}

// Examples from the rows: Tab from 101 reaches 102, then jumps past disabled 103 to 104; Shift+Tab
// from the first control wraps to the last, IDCANCEL; two Down arrows from 106 check 107 and then
// wrap to 105.
INSTANTIATE_TEST_SUITE_P(
    Cases, DialogKeys,
    ::testing::Values(
        KeyCase{"tab_skips_disabled_field", [](FormDialog& d) { d.UserKey(VK_TAB); d.UserKey(VK_TAB); }, 104,
                {"101 EN_KILLFOCUS", "102 EN_SETFOCUS", "102 EN_KILLFOCUS"}},
        KeyCase{"shift_tab_wraps_to_last", [](FormDialog& d) { d.UserKey(VK_TAB, true); }, IDCANCEL, {"101 EN_KILLFOCUS"}},
        KeyCase{"tab_skips_hidden_field", [](FormDialog& d) { d.ShowDlgItem(102, false); d.UserKey(VK_TAB); }, 104,
                {"101 EN_KILLFOCUS"}},
        KeyCase{"arrow_checks_next_radio_of_group",
                [](FormDialog& d) { d.GotoDlgCtrl(d.GetDlgItem(106)); d.log.clear(); d.UserKey(VK_DOWN); d.UserKey(VK_DOWN); }, 105,
                {"107 BN_CLICKED", "105 BN_CLICKED"}},
        KeyCase{"enter_in_want_return_edit_types_new_line",
                [](FormDialog& d) { d.GotoDlgCtrl(d.GetDlgItem(109)); d.log.clear(); d.UserKey(VK_RETURN); }, 109,
                {"109 EN_UPDATE", "109 EN_CHANGE"}},
        KeyCase{"enter_on_focused_push_button_presses_it",
                [](FormDialog& d) { d.GotoDlgCtrl(d.GetDlgItem(IDCANCEL)); d.log.clear(); d.UserKey(VK_RETURN); }, 0,
                {"2 BN_CLICKED"}},
        KeyCase{"enter_with_disabled_default_does_nothing",
                [](FormDialog& d) { d.EnableDlgItem(IDOK, false); d.UserKey(VK_RETURN); }, 101, {}},
        KeyCase{"pre_translate_can_take_keys", [](FormDialog& d) { d.UserKey(0x70); }, 101, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PostedMessages, RunAfterTheHandlerInOrderAndSkipDestroyedWindows) {
    test::LoggingDialog dlg(build::Template("Post", 50, 50));
    ASSERT_TRUE(dlg.Create());
    auto gone = std::make_unique<Window>();
    // PostMessage only queues; nothing reaches a handler until the pump runs.
    PostMessage(&dlg, WM_COMMAND, MakeWParam(32785, 0));
    PostMessage(gone.get(), WM_COMMAND, MakeWParam(1, 0));
    PostMessage(&dlg, WM_COMMAND, MakeWParam(32922, 0));
    // The window is destroyed with its message still queued, and the pump drops that message.
    gone.reset();
    EXPECT_TRUE(dlg.log.empty());
    // PumpMessages returns how many messages it delivered, two here, in posting order.
    EXPECT_EQ(PumpMessages(), 2);
    EXPECT_EQ(dlg.log, (Log{"32785 command", "32922 command"}));
}

TEST(RegisteredMessages, SameNameSameIdInRegisteredRange) {
    // The id depends only on the name: the same name returns the same id, different names
    // different ones.
    unsigned a = RegisterWindowMessage("CORVANT.KILLSPLASHMESSAGE");
    unsigned b = RegisterWindowMessage("WM_USERDATECALCHANGE");
    EXPECT_GE(a, kFirstRegisteredMessage);
    EXPECT_NE(a, b);
    EXPECT_EQ(RegisterWindowMessage("CORVANT.KILLSPLASHMESSAGE"), a);
}

TEST(Timers, FireOncePerPassNeverPileUpAndReplaceById) {
    test::LoggingDialog dlg(build::Template("Timers", 50, 50));
    ASSERT_TRUE(dlg.Create());
    // Timer 2 comes due at 40 ms, timer 1 at 100 ms.
    dlg.SetTimer(1, 100);
    dlg.SetTimer(2, 40);
    HeadlessDriver::AdvanceTime(30);
    EXPECT_TRUE(dlg.log.empty());
    HeadlessDriver::AdvanceTime(500);  // five periods of timer 1 pass: it fires once
    // After 530 ms both are due; timer 2, due earlier, fires first, and each fires once however
    // many of its periods went by.
    EXPECT_EQ(dlg.log, (Log{"timer 2", "timer 1"}));
    dlg.log.clear();
    dlg.SetTimer(1, 1000);  // replaces the 100 ms timer
    dlg.KillTimer(2);
    HeadlessDriver::AdvanceTime(999);
    EXPECT_TRUE(dlg.log.empty());
    // The new period counts from the SetTimer call, so the timer fires at 1000 ms and not at 999.
    HeadlessDriver::AdvanceTime(1);
    EXPECT_EQ(dlg.log, (Log{"timer 1"}));
    dlg.DestroyWindow();
}

TEST(DialogUnits, ConvertThroughTheDialogFontsBaseUnits) {
    Dialog dlg(build::Template("Units", 100, 50));
    EXPECT_EQ(dlg.BaseUnits(), (Size{6, 13}));  // "8, MS Shell Dlg" at 96 dpi
    // Dialog units convert as x × 6 / 4 and y × 13 / 8: 100 gives 150, and 50 gives 81.25, rounded
    // to 81.
    EXPECT_EQ(dlg.MapDialogRect({0, 0, 100, 50}), (Rect{0, 0, 150, 81}));
    // For example 7 × 6 / 4 = 10.5 rounds up to 11, 3 × 13 / 8 = 4.875 to 5 and 4 × 13 / 8 = 6.5
    // to 7.
    EXPECT_EQ(dlg.MapDialogRect({7, 3, 8, 4}), (Rect{11, 5, 12, 7}));  // rounded like MulDiv
}

TEST(ByIdHelpers, MissingControlsAreNoOps) {
    Dialog dlg(build::Template("Empty", 50, 50));
    ASSERT_TRUE(dlg.Create());
    // Setters on an id with no control do nothing.
    dlg.SetDlgItemText(999, "x");
    dlg.CheckDlgButton(999, 1);
    EXPECT_EQ(dlg.GetDlgItem(999), nullptr);
    EXPECT_EQ(dlg.GetDlgItemText(999), "");
    EXPECT_EQ(dlg.IsDlgButtonChecked(999), BST_UNCHECKED);
    bool ok = true;
    // GetDlgItemInt reports the failure through ok and returns 0.
    EXPECT_EQ(dlg.GetDlgItemInt(999, &ok), 0);
    EXPECT_FALSE(ok);
}

}  // namespace
}  // namespace ui
