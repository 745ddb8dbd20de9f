#include "vizadu/presentations/centre_totals.h"

#include <gtest/gtest.h>

#include "vizadu/document/budgets/tests/budget_books.h"

namespace {

using budgettest::BudgetBooks;

class CentreTotals : public BudgetBooks {
protected:
    Ecriture EntryOn(std::uint16_t centre, Montant amount)
    {
        Ecriture e = enginetest::MakeEntry(budgettest::Day(2026, 2, 1), "4000", "1000", amount);
        e.costCentre = centre;
        return e;
    }
};

// 100.00 on a code with three shares of 1: each marked target gets 33.33, 0.01 stays undistributed.
TEST_F(CentreTotals, ShareOfAnEntryForTheMarkedCentres)
{
    for (std::uint16_t id : {kAdm, kAtelier, kVente}) Centre(id).flags[3] = 1;
    EXPECT_EQ(centres::GetPartAnalytique(doc, EntryOn(kRepartition, 10000), 0), 9999);
    Centre(kVente).flags[3] = 0;
    EXPECT_EQ(centres::GetPartAnalytique(doc, EntryOn(kRepartition, 10000), 0), 6666);
    EXPECT_EQ(centres::GetPartAnalytique(doc, EntryOn(kRepartition, 10000), kAdm), 10000);
    EXPECT_EQ(centres::GetPartAnalytique(doc, EntryOn(kVente, 10000), 0), 0);
    EXPECT_EQ(centres::GetPartAnalytique(doc, EntryOn(99, 10000), 0), 0);

    // Shares in percent and in parts give the same parts; shares that total 0 distribute nothing.
    EXPECT_EQ(centres::PartRepartition(doc, 10000, 50.0, 100.0), centres::PartRepartition(doc, 10000, 1.0, 2.0));
    EXPECT_EQ(centres::PartRepartition(doc, 10000, 0.0, 0.0), 0);
    EXPECT_EQ(centres::PartRepartition(doc, -10000, 1.0, 3.0), -3333);
}

TEST_F(CentreTotals, StorageTotalsReceivedFromDistributionCodes)
{
    Centre(kRepartition).totals = {10000, 300};
    Centre(kAdm).accumulated[2] = 77;  // an earlier storage: replaced
    centres::RepartitCumulsCentres(doc);
    for (std::uint16_t id : {kAdm, kAtelier, kVente}) {
        EXPECT_EQ(Centre(id).accumulated[2], 3333) << id;
        EXPECT_EQ(Centre(id).accumulated[3], 100) << id;
    }
    EXPECT_EQ(Centre(kRepartition).accumulated[2], 0);
}

// Before a save: each centre's own postings on charge and product accounts, then the parts it
// receives; a balance-sheet posting and a pre-entered entry count nowhere.
TEST_F(CentreTotals, StorageTotalsFromAllEntriesBeforeASave)
{
    Post("4000", "1000", 10000)->costCentre = kRepartition;
    Post("1000", "3000", 2500)->costCentre = kAdm;
    Post("1000", "1020", 7000)->costCentre = kAdm;
    Post("4000", "1000", 9900, kJournalPresaisie)->costCentre = kAdm;
    Centre(kAtelier).totals = {123, 456};   // an earlier computation: replaced
    centres::CalculeTotauxStockage(doc);
    EXPECT_EQ(Centre(kRepartition).totals, (std::array<Montant, 2>{10000, 0}));
    EXPECT_EQ(Centre(kAdm).totals, (std::array<Montant, 2>{0, 2500}));
    EXPECT_EQ(Centre(kAtelier).totals, (std::array<Montant, 2>{0, 0}));
    for (std::uint16_t id : {kAdm, kAtelier, kVente}) EXPECT_EQ(Centre(id).accumulated[2], 3333) << id;
}

TEST_F(CentreTotals, LinesAimedAtManualDistributionsAreAllRemoved)
{
    CCentreCharge* first = AddCentre(5, "M1", CCentreCharge::kRepartition);
    CCentreCharge* second = AddCentre(6, "M2", CCentreCharge::kRepartition);
    first->manuel = second->manuel = 1;
    first->AddRepartition(Line(kAdm, 1));
    CCentreCharge& code = Centre(kRepartition);
    code.ClearRepartition();
    code.AddRepartition(Line(kAdm, 1));
    code.AddRepartition(Line(5, 1));
    code.AddRepartition(Line(6, 1));
    code.AddRepartition(Line(kVente, 1));
    EXPECT_EQ(centres::NettoieRepartitions(doc), 2);
    ASSERT_EQ(code.GetRepartitionCount(), 2u);
    EXPECT_EQ(code.GetRepartitionAt(0).target, kAdm);
    EXPECT_EQ(code.GetRepartitionAt(1).target, kVente);
    EXPECT_EQ(first->GetRepartitionCount(), 1u);  // a manual distribution keeps its own lines
}

}  // namespace
