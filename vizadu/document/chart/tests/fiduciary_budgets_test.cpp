/*
 * Tests how budgets are taken over from another file's chart. The fixture gives each account of
 * that chart a budget of 100 in slot 0 and 200 in slot 1. ConfirmeRemiseBudgets asks, through the
 * callback it is given, only when a chosen copy would overwrite one of doc's budgets. RemetBudgets
 * copies according to a three-flag choice, and EffaceBudgets clears every kind of budget the
 * document holds.
 */
#include <gtest/gtest.h>

#include <string>

#include "vizadu/document/chart/tests/chart_fixture.h"
#include "vizadu/engine/records/centre_charge.h"
#include "vizadu/document/chart/fiduciary_budgets.h"

namespace {

class BudgetTakeOver : public charttest::ChartDoc {
protected:
    void SetUp() override
    {
        ChartDoc::SetUp();
        Compte sales = enginetest::MakeAccount("3000", "Ventes", kCatProduit);
        Compte purchases = enginetest::MakeAccount("4000", "Achats", kCatCharge);
        Compte unknown = enginetest::MakeAccount("5000", "Inconnu ici", kCatCharge);
        for (Compte* a : {&sales, &purchases, &unknown}) {
            a->budgets[0] = 100;
            a->budgets[1] = 200;
        }
        charttest::OtherBooks(other, {sales, purchases, unknown});
    }
    // Dereferences the lookup without a check, so it is only called with numbers present in doc's
    // chart; 5000 exists only in other.
    Compte& Mine(const char* number) { return *CompteMapGet(doc.GetVizadu(), number); }

    CVedrinDoc other;
};

TEST_F(BudgetTakeOver, QuestionOnlyWhenABudgetWouldBeOverwritten)
{
    std::string asked;
    auto ask = [&](const std::string& text) {
        asked = text;
        return kIdNo;
    };
    // Before any of doc's budgets is set no flag would overwrite one, so Yes comes back without
    // ask being called.
    EXPECT_EQ(ConfirmeRemiseBudgets(doc, {true, true, true}, ask), kIdYes);
    EXPECT_TRUE(asked.empty());

    Mine("4000").budgets[1] = 5;
    // The first flag only writes slot 0, so the slot 1 budget just set raises no question.
    EXPECT_EQ(ConfirmeRemiseBudgets(doc, {true, false, false}, ask), kIdYes);
    // The third flag writes slot 1, so the question is put and ask's No is returned as the result.
    EXPECT_EQ(ConfirmeRemiseBudgets(doc, {false, false, true}, ask), kIdNo);
    EXPECT_EQ(asked, "Les budgets +1 annuels de votre comptabilit\xE9 seront remplac\xE9s.\n\nVoulez-vous continuer ?");

    Mine("3000").budgets[0] = 5;
    // Each flag whose target slot already holds a budget adds its own sentence. The second flag
    // targets slot 0 as the first does, giving the first sentence, and the third flag gives the
    // second.
    EXPECT_EQ(ConfirmeRemiseBudgets(doc, {false, true, true}, ask), kIdNo);
    EXPECT_EQ(asked, "Le budgets annuels de votre comptabilit\xE9 seront remplac\xE9s.\n"
                     "Les budgets +1 annuels de votre comptabilit\xE9 seront remplac\xE9s.\n\nVoulez-vous continuer ?");
}

TEST_F(BudgetTakeOver, CopiedBudgetsFollowTheChoice)
{
    struct Case {
        const char* name;
        RemiseBudgets choice;
        Montant budget, next;
    } cases[] = {
        {"nothing", {false, false, false}, 1, 2},
        {"budget", {true, false, false}, 100, 2},
        {"next_as_budget", {false, true, false}, 200, 2},
        {"next", {false, false, true}, 1, 200},
        {"all_three_budget_takes_next", {true, true, true}, 200, 200},
    };
    // Slots 0 and 1 are reset to 1 and 2 before each case so every case starts alike. Traced: the
    // second flag writes other's slot 1 (200) into slot 0, and with all three flags set it wins
    // over the first flag's 100.
    for (const Case& c : cases) {
        Mine("4000").budgets[0] = 1;
        Mine("4000").budgets[1] = 2;
        EXPECT_EQ(RemetBudgets(doc, other, c.choice), 0);
        EXPECT_EQ(Mine("4000").budgets[0], c.budget) << c.name;
        EXPECT_EQ(Mine("4000").budgets[1], c.next) << c.name;
    }
    // RemetBudgets writes into accounts doc already has and does not create 5000.
    EXPECT_FALSE(Exists("5000"));
}

TEST_F(BudgetTakeOver, ClearingEveryBudgetOfAFileMadeFromAModel)
{
    Mine("4000").budgets[3] = 7;
    Mine("4000").previous[0] = 8;
    Mine("4000").storedAmount = 9;
    Budgets().periodes[2].comptes[0]["4000"].amounts[0] = 1;
    Budgets().periodes[2].comptes[1]["4000"].amounts[0] = 1;
    Budgets().periodes[2].centres["ATELIER"]["4000"].amounts[0] = 1;
    auto* centre = new CCentreCharge;
    centre->SetName("ATELIER");
    centre->budgets = {5, 6};
    // The centre goes into doc's centre list so EffaceBudgets reaches it there; the pointer is
    // kept only to read its budgets afterwards.
    ASSERT_EQ(centre->DoInsertInList(doc.Listes().centres, false), CIDObject::kInserted);

    // One call clears account budgets, previous amounts, the stored amount, the period budget maps
    // for accounts and centres, and the centres' own budgets.
    EffaceBudgets(doc);

    EXPECT_EQ(Mine("4000").budgets[3], 0);
    EXPECT_EQ(Mine("4000").previous[0], 0);
    EXPECT_EQ(Mine("4000").storedAmount, 0);
    EXPECT_TRUE(Budgets().periodes[2].comptes[0].empty());
    EXPECT_TRUE(Budgets().periodes[2].comptes[1].empty());
    EXPECT_TRUE(Budgets().periodes[2].centres.empty());
    EXPECT_EQ(centre->budgets[0], 0);
}

}  // namespace
