/*
 * Checks the budget figures read for ranges, columns and cost centres: GetBudgetOfRange over dates
 * or periods, FillBudgetColumn with RollUpBudgetColumns, and the per-centre amounts, sums and
 * counts. BudgetRange shows the profit and loss with its periodic budget on and types period
 * budgets for 4000. Its Dates and Periods helpers each build a date or a period filter and read
 * the range for 4000 from the accounts' map.
 */
#include "vizadu/document/budgets/budget_figures.h"

#include <gtest/gtest.h>

#include "vizadu/document/budgets/budget_store.h"
#include "vizadu/document/budgets/tests/budget_books.h"
#include "vizadu/engine/core/chart.h"
#include "vizadu/params/filtre_ecritures.h"

namespace {

using budgettest::BudgetBooks;
using budgettest::Day;

// The profit and loss with its budget column reads the period budgets of 4000: January 1000,
// February 2800, March 3100, April 3000, and 8000 for the period May to December (245 days).
class BudgetRange : public BudgetBooks {
public:
    void SetUp() override
    {
        BudgetBooks::SetUp();
        doc.SetPresentationKind(kind::kPP);
        doc.Params().pp.o.m_bBudgetPeriodique = 1;
        const Montant values[] = {0, 1000, 2800, 3100, 3000, 8000};
        // Index p of values is period p, and period 0 is left empty. Period 5 runs from 1 May to
        // 31 Dec, so its 8000 spreads over 8 months or 245 days.
        for (int p = 1; p <= 5; ++p) Period(p, "4000").amounts[0] = values[p];
        Period(3, "4000").amounts[1] = 77;  // "Budget +1"
    }
    Montant Dates(std::int32_t from, std::int32_t to, bool round)
    {
        CFiltreEcritures filter;
        filter.m_DateDebut = from;
        filter.m_DateFin = to;
        return budgets::GetBudgetOfRange(doc, "4000", budgets::kCarteComptes, filter, false, round);
    }
    Montant Periods(std::uint16_t from, std::uint16_t to)
    {
        CFiltreEcritures filter;
        filter.m_nModeDates = 1;
        filter.m_nPeriodeDebut = from;
        filter.m_nPeriodeFin = to;
        return budgets::GetBudgetOfRange(doc, "4000", budgets::kCarteComptes, filter, false, false);
    }
};

TEST_F(BudgetRange, ProrationByDaysAndByMonths)
{
    struct Case {
        const char* name;
        std::int32_t from, to;
        bool round;
        Montant expected;
    };
    // Traces: one day of January is 1000 / 31 = 32.25, kept as 32. From 16 Jan to 10 Mar gives 16
    // × 1000 / 31 = 516, all of February's 2800, and 10 × 3100 / 31 = 1000. May by months is 8000
    // / 8 = 1000, and by days 31 × 8000 / 245 = 1012. June and July by days give 61 × 8000 / 245 =
    // 1991.8, kept as 1991.
    const Case cases[] = {
        {"one_whole_period", Day(2026, 2, 1), Day(2026, 2, 28), false, 2800},
        {"one_day_of_31_truncated", Day(2026, 1, 15), Day(2026, 1, 15), false, 32},  // 1000 / 31
        {"one_day_of_30", Day(2026, 4, 15), Day(2026, 4, 15), false, 100},
        {"across_periods_by_days", Day(2026, 1, 16), Day(2026, 3, 10), false, 516 + 2800 + 1000},
        {"whole_periods_rounded", Day(2026, 2, 1), Day(2026, 3, 31), true, 5900},
        {"across_periods_by_months", Day(2026, 4, 1), Day(2026, 5, 31), true, 3000 + 1000},
        {"across_periods_by_days_unrounded", Day(2026, 4, 1), Day(2026, 5, 31), false, 3000 + 1012},
        {"inside_a_period_by_months", Day(2026, 6, 1), Day(2026, 7, 31), true, 2000},
        {"inside_a_period_by_days", Day(2026, 6, 1), Day(2026, 7, 31), false, 1991},
        {"whole_year", 0, 0, false, 1000 + 2800 + 3100 + 3000 + 8000},
    };
    for (const Case& c : cases) EXPECT_EQ(Dates(c.from, c.to, c.round), c.expected) << c.name;
}

TEST_F(BudgetRange, PeriodRangesAndTheNextYearsBudget)
{
    EXPECT_EQ(Periods(2, 3), 5900);
    EXPECT_EQ(Periods(3, 3), 3100);
    // A reversed range reads 0.
    EXPECT_EQ(Periods(3, 2), 0);
    doc.Params().pp.o.m_bBudgetPeriodique1 = 1;
    // With m_bBudgetPeriodique1 set, the range reads "Budget +1"; only period 3 holds one, namely
    // 77.
    EXPECT_EQ(Periods(2, 3), 77);
    Account("4000").budgetColumn = 4242;
    // With its fifth argument true, the range returns the account's budget column, 4242, instead
    // of any period value.
    EXPECT_EQ(budgets::GetBudgetOfRange(doc, "4000", budgets::kCarteComptes, CFiltreEcritures{}, true, false), 4242);
}

// With the budget columns on, a group's column is 0 until the roll-up and then the sum of its
// members; a title's stays 0.
TEST_F(BudgetRange, BudgetColumnRollsUpTheHierarchy)
{
    Period(1, "4100").amounts[0] = 500;
    Period(1, "3000").amounts[0] = 9;
    Compte title = enginetest::MakeAccount("T", "Titre", 0, kCompteTitreFlag);
    int position = -1;
    ASSERT_EQ(vedrin_compte_ajoute(doc.GetVizadu(), &doc.GetVizadu()->comptes, &position, &title, false, false), 0);
    Period(1, "T").amounts[0] = 5;
    ASSERT_TRUE(budgets::IsPPOptionColonnes(doc));

    std::vector<Compte*> accounts;
    vedrin_comptes_vecteur(&accounts, doc.GetVizadu(), nullptr, true, true, false, false, false);
    budgets::FillBudgetColumn(doc, accounts, true, false, {});
    // 17900 is the whole year for 4000: 1000 + 2800 + 3100 + 3000 + 8000.
    EXPECT_EQ(Account("4000").budgetColumn, 17900);
    EXPECT_EQ(Account("4").budgetColumn, 0);
    budgets::RollUpBudgetColumns(doc, accounts, nullptr);
    EXPECT_EQ(Account("4").budgetColumn, 17900 + 500);
    EXPECT_EQ(Account("3").budgetColumn, 9);
    // The expected 18409 shows that group 4's sum is not added again on top of 4000 and 4100.
    EXPECT_EQ(Account("9").budgetColumn, 17900 + 500 + 9);  // each member counted once
    // The title's period value of 5 is never taken into its column.
    EXPECT_EQ(Account("T").budgetColumn, 0);

    // A restriction list counts only the accounts it names.
    budgets::FillBudgetColumn(doc, accounts, true, false, {});
    // The list is tab-separated; with 4000 left out, group 4 sums only 4100's 500.
    budgets::RollUpBudgetColumns(doc, accounts, "4100\t3");
    EXPECT_EQ(Account("4").budgetColumn, 500);
}

TEST_F(BudgetBooks, BudgetColumnOutsideTheProfitAndLossColumns)
{
    Account("4000").budgets[1] = 11;
    Account("4000").budgets[2] = 22;
    Account("4000").previous[0] = 33;
    std::vector<Compte*> accounts{&Account("4000")};
    struct Case {
        const char* name;
        bool budget, nextYear;
        Montant expected;
    };
    // Outside the profit and loss, the column reads budgets[1] for the budget, budgets[2] for the
    // next year, and previous[0] when neither flag is set.
    for (const Case& c : {Case{"budget", true, false, 11}, Case{"next_year", false, true, 22},
                          Case{"previous", false, false, 33}}) {
        budgets::FillBudgetColumn(doc, accounts, c.budget, c.nextYear, {});
        EXPECT_EQ(Account("4000").budgetColumn, c.expected) << c.name;
    }
    doc.SetPresentationKind(kind::kPP);
    // Under the profit and loss, the callback's 5 becomes the column in place of the annual
    // budgets.
    budgets::FillBudgetColumn(doc, accounts, true, false, [](const Compte&) { return Montant{5}; });
    EXPECT_EQ(Account("4000").budgetColumn, 5);
}

TEST_F(BudgetBooks, CostCentreFigures)
{
    budgets::SetBudgetCentreCompte(doc, "4000", kAdm, 1200);
    budgets::SetBudgetCentreCompte(doc, "4000", kAtelier, 300);
    EXPECT_EQ(budgets::GetMontantCentreCompte(doc, "4000", Centre(kAdm), false), 1200);
    EXPECT_EQ(budgets::GetMontantCentreCompte(doc, "4000", Centre(kVente), false), 0);
    // Kind 7 prorates over the presentation's dates: one quarter of the year by months.
    doc.Params().analyt.o.m_nBudget = 7;
    CFiltreEcritures* filter = doc.GetFiltreModifiable(kind::kAnalyt);
    ASSERT_NE(filter, nullptr);
    filter->m_DateDebut = Day(2026, 1, 1);
    filter->m_DateFin = Day(2026, 3, 31);
    // Kind 7 prorates 1200 over January to March by months: 1200 × 3 / 12 = 300.
    EXPECT_EQ(budgets::GetMontantCentreCompte(doc, "4000", Centre(kAdm), true), 300);

    EXPECT_EQ(budgets::SumBudgetCentresSelection(doc, "4000"), 1500);
    doc.Params().pp.o.m_bCentres = 1;
    Centre(kAtelier).flags[3] = 1;
    // With m_bCentres on, only marked centres count: ATELIER's 300, not ADM's 1200.
    EXPECT_EQ(budgets::SumBudgetCentresSelection(doc, "4000"), 300);

    EXPECT_TRUE(budgets::CentreHasBudget(doc, Centre(kAdm)));
    EXPECT_FALSE(budgets::CentreHasBudget(doc, Centre(kVente)));
    doc.Params().analyt.o.m_nBudget = 4;
    Centre(kVente).budgets[1] = 1;
    // With m_nBudget 4, a centre has a budget through its own budgets[1], so ADM's account amounts
    // no longer count.
    EXPECT_TRUE(budgets::CentreHasBudget(doc, Centre(kVente)));
    EXPECT_FALSE(budgets::CentreHasBudget(doc, Centre(kAdm)));

    EXPECT_EQ(budgets::CountCentresNonManuels(doc), 4);
    Centre(kRepartition).manuel = 1;
    // All four fixture centres count until REP is set to manual.
    EXPECT_EQ(budgets::CountCentresNonManuels(doc), 3);
}

}  // namespace
