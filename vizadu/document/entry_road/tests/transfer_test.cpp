// Moving and copying entries to another journal, the move of all entries of a journal, and the cut
// of piece numbers to the older formats' length.
#include <cstring>
#include <set>

#include "vizadu/document/entry_road/tests/entry_road_fixture.h"

namespace entrytest {
namespace {

class TransferTest : public EntryRoadTest {
protected:
    void SetUp() override
    {
        EntryRoadTest::SetUp();
        // Records the event code of every journal hook call so tests can check what the road
        // reported.
        road.Hooks().journal = [this](int event, const Ecriture&) { logged.push_back(event); };
    }
    // The three-line multiple entry with an "@" in its texts, at lines 0 to 2.
    void StoreMultipleWithArobase(std::int32_t number)
    {
        Ecriture lines[] = {MultiLine(number, "4000", nullptr, 1000), MultiLine(number, "4200", nullptr, 500),
                            MultiLine(number, nullptr, "1020", 1500, true)};
        for (Ecriture& line : lines) {
            line.SetLibelle("Facture @ mars");
            line.SetPiece("17");
            Store(line);
        }
    }
    // Scans the document's whole entry list, so copies and moves are found wherever they were
    // placed.
    std::vector<const Ecriture*> InJournal(std::int16_t journal)
    {
        std::vector<const Ecriture*> found;
        Vizadu* core = doc.GetVizadu();
        for (int i = 0; i < core->ecritures.count; ++i) {
            const auto* e = static_cast<const Ecriture*>(PtrListAt(&core->ecritures, i));
            if (e->journal == journal) found.push_back(e);
        }
        return found;
    }
    std::vector<int> logged;
};

TEST_F(TransferTest, CopyOfAThreeLineMultipleEntryGetsOneNewNumberAndTheAutomaticPiece)
{
    StoreMultipleWithArobase(6);
    road.SetPieceAutoValeur(41, 1);
    ASSERT_EQ(road.TransfereEcritures(0, 2, 2, true, 1005, "41", "X", false), 0);
    const auto copies = InJournal(2);
    ASSERT_EQ(copies.size(), 3u);
    std::set<std::int32_t> numbers;
    for (const Ecriture* e : copies) {
        numbers.insert(e->multiple);
        EXPECT_STREQ(e->piece, "41");
        EXPECT_STREQ(e->text, "Facture X mars");
        EXPECT_EQ(e->date, 1005);
        EXPECT_EQ(e->attachmentSet, 0u);
    }
    ASSERT_EQ(numbers.size(), 1u);
    // The copies take a fresh multiple number, neither the original 6 nor 0.
    EXPECT_NE(*numbers.begin(), 6);
    EXPECT_NE(*numbers.begin(), 0);
    EXPECT_EQ(road.GetPieceAutoValeur(), 42u);
    // Copying leaves the three originals in place beside the three copies.
    EXPECT_EQ(Count(), 6);
}

struct CopyPieceCase {
    const char* name;
    std::int16_t journal;
    const char* piece;
    const char* replacement;
    const char* wantPiece;
    const char* wantText;
};

TEST_F(TransferTest, CopyKeepsATypedPieceAndReplacesArobaseOutsideThePreEnteredJournal)
{
    const CopyPieceCase cases[] = {
        {"typed_letters_kept", 2, "A-7", "X", "A-7", "Facture X mars"},
        {"empty_piece_stays_empty", 2, "", "", "", "Facture  mars"},
        {"pre_entered_keeps_the_text", kJournalPresaisie, "A-7", "X", "A-7", "Facture @ mars"},
    };
    for (const CopyPieceCase& c : cases) {
        SCOPED_TRACE(c.name);
        Ecriture line = Line("4000", "1020", 100);
        line.SetLibelle("Facture @ mars");
        line.SetPiece("17");
        const int at = Store(line);
        road.SetPieceAutoValeur(41, 1);
        ASSERT_EQ(road.TransfereEcritures(at, at, c.journal, true, 1001, c.piece, c.replacement, false), 0);
        const auto copies = InJournal(c.journal);
        ASSERT_FALSE(copies.empty());
        // The target journal collects copies across cases, so the last one found is this case's
        // copy.
        EXPECT_STREQ(copies.back()->piece, c.wantPiece);
        EXPECT_STREQ(copies.back()->text, c.wantText);
    }
}

TEST_F(TransferTest, TransferWhoseThirdLineIsRefusedMovesNothing)
{
    StoreMultipleWithArobase(6);
    // The counterpart's account hidden after the entry was stored: its line cannot go anywhere.
    Account("1020")->SetCache(true);
    const auto before = Books();
    logged.clear();
    // The whole run is refused, so the first two lines are not moved either, and the hook reports
    // no event.
    EXPECT_EQ(road.TransfereEcritures(0, 2, 2, false, 1000, "", "", false), engine::ERR_CREDIT_CACHE);
    EXPECT_EQ(Books(), before);
    EXPECT_TRUE(InJournal(2).empty());
    EXPECT_TRUE(logged.empty());
}

TEST_F(TransferTest, TransferMovesTheRunAndKeepsDatesAndPieces)
{
    StoreMultipleWithArobase(6);
    ASSERT_EQ(road.TransfereEcritures(0, 2, 2, false, 1000, "", "", false), 0);
    const auto moved = InJournal(2);
    ASSERT_EQ(moved.size(), 3u);
    for (const Ecriture* e : moved) {
        // A move, unlike a copy, keeps the multiple number 6 and the piece "17" of every line.
        EXPECT_EQ(e->multiple, 6);
        EXPECT_STREQ(e->piece, "17");
    }
    EXPECT_EQ(Count(), 3);
}

TEST_F(TransferTest, MoveAllTakesWhatMayChangeAndCountsTheRefused)
{
    Ecriture plain = Line("4000", "1000", 700);
    plain.journal = 1;
    Store(plain);
    Ecriture blocked = Line("4000", "1000", 100);
    blocked.journal = 1;
    blocked.flags |= kEcrBloquee;
    Store(blocked);
    Ecriture merged = Line("4000", "1000", 100);
    merged.journal = 1;
    merged.origin.SetAt(0, 1);
    Store(merged);
    Ecriture other = Line("4000", "1000", 50);
    other.journal = 3;
    Store(other);
    // Journal 1 holds three entries; kJournalDefaut counts all four.
    EXPECT_EQ(road.CompteDeplacables(List(), 1), 3);
    EXPECT_EQ(road.CompteDeplacables(List(), kJournalDefaut), 4);

    int refused = -1;
    // Only the plain entry moves; the blocked one and the one with an origin set stay in journal 1
    // and are counted as refused.
    EXPECT_EQ(road.DeplaceToutesEcritures(List(), 1, 2, &refused), 1);
    EXPECT_EQ(refused, 2);
    ASSERT_EQ(InJournal(2).size(), 1u);
    EXPECT_EQ(InJournal(2).front()->amount, 700);
    EXPECT_EQ(InJournal(1).size(), 2u);
    EXPECT_EQ(InJournal(3).size(), 1u);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(TransferTest, MoveAllIntoThePreEnteredJournalTakesTheAmountsOffTheAccounts)
{
    Ecriture plain = Line("4000", "1000", 700);
    plain.journal = 1;
    Store(plain);
    ASSERT_EQ(Account("4000")->debit, 700);
    int refused = 0;
    EXPECT_EQ(road.DeplaceToutesEcritures(List(), 1, kJournalPresaisie, &refused), 1);
    // Entries in the pre-entered journal carry no amounts on their accounts.
    EXPECT_EQ(Account("4000")->debit, 0);
    EXPECT_EQ(Account("1000")->credit, 0);
    // Moving them back puts the amounts on the accounts again.
    EXPECT_EQ(road.DeplaceToutesEcritures(List(), kJournalPresaisie, 1, &refused), 1);
    EXPECT_EQ(Account("4000")->debit, 700);
}

TEST_F(TransferTest, PieceNumbersAreCutToElevenCharactersLoggedAndMarked)
{
    struct {
        const char* piece;
        std::int16_t journal;
        const char* want;
    } rows[] = {
        {"123456789012345", 1, "12345678901"},
        {"12345678901", 1, "12345678901"},
        {"short", 1, "short"},
        {"999999999999999", kJournalPresaisie, "999999999999999"},
    };
    for (auto& row : rows) {
        Ecriture e = Line("4000", "1000", 100);
        e.SetPiece(row.piece);
        e.journal = row.journal;
        Store(e);
    }
    doc.SetModifiedFlag(false);
    logged.clear();
    // Only the first row is longer than eleven characters outside the pre-entered journal, so it
    // alone is cut; the pre-entered row keeps all fifteen.
    EXPECT_EQ(road.TronquePieces(), 1);
    for (int i = 0; i < Count(); ++i) EXPECT_STREQ(At(i)->piece, rows[i].want) << i;
    EXPECT_TRUE(doc.IsModified());
    EXPECT_GT(doc.GetModifEcritures(), 0);
    EXPECT_EQ(logged, (std::vector<int>{EntryRoadHooks::kEvenementModifie, EntryRoadHooks::kEvenementModifie}));
}

}  // namespace
}  // namespace entrytest
