/*
 * Tests for storing entries through the entry road, built on the fixture's Line, MultiLine, Store,
 * Books and Account helpers. Lines on hidden accounts are refused, in both checking and real
 * passes, with the debit side tested first. Refused changes, duplications and transfers must leave
 * the books exactly as they were. Stored lines pick up their attachment set, change-log events and
 * merge origin through hooks. The deferred collector, the VAT posting hook, the permute side of
 * multiple lines and the deletion check for chart accounts are each exercised.
 */
#include <cstring>

#include "vizadu/document/entry_road/tests/entry_road_fixture.h"
#include "vizadu/engine/records/centre_charge.h"
#include "vizadu/document/entry_road/marker_tool.h"

namespace entrytest {
namespace {

using AddTest = EntryRoadTest;

// With the placeholder flag set, the case builds a multiple line with no debit account.
struct HiddenCase {
    const char* name;
    const char* debit;
    const char* credit;
    bool debitPlaceholder;
    int result;
};

TEST_F(AddTest, AccountsHiddenByTheFilterAreRefusedBeforeTheEngine)
{
    Account("4200")->SetCache(true);
    Account("1020")->SetCache(true);
    // Both accounts hidden yields the debit error, so the debit side is checked first.
    const HiddenCase cases[] = {
        {"free", "4000", "1000", false, 0},
        {"hidden debit", "4200", "1000", false, engine::ERR_DEBIT_CACHE},
        {"hidden credit", "4000", "1020", false, engine::ERR_CREDIT_CACHE},
        {"both hidden: debit first", "4200", "1020", false, engine::ERR_DEBIT_CACHE},
        {"placeholder side not looked up", "", "1000", true, 0},
    };
    for (const HiddenCase& c : cases) {
        SCOPED_TRACE(c.name);
        Ecriture e = c.debitPlaceholder ? MultiLine(3, nullptr, c.credit, 100) : Line(c.debit, c.credit, 100);
        // Each case is run check-only and then for real; the line count grows by one only on an
        // accepted real store.
        for (bool checkOnly : {true, false}) {
            OptionsEnregistre options;
            options.checkOnly = checkOnly;
            int position = -1;
            const int before = Count();
            EXPECT_EQ(road.EnregistreEcriture(&position, e, options), c.result);
            EXPECT_EQ(Count(), before + (c.result == 0 && !checkOnly ? 1 : 0));
        }
    }
}

struct RefusedChangeCase {
    const char* name;
    Ecriture typed;
    int result;
};

TEST_F(AddTest, ChangeRefusedByTheDocumentLeavesTheBooksAsTheyWere)
{
    Store(Line("1000", "3000", 100));
    StoreThreeLineMultiple(6);
    Account("4200")->SetCache(true);
    Ecriture merged = Line("1000", "3000", 100);
    // A nonzero origin marks the line as brought in by a merge.
    merged.origin.SetAt(0, 1);
    Store(merged);
    const auto before = Books();
    RefusedChangeCase cases[] = {
        {"new line on a hidden account", Line("4200", "3000", 900), engine::ERR_DEBIT_CACHE},
        {"new line in a multiple entry on a hidden account", MultiLine(6, "4200", nullptr, 700),
         engine::ERR_DEBIT_CACHE},
    };
    for (RefusedChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Index 1 lands inside the stored multiple entry.
        int index = c.typed.multiple != 0 ? 1 : 0;
        EXPECT_EQ(road.ModifieEcritureSaisie(&index, c.typed, nullptr), c.result);
        EXPECT_EQ(Books(), before);
    }
    // Duplicating or moving lines that post the hidden account is refused as a whole.
    int first = -1, last = -1;
    EXPECT_EQ(road.DupliqueMultiple(1, &first, &last), engine::ERR_DEBIT_CACHE);
    EXPECT_EQ(Books(), before);
    EXPECT_EQ(road.TransfereEcritures(1, 3, 2, false, 1000, "", "", false), engine::ERR_DEBIT_CACHE);
    EXPECT_EQ(Books(), before);
    // The entry taken over by a merge may not change, and nothing moves.
    int index = Count() - 1;
    EXPECT_EQ(road.ModifieEcritureSaisie(&index, Line("1000", "3000", 500), nullptr), engine::ERR_ORIGINE_FUSION);
    EXPECT_EQ(Books(), before);
}

TEST_F(AddTest, StoredEntryGetsItsAttachmentChangeLogMergeOriginAndLeavesTheOpeningState)
{
    auto fusion = std::make_unique<CFichierFusion>();
    fusion->guid = {0x11111111, 0x22222222, 0x33333333, 0x44444444};
    // The test gives up ownership only after the insert succeeds.
    ASSERT_EQ(fusion->DoInsertInList(doc.Listes().fusions, false), CIDObject::kInserted);
    const CFichierFusion* member = fusion.release();
    std::vector<std::pair<int, std::int32_t>> log;
    // Records each event code with the line's serial.
    road.Hooks().journal = [&log](int event, const Ecriture& e) { log.emplace_back(event, e.serial); };
    // Only "facture.pdf" maps to attachment set 77; any other path gives 0.
    road.Hooks().pieceJointe = [](const std::string& path) { return path == "facture.pdf" ? 77u : 0u; };
    // Lines stored from now on take this merge member's guid as their origin.
    road.SetOrigineCourante(member->GetId());
    doc.Etat().optionsSaisie |= 0x40;

    Ecriture e = Line("1000", "3000", 100);
    OptionsEnregistre options;
    options.attachment = "facture.pdf";
    int position = -1;
    ASSERT_EQ(road.EnregistreEcriture(&position, e, options), 0);
    EXPECT_EQ(At(position)->attachmentSet, 77u);
    EXPECT_EQ(e.attachmentSet, 77u);
    // The stored line taking its attachment is logged as changed, then the entry as created.
    EXPECT_NE(At(position)->serial, 0);
    // Event 2 (the attachment being set) comes before event 0 (the creation).
    const std::vector<std::pair<int, std::int32_t>> expected = {{2, At(position)->serial}, {0, At(position)->serial}};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(std::memcmp(At(position)->origin, member->guid.data(), 16), 0);
    EXPECT_EQ(doc.Etat().optionsSaisie & 0x40, 0u);
    EXPECT_EQ(road.CanModifyEcriture(*At(position)), engine::ERR_ORIGINE_FUSION);

    // A line being modified through the entry line keeps its own origin.
    road.SetModifyingLine(1);
    Ecriture own = Line("1000", "3000", 200);
    ASSERT_EQ(road.EnregistreEcriture(&position, own), 0);
    EXPECT_EQ(road.CanModifyEcriture(*At(position)), 0);
}

TEST_F(AddTest, ChangeLogFollowsRemovalsAndChangesButNotARefusedReplacement)
{
    Store(Line("1000", "3000", 100));
    Store(Line("1000", "3000", 200));
    Store(Line("1000", "3000", 300));
    // Blocks the 200 line so the range removal spares it.
    At(1)->flags |= kEcrBloquee;
    std::vector<std::string> log;
    road.Hooks().journal = [&log](int event, const Ecriture& e) {
        log.push_back(std::to_string(event) + ":" + std::to_string(e.amount));
    };
    Account("4200")->SetCache(true);
    int index = 0;
    EXPECT_EQ(road.ModifieEcritureSaisie(&index, Line("4200", "3000", 900), nullptr), engine::ERR_DEBIT_CACHE);
    EXPECT_TRUE(log.empty());

    Ecriture changed = *At(2);
    changed.amount = 350;
    index = 2;
    ASSERT_EQ(road.ModifieEcritureSelection(&index, changed), 0);
    ASSERT_EQ(road.SupprimeEcrituresSelection(0, 2, -1), 0);
    // The change logs the old and the new amount under event 2; the removal logs 1 for each line
    // that goes, skipping the blocked one.
    EXPECT_EQ(log, (std::vector<std::string>{"2:300", "2:350", "1:100", "1:350"}));
    EXPECT_EQ(Count(), 1);
}

TEST_F(AddTest, DeferredPostingCollectsNewEntriesButStillChecksThem)
{
    std::vector<std::string> collected;
    road.Hooks().collecteur = [&collected](const Ecriture& e, const std::string& path, int tag) {
        collected.push_back(std::string(e.debitAccount) + "|" + path + "|" + std::to_string(tag));
    };
    const auto before = Books();
    Ecriture e = Line("1000", "3000", 100);
    OptionsEnregistre options;
    options.attachment = "a.pdf";
    options.collectTag = 4;
    int position = -1;
    ASSERT_EQ(road.EnregistreEcriture(&position, e, options), 0);
    // Collected lines do not reach the books, yet they are still checked, so a hidden account is
    // refused and not collected.
    EXPECT_EQ(Books(), before);
    EXPECT_EQ(collected, std::vector<std::string>{"1000|a.pdf|4"});
    Account("4000")->SetCache(true);
    Ecriture hidden = Line("4000", "3000", 100);
    EXPECT_EQ(road.EnregistreEcriture(&position, hidden, options), engine::ERR_DEBIT_CACHE);
    EXPECT_EQ(collected.size(), 1u);
}

TEST_F(AddTest, TypedEntryIsExpandedByTheVatPostingBeforeItIsStored)
{
    int seenMode = -1;
    road.Hooks().posteTVA = [&seenMode](const Ecriture& working, int mode, std::vector<Ecriture>& lines) {
        seenMode = mode;
        if (working.amount < 0)
            return engine::ERR_MONTANT_INCORRECT;
        Ecriture net = working, vat = working;
        // 10800 × 100 / 108 = 10000 net, leaving 800 for the VAT line on 4200.
        net.amount = working.amount * 100 / 108;
        vat.amount = working.amount - net.amount;
        vat.SetCompteDebit("4200");
        net.vatLink = vat.vatLink = 9;
        lines = {net, vat};
        return 0;
    };
    int index = -1;
    ASSERT_EQ(road.StockeNouvelleEcriture(&index, Line("4000", "1020", 10800)), 0);
    // Mode 0 for a new entry; the modification below arrives with mode 1.
    EXPECT_EQ(seenMode, 0);
    ASSERT_EQ(Count(), 2);
    EXPECT_EQ(Account("4000")->debit, 10000);
    EXPECT_EQ(Account("4200")->debit, 800);
    EXPECT_EQ(Account("1020")->credit, 10800);

    const auto before = Books();
    EXPECT_EQ(road.StockeNouvelleEcriture(&index, Line("4000", "1020", -5)), engine::ERR_MONTANT_INCORRECT);
    index = 0;
    EXPECT_EQ(road.ModifieEcritureSaisie(&index, Line("4000", "1020", -5), nullptr), engine::ERR_MONTANT_INCORRECT);
    EXPECT_EQ(seenMode, 1);
    EXPECT_EQ(Books(), before);

    // A replacement whose VAT line would post a hidden account leaves the run as it was.
    Account("4200")->SetCache(true);
    index = 0;
    // 21600 would split into 20000 and 1600, with the 1600 posted on the hidden 4200.
    EXPECT_EQ(road.ModifieEcritureSaisie(&index, Line("4000", "1020", 21600), nullptr), engine::ERR_DEBIT_CACHE);
    EXPECT_EQ(Books(), before);
}

TEST_F(AddTest, VatSideOfAStoredMultipleLineFollowsItsOpenSide)
{
    Ecriture credit = MultiLine(2, "4000", nullptr, 100);
    Ecriture debit = MultiLine(2, nullptr, "1020", 100, true);
    credit.vatCode = debit.vatCode = 1;
    debit.flags |= kEcrPermute;
    const int a = Store(credit);
    const int b = Store(debit);
    // The credit line without the flag gains it, and the debit line with the flag loses it.
    EXPECT_TRUE(At(a)->flags & kEcrPermute);
    EXPECT_FALSE(At(b)->flags & kEcrPermute);
}

TEST_F(AddTest, UsedAccountOfTheChartCannotBeDeleted)
{
    Store(Line("1000", "3000", 100));
    doc.SetPresentationKind(1);
    PtrList* shown = doc.Selection();
    doc.Selection() = nullptr;   // the whole chart is shown
    int first = -1, last = -1, usage = -1;
    int index1000 = -1, index4200 = -1;
    Compte* found = nullptr;
    ASSERT_EQ(vedrin_compte_cherche("1000", &found, doc.GetVizadu(), &index1000), 0);
    ASSERT_EQ(vedrin_compte_cherche("4200", &found, doc.GetVizadu(), &index4200), 0);
    // An account with postings is refused; usage is nonzero and first points at its index.
    EXPECT_EQ(road.CheckSuppressionLigne(index1000, &first, &last, &usage), engine::ERR_SUPPRESSION_IMPOSSIBLE);
    EXPECT_NE(usage, 0);
    EXPECT_EQ(first, index1000);
    EXPECT_EQ(road.CheckSuppressionLigne(index4200, &first, &last, &usage), 0);
    EXPECT_EQ(usage, 0);
    // An index beyond the chart returns 1.
    EXPECT_EQ(road.CheckSuppressionLigne(999, &first, &last, &usage), 1);
    doc.Selection() = shown;
}

}  // namespace
}  // namespace entrytest
