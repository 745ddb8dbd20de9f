// When a line of the journal or the chart may move, and the blocks reported for an entry.
#include <gtest/gtest.h>

#include <vector>

#include "vizadu/document/core/tests/fixture.h"
#include "vizadu/engine/core/tests/engine_fixture.h"

namespace {

using enginetest::MakeEntry;

constexpr std::int32_t kJour1 = 46000, kJour2 = 46001;

// A shown journal of two dates:
//   0 opening entry          day 1
//   1, 2 plain entries       day 1
//   3 .. 5 multiple entry 7  day 1, lines 4 and 5 a linked run (other bounds than the entry)
//   6, 7 multiple entry 8    day 1, all of it one linked run
//   8, 9 linked run          day 1, outside any multiple entry
//   10, 11 multiple entry 12 day 2, line 11 alone in its linked run
//   12 plain entry           day 2
class DocMoves : public doctest::DocWithCore {
protected:
    void SetUp() override
    {
        DocWithCore::SetUp();
        struct Ligne {
            std::int32_t date;
            std::int32_t multiple;
            std::int32_t lien;
            std::uint32_t flags;
        };
        const Ligne lignes[] = {
            {kJour1, 0, 0, kEcrOuverture}, {kJour1, 0, 0, 0},  {kJour1, 0, 0, 0},
            {kJour1, 7, 0, kEcrMultiple},  {kJour1, 7, 5, kEcrMultiple}, {kJour1, 7, 5, kEcrMultiple | kEcrDerniereLigne},
            {kJour1, 8, 11, kEcrMultiple}, {kJour1, 8, 11, kEcrMultiple | kEcrDerniereLigne},
            {kJour1, 0, 9, 0},             {kJour1, 0, 9, 0},
            {kJour2, 12, 0, kEcrMultiple}, {kJour2, 12, 13, kEcrMultiple | kEcrDerniereLigne},
            {kJour2, 0, 0, 0},
        };
        for (const Ligne& l : lignes) {
            Ecriture e = MakeEntry(l.date, "1000", "2000", 100);
            e.multiple = l.multiple;
            e.vatLink = l.lien;
            e.flags = l.flags;
            entries.push_back(e);
        }
        ASSERT_EQ(vedrin_liste_nouvelle(doc.GetVizadu(), &doc.Selection()), 0);
        for (Ecriture& e : entries) ASSERT_EQ(PtrListAppend(doc.Selection(), &e), 0);
    }
    std::vector<Ecriture> entries;  // the shown entries; filled whole before the list points into it
};

TEST_F(DocMoves, JournalMoves)
{
    doc.SetPresentationKind(0);
    struct Case {
        const char* name;
        int line, step, inside;
        int allowed;
    };
    const Case cases[] = {
        {"first_line_up", 0, -1, 0, 0},
        {"opening_past_plain", 0, 1, 0, 0},
        {"plain_past_opening", 1, -1, 0, 0},
        {"plain_past_plain", 1, 1, 0, 1},
        {"plain_past_multiple_entry", 2, 1, 0, 1},
        {"last_line_down", 12, 1, 0, 0},
        {"plain_up_past_multiple_same_date", 12, -1, 0, 1},
        {"run_past_its_last_line_into_another_date", 8, 1, 0, 0},
        {"run_up_from_its_last_line", 9, -1, 0, 1},
        {"multiple_that_is_its_run_up", 6, -1, 0, 1},
        {"multiple_that_is_its_run_down", 7, 1, 0, 1},
        {"whole_multiple_up", 4, -1, 0, 1},
        {"whole_multiple_down", 3, 1, 0, 1},
        {"whole_multiple_up_into_another_date", 10, -1, 0, 0},
        {"multiple_with_lone_run_up_into_another_date", 11, -1, 0, 0},
        {"whole_multiple_down_same_date", 10, 1, 0, 1},
        {"inside_plain_line_down", 3, 1, 1, 1},
        {"inside_plain_line_up_out", 3, -1, 1, 0},
        {"inside_run_down_out", 4, 1, 1, 0},
        {"inside_run_up", 5, -1, 1, 1},
        {"inside_lone_run_line_down_out", 11, 1, 1, 0},
        {"inside_lone_run_line_up", 11, -1, 1, 1},
        {"beyond_the_list", 13, -1, 0, 0},
        {"before_the_list", -1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(doc.CanMoveLigne(c.line, c.step, c.inside), c.allowed) << c.name;
        EXPECT_EQ(doc.CanMoveEcriture(c.line, c.step, c.inside), c.allowed) << c.name;
    }
}

TEST_F(DocMoves, ChartMovesOnlyInTheUsersOrder)
{
    doc.SetPresentationKind(1);
    EXPECT_EQ(doc.CanMoveLigne(1, 1, 0), 0);  // chart kept in number order
    doc.ChartState().ordreUtilisateur = true;
    EXPECT_EQ(doc.CanMoveLigne(1, 1, 0), 1);
    EXPECT_EQ(doc.CanMoveLigne(0, 1, 0), 1);  // no date or opening rule in the chart
    EXPECT_EQ(doc.CanMoveLigne(0, -1, 0), 0);
    EXPECT_EQ(doc.CanMoveLigne(12, 1, 0), 0);
    EXPECT_EQ(doc.CanMoveLigne(12, -1, 0), 1);

    doc.SetPresentationKind(3);  // account extract: no move
    EXPECT_EQ(doc.CanMoveLigne(1, 1, 0), 0);
}

TEST_F(DocMoves, BlocksOfAnEntry)
{
    struct Case {
        const char* name;
        int index;
        int differs, found;
        int multiFirst, multiLast, lienFirst, lienLast;  // -1: left untouched
    };
    const Case cases[] = {
        {"plain_entry", 1, 0, 0, -1, -1, -1, -1},
        {"multiple_without_run", 3, 1, 0, 3, 5, -1, -1},
        {"multiple_with_shorter_run", 4, 1, 1, 3, 5, 4, 5},
        {"multiple_that_is_its_run", 6, 0, 1, 6, 7, 6, 7},
        {"run_outside_multiple", 9, 0, 1, -1, -1, 8, 9},
        {"lone_run_line_in_multiple", 11, 1, 1, 10, 11, 11, 11},
        {"beyond_the_list", 13, 0, 0, -1, -1, -1, -1},
    };
    for (const Case& c : cases) {
        int differs = -1, found = -1, mf = -1, ml = -1, lf = -1, ll = -1;
        doc.GetBlocsEcriture(c.index, &differs, &found, &mf, &ml, &lf, &ll);
        EXPECT_EQ(differs, c.differs) << c.name;
        EXPECT_EQ(found, c.found) << c.name;
        EXPECT_EQ(mf, c.multiFirst) << c.name;
        EXPECT_EQ(ml, c.multiLast) << c.name;
        EXPECT_EQ(lf, c.lienFirst) << c.name;
        EXPECT_EQ(ll, c.lienLast) << c.name;
    }

    // Outside a multiple entry the run is reported only to a caller that asks for both bounds.
    int differs = -1, found = -1, lf = -1;
    doc.GetBlocsEcriture(8, &differs, &found, nullptr, nullptr, &lf, nullptr);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(lf, -1);
}

}  // namespace
