// The amount calculator through the dialogs' headless driver: the first OK shows the result, the
// second closes with it; errors keep the dialog open; the memory menu and its buttons; the balances'
// right; the interest of an account.
#include <gtest/gtest.h>

#include "platform/ui/menu.h"
#include "vizadu/document/core/settings.h"
#include "vizadu/view/entry_line/interest_dlg.h"
#include "vizadu/view/entry_line/tests/entry_line_window_fixture.h"

namespace entrytest {
namespace {

using namespace ventry;

class CalculatorDialog : public EntryLineFrame {
protected:
    // The menu scripts capture the test's locals by reference, so the popup driver is cleared
    // before those locals go out of scope.
    void TearDown() override { ui::SetPopupMenuDriver(nullptr); }
    // Collects the text passed to showMessage, so a test can count refused computations instead of
    // getting a message box.
    std::vector<std::string> messages;
};

// Amounts are in hundredths: 1000 shows as "10.00". After "10/3" the first OK only shows 3.33 and
// renames the button, and the second OK closes with 333.
TEST_F(CalculatorDialog, FirstOkShowsTheResultTheSecondClosesWithIt)
{
    CCalculDlg calc(doc, doc.Formats().montant);
    calc.amount = 1000;
    calc.showMessage = [this](const std::string& text) { messages.push_back(text); };
    driver.Expect([&](ui::Dialog& d) {
        EXPECT_EQ(d.GetDlgItemText(kCalculChamp), "10.00");
        EXPECT_EQ(d.GetDlgItemText(ui::IDOK), "=");
        // Compute types the expression and presses the button shown as "=", so the text here is
        // evaluated, not accepted.
        Compute(d, "1 + 2");
        EXPECT_EQ(messages.size(), 1u) << "blanks are refused";
        Compute(d, "10/3");
        EXPECT_EQ(d.GetDlgItemText(kCalculChamp), "3.33");
        EXPECT_EQ(d.GetDlgItemText(ui::IDOK), "OK");
        d.GetButton(ui::IDOK)->UserClick();
    });
    ASSERT_EQ(calc.DoModal(), ui::IDOK);
    EXPECT_EQ(calc.amount, 333);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Ce calcul est incorrect.");
}

// The stand-alone calculator only closes with the button named "Fermer". The buttons 127, 137 and
// 123 insert "3*5", MS stores 15.00 and MR inserts a memory reference.
TEST_F(CalculatorDialog, ButtonsInsertAndMemoriesAreKeptWithTheBooks)
{
    CCalculDlg calc(doc, doc.Formats().montant);
    calc.standAlone = true;
    // The menu driver returns this command for every memory menu, so each menu picks memory 3.
    int chosen = kCalculMemoire0 + 3;
    std::vector<std::string> items;
    ui::SetPopupMenuDriver([&](const ui::Menu& menu, ui::Point) {
        items.clear();
        // Keeps the labels of the last menu shown, one per memory, ten in all.
        for (int i = 0; i < menu.GetMenuItemCount(); ++i) items.push_back(menu.GetMenuString(i));
        return chosen;
    });
    driver.Expect([&](ui::Dialog& d) {
        for (int id : {127, 137, 123})  // "3", "*", "5"
            d.GetButton(id)->UserClick();
        EXPECT_EQ(d.GetDlgItemText(kCalculChamp), "3*5");
        d.GetButton(kCalculMS)->UserClick();  // memory 3 = 15.00
        d.GetButton(kCalculEffacer)->UserClick();
        d.GetButton(kCalculMR)->UserClick();   // "M[3]"
        d.GetButton(142)->UserClick();         // "%": M[3]% is no expression
        d.GetButton(ui::IDOK)->UserClick();
        d.GetButton(kCalculEffacer)->UserClick();
        d.GetButton(kCalculMR)->UserClick();
        d.GetButton(ui::IDOK)->UserClick();
        EXPECT_EQ(d.GetDlgItemText(kCalculChamp), "15.00");
        EXPECT_EQ(d.GetDlgItemText(ui::IDOK), "=") << "the stand-alone calculator never closes with OK";
        EXPECT_EQ(d.GetDlgItemText(ui::IDCANCEL), "Fermer");
        d.GetButton(ui::IDCANCEL)->UserClick();
    });
    // The message sink is set after the script is queued but before DoModal, so the "%" failure is
    // caught here.
    calc.showMessage = [this](const std::string& text) { messages.push_back(text); };
    EXPECT_EQ(calc.DoModal(), ui::IDCANCEL);
    // The memory lives in the books' state, so 15.00 is still there as 1500 after the dialog
    // closes.
    EXPECT_EQ(doc.Etat().calculatrice.memoires[3], 1500);
    ASSERT_EQ(items.size(), 10u);
    EXPECT_EQ(items[3], "M[3] = 15.00");
    EXPECT_EQ(items[0], "M[0] = ") << "a zero memory shows nothing after its sign";
    // Only "M[3]%" was refused; the two valid computations add no message.
    EXPECT_EQ(messages.size(), 1u);
}

// M+, M- and MC on memory 2, which holds 10.00: each typed computation changes it as its button says;
// a computation that fails leaves it as it was and says nothing.
TEST_F(CalculatorDialog, MemoryButtonsAddSubtractAndClear)
{
    // Memory 2 starts at 1000 each time: M+ "2*3" gives 10+6 = 16.00, M- "2.5" gives 7.50, MC
    // gives 0 whatever is typed, and "2*" or "1 + 2" cannot be computed and leave 10.00.
    const struct {
        int button;
        const char* typed;
        Montant after;
    } cases[] = {{kCalculMPlus, "2*3", 1600}, {kCalculMMoins, "2.5", 750}, {kCalculMC, "", 0},
                 {kCalculMPlus, "2*", 1000}, {kCalculMMoins, "1 + 2", 1000}};
    // Every memory menu in this test returns memory 2.
    ui::SetPopupMenuDriver([](const ui::Menu&, ui::Point) { return kCalculMemoire0 + 2; });
    for (const auto& c : cases) {
        // Reset on every pass so each case starts from 10.00, independent of the previous case.
        doc.Etat().calculatrice.memoires[2] = 1000;
        CCalculDlg calc(doc, doc.Formats().montant);
        calc.showMessage = [this](const std::string& text) { messages.push_back(text); };
        driver.Expect([&](ui::Dialog& d) {
            d.SetDlgItemText(kCalculChamp, c.typed);
            d.GetButton(c.button)->UserClick();
            d.GetButton(ui::IDCANCEL)->UserClick();
        });
        // The result is not checked: each script closes with Cancel, and only the memory counts.
        calc.DoModal();
        EXPECT_EQ(doc.Etat().calculatrice.memoires[2], c.after) << c.button << " " << c.typed;
    }
    EXPECT_TRUE(messages.empty());
}

// Without the right to see balances, both the accounts and the interest buttons are disabled, and
// a balance reference typed by hand is refused with a message.
TEST_F(CalculatorDialog, BalancesNeedTheRight)
{
    CCalculDlg calc(doc, doc.Formats().montant);
    calc.canSeeBalances = false;
    calc.showMessage = [this](const std::string& text) { messages.push_back(text); };
    driver.Expect([&](ui::Dialog& d) {
        EXPECT_FALSE(d.GetButton(kCalculComptes)->IsWindowEnabled());
        EXPECT_FALSE(d.GetButton(kCalculInterets)->IsWindowEnabled());
        Compute(d, "C[1000]");
        d.GetButton(ui::IDCANCEL)->UserClick();
    });
    calc.DoModal();
    EXPECT_EQ(messages.size(), 1u) << "a balance typed by hand is refused too";
}

// 1000.00 is booked on the first day; the span kJanvier1..kJanvier1+30 counts 31 days at 2 % over
// a 360-day year, and all of it lands in positive with nothing in negative.
TEST_F(CalculatorDialog, InterestOfAConstantBalance)
{
    Post(enginetest::MakeEntry(kJanvier1, "1000", "3000", 100000));
    Montant total = 0, positive = 0, negative = 0;
    doc.CalculeInterets(*Account("1000"), kJanvier1, kJanvier1 + 30, 2.0, 5.0, 360, total, positive, negative);
    EXPECT_EQ(total, 172) << "1000 x 2 / 100 x 31 / 360 = 1.7222";
    EXPECT_EQ(positive, 172);
    EXPECT_EQ(negative, 0);
}

// "Intérêts": the interest dialog on the values the books keep computes the interest of the account
// and its total goes into the expression; the values go back to the books after OK.
TEST_F(CalculatorDialog, InterestDialogPutsItsTotalIntoTheExpression)
{
    Post(enginetest::MakeEntry(kJanvier1, "1000", "3000", 100000));
    // Names the account that the interest dialog opens on.
    doc.Etat().calculatrice.compteInterets = "1000";
    doc.Reglages().interets = {};  // the settings of a new file: 1 % per 360 days, the whole year
    CCalculDlg calc(doc, doc.Formats().montant);
    // The first script belongs to the calculator; its click on "Intérêts" opens the interest
    // dialog, which takes the second script before the calculator script goes on.
    driver.Expect([](ui::Dialog& d) {
        d.GetButton(kCalculInterets)->UserClick();
        EXPECT_EQ(d.GetDlgItemText(kCalculChamp), "1.72");
        // The result 1.72 times 2 gives 3.44, so OK closes with 344 hundredths.
        Compute(d, (d.GetDlgItemText(kCalculChamp) + "*2").c_str());
        d.GetButton(ui::IDOK)->UserClick();
    });
    driver.Expect([](ui::Dialog& d) {
        EXPECT_EQ(d.GetWindowText(), "Calcul d'int\xE9r\xEAts sur un compte");
        EXPECT_EQ(d.GetDlgItemText(kInteretsCompte), "1000  Caisse");
        EXPECT_EQ(d.GetDlgItemText(kInteretsDebut), "01.01.24");
        EXPECT_EQ(d.GetDlgItemText(kInteretsJours), "360");
        d.SetDlgItemText(kInteretsFin, "31.01.24");
        d.SetDlgItemText(kInteretsTaux, "2");
        // With a divisor of 0 days the compute button is disabled; setting 360 again enables it.
        d.SetDlgItemText(kInteretsJours, "0");
        EXPECT_FALSE(d.GetButton(kInteretsCalculer)->IsWindowEnabled()) << "no day divisor";
        d.SetDlgItemText(kInteretsJours, "360");
        d.GetButton(kInteretsCalculer)->UserClick();
        EXPECT_EQ(d.GetDlgItemText(kInteretsPositifs), "1.72");
        EXPECT_EQ(d.GetDlgItemText(kInteretsTotal), "1.72");
        EXPECT_FALSE(d.GetDlgItem(kInteretsAvis)->IsWindowVisible()) << "the total is not negative";
        d.GetButton(ui::IDOK)->UserClick();
    });
    ASSERT_EQ(calc.DoModal(), ui::IDOK);
    EXPECT_EQ(calc.amount, 344);
    // The end date typed as "31.01.24" comes back as the first day plus 30, and the rate as 2.0.
    EXPECT_EQ(doc.Reglages().interets.fin, kJanvier1 + 30);
    EXPECT_EQ(doc.Reglages().interets.taux, 2.0);
    // Both queued scripts were used: one by the calculator, one by the interest dialog.
    EXPECT_EQ(driver.PendingScripts(), 0u);
}

}  // namespace
}  // namespace entrytest
