/*
 * Checks the free functions that work on entry lines. They read fixed-column text and number
 * fields, tell whether a multiple entry has the placeholder on both sides, and find the first and
 * last booked dates. They also move a line within the current list. Each test stores lines through
 * the fixture's entry road and reads the result back from the document.
 */
#include "vizadu/document/entry_road/tests/entry_road_fixture.h"
#include "vizadu/document/entry_road/entry_lines.h"

namespace entrytest {
namespace {

using EntryLinesTest = EntryRoadTest;

TEST_F(EntryLinesTest, FixedColumnFieldsAreBoundedAndTrimmed)
{
    // One row per call. The field runs from `from` to `to`, and `to` is capped at the line's
    // length. A null `field` means the whole line is expected back.
    struct Case {
        const char* name;
        std::string line;
        std::size_t from, to;
        bool number, ok;
        const char* field;
    };
    // Text fields are trimmed and accept at most 255 characters. Number fields drop blanks, turn
    // the decimal comma into a point, and stop at a line feed. A field that is too long fails and
    // leaves an empty result.
    const Case cases[] = {
        {"inner text", "ABC  DEF   ", 0, 5, false, true, "ABC"},
        {"end capped at the line", "ABC  DEF   ", 5, 50, false, true, "DEF"},
        {"stops at a line feed", "AB\nCD", 0, 5, false, true, "AB"},
        {"beyond the line", "ABC", 10, 20, false, true, ""},
        {"longest text", std::string(255, 'x'), 0, 400, false, true, nullptr},
        {"text too long", std::string(256, 'x'), 0, 400, false, false, ""},
        {"number with blanks and comma", "  1 234,50 |", 0, 11, true, true, "1234.50"},
        {"number stops at a line feed", " 12\n34", 0, 6, true, true, "12"},
        {"number too long", std::string(256, '7'), 0, 300, true, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from "old" shows that the output is overwritten in every case, including
        // failures.
        std::string out = "old";
        const bool ok = c.number ? ExtraitChampNombre(c.line, out, c.from, c.to)
                                 : ExtraitChampTexte(c.line, out, c.from, c.to);
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(out, c.field ? std::string(c.field) : c.line);
    }
}

TEST_F(EntryLinesTest, MixedMultipleEntriesAreFoundRunByRun)
{
    struct Case {
        const char* name;
        bool firstPlaceholder, secondPlaceholder, sameNumber, preEntered;
        bool mixed;
    };
    // An entry is mixed when lines sharing one multiple number carry the placeholder on opposite
    // sides. Lines in two separate numbers never make it mixed. Pre-entered journal lines are
    // still examined.
    const Case cases[] = {
        {"one side only", false, false, true, false, false},
        {"both sides in one entry", false, true, true, false, true},
        {"sides in two entries", false, true, false, false, false},
        {"pre-entered entries count", true, false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ecriture a = c.firstPlaceholder ? MultiLine(1, nullptr, "4000", 100) : MultiLine(1, "4000", nullptr, 100);
        Ecriture b = c.secondPlaceholder ? MultiLine(1, nullptr, "1020", 100) : MultiLine(1, "4200", nullptr, 100);
        b.multiple = c.sameNumber ? 1 : 2;
        if (c.preEntered)
            a.journal = b.journal = kJournalPresaisie;
        Store(a);
        Store(b);
        EXPECT_EQ(HasMultipleMixte(doc.GetVizadu()), c.mixed);
        // Clears the books so that each case starts empty.
        road.EffaceEcritures(true);
    }
}

TEST_F(EntryLinesTest, FirstAndLastDatesLeaveOpeningAndPreEnteredEntriesOut)
{
    // With no entries, the last date is 0 and the first date is the largest 32-bit int. These
    // sentinels let any real date replace them.
    EXPECT_EQ(GetDateDerniereEcriture(doc.GetVizadu()), 0);
    EXPECT_EQ(GetDatePremiereEcriture(doc.GetVizadu()), 2147483647);
    Ecriture pre = Line("1000", "3000", 100, 1200);
    pre.journal = kJournalPresaisie;
    // The opening flag is set after storing. This makes the 900 line an opening entry, so the
    // first date is 1000. The pre-entered line at 1200 is ignored, so the last date is 1100.
    At(Store(Line("1000", "3000", 100, 900)))->flags |= kEcrOuverture;
    Store(Line("1000", "3000", 100, 1000));
    Store(Line("1000", "3000", 100, 1100));
    Store(pre);
    EXPECT_EQ(GetDateDerniereEcriture(doc.GetVizadu()), 1100);
    EXPECT_EQ(GetDatePremiereEcriture(doc.GetVizadu()), 1000);
}

TEST_F(EntryLinesTest, MovingALineMarksTheDocumentOnlyWhenItMoved)
{
    Store(Line("1000", "3000", 100));
    Store(Line("1000", "3000", 200));
    doc.SetModifiedFlag(false);
    EXPECT_EQ(MoveMultipleEcriture(doc, 0, -1, false), 0);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_NE(MoveMultipleEcriture(doc, 1, -1, false), 0);
    EXPECT_EQ(At(0)->amount, 200);
    EXPECT_EQ(At(1)->amount, 100);
    EXPECT_TRUE(doc.IsModified());
}

}  // namespace
}  // namespace entrytest
