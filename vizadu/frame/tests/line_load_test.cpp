// A click with the modification tool in the document window: the clicked entry goes into the entry
// line with the field under the click focused, a line of a multiple entry opens it, and a line loaded
// for modification is let go when another presentation is shown, so Enter cannot change whatever
// stands at its place there.
#include "vizadu/frame/tests/row_commands_fixture.h"
#include "vizadu/params/program_mode.h"
#include "vizadu/presentations/column_descriptors.h"

namespace rowtest {
namespace {

using LineLoad = RowCommands;

TEST_F(LineLoad, ClickedEntryFillsTheEntryLineWithTheFieldUnderTheClickFocused)
{
    ventry::CVedrinWdoDown* line = Line();
    ASSERT_NE(line, nullptr);
    window.TCL(frame::kOutilModification, pres::GetColumnForEditId(doc, 106), 4);
    EXPECT_EQ(line->GetFieldText(102), "4000");
    EXPECT_EQ(line->GetFieldText(103), "1020");
    EXPECT_EQ(line->GetFieldText(105), "Loyer janvier");
    EXPECT_EQ(line->GetFieldText(106), "500.00");
    EXPECT_EQ(line->GetFocusedFieldId(), 106);
    EXPECT_EQ(line->Commit().EditedLine(), 4);
    EXPECT_FALSE(line->Commit().IsEntryDirty());

    // Another presentation: the loaded line is let go and the entry line is empty.
    ASSERT_EQ(window.ShowPresentation(kind::kPlan), 1);
    EXPECT_EQ(line->Commit().EditedLine(), -1);
    ASSERT_EQ(window.ShowPresentation(kind::kJournal), 1);
    EXPECT_EQ(line->Commit().EditedLine(), -1);
    EXPECT_EQ(line->GetFieldText(105), "");
}

TEST_F(LineLoad, ClickedLineOfAMultipleEntryOpensItsRunAndOnlyItsLinesLoad)
{
    ventry::CVedrinWdoDown* line = Line();
    ASSERT_NE(line, nullptr);
    window.TCL(frame::kOutilModification, 0, 2);
    EXPECT_EQ(line->Commit().MultiState(), 1);
    EXPECT_EQ(line->GetFieldText(102), "...");
    EXPECT_EQ(line->GetFieldText(103), "3000");
    EXPECT_EQ(line->GetFocusedFieldId(), 101);
    // While it is open, a line outside it does not load.
    window.TCL(frame::kOutilModification, 0, 0);
    EXPECT_EQ(line->Commit().EditedLine(), 2);
}

// A clicked line takes the place of the multiple-entry range the view showed before, which goes.
TEST_F(LineLoad, ClickedLineTakesAwayTheMultipleEntryRangeShownBefore)
{
    ASSERT_NE(Line(), nullptr);
    view->SetMultiLines(1, 3);
    window.TCL(frame::kOutilModification, 0, 4);
    EXPECT_EQ(view->GetEditFirstLine(), 4);
    EXPECT_EQ(view->GetEditLastLine(), 4);
    EXPECT_EQ(view->GetMultiLastLine(), -1);
}

// In the public-accounting chart a loaded account's category, type and group follow its number:
// the line counts as changed, so Enter stores what the syntax completed.
TEST_F(LineLoad, PublicAccountingChartCompletesALoadedAccountFromItsNumber)
{
    vizadu::SetNMC(true);
    doc.Syntaxe() = SyntaxeComptes::Communale();
    Add("30.301", kCatCharge);
    ASSERT_EQ(window.ShowPresentation(kind::kPlan), 1);
    ventry::CVedrinWdoDown* line = Line();
    ASSERT_NE(line, nullptr);
    int row = -1;
    for (int i = 0; i < vedrin_liste_nombre(doc.Selection()); ++i)
        if (std::string(static_cast<const Compte*>(PtrListAt(doc.Selection(), i))->number) == "30.301") row = i;
    ASSERT_GE(row, 0);
    window.TCL(frame::kOutilModification, 0, row);
    const bool dirty = line->Commit().IsEntryDirty();
    const std::string group = line->GetFieldText(105);
    vizadu::SetNMC(false);
    EXPECT_TRUE(dirty);
    EXPECT_EQ(group, "30");
}

}  // namespace
}  // namespace rowtest
