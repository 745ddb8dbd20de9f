/*
 * Checks the piece-number helpers of piece_numbers.h on the fixture's road and document: when
 * storing an entry advances the automatic number, how a closing entry takes its fixed number, how
 * a number or a date spreads over the lines of a multiple entry, and how the option kPieceParLigne
 * keeps the lines apart. The automatic number starts at 50 with step 10, so an advance reads 60.
 */
#include "vizadu/document/entry_road/tests/entry_road_fixture.h"
#include "vizadu/document/entry_road/piece_numbers.h"

namespace entrytest {
namespace {

using PieceNumbersTest = EntryRoadTest;

TEST_F(PieceNumbersTest, StoredEntryAdvancesTheAutomaticNumberOnlyWhereNumbersAreShown)
{
    struct Case {
        const char* name;
        ColonnePiece column;
        std::uint32_t options;
        int state, inMultiple;
        std::uint32_t next;
    };
    // The first two column values act as a ratio: 20 of 1000 counts as narrow and stops the
    // advance, 21 does not, and the third value keeps numbering on while the column is hidden. A
    // line of a multiple entry or an entry still being typed does not advance unless
    // kPieceParLigne is set.
    const Case cases[] = {
        {"wide column", {100, 1000, false}, 0, 0, 0, 60},
        {"narrow column", {20, 1000, false}, 0, 0, 0, 50},
        {"21 thousandths is not narrow", {21, 1000, false}, 0, 0, 0, 60},
        {"narrow but numbered while hidden", {0, 1000, true}, 0, 0, 0, 60},
        {"line of a multiple entry", {100, 1000, false}, 0, 0, 1, 50},
        {"multiple entry being typed", {100, 1000, false}, 0, 1, 0, 50},
        {"a number per line", {100, 1000, false}, CEntryRoad::kPieceParLigne, 1, 1, 60},
        {"no copied number", {100, 1000, false}, CEntryRoad::kSansPieceCopie, 0, 0, 50},
    };
    Ecriture entry = Line("1000", "3000", 100);
    CopyField(entry.piece, " 50 ", 24);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        road.SetPieceAutoValeur(50, 10);
        // Reset first so the multiple-entry state of one case does not carry into the next.
        road.SetStateMulti(0, 1, 0);
        road.SetStateMulti(c.state, 1, 0);
        doc.Options().options = c.options;
        // The helper returns 1 exactly when it advanced the number.
        EXPECT_EQ(AvancePieceAutoEcriture(road, doc, entry, c.inMultiple, c.column), c.next == 60 ? 1 : 0);
        EXPECT_EQ(road.GetPieceAutoValeur(), c.next);
        EXPECT_STREQ(entry.piece, " 50 ");
    }
}

TEST_F(PieceNumbersTest, ClosingEntriesTakeTheFixedNumber)
{
    road.SetPieceAutoValeur(50, 10);
    Ecriture entry = Line("1000", "3000", 100);
    PieceCloture off{false, "77", true};
    // An inactive setting changes nothing: the piece stays empty and the setting stays pending.
    EXPECT_EQ(AppliquePieceCloture(road, off, entry, true), 0);
    EXPECT_STREQ(entry.piece, "");
    EXPECT_TRUE(off.enAttente);

    PieceCloture longText{true, std::string(30, '9'), true};
    // Thirty nines are cut to the 24 characters the piece takes before being copied to the entry,
    // and the setting stops pending.
    EXPECT_EQ(AppliquePieceCloture(road, longText, entry, false), 1);
    EXPECT_EQ(longText.texte, std::string(24, '9'));
    EXPECT_STREQ(entry.piece, longText.texte.c_str());
    EXPECT_FALSE(longText.enAttente);

    PieceCloture advancing{true, "50", true};
    // Text equal to the automatic value 50 with the last argument true advances the number by its
    // step to 60, and the stored text follows as "60".
    EXPECT_EQ(AppliquePieceCloture(road, advancing, entry, true), 1);
    EXPECT_STREQ(entry.piece, "50");
    EXPECT_EQ(advancing.texte, "60");
    EXPECT_EQ(road.GetPieceAutoValeur(), 60u);
}

TEST_F(PieceNumbersTest, DocumentNumberGoesToEveryLineOfTheMultipleEntry)
{
    struct Case {
        const char* name;
        std::uint32_t options;
        int index;
        const char* pieces;   // first letter of each line's number, '-' when empty
    };
    const Case cases[] = {
        {"a line of a multiple entry", 0, 2, "-XXX"},
        {"a number per line", CEntryRoad::kPieceParLigne, 2, "--X-"},
        {"a plain entry", 0, 0, "X---"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store(Line("1000", "3000", 100));
        StoreThreeLineMultiple(7);
        doc.Options().options = c.options;
        ASSERT_EQ(SetPieceEcriture(road, doc, c.index, "X1"), 0);
        std::string pieces;
        for (int i = 0; i < Count(); ++i)
            pieces += At(i)->piece[0] ? At(i)->piece[0] : '-';
        EXPECT_EQ(pieces, c.pieces);
        EXPECT_TRUE(doc.IsModified());
        road.EffaceEcritures(true);
        doc.SetModifiedFlag(false);
    }
    // The list was emptied by the last case, so index 0 is refused with -1.
    EXPECT_EQ(SetPieceEcriture(road, doc, 0, "X1"), -1);
}

TEST_F(PieceNumbersTest, DateAndNumberSpreadOverTheMultipleEntry)
{
    struct Case {
        const char* name;
        bool force;
        std::int32_t date;
        std::uint32_t options;
        const char* piece;   // expected number of every line
    };
    // With a date before the plain line's 1000 the forced case stores the multiple again ahead of
    // it, so its lines move to 0..2; otherwise they stay at 1..3.
    const Case cases[] = {
        {"in place", false, 1000, 0, "P9"},
        {"forced: stored again at the new date", true, 900, 0, "P9"},
        {"a number per line keeps the numbers", true, 1100, CEntryRoad::kPieceParLigne, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store(Line("1000", "3000", 100, 1000));
        StoreThreeLineMultiple(7);
        doc.Options().options = c.options;
        int index = 2;
        ASSERT_TRUE(ReporteDatePieceMultiple(road, doc, &index, c.date, "P9", c.force));
        ASSERT_EQ(Count(), 4);
        const int first = c.date < 1000 ? 0 : 1;
        // Only a forced spread moves the index, to the first line of the entry as stored again.
        EXPECT_EQ(index, c.force ? first : 2);
        for (int i = first; i < first + 3; ++i) {
            EXPECT_EQ(At(i)->date, c.date) << i;
            EXPECT_STREQ(At(i)->piece, c.piece) << i;
            EXPECT_EQ(At(i)->multiple, 7) << i;
        }
        // The plain line keeps multiple number 0.
        EXPECT_EQ(At(first == 0 ? 3 : 0)->multiple, 0);
        road.EffaceEcritures(true);
    }
    Store(Line("1000", "3000", 100, 1000));
    int plain = 0;
    // A plain entry is no multiple entry, so nothing is spread and its date stays 1000.
    EXPECT_FALSE(ReporteDatePieceMultiple(road, doc, &plain, 900, "P9", true));
    EXPECT_EQ(At(0)->date, 1000);
}

}  // namespace
}  // namespace entrytest
