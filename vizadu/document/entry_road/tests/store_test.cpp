/*
 * Tests how CEntryRoad stores entries: renumbering during import, one entry spread over several
 * accounts by a distribution string, the automatic-number modes, the pending amount and
 * rebalancing of a multiple entry's counterpart. Distributions are all-or-nothing and their parts
 * always add up to the entry's amount, including when it is negative.
 */
#include <algorithm>

#include "vizadu/document/entry_road/tests/entry_road_fixture.h"

namespace entrytest {
namespace {

using StoreTest = EntryRoadTest;

struct RenumberCase {
    const char* name;
    bool onePerEntry;
    std::vector<std::string> pieces;
    std::uint32_t next;
};

TEST_F(StoreTest, ImportWithRenumberingNumbersMultipleEntriesOnceOrEveryLine)
{
    const RenumberCase cases[] = {
        {"one number per multiple entry", false, {"100", "101", "101", "101", "102"}, 103},
        {"one number per line", true, {"100", "101", "102", "103", "104"}, 105},
    };
    for (const RenumberCase& c : cases) {
        SCOPED_TRACE(c.name);
        CEntryRoad importer{doc};
        importer.SetPieceAutoValeur(100, 1);
        importer.DebutImport(true, false, c.onePerEntry);
        Ecriture lines[] = {Line("1000", "3000", 100), MultiLine(9, "4000", nullptr, 100),
                            MultiLine(9, "4200", nullptr, 100), MultiLine(9, nullptr, "1020", 200, true),
                            Line("1000", "3000", 100)};
        std::vector<std::string> pieces;
        for (Ecriture& e : lines) {
            // A check-only pass first must leave the numbering where it is.
            int probe = -1;
            OptionsEnregistre check;
            check.checkOnly = true;
            // The check-only pass stores nothing and, as the consecutive numbers show, uses up no
            // number.
            ASSERT_EQ(importer.EnregistreEcriture(&probe, e, check), 0);
            int position = -1;
            ASSERT_EQ(importer.EnregistreEcriture(&position, e), 0);
            pieces.push_back(e.piece);
        }
        importer.FinImport();
        EXPECT_EQ(pieces, c.pieces);
        EXPECT_EQ(importer.GetPieceAutoValeur(), c.next);
    }
}

TEST_F(StoreTest, RenumberedImportUsesUpANumberForARefusedEntry)
{
    road.SetPieceAutoValeur(50, 10);
    road.DebutImport(true, false, true);
    Ecriture good = Line("1000", "3000", 100);
    Ecriture refused = Line("1090", "3000", 100);
    int p = -1;
    ASSERT_EQ(road.EnregistreEcriture(&p, good), 0);
    // Account 1090 is blocked, so this entry is refused yet still consumes 60: numbering from 50
    // by 10 gives the third call 70.
    EXPECT_NE(road.EnregistreEcriture(&p, refused), 0);
    ASSERT_EQ(road.EnregistreEcriture(&p, good), 0);
    EXPECT_STREQ(good.piece, "70");
}

struct SplitCase {
    const char* name;
    Montant total;
    const char* distribution;
    std::vector<Montant> parts;   // largest first
    bool zeroAllowed = false;
};

TEST_F(StoreTest, DistributionPartsAddUpToTheEntry)
{
    const SplitCase cases[] = {
        {"thirds", 10000, "00:1|20:1|00:1", {3334, 3333, 3333}},
        {"two cents over three", 2, "00:1|20:1|00:1", {1, 1, 0}, true},
        {"weighted", 1000, "00:3|20:1", {750, 250}},
        {"negative total", -10000, "00:1|20:1|00:1", {-3333, -3333, -3334}},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Set on each case so the zero-amount permission of one case does not leak into the next.
        vedrin_option_fixe(doc.GetVizadu(), kOptionMontantNul, c.zeroAllowed);
        const int before = Count();
        Ecriture e = Line("10{1}", "3000", c.total);
        int position = -1;
        ASSERT_EQ(road.EnregistreEcritureRepartie(&position, e, c.distribution), 0);
        std::vector<Montant> stored;
        Montant sum = 0;
        for (int i = before; i < Count(); ++i) {
            stored.push_back(At(i)->amount);
            sum += stored.back();
        }
        // Sorted largest first so the order the parts were stored in does not matter.
        std::sort(stored.rbegin(), stored.rend());
        EXPECT_EQ(stored, c.parts);
        EXPECT_EQ(sum, c.total);
    }
}

TEST_F(StoreTest, DistributionWithARefusedPartStoresNothing)
{
    const auto before = Books();
    Ecriture e = Line("10{1}", "3000", 9000);
    int position = -1;
    // Key 90 names the blocked account 1090.
    EXPECT_EQ(road.EnregistreEcritureRepartie(&position, e, "00:1|20:1|90:1"), engine::ERR_DEBIT_BLOQUE);
    // Even the parts before the refused one are left unstored.
    EXPECT_EQ(Books(), before);
}

TEST_F(StoreTest, DistributionItemWithoutColonHasAnEmptyKeyAndItsTextAsShare)
{
    Ecriture e = Line("1000{1}", "3000", 600);
    int position = -1;
    // Items "2" and "1" have an empty key, so the account stays "1000" and the shares are 2:1,
    // giving 400 and 200 of 600; the trailing empty item adds no line.
    ASSERT_EQ(road.EnregistreEcritureRepartie(&position, e, "2|1|"), 0);
    ASSERT_EQ(Count(), 2);
    EXPECT_STREQ(At(0)->debitAccount, "1000");
    EXPECT_EQ(At(0)->amount + At(1)->amount, 600);
    EXPECT_EQ(std::max(At(0)->amount, At(1)->amount), 400);
}

struct AdvanceCase {
    const char* name;
    std::uint32_t mode;
    const char* typed;
    const char* text;
    std::uint32_t next;
};

TEST_F(StoreTest, AutomaticNumberAdvancesAsTheNumberingModeSays)
{
    // The proposal is 20 with step 1. Typing it, spaces aside, advances to 21 and the text becomes
    // the new proposal; another number leaves both alone. Forced mode replaces any text, and
    // following mode carries on from typed digits: 35 gives 36, while 35b falls back to the
    // proposal 20.
    const AdvanceCase cases[] = {
        {"proposal kept", 0, " 20 ", "21", 21},
        {"other number typed", 0, "35", "35", 20},
        {"forced", CEntryRoad::kNumerotationForcee, "A-7", "21", 21},
        {"following digits", CEntryRoad::kNumerotationSuivie, "35", "36", 36},
        {"following with letters", CEntryRoad::kNumerotationSuivie, "35b", "20", 20},
    };
    for (const AdvanceCase& c : cases) {
        SCOPED_TRACE(c.name);
        CEntryRoad numbering{doc};
        numbering.SetPieceAutoValeur(20, 1);
        numbering.SetOptionsNumerotation(c.mode);
        std::string text = c.typed;
        numbering.AvancePieceAuto(text);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(numbering.GetPieceAutoValeur(), c.next);
    }
}

TEST_F(StoreTest, PendingAmountIsTakenOnce)
{
    Montant out = 7;
    // With nothing pending the call returns 0 and leaves out as it was.
    EXPECT_EQ(road.TakeMontantEnAttente(out), 0);
    EXPECT_EQ(out, 7);
    road.SetMontantEnAttente(1234);
    EXPECT_EQ(road.TakeMontantEnAttente(out), 1);
    EXPECT_EQ(out, 1234);
    EXPECT_EQ(road.TakeMontantEnAttente(out), 0);
}

TEST_F(StoreTest, CounterpartIsRebalancedOnEitherSide)
{
    // Counterpart on the credit side, then on the debit side with the other lines on the credit side.
    Store(MultiLine(1, "4000", nullptr, 1000));
    Store(MultiLine(1, "4200", nullptr, 500));
    const int credit = Store(MultiLine(1, nullptr, "1020", 1, true));
    Store(MultiLine(2, nullptr, "3000", 1000));
    Store(MultiLine(2, nullptr, "3000", 500));
    const int debit = Store(MultiLine(2, "1000", nullptr, 1, true));
    EXPECT_EQ(road.EquilibreMultiple(credit), 1);
    EXPECT_EQ(road.EquilibreMultiple(debit), 1);
    EXPECT_EQ(At(credit)->amount, 1500);
    EXPECT_EQ(At(debit)->amount, 1500);
    // The accounts' totals follow the rebalanced amounts.
    EXPECT_EQ(Account("1020")->credit, 1500);
    EXPECT_EQ(Account("1000")->debit, 1500);
    // -1 names no line, so nothing is rebalanced.
    EXPECT_EQ(road.EquilibreMultiple(-1), 0);
}

}  // namespace
}  // namespace entrytest
