// The category and the cost-centre mode of an account through the dialogs' headless driver: the radio a
// category word shows, the boxes each category enables, the words OK rebuilds, and the third analytic
// mode with and without a default code.
#include <gtest/gtest.h>

#include "platform/ui/lists.h"
#include "vizadu/engine/core/records.h"
#include "vizadu/ui/structure/account_category_dialog.h"
#include "vizadu/ui/structure/cost_centre_mode_dialog.h"
#include "vizadu/ui/structure/tests/structure_fixture.h"

namespace structuretest {
namespace {

using namespace vizui;

// Uses the shared structure document fixture unchanged; its driver runs the scripts given to
// Expect while DoModal shows a dialog.
class AccountSettings : public StructureDoc {};

// Checks each category word in each mode against the radio it selects, with -1 for none, and maps
// every radio found back to bits and then to a radio again, to check that CategorieBitsOfRadio and
// CategorieRadioIndex agree.
TEST_F(AccountSettings, CategoryWordsPickTheirRadioTheLaterMatchWinning)
{
    struct Case {
        std::uint16_t word;
        bool municipal;
        int radio;
    } cases[] = {
        {0, false, -1},        {0x2, false, 0},      {0x4, false, 1},      {0x8 | 0x100, false, 2},
        {0x10, false, 3},      {0x20 | 0x800, false, 4}, {0x4010, false, 3},  // a municipal word read in the normal mode
        {0x2, true, 0},        {0x4010, true, 3},    {0x1008, true, 4},    {0x2010, true, 5},
        {0x20, true, 6},       {0x10, true, -1},     // revenue alone is no municipal category
    };
    for (const Case& c : cases) {
        // The word is printed in hex with the mode, so a failing case can be told apart from the
        // others.
        EXPECT_EQ(CategorieRadioIndex(c.word, c.municipal), c.radio) << std::hex << c.word << " " << c.municipal;
        // The round trip runs only for words that select a radio.
        if (c.radio >= 0)
            EXPECT_EQ(CategorieRadioIndex(CategorieBitsOfRadio(c.radio, c.municipal), c.municipal), c.radio);
    }
}

TEST_F(AccountSettings, CategoryBoxesFollowTheChosenCategory)
{
    // false opens the dialog in the normal mode, true in the municipal one, as in the cases below.
    CCatCompteDlg dialog(false);
    // Preset takes the category word, the inverted sign and the debtor flag, as in the next test.
    dialog.Preset(kCatPassif | kCatChangeNegatif, 0, 1);
    driver.Expect([](ui::Dialog& d) {
        EXPECT_EQ(d.IsDlgButtonChecked(kCatPassifRadio), ui::BST_CHECKED);
        // For a liability the debtor box reads as a creditor account, and it is enabled, while the
        // inverted sign and the operating list are disabled.
        EXPECT_EQ(d.GetDlgItemText(kCatDebiteur), "Compte cr\xE9" "ancier") << "a liability is a creditor";
        EXPECT_TRUE(d.GetDlgItem(kCatDebiteur)->IsWindowEnabled());
        EXPECT_FALSE(d.GetDlgItem(kCatSigneInverse)->IsWindowEnabled());
        EXPECT_FALSE(d.GetDlgItem(kCatExploitationListe)->IsWindowEnabled());
        // An expense swaps the two boxes: the debtor box is disabled and the inverted sign
        // enabled.
        d.GetButton(kCatChargeRadio)->UserClick();
        EXPECT_FALSE(d.GetDlgItem(kCatDebiteur)->IsWindowEnabled());
        EXPECT_TRUE(d.GetDlgItem(kCatSigneInverse)->IsWindowEnabled());
        d.GetButton(kCatChangeColonne)->UserClick();   // off
        d.GetButton(kCatSigneInverse)->UserClick();    // on: the change of column stays off
        EXPECT_EQ(d.IsDlgButtonChecked(kCatChangeColonne), ui::BST_UNCHECKED);
        d.GetButton(kCatChangeColonne)->UserClick();   // on again: it takes the inverted sign away
        EXPECT_EQ(d.IsDlgButtonChecked(kCatSigneInverse), ui::BST_UNCHECKED);
        // Only the operating category enables its list; the second entry picked here appears as
        // kCatExploitationPP in the result.
        d.GetButton(kCatExploitationRadio)->UserClick();
        EXPECT_TRUE(d.GetDlgItem(kCatExploitationListe)->IsWindowEnabled());
        d.GetComboBox(kCatExploitationListe)->UserSelect(1);
        // Back to an asset, the debtor box reads as a debtor account again, and the debtor flag
        // preset to 1 stays.
        d.GetButton(kCatActifRadio)->UserClick();
        EXPECT_EQ(d.GetDlgItemText(kCatDebiteur), "Compte d\xE9" "biteur");
        d.GetButton(ui::IDOK)->UserClick();
    });
    ASSERT_EQ(dialog.DoModal(), ui::IDOK);
    // The preset liability bit is gone although no box cleared it.
    EXPECT_EQ(dialog.Categorie(), kCatActif | kCatChangeNegatif | kCatExploitationPP) << "the word is rebuilt from zero";
    EXPECT_EQ(dialog.DebiteurGarde(), 1);
}

// Each case presets a word and both flags, clicks one category and OK, and checks which flags the
// new category keeps.
TEST_F(AccountSettings, OkKeepsTheTwoAccountWordsOnlyWhereTheyApply)
{
    struct Case {
        bool municipal;
        std::uint16_t word;
        int inverted, debtor;
        int click;
        std::uint16_t expected;
        int invertedAfter, debtorAfter;
    } cases[] = {
        {false, kCatCharge, 1, 0, kCatActifRadio, kCatActif, 0, 0},          // an asset loses the inverted sign
        {false, kCatCharge, 1, 0, kCatProduitRadio, kCatProduit, 1, 0},
        {false, kCatActif, 0, 1, kCatChargeRadio, kCatCharge, 0, 0},         // an expense loses the debtor word
        {false, kCatActif, 0, 1, kCatPassifRadio, kCatPassif, 0, 1},
        {true, kCatActif, 0, 1, kCatDepenseRadio, 0x1008, 0, 0},
        {true, 0x1008, 0, 0, kCatRecetteRadio, 0x2010, 0, 0},
        {true, kCatPassif, 0, 0, kCatProduitRadio, 0x4010, 0, 0},             // "Revenu"
    };
    // A new dialog for each case, so no state passes between cases.
    for (const Case& c : cases) {
        CCatCompteDlg dialog(c.municipal);
        dialog.Preset(c.word, c.inverted, c.debtor);
        // c is taken by reference; that is sound because the script runs inside the DoModal call
        // of the same iteration.
        driver.Expect([&c](ui::Dialog& d) {
            d.GetButton(c.click)->UserClick();
            // In the municipal mode an expense disables the debtor box as soon as it is clicked,
            // before OK.
            if (c.click == kCatDepenseRadio)
                EXPECT_FALSE(d.GetDlgItem(kCatDebiteur)->IsWindowEnabled()) << "at once";
            d.GetButton(ui::IDOK)->UserClick();
        });
        ASSERT_EQ(dialog.DoModal(), ui::IDOK);
        EXPECT_EQ(dialog.Categorie(), c.expected) << c.click;
        EXPECT_EQ(dialog.signeInverse, c.invertedAfter) << c.click;
        EXPECT_EQ(dialog.DebiteurGarde(), c.debtorAfter) << c.click;
    }
}

// The third analytic choice shows the default code in its text when there is one, and a text
// forbidding any code when the code is empty; both modes are then changed and read back.
TEST_F(AccountSettings, CostCentreModeShowsTheDefaultCodeAndGivesBothModes)
{
    struct Case {
        const char* code;
        const char* third;
    } cases[] = {
        {"ATELIER", "Utilise obligatoirement le code ATELIER"},
        {"", "Interdit de mettre un code analytique"},
    };
    for (const Case& c : cases) {
        CCentreOblDlg dialog;
        // Preset to the third analytic choice and a required quantity, so the boxes checked at
        // opening show the incoming values.
        dialog.modeAnalytique = 2;
        dialog.modeQuantite = 1;
        dialog.code = c.code;
        driver.Expect([&c](ui::Dialog& d) {
            EXPECT_EQ(d.GetDlgItemText(kModeCodeImpose), c.third);
            EXPECT_EQ(d.IsDlgButtonChecked(kModeCodeImpose), ui::BST_CHECKED);
            EXPECT_EQ(d.IsDlgButtonChecked(kQuantiteObligatoire), ui::BST_CHECKED);
            // A required code and a forbidden quantity; OK has to bring back 1 and 2.
            d.GetButton(kModeObligatoire)->UserClick();
            d.GetButton(kQuantiteInterdite)->UserClick();
            d.GetButton(ui::IDOK)->UserClick();
        });
        ASSERT_EQ(dialog.DoModal(), ui::IDOK);
        EXPECT_EQ(dialog.modeAnalytique, 1);
        EXPECT_EQ(dialog.modeQuantite, 2);
    }
}

}  // namespace
}  // namespace structuretest
