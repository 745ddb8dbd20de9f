/*
 * Checks the budget computations on the BudgetBooks chart: group roll-ups by category sign,
 * independent groups, the limits and clearing of a recalculation, title accounts, the totals rows,
 * distribution over cost centres, and mode-1 budgets built from centre amounts. Each test types
 * values into accounts, period maps or per-centre amounts, runs one computation, and reads the
 * results back through Account, Period and CentreAmount.
 */
#include "vizadu/document/budgets/budget_computation.h"

#include <gtest/gtest.h>

#include "vizadu/document/budgets/budget_store.h"
#include "vizadu/document/budgets/tests/budget_books.h"

namespace {

using budgettest::BudgetBooks;

// Reads through GetBudgetCentreCompte, which never creates entries, so a missing centre reads 0.
Montant CentreAmount(CVedrinDoc& doc, const char* account, const char* code)
{
    return budgets::GetBudgetCentreCompte(doc, account, code);
}

// The charges group 4 holds two charges and one products account (3100, whose sign is not
// compatible): its sums are the charges minus the products.
TEST_F(BudgetBooks, GroupSumsFollowTheCategorySigns)
{
    Account("4000").budgets[1] = 1000;
    Account("4100").budgets[1] = 500;
    Account("3100").budgets[1] = 200;
    Account("3000").budgets[1] = 3000;
    Account("4000").previous[0] = 900;
    Account("3100").previous[0] = 100;
    // In period 2, group 4 expects 80 - 30 = 50 in "Budget" and 0 - 5 = -5 in "Budget +1"; the
    // sign rule applies column by column.
    Period(2, "4000").amounts[0] = 80;
    Period(2, "3100").amounts[0] = 30;
    Period(2, "3100").amounts[1] = 5;

    budgets::RecalcBudgetsComptes(doc, 0, nullptr, nullptr, 0, 1);
    EXPECT_EQ(Account("4").budgets[1], 1300);  // 1000 + 500 - 200
    EXPECT_EQ(Account("4").previous[0], 800);
    EXPECT_EQ(Account("3").budgets[1], 3000);
    // The result group of products: products add, the charges group subtracts.
    EXPECT_EQ(Account("9").budgets[1], 3000 - 1300);
    EXPECT_EQ(Period(2, "4").amounts[0], 50);
    EXPECT_EQ(Period(2, "4").amounts[1], -5);
    EXPECT_EQ(Account("4").memberSums[1], 1300);
}

TEST_F(BudgetBooks, IndependentGroupKeepsItsTypedBudgets)
{
    // The independent flag keeps budgets[1] as typed, yet previous[0] and memberSums still take
    // the members' values.
    Account("4").flags |= kCompteBudgetIndependant;
    Account("4").budgets[1] = 7777;
    Account("4000").budgets[1] = 1000;
    Account("4000").previous[0] = 400;
    Period(1, "4000").amounts[0] = 60;

    budgets::RecalcBudgetsComptes(doc, 0, nullptr, nullptr, 0, 1);
    EXPECT_EQ(Account("4").budgets[1], 7777);
    EXPECT_EQ(Account("4").previous[0], 400);       // follows at once
    EXPECT_EQ(Period(1, "4").amounts[0], 0);       // follows only with the totals

    // RecalcBudgets brings the period value 60 into the group, while budgets[1] keeps 7777.
    budgets::RecalcBudgets(doc);
    EXPECT_EQ(Account("4").budgets[1], 7777);
    EXPECT_EQ(Period(1, "4").amounts[0], 60);
    EXPECT_EQ(Account("4").memberSums[1], 1000);
}

TEST_F(BudgetBooks, RecalculationLimitsAndClearing)
{
    Account("4000").budgets[1] = 1000;
    Account("3000").budgets[1] = 3000;

    // Without force and without the automatic option the annual budgets stay.
    budgets::RecalcBudgetsComptes(doc, 0, nullptr, nullptr, 0, 0);
    // Group 4 keeps its initial 0 although its member 4000 holds 1000.
    EXPECT_EQ(Account("4").budgets[1], 0);
    budgets::SetBudgetsAuto(doc, true);
    // Both limits are "4", so only that account is recomputed: it takes 1000 from 4000, while 3
    // keeps 0.
    budgets::RecalcBudgetsComptes(doc, 0, "4", "4", 0, 0);
    EXPECT_EQ(Account("4").budgets[1], 1000);
    EXPECT_EQ(Account("3").budgets[1], 0);  // outside the limits

    Period(2, "4").amounts[0] = 55;
    Period(2, "4").amounts[1] = 66;
    // Clearing: the period "Budget" of the groups goes to 0, the annual budgets stay.
    budgets::RecalcBudgetsComptes(doc, 0, nullptr, nullptr, 1, 1);
    EXPECT_EQ(Period(2, "4").amounts[0], 0);
    EXPECT_EQ(Period(2, "4").amounts[1], 66);
    // budgets[1] still holds the 1000 that the earlier limited run gave from 4000.
    EXPECT_EQ(Account("4").budgets[1], 1000);
}

TEST_F(BudgetBooks, TitleAccountsLoseTheirBudgets)
{
    Compte title = enginetest::MakeAccount("T", "Titre", 0, kCompteTitreFlag);
    title.budgets[1] = 5;
    title.budgets[2] = 6;
    int position = -1;
    ASSERT_EQ(vedrin_compte_ajoute(doc.GetVizadu(), &doc.GetVizadu()->comptes, &position, &title, false, false), 0);
    // The call passes kCatCharge with force 0, yet the title, of category 0, loses both budgets.
    budgets::RecalcBudgetsComptes(doc, kCatCharge, nullptr, nullptr, 0, 0);
    EXPECT_EQ(Account("T").budgets[1], 0);
    EXPECT_EQ(Account("T").budgets[2], 0);
}

TEST_F(BudgetBooks, TotalsRowsAddChargesAndProducts)
{
    Account("4000").budgets[1] = 1000;
    Account("4100").budgets[1] = 500;
    Account("3000").budgets[1] = 3000;
    Account("3100").budgets[1] = 200;
    Account("4000").debit = 700;
    budgets::RecalcBudgets(doc);
    const auto& totaux = doc.ChartState().budgets.totaux;
    // The charges total adds 4000 and 4100 (1500). The products total adds 3000 and 3100 (3200),
    // even though 3100 sits under the charges group. The result is 3200 - 1500 = 1700.
    EXPECT_EQ(totaux[DocBudgets::kTotalCharges].budgets[1], 1500);
    EXPECT_EQ(totaux[DocBudgets::kTotalProduits].budgets[1], 3200);
    EXPECT_EQ(totaux[DocBudgets::kTotalResultat].budgets[1], 1700);
    // Only 4000 has a debit, and the result total takes its 700.
    EXPECT_EQ(totaux[DocBudgets::kTotalResultat].debit, 700);
    // The title comes from the program texts installed in SetUpTestSuite.
    EXPECT_STREQ(totaux[DocBudgets::kTotalCharges].GetTitreLangue(2), "Total charges");
    EXPECT_EQ(totaux[DocBudgets::kTotalVide].flags, kCompteTitreFlag);
    EXPECT_EQ(doc.ChartState().budgets.titreTotalCentres, "Total");
    // Group budgets typed by the user stay as typed.
    EXPECT_EQ(Account("4").budgets[1], 0);
}

TEST_F(BudgetBooks, DistributionOverThreeSharesGivesTheCentToTheLastLine)
{
    struct Case {
        const char* name;
        Montant budget;
        std::array<float, 3> shares;
        std::array<Montant, 3> expected;  // ADM, ATELIER, VENTE
    };
    // For equal_thirds, 10000 / 3 gives 3333 twice and the last line takes 10000 - 6666 = 3334.
    // For largest_line_first, 10001 × 2 / 4 = 5000.5, ADM expects 5001, and 2500 + 2500 make up
    // the rest. When the shares sum to 0, the whole budget goes to the last line.
    const Case cases[] = {
        {"equal_thirds", 10000, {1, 1, 1}, {3333, 3333, 3334}},
        {"negative_budget", -10000, {1, 1, 1}, {-3333, -3333, -3334}},
        {"largest_line_first", 10001, {2, 1, 1}, {5001, 2500, 2500}},
        {"shares_total_zero", 10000, {0, 0, 0}, {0, 0, 10000}},
        {"exact_split", 9000, {1, 1, 1}, {3000, 3000, 3000}},
    };
    for (const Case& c : cases) {
        CCentreCharge& code = Centre(kRepartition);
        // ClearRepartition drops the fixture's lines and those of the previous case, so each case
        // distributes over exactly the three lines added below.
        code.ClearRepartition();
        code.AddRepartition(Line(kAdm, c.shares[0]));
        code.AddRepartition(Line(kAtelier, c.shares[1]));
        code.AddRepartition(Line(kVente, c.shares[2]));
        Compte& account = Account("4000");
        account.budgetMode = kBudgetRepartition;
        account.budgetCentre = kRepartition;
        account.budgets[1] = c.budget;
        budgets::RecalcBudgetsAnalytiques(doc);
        EXPECT_EQ(CentreAmount(doc, "4000", "ADM"), c.expected[0]) << c.name;
        EXPECT_EQ(CentreAmount(doc, "4000", "ATELIER"), c.expected[1]) << c.name;
        EXPECT_EQ(CentreAmount(doc, "4000", "VENTE"), c.expected[2]) << c.name;
        EXPECT_EQ(budgets::SumBudgetCentres(doc, "4000"), c.budget) << c.name;
    }
}

TEST_F(BudgetBooks, DistributionDropsOldAmountsAndSkipsMissingTargets)
{
    budgets::SetBudgetCentreCompte(doc, "4000", kAdm, 999);
    Compte& account = Account("4000");
    account.budgetMode = kBudgetRepartition;
    account.budgetCentre = kAdm;  // an analysis centre: nothing is distributed
    account.budgets[1] = 10000;
    budgets::RecalcBudgetsAnalytiques(doc);
    // A target that is an analysis centre distributes nothing, and the account's old 999 goes with
    // its whole entry.
    EXPECT_EQ(doc.ChartState().budgets.centresParCompte.count("4000"), 0u);

    CCentreCharge& code = Centre(kRepartition);
    code.ClearRepartition();
    code.AddRepartition(Line(kAdm, 1));
    code.AddRepartition(Line(77, 5));  // no such centre: its share is lost, never looked up again
    account.budgetCentre = kRepartition;
    budgets::RecalcBudgetsAnalytiques(doc);
    // ADM holds a share of 1 out of a total of 6, yet expects the whole 10000: the line for id 77
    // takes no part in the split.
    EXPECT_EQ(CentreAmount(doc, "4000", "ADM"), 10000);
}

TEST_F(BudgetBooks, BudgetFromCentresInModeOne)
{
    budgets::SetBudgetCentreCompte(doc, "4100", kAdm, 120);
    budgets::SetBudgetCentreCompte(doc, "4100", kVente, 30);
    budgets::SetBudgetCentreCompte(doc, "4000", kVente, 30);
    Account("4100").budgetMode = kBudgetAutomatique;
    Account("4000").budgets[1] = 5;
    budgets::UpdateBudgetsFromCentres(doc);
    // 4100, in mode kBudgetAutomatique, takes 120 + 30; 4000 keeps its typed 5 although VENTE
    // holds 30 for it.
    EXPECT_EQ(Account("4100").budgets[1], 150);
    EXPECT_EQ(Account("4000").budgets[1], 5);
}

}  // namespace
