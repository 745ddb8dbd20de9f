/*
 * Tests ChoisitComptesImpression. The document hands a ChoixImpression to a callback and turns the
 * filled choice into the list of account numbers to print, in chart order. It returns 1 when the
 * callback accepts, 2 when the callback cancels, and 0 when silent export skips the question. An
 * accepted choice is saved in the document's state, print options and account parameters.
 * GetChoixImpression rebuilds the choice from that saved data, and a cancelled choice leaves it
 * untouched.
 */
#include <gtest/gtest.h>

#include "vizadu/document/core/tests/fixture.h"

namespace {

using enginetest::MakeAccount;

// Chart: group 10 (1000 moved, 1020 moved, 1030 without movements), 2000 liability moved, 3000
// revenue moved, 4000 expense whose entries add up to nothing, title 9.
class DocPrintChoice : public doctest::DocWithCore {
protected:
    void SetUp() override
    {
        // The base fixture must set up the document before accounts can be added to it.
        DocWithCore::SetUp();
        for (Compte a : {MakeAccount("10", "Liquidites", kCatActif, kCompteGroupeFlag),
                         MakeAccount("1000", "Caisse", kCatActif, 0, "10"),
                         MakeAccount("1020", "Banque", kCatActif, 0, "10"),
                         MakeAccount("1030", "Poste", kCatActif, 0, "10"),
                         MakeAccount("2000", "Fournisseurs", kCatPassif),
                         MakeAccount("3000", "Ventes", kCatProduit),
                         MakeAccount("4000", "Achats", kCatCharge),
                         MakeAccount("9", "Titre", 0, kCompteTitreFlag)})
            Add(a);
        // A debit of 100 gives these four accounts movements. 1030 and 4000 have none, so choices
        // that skip unused accounts leave them out.
        for (const char* n : {"1000", "1020", "2000", "3000"}) Account(n)->debit = 100;
        // This bit puts 1020 in the list that choice 9 selects. 3000 gets the same bit below.
        Account("1020")->flags |= 0x100000;
        // 3000's second bit is what removes it from choice 9 when exclut is set, leaving only
        // 1020.
        Account("3000")->flags |= 0x100000 | 0x200000;
    }
};

TEST_F(DocPrintChoice, AccountsOfEachChoiceInChartOrder)
{
    using V = std::vector<std::string>;
    struct Case {
        const char* name;
        void (*set)(ChoixImpression&);
        V numbers;
    };
    // Choice 0 selects nothing in this fixture. A default choice skips unused accounts, which is
    // why 1030 and 4000 appear only when ignoreInutilises is cleared. A range whose first number
    // (1025) is not in the chart selects nothing at all.
    const Case cases[] = {
        {"shown_account_only", [](ChoixImpression& c) { c.choix = 0; }, {}},
        {"all_moved", [](ChoixImpression& c) { c.choix = 1; }, {"1000", "1020", "2000", "3000"}},
        {"all_with_unused", [](ChoixImpression& c) { c.choix = 1; c.ignoreInutilises = false; },
         {"1000", "1020", "1030", "2000", "3000", "4000"}},
        {"assets", [](ChoixImpression& c) { c.choix = 2; }, {"1000", "1020"}},
        {"revenues", [](ChoixImpression& c) { c.choix = 5; }, {"3000"}},
        {"range", [](ChoixImpression& c) { c.choix = 7; c.premier = "1020"; c.dernier = "2000"; }, {"1020", "2000"}},
        {"range_start_unknown", [](ChoixImpression& c) { c.choix = 7; c.premier = "1025"; c.dernier = "2000"; }, {}},
        {"sub_accounts", [](ChoixImpression& c) { c.choix = 8; c.groupe = "10"; c.ignoreInutilises = false; },
         {"1000", "1020", "1030"}},
        {"marked_list", [](ChoixImpression& c) { c.choix = 9; }, {"1020", "3000"}},
        {"marked_list_with_exclusions", [](ChoixImpression& c) { c.choix = 9; c.exclut = true; }, {"1020"}},
    };
    for (const Case& c : cases) {
        V numbers;
        EXPECT_EQ(doc.ChoisitComptesImpression(numbers, [&](ChoixImpression& choice) {
            // Each case starts from a default choice, so settings from an earlier case cannot leak
            // into the next.
            choice = ChoixImpression{};
            c.set(choice);
            return true;
        }),
                  1)
            << c.name;
        EXPECT_EQ(numbers, c.numbers) << c.name;
    }
}

TEST_F(DocPrintChoice, ChoiceIsRememberedAndCancelChangesNothing)
{
    // A fresh document stores -2 in its state, and GetChoixImpression reads that back as choice 0.
    EXPECT_EQ(doc.Etat().choixImpression, -2);
    EXPECT_EQ(doc.GetChoixImpression().choix, 0);
    std::vector<std::string> numbers;
    doc.ChoisitComptesImpression(numbers, [](ChoixImpression& c) {
        c.choix = 8;
        c.groupe = "10";
        c.ignoreInutilises = false;
        c.plusieursParPage = false;
        c.solde = true;
        c.monnaie = true;
        return true;
    });
    // The state stores 9 after choice 8, so the stored value is not the choice number itself.
    EXPECT_EQ(doc.Etat().choixImpression, 9);
    // All three print option bits are set after this choice.
    EXPECT_EQ(doc.Options().optionsImpression & ((1u << 8) | (1u << 12) | (1u << 7)), (1u << 8) | (1u << 12) | (1u << 7));
    // The solde setting becomes the balance-in-header flag.
    EXPECT_EQ(doc.GetSoldeEntete(), 1);
    // The monnaie setting becomes the foreign-currency parameter of the account view.
    EXPECT_EQ(doc.Params().compte.o.m_bMonnaieEtrangere, 1);

    const ChoixImpression reopened = doc.GetChoixImpression();
    EXPECT_EQ(reopened.choix, 8);
    EXPECT_EQ(reopened.groupe, "10");
    EXPECT_FALSE(reopened.ignoreInutilises);
    EXPECT_FALSE(reopened.plusieursParPage);

    numbers.clear();
    // A callback that returns false cancels. The call answers 2, selects no accounts and keeps the
    // saved choice, including group "10".
    EXPECT_EQ(doc.ChoisitComptesImpression(numbers, [](ChoixImpression& c) {
        c.choix = 1;
        c.groupe = "other";
        return false;
    }),
              2);
    EXPECT_TRUE(numbers.empty());
    EXPECT_EQ(doc.Etat().choixImpression, 9);
    EXPECT_EQ(doc.GetChoixImpression().groupe, "10");

    // In silent export the callback is never asked, the call answers 0, and the saved state stays
    // as it was.
    doc.SetExportSilencieux(true);
    bool asked = false;
    EXPECT_EQ(doc.ChoisitComptesImpression(numbers, [&](ChoixImpression&) { return asked = true; }), 0);
    EXPECT_FALSE(asked);
    EXPECT_EQ(doc.Etat().choixImpression, 9);
}

}  // namespace
