/*
 * Tests the budget store: the centre-period block is written as text through a text-mode dual
 * archive, parsed back into tables keyed by cost-centre id, and placed again under the centres'
 * current codes. Other tests cover the budget calculation settings text, how a date maps to an
 * imputation period, and how period budgets are read and written under the shown presentation.
 * They also check sums over marked centres, per-account centre amounts, and the purges of budgets
 * whose account or centre no longer exists. Most tests use the BudgetBooks fixture, whose chart,
 * centres and periods the expectations rely on.
 */
#include "vizadu/document/budgets/budget_store.h"

#include <gtest/gtest.h>

#include "platform/base/archive.h"
#include "vizadu/document/budgets/budget_blocks.h"
#include "vizadu/document/budgets/tests/budget_books.h"
#include "vizadu/fileformat/archive/dual_archive.h"

namespace {

using budgettest::BudgetBooks;
using budgettest::Day;

// Writes the document's centre-period block into an in-memory store archive in text mode and
// returns that text, so the tests can compare the block as one string.
std::string BlockText(CVedrinDoc& doc)
{
    plat::MemFile file;
    plat::Archive ar(file, plat::Archive::Mode::kStore);
    CDualArchive dual;
    dual.Init(ar, CDualArchive::kText);
    budgets::WriteBudgetsCentresPeriodes(doc, dual);
    return dual.GetText();
}

TEST_F(BudgetBooks, CentrePeriodBlockIsByteExact)
{
    // Only two periods are in use, so the record put in period 3 lies outside the written block.
    doc.Fichier().nbPeriodes = 2;
    doc.ChartState().budgets.periodes[1].centres["ADM"]["4000"].amounts[0] = -1;
    doc.ChartState().budgets.periodes[1].centres["ADM"]["4100"].amounts[2] = 5;  // working amount: not kept
    doc.ChartState().budgets.periodes[1].centres["GONE"]["4000"].amounts[0] = 7;  // names no cost centre
    doc.ChartState().budgets.periodes[3].centres["ADM"]["4000"].amounts[0] = 9;   // beyond the count in use
    // The expected text holds the ADM/4000 entry of period 1 only; the working amount, the unknown
    // centre and the period past the count are all left out.
    EXPECT_EQ(BlockText(doc), "00000002"
                              "00000000"
                              "00000001"
                              "0001"
                              "00000001"
                              "000000044000"
                              "ffffffffffffffff"
                              "0000000000000000");

    CVedrinDoc empty;
    // A document with no budgets writes the count field alone.
    EXPECT_EQ(BlockText(empty), "00000000");
}

TEST_F(BudgetBooks, CentrePeriodBlockComesBackUnderTheCentreCodes)
{
    auto& periodes = doc.ChartState().budgets.periodes;
    // A value above the 32-bit range checks that amounts keep their full width through the text.
    periodes[2].centres["ATELIER"]["4000"].amounts[0] = 5'000'000'000;
    periodes[2].centres["ATELIER"]["4000"].amounts[1] = -12;
    periodes[4].centres["VENTE"]["3000"].amounts[1] = 300;
    // The parsed tables are keyed by cost-centre id, not by code, so a renamed centre can still be
    // found.
    const budgets::CentresPeriodesLus read = budgets::ParseBudgetsCentresPeriodes(BlockText(doc));
    ASSERT_EQ(read.size(), 6u);
    // The ATELIER entry of period 2 sits under the centre's id kAtelier.
    ASSERT_EQ(read[2].count(kAtelier), 1u);

    Centre(kVente).SetName("VENTES");  // the code changed since: the id finds the centre
    // Placing maps each id back to the centre's current code, so VENTE's budget lands under
    // VENTES.
    budgets::PlaceBudgetsCentresPeriodes(doc, read);
    EXPECT_EQ(periodes[2].centres.at("ATELIER").at("4000").amounts[0], 5'000'000'000);
    EXPECT_EQ(periodes[2].centres.at("ATELIER").at("4000").amounts[1], -12);
    EXPECT_EQ(periodes[4].centres.at("VENTES").at("3000").amounts[1], 300);
    // Nothing is left under the code the file held.
    EXPECT_EQ(periodes[4].centres.count("VENTE"), 0u);
}

// A block that ends inside its counts is damaged; one with more records than the 200 tables keeps 200.
TEST(CentrePeriodBlock, ShortAndOversizedTexts)
{
    // A complete one-value block; every shorter prefix of it must fail.
    const std::string oneValue = "00000001"
                                 "00000001"
                                 "0001"
                                 "00000001"
                                 "000000044000"
                                 "0000000100000000"
                                 "0000000000000000";
    // Each cut from 1 to size-1 characters has to throw, so a block ending inside any field is
    // reported as damaged.
    for (std::size_t cut = 1; cut < oneValue.size(); ++cut)
        EXPECT_THROW(budgets::ParseBudgetsCentresPeriodes(oneValue.substr(0, cut)), plat::ArchiveException) << cut;
    // The whole text parses: period 0, centre id 1, account 4000 holds 1 in amounts[0].
    EXPECT_EQ(budgets::ParseBudgetsCentresPeriodes(oneValue).at(0).at(1).at("4000").amounts[0], 1);

    std::string big = "000000c9";  // 201 records of no centre
    for (int i = 0; i < 201; ++i) big += "00000000";
    // The 201st record is read but not kept, because the store has 200 period slots.
    EXPECT_EQ(budgets::ParseBudgetsCentresPeriodes(big).size(), 200u);
    // A huge count with no records behind it throws instead of being accepted.
    EXPECT_THROW(budgets::ParseBudgetsCentresPeriodes("7fffffff"), plat::ArchiveException);
    try {
        budgets::ParseBudgetsCentresPeriodes("0000");
        ADD_FAILURE() << "a damaged block was read";
    } catch (const plat::ArchiveException& e) {
        // The cause must be the generic one, so a caller does not take damage for the end of the
        // file.
        EXPECT_EQ(e.Cause(), plat::ArchiveException::kGeneric);  // damage, never a normal end of file
    }
}

// Only detail accounts with a non-zero mode appear, one line each as number, mode and centre
// joined by tabs, ordered by number and joined by newlines.
TEST_F(BudgetBooks, SettingsTextListsDetailAccountsWithAMode)
{
    // No account has a mode yet, so the text is empty.
    EXPECT_EQ(budgets::FormatBudgetCalcSettings(doc), "");
    Account("4000").budgetMode = kBudgetAutomatique;
    EXPECT_EQ(budgets::FormatBudgetCalcSettings(doc), "4000\t1\t0");
    Account("3000").budgetMode = kBudgetRepartition;
    Account("3000").budgetCentre = kRepartition;
    Account("4").budgetMode = kBudgetAutomatique;  // a group keeps no setting
    // 3000 comes before 4000 and the group 4 is absent, giving "3000\t3\t4\n4000\t1\t0".
    EXPECT_EQ(budgets::FormatBudgetCalcSettings(doc), "3000\t3\t4\n4000\t1\t0");
}

TEST_F(BudgetBooks, SettingsTextIsReadIntoTheAccounts)
{
    struct Case {
        const char* name;
        const char* line;
        const char* account;
        std::uint32_t mode;
        std::uint16_t centre;
    };
    const Case cases[] = {
        {"three_fields", "3000\t3\t4", "3000", 3, 4},
        {"two_fields_give_centre_0", "4000\t1", "4000", 1, 0},
        {"unknown_centre_resets", "4100\t3\t77", "4100", 0, 0},
        {"unknown_mode_is_kept", "3100\t9\t0", "3100", 9, 0},
    };
    for (const Case& c : cases) {
        // Mode 2 and centre 1 are set first, so each case shows what its line overwrote.
        Account(c.account).budgetMode = 2;
        Account(c.account).budgetCentre = 1;
        budgets::ParseBudgetCalcSettings(doc, c.line);
        EXPECT_EQ(Account(c.account).budgetMode, c.mode) << c.name;
        EXPECT_EQ(Account(c.account).budgetCentre, c.centre) << c.name;
    }
    // Neither line changes anything, so 4000 keeps mode 1 from the earlier two-field case.
    budgets::ParseBudgetCalcSettings(doc, "9999\t1\t0\n4000");  // unknown account, one field: skipped
    EXPECT_EQ(Account("4000").budgetMode, 1u);
    // Mode 9 was stored as read, but the calculation treats it as independent.
    EXPECT_EQ(budgets::ModeCalcul(Account("3100")), kBudgetIndependant);
}

TEST_F(BudgetBooks, PeriodOfDateAndPeriodStart)
{
    struct Case {
        const char* name;
        std::int32_t day;
        std::uint16_t period;
        int position;
    };
    const Case cases[] = {
        {"before_the_periods", Day(2025, 12, 31), 0, 0},
        {"first_day_of_period_1", Day(2026, 1, 1), 1, budgets::kPositionPremierJour},
        {"inside_period_1", Day(2026, 1, 15), 1, 0},
        {"last_day_of_period_1", Day(2026, 1, 31), 1, budgets::kPositionDernierJour},
        {"first_day_of_period_4", Day(2026, 4, 1), 4, budgets::kPositionPremierJour},
        {"inside_last_period", Day(2026, 12, 30), 5, 0},
        {"last_day_of_year", Day(2026, 12, 31), 5, budgets::kPositionDernierJour},
        {"after_the_year", Day(2027, 1, 1), 0, 0},
    };
    for (const Case& c : cases) {
        // Preset to -1 to prove the position is written even when the date is in no period.
        int position = -1;
        EXPECT_EQ(budgets::GetPeriodeOfDate(doc, c.day, &position), c.period) << c.name;
        EXPECT_EQ(position, c.position) << c.name;
    }
    // The position pointer may be null.
    EXPECT_EQ(budgets::GetPeriodeOfDate(doc, Day(2026, 2, 3), nullptr), 2);
    EXPECT_EQ(budgets::GetPeriodeStart(doc, 0), Day(2026, 1, 1));
    EXPECT_EQ(budgets::GetPeriodeStart(doc, 2), Day(2026, 2, 1));
    // Any index past the last period, such as 6 or 99, gives the day after the year.
    EXPECT_EQ(budgets::GetPeriodeStart(doc, 6), Day(2027, 1, 1));
    EXPECT_EQ(budgets::GetPeriodeStart(doc, 99), Day(2027, 1, 1));

    CVedrinDoc none;
    // A document without periods places every date in period 0.
    EXPECT_EQ(budgets::GetPeriodeOfDate(none, Day(2026, 1, 1), nullptr), 0);

    // The new year moves every period record one year on.
    budgets::ShiftPeriodesOneYear(doc);
    // The test sets the new year end itself before checking that the last period now ends on the
    // new 31 December.
    doc.Options().dateMax = Day(2027, 12, 31);
    EXPECT_EQ(budgets::GetPeriodeStart(doc, 2), Day(2027, 2, 1));
    EXPECT_EQ(budgets::GetPeriodeOfDate(doc, Day(2027, 12, 31), nullptr), 5);
}

TEST_F(BudgetBooks, ReadingAPeriodBudgetCreatesItAndTheShownKindChoosesTheAmount)
{
    Period(2, "4000").amounts[0] = 100;
    Period(2, "4000").amounts[1] = 200;
    // In the budget presentation, m_nBudget1 chooses the amount: 0 reads amounts[0], 1 reads
    // amounts[1].
    doc.SetPresentationKind(presentation::kBudgetSuivant);
    EXPECT_EQ(budgets::GetBudgetPeriode(doc, 2, "4000", budgets::kCarteComptes, false), 100);
    doc.Params().budget.o.m_nBudget1 = 1;
    EXPECT_EQ(budgets::GetBudgetPeriode(doc, 2, "4000", budgets::kCarteComptes, false), 200);
    // Writing goes to the same chosen amount, here amounts[1].
    budgets::SetBudgetPeriode(doc, 2, "4000", 250, budgets::kCarteComptes);
    EXPECT_EQ(Period(2, "4000").amounts[1], 250);

    EXPECT_EQ(budgets::GetBudgetPeriode(doc, 3, "4100", budgets::kCarteComptes, false), 0);
    // The earlier read created the 4100 record, so it is now found.
    EXPECT_NE(budgets::FindBudgetValue(doc, 3, "4100", true, budgets::kCarteComptes), nullptr);
    // For 4200 no record comes back even with creation asked.
    EXPECT_EQ(budgets::FindBudgetValue(doc, 3, "4200", true, budgets::kCarteComptes), nullptr);
    // Period 200 lies past the 200 slots numbered 0 to 199.
    EXPECT_EQ(budgets::FindBudgetValue(doc, 200, "4100", false, budgets::kCarteComptes), nullptr);

    // With the centre filter of the budget presentation, the centre's accounts are read and written.
    doc.Params().budget.o.m_bCode = 1;
    // With the centre filter on, the centre is chosen by id, and the write lands under its code
    // ATELIER in the chosen amounts[1].
    doc.Params().budget.m_nCode = kAtelier;
    budgets::SetBudgetPeriode(doc, 2, "4000", 7, budgets::kCarteComptes);
    EXPECT_EQ(doc.ChartState().budgets.periodes[2].centres.at("ATELIER").at("4000").amounts[1], 7);

    doc.SetPresentationKind(presentation::kBalance);
    // Outside a budget presentation the read gives 0.
    EXPECT_EQ(budgets::GetBudgetPeriode(doc, 2, "4000", budgets::kCarteComptes, false), 0);
}

TEST_F(BudgetBooks, PeriodValueSummedOverMarkedCentres)
{
    auto& centres = doc.ChartState().budgets.periodes[1].centres;
    centres["ADM"]["4000"].amounts[0] = 10;
    centres["ATELIER"]["4000"].amounts[0] = 20;
    centres["ATELIER"]["4000"].amounts[1] = 2;
    // GONE names no centre, so its 1000 is never summed.
    centres["GONE"]["4000"].amounts[0] = 1000;
    Centre(kAdm).flags[3] = 1;
    Centre(kAtelier).flags[3] = 1;
    vizui::CBudget value;
    budgets::GetBudgetValue(doc, 1, "4000", value, false, 0);
    // With centre 0 the sum covers the centres marked by flags[3]: 10 + 20 = 30.
    EXPECT_EQ(value.amounts[0], 30);
    EXPECT_EQ(value.amounts[1], 2);
    Centre(kAdm).flags[3] = 0;
    budgets::GetBudgetValue(doc, 1, "4000", value, false, 0);
    EXPECT_EQ(value.amounts[0], 20);
    // Naming a centre reads only that centre, so ADM gives 10 even while unmarked.
    budgets::GetBudgetValue(doc, 1, "4000", value, false, kAdm);
    EXPECT_EQ(value.amounts[0], 10);
}

TEST_F(BudgetBooks, AccountCentreAmountsAndPurges)
{
    // Centre 99 does not exist, so nothing is stored.
    EXPECT_FALSE(budgets::SetBudgetCentreCompte(doc, "4000", 99, 5));
    EXPECT_TRUE(budgets::SetBudgetCentreCompte(doc, "4000", kAdm, 100));
    EXPECT_TRUE(budgets::SetBudgetCentreCompte(doc, "4000", kAtelier, 250));
    EXPECT_EQ(budgets::SumBudgetCentres(doc, "4000"), 350);
    EXPECT_EQ(budgets::SumBudgetCentres(doc, "4100"), 0);

    Account("4000").budgetMode = kBudgetAutomatique;
    budgets::SetBudgetCentre(doc, "4000", Centre(kVente), 50, true);
    // Under the automatic mode, the account's budgets[1] follows the centre total: 100 + 250 + 50
    // = 400.
    EXPECT_EQ(Account("4000").budgets[1], 400);

    auto& store = doc.ChartState().budgets;
    store.centresParCompte["9999"]["ADM"].amounts[0] = 1;
    Period(1, "9999").amounts[0] = 1;
    Period(1, "4000").amounts[0] = 1;
    store.periodes[1].centres["GONE"]["4000"].amounts[0] = 1;
    store.periodes[1].centres["ADM"]["4000"].amounts[0] = 1;
    // Account 9999 and centre GONE exist in neither list, so the purges drop them while the 4000
    // and ADM entries stay.
    budgets::PurgePeriodBudgets(doc);
    budgets::PurgeBudgetsCentresComptes(doc);
    budgets::PurgeBudgetCentresPeriodes(doc);
    EXPECT_EQ(store.centresParCompte.count("9999"), 0u);
    EXPECT_EQ(store.periodes[1].comptes[0].count("9999"), 0u);
    EXPECT_EQ(store.periodes[1].comptes[0].count("4000"), 1u);
    EXPECT_EQ(store.periodes[1].centres.count("GONE"), 0u);
    EXPECT_EQ(store.periodes[1].centres.count("ADM"), 1u);
}

TEST_F(BudgetBooks, DeletedDistributionCodeResetsItsAccounts)
{
    Account("4000").budgetMode = kBudgetRepartition;
    Account("4000").budgetCentre = kRepartition;
    Account("4100").budgetMode = kBudgetRepartition;
    Account("4100").budgetCentre = kAdm;
    // Only accounts whose budget centre is the deleted one go back to mode 0 and centre 0; 4100
    // keeps its distribution mode on ADM.
    budgets::ResetBudgetCalcForCentre(doc, Centre(kRepartition));
    EXPECT_EQ(Account("4000").budgetMode, 0u);
    EXPECT_EQ(Account("4000").budgetCentre, 0);
    EXPECT_EQ(Account("4100").budgetMode, kBudgetRepartition);
}

}  // namespace
