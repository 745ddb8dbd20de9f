/*
 * Exercises CMarkerTool and the free search and grouping helpers against the EntryRoadTest
 * fixture's document and road. The tool is built over the same doc and road, so every mark it
 * toggles must show in the road's running count, debit and credit. Most tests render the mark
 * state of every line as a string and compare it with the expected pattern together with those
 * totals. The later tests cover FindNextGroupeReference, GetGroupeSearchCounts, SumGroupeDetails
 * and MarkedHaveSameReference on small lists built in the test.
 */
#include <functional>

#include "vizadu/document/entry_road/tests/entry_road_fixture.h"
#include "vizadu/document/entry_road/marker_tool.h"

namespace entrytest {
namespace {

class MarkerToolTest : public EntryRoadTest {
protected:
    // Journal lines 0..4 of 1.00 .. 5.00, lines 1 and 3 in group "G".
    void StoreFive()
    {
        road.SetJournalCourant(kJournalDefaut);
        for (int i = 0; i < 5; ++i) {
            Ecriture e = Line("1000", "3000", 100 * (i + 1), 1000 + i);
            if (i == 1 || i == 3)
                e.SetGroupe("G");
            Store(e);
        }
    }
    // One character per line, 'x' marked and '.' not, so a whole mark pattern is checked in a
    // single comparison.
    std::string Marks()
    {
        std::string s;
        for (int i = 0; i < Count(); ++i)
            s += At(i)->IsMarquee() ? 'x' : '.';
        return s;
    }
    PtrList* Books() { return &doc.GetVizadu()->ecritures; }

    // The base class members doc and road are constructed before this member, so the tool wraps
    // the fixture's own document and road.
    CMarkerTool tool{doc, road};
};

TEST_F(MarkerToolTest, ClicksToggleLinesRangesAndGroups)
{
    StoreFive();
    struct Click {
        const char* name;
        int index;
        bool range, sameGroup;
        const char* marks;
        Montant sum;
    };
    const Click clicks[] = {
        {"single", 0, false, false, "x....", 100},
        {"range from the anchor marks the span", 2, true, false, "xxx..", 600},
        {"whole span marked: the range unmarks it", 2, true, false, ".....", 0},
        {"a single click marks again", 0, false, false, "x....", 100},
        {"same group marks every entry of it", 1, false, true, "xx.x.", 700},
        {"a line without group toggles alone", 4, false, true, "xx.xx", 1200},
        {"same group again unmarks them", 3, false, true, "x...x", 600},
    };
    for (const Click& c : clicks) {
        SCOPED_TRACE(c.name);
        tool.ToggleMarkJournal(c.index, c.range, c.sameGroup);
        EXPECT_EQ(Marks(), c.marks);
        // The road keeps its count incrementally, while CountMarkedVisible counts afresh, so the
        // two must agree after every click.
        EXPECT_EQ(road.GetMarkedCount(), tool.CountMarkedVisible());
        EXPECT_EQ(road.GetMarkedDebit(), c.sum);
        EXPECT_EQ(road.GetMarkedCredit(), c.sum);
    }
    // The last toggled line alone carries its bit; a single click is the anchor of the next range.
    EXPECT_EQ(tool.GetAnchor(), 4);
    tool.ToggleMarkJournal(2, true, false);
    EXPECT_EQ(Marks(), "x.xxx");
    for (int i = 0; i < Count(); ++i)
        EXPECT_EQ(At(i)->IsDerniereMarque(), i == 4) << i;
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(MarkerToolTest, ClicksOutsideTheListOrOnUndatedLinesChangeNothing)
{
    StoreFive();
    At(2)->date = 0;
    for (int index : {-1, 2, 5}) {
        tool.ToggleMarkJournal(index, false, false);
        EXPECT_EQ(Marks(), ".....") << index;
    }
    EXPECT_EQ(road.GetMarkedCount(), 0);
    // A click that changes nothing leaves the document unmodified.
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(MarkerToolTest, ClearAllMarksEmptiesJournalAndStatement)
{
    StoreFive();
    tool.ToggleMarkJournal(1, false, true);
    ASSERT_EQ(road.GetMarkedCount(), 2);
    // ClearAllMarks returns how many lines it unmarked, here the two lines of group "G".
    EXPECT_EQ(tool.ClearAllMarks(), 2);
    EXPECT_EQ(Marks(), ".....");
    EXPECT_EQ(road.GetMarkedCount(), 0);
    EXPECT_EQ(road.GetMarkedDebit(), 0);

    PtrList* statement = nullptr;
    ASSERT_EQ(vedrin_liste_nouvelle(doc.GetVizadu(), &statement), 0);
    std::vector<Ecriture> lines(2, Line("1000", "3000", 300));
    lines[0].SetGroupe("G");
    lines[1].SetReference("R");
    // Presentation kind 3 with SetExtrait shows the statement list for account 1000 in place of
    // the journal.
    doc.SetPresentationKind(3);
    road.SetExtrait(statement, "1000");
    for (Ecriture& line : lines) {
        vedrin_liste_ajoute(doc.GetVizadu(), statement, &line);
        line.SetMarquee(true);
        // OnMarkToggled runs after each SetMarquee so the road's counters follow the new mark.
        road.OnMarkToggled(line);
    }
    // Marked directly, without OnMarkToggled, and not on the statement, so CountMarkedVisible
    // still sees only the two statement lines.
    At(0)->SetMarquee(true);
    ASSERT_EQ(tool.CountMarkedVisible(), 2);
    // 3 means the clear reaches the journal line hidden behind the statement as well as the two
    // statement lines.
    EXPECT_EQ(tool.ClearAllMarks(), 3);
    EXPECT_FALSE(lines[0].IsMarquee() || lines[1].IsMarquee() || At(0)->IsMarquee());
    EXPECT_EQ(road.GetMarkedCount(), 0);
    EXPECT_EQ(road.GetMarkedWithGroupe(), 0);
    EXPECT_EQ(road.GetMarkedWithReference(), 0);
    EXPECT_EQ(road.GetMarkedDebit(), 0);
    FreeEcritureList(&statement);
}

TEST_F(MarkerToolTest, RecomputedSumsFollowTheSidesOfEachMarkedLine)
{
    struct Case {
        const char* name;
        int kind;
        Ecriture line;
        Montant debit, credit;
    };
    Ecriture opening = Line("1000", "3000", 700);
    opening.flags |= kEcrOuverture;
    // In the journal (kind 0) a marked line counts on both sides, while a line of a multiple entry
    // counts only on the side it carries. On the statement (kind 3) only the side where account
    // 1000 appears counts. Opening entries count on neither side.
    const Case cases[] = {
        {"journal: both sums", 0, Line("1000", "3000", 700), 700, 700},
        {"opening entries stay out", 0, opening, 0, 0},
        {"multiple debit line", 0, MultiLine(1, "4000", nullptr, 700), 700, 0},
        {"multiple credit line", 0, MultiLine(1, nullptr, "1020", 700), 0, 700},
        {"statement: the account debited", 3, Line("1000", "3000", 700), 700, 0},
        {"statement: the account credited", 3, Line("3000", "1000", 700), 0, 700},
        {"statement: another account", 3, Line("4000", "1020", 700), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ecriture line = c.line;
        line.SetMarquee(true);
        // An unmarked line in every case shows that only marked lines enter the sums.
        Ecriture unmarked = Line("1000", "3000", 5);
        vedrin_liste_ajoute(doc.GetVizadu(), List(), &line);
        vedrin_liste_ajoute(doc.GetVizadu(), List(), &unmarked);
        doc.SetPresentationKind(c.kind);
        road.SetExtrait(nullptr, "1000");
        road.RecomputeMarkedSums();
        EXPECT_EQ(road.GetMarkedDebit(), c.debit);
        EXPECT_EQ(road.GetMarkedCredit(), c.credit);
        // The list is emptied so each case sums only its own two lines.
        while (Count() > 0)
            PtrListRemoveAt(List(), 0);
    }
}

TEST_F(MarkerToolTest, MarkingADateSpanCountsEachEntryOnce)
{
    StoreFive();
    tool.ToggleMarkJournal(2, false, false);
    auto noGroup = [](const Ecriture& e) { return e.group[0] == 0; };
    EXPECT_EQ(tool.MarkFilteredEcritures(1001, 1004, noGroup), 1);
    EXPECT_EQ(Marks(), "..x.x");
    EXPECT_EQ(tool.MarkFilteredEcritures(1000, 1002, nullptr), 2);
    EXPECT_EQ(Marks(), "xxx.x");
    EXPECT_EQ(road.GetMarkedCount(), 4);
    EXPECT_EQ(road.GetMarkedDebit(), 1100);
}

TEST_F(MarkerToolTest, SearchFindsTheNextLineWithTheText)
{
    StoreFive();
    At(4)->SetReference("G");
    struct Case {
        const char* name;
        int start, step;
        bool byGroup;
        const char* text;
        int result, found;
    };
    const Case cases[] = {
        {"forward from none", -1, 1, true, "G", 0, 1},
        {"forward from a hit", 1, 1, true, "G", 0, 3},
        {"forward past the last", 3, 1, true, "G", 1, 3},
        {"backward from the end", 5, -1, true, "G", 0, 3},
        {"start clamped to the list", 99, -1, true, "G", 0, 3},
        {"backward past the first", 1, -1, true, "G", 1, 1},
        {"by reference", -1, 1, false, "G", 0, 4},
        {"text nobody carries", -1, 1, true, "H", 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int index = c.start;
        EXPECT_EQ(FindNextGroupeReference(List(), c.text, &index, c.step, c.byGroup), c.result);
        // On a miss the index is left at the start value.
        EXPECT_EQ(index, c.result == 0 ? c.found : c.start);
    }
}

TEST_F(MarkerToolTest, SearchCountsAndGroupTotalsSplitByTheStatementAccount)
{
    Store(Line("1000", "3000", 100));   // the account debited
    Store(Line("3000", "1000", 200));   // the account credited
    Store(Line("4000", "1020", 400));   // elsewhere
    Store(Line("4200", "1020", 800));   // elsewhere, other group
    for (int i = 0; i < 3; ++i)
        At(i)->SetGroupe("F-1");
    At(3)->SetGroupe("F-2");
    PtrList* statement = nullptr;
    ASSERT_EQ(vedrin_liste_nouvelle(doc.GetVizadu(), &statement), 0);
    vedrin_liste_ajoute(doc.GetVizadu(), statement, At(0));

    const GroupeSearchCounts counts = GetGroupeSearchCounts(statement, Books(), "1000", "F-1", true);
    EXPECT_EQ(counts.shown, 1);
    EXPECT_EQ(counts.other, 1);
    EXPECT_EQ(counts.account, 1);
    // With the last flag false the count of other lines drops to 0.
    EXPECT_EQ(GetGroupeSearchCounts(statement, Books(), "1000", "F-1", false).other, 0);

    Montant other = 0, debited = 0;
    SumGroupeDetails(Books(), "F-1", "1000", &other, &debited);
    EXPECT_EQ(debited, 100);
    EXPECT_EQ(other, 600);
    FreeEcritureList(&statement);
}

TEST_F(MarkerToolTest, MarkedLinesShareAReferenceWhenOnlyOneCarriesAny)
{
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, bool>> lines;   // reference, marked
        bool same;
        const char* reference;
    };
    // The result is true while the marked lines carry at most one distinct non-empty reference,
    // which is written out; with two references it is false and the first one found, "A", is kept.
    const Case cases[] = {
        {"nothing marked", {{"A", false}}, true, ""},
        {"one with a reference", {{"", true}, {"A", true}, {"", true}}, true, "A"},
        {"two references", {{"A", true}, {"B", true}}, false, "A"},
        {"unmarked lines ignored", {{"A", true}, {"B", false}}, true, "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& [reference, marked] : c.lines) {
            Ecriture e = Line("1000", "3000", 100);
            e.SetReference(reference);
            e.SetMarquee(marked);
            Store(e);
        }
        std::string reference;
        EXPECT_EQ(MarkedHaveSameReference(List(), reference), c.same);
        EXPECT_EQ(reference, c.reference);
        // Entries are deleted one at a time through the road so the next case starts from an empty
        // list.
        while (Count() > 0)
            ASSERT_EQ(road.SupprimeEcritureSelection(0), 0);
    }
}

}  // namespace
}  // namespace entrytest
