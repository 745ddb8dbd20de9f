/*
 * Tests that assigning or clearing a group or reference on marked entries honours the origin rule
 * for entries of other programs, and that the road's marked counters follow marks in the journal
 * and on a statement. A refused assignment reports its message and the count of blocking entries
 * and leaves the books as they were; an accepted one unmarks the lines, flags them assigned and
 * resets the counters.
 */
#include "vizadu/document/entry_road/tests/entry_road_fixture.h"

namespace entrytest {
namespace {

using MarksTest = EntryRoadTest;

// group picks AssignGroupeToMarked or AssignReferenceToMarked, text is the new value, and message
// is the refusal code expected.
struct RefusalCase {
    const char* name;
    bool group;
    const char* text;
    int message;
};

TEST_F(MarksTest, MarkedEntriesOfOtherProgramsRefuseAChangedText)
{
    // Clearing a text gives its own message for groups and for references, while assigning gives
    // the same message for both.
    const RefusalCase cases[] = {
        {"assign group", true, "F-12", engine::ERR_ASSIGNATION_PROGRAMMES},
        {"clear group", true, "", engine::ERR_EFFACE_GROUPE_PROGRAMMES},
        {"assign reference", false, "R-1", engine::ERR_ASSIGNATION_PROGRAMMES},
        {"clear reference", false, "", engine::ERR_EFFACE_REFERENCE_PROGRAMMES},
    };
    // One marked entry per origin flag, each carrying group "G" and reference "R", so every change
    // of text is refused by all three.
    for (std::uint32_t origin : {kEcrFacturation, kEcrSalaires, kEcrBanque}) {
        Ecriture e = Line("1000", "3000", 100);
        e.flags |= origin;
        e.SetGroupe("G");
        e.SetReference("R");
        e.SetMarquee(true);
        Store(e);
    }
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = Books();
        RefusMarques refusal;
        const int done = c.group ? road.AssignGroupeToMarked(c.text, false, &refusal)
                                 : road.AssignReferenceToMarked(c.text, false, &refusal);
        EXPECT_EQ(done, 0);
        EXPECT_EQ(refusal.message, c.message);
        EXPECT_EQ(refusal.count, 3);
        // Comparing the books before and after shows the refusal changed nothing.
        EXPECT_EQ(Books(), before);
    }
    // Entries whose text would not change are no obstacle; the setting lets the others change too.
    EXPECT_EQ(road.AssignGroupeToMarked("G", true), 1);
    // Once edits of other programs' entries are allowed, the same assignment that was refused goes
    // through.
    road.SetModifAutresProgrammes(true);
    EXPECT_EQ(road.AssignGroupeToMarked("F-12", false), 1);
    EXPECT_STREQ(At(0)->group, "F-12");
}

TEST_F(MarksTest, JournalCountsMarkedEntriesAndAssignmentUnmarksThem)
{
    road.SetJournalCourant(kJournalDefaut);
    Ecriture marked = Line("1000", "3000", 250);
    marked.SetMarquee(true);
    Store(marked);
    Store(Line("1000", "3000", 100));
    Store(marked);
    At(1)->SetAssignee(true);
    EXPECT_EQ(road.GetMarkedCount(), 2);
    EXPECT_EQ(road.GetMarkedDebit(), 500);
    ASSERT_EQ(road.AssignGroupeToMarked("Facture 7", false), 1);
    EXPECT_EQ(road.GetMarkedCount(), 0);
    // The new group name also enters the completion list.
    EXPECT_EQ(road.Completion().Groupes(), std::vector<std::string>{"Facture 7"});
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(At(i)->IsMarquee());
        EXPECT_EQ(At(i)->IsAssignee(), i != 1);
        EXPECT_STREQ(At(i)->group, i != 1 ? "Facture 7" : "");
    }
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(MarksTest, StatementCountsFollowMarksAndAClearedGroup)
{
    Store(Line("1000", "3000", 100));
    PtrList* statement = nullptr;
    ASSERT_EQ(vedrin_liste_nouvelle(doc.GetVizadu(), &statement), 0);
    std::vector<Ecriture> lines(3);
    const char* groups[] = {"A", "", "A"};
    const char* references[] = {"", "R", "R"};
    for (int i = 0; i < 3; ++i) {
        lines[i] = Line("1000", "3000", 100 * (i + 1));
        lines[i].SetGroupe(groups[i]);
        lines[i].SetReference(references[i]);
        vedrin_liste_ajoute(doc.GetVizadu(), statement, &lines[i]);
    }
    doc.SetPresentationKind(3);
    road.SetExtrait(statement, "1000");
    for (Ecriture& line : lines) {
        line.SetMarquee(true);
        road.OnMarkToggled(line);
    }
    EXPECT_EQ(road.GetMarkedCount(), 3);
    // Groups "A", "", "A" and references "", "R", "R" give two marked lines of each kind; the
    // debit is 100+200+300=600.
    EXPECT_EQ(road.GetMarkedWithGroupe(), 2);
    EXPECT_EQ(road.GetMarkedWithReference(), 2);
    EXPECT_EQ(road.GetMarkedDebit(), 600);
    std::string group;
    // The line with an empty group does not break the shared group "A".
    EXPECT_TRUE(road.MarkedHaveSameGroupe(group));
    EXPECT_EQ(group, "A");

    lines[0].SetMarquee(false);
    road.OnMarkToggled(lines[0]);
    EXPECT_EQ(road.GetMarkedCount(), 2);
    EXPECT_EQ(road.GetMarkedWithGroupe(), 1);
    EXPECT_EQ(road.GetMarkedDebit(), 500);

    ASSERT_EQ(road.AssignGroupeToMarked("", false), 1);
    EXPECT_EQ(road.GetMarkedCount(), 0);
    EXPECT_EQ(road.GetMarkedWithGroupe(), 0);
    EXPECT_EQ(road.GetMarkedWithReference(), 0);
    EXPECT_STREQ(lines[0].group, "A");
    EXPECT_STREQ(lines[2].group, "");
    EXPECT_TRUE(lines[2].IsAssignee());
    FreeEcritureList(&statement);
}

}  // namespace
}  // namespace entrytest
