/*
 * Checks the stored rows of column borders, one row per presentation kind, in thousandths of the
 * width from 0 to 1000. It covers the default rows, the evenly split rows of kinds whose columns
 * are generated, the repair of broken stored rows after loading, and dragging a border.
 * GetColumnPositions reads the stored row of the shown kind. When that row is out of order, it
 * shows the kind's default row instead.
 */
#include "vizadu/presentations/column_layouts.h"

#include <vector>

#include "pres_fixture.h"

namespace {

using Positions = std::vector<std::int32_t>;

class ColumnLayouts : public prestest::PresDoc {};

TEST_F(ColumnLayouts, KindsTakeTheirDefaultRows)
{
    const struct {
        const char* name;
        int kind;
        bool analytique;
        Positions positions;
    } rows[] = {
        {"journal", 0, false, {0, 120, 220, 320, 400, 800, 950, 1000}},
        {"journal_cost_accounting", 0, true, {0, 100, 200, 300, 370, 650, 770, 810, 900, 970, 1000}},
        {"chart", 1, false, {0, 100, 400, 500, 600, 680, 750, 850, 880, 1000}},
        {"trial_balance", 2, false, {0, 100, 375, 500, 625, 750, 875, 1000}},
        {"extract", 3, false, {0, 100, 200, 300, 625, 750, 875, 1000}},
        {"exchange_differences", 9, false, {0, 100, 400, 500, 600, 700, 800, 900, 1000}},
        {"vat_statement", 13, false, {0, 650, 720, 860, 1000}},
    };
    for (const auto& r : rows) {
        doc.SetAnalytique(r.analytique);
        doc.SetPresentationKind(r.kind);
        EXPECT_EQ(pres::GetColumnPositions(doc), r.positions) << r.name;
    }
    // A custom extract with 10 columns uses layout 40 and has 15 borders, that is 14 columns.
    doc.SetAnalytique(false);
    doc.Reglages().defGen.optionTextFields = 1;
    doc.SetPresentationKind(0);
    EXPECT_EQ(pres::GetLayoutIndex(doc), 41);
    doc.SetPresentationKind(3);
    doc.Params().compte.o.m_bPersonnalise = 1;
    doc.Params().compte.o.m_nColonnes = 10;
    EXPECT_EQ(pres::GetLayoutIndex(doc), 40);
    EXPECT_EQ(pres::GetColumnPositions(doc).size(), 15u);
}

// After the fixed borders 0, 70 and 350, the remaining 648 is split evenly. Three columns get 216
// each (566, 782, 998) and six get 108 each. The split stops at 998, not at 1000. A split into
// zero columns is empty.
TEST_F(ColumnLayouts, EvenSplitEndsShortOfTheEdge)
{
    doc.SetPresentationKind(10);
    EXPECT_EQ(pres::GetColumnPositions(doc, 3), (Positions{0, 70, 350, 566, 782, 998}));
    doc.SetPresentationKind(24);
    EXPECT_EQ(pres::GetColumnPositions(doc, 6), (Positions{0, 70, 350, 458, 566, 674, 782, 890, 998}));
    EXPECT_TRUE(pres::EvenSplitPositions(350, 0).empty());
}

// CorrectColumns returns how many stored rows it reset to their defaults, here 2. Two equal
// neighbours still count as in order, so the trial balance row is kept. The journal row, which
// ends at 999, and the chart row, whose border goes from 500 down to 300, are both reset. Running
// it again finds nothing to repair and returns 0.
TEST_F(ColumnLayouts, BrokenStoredRowsTakeTheDefaultsAfterLoading)
{
    pres::InitColumnLayouts(doc);
    DocColonnes& store = doc.Blocs().colonnes;
    store.tables[0][7] = 999;                      // journal ends short of the edge
    store.tables[2][3] = store.tables[2][2];       // two equal neighbours: kept
    store.tables[1][4] = 300;                      // the chart goes down at 4
    EXPECT_EQ(pres::CorrectColumns(doc), 2);
    doc.SetPresentationKind(0);
    EXPECT_EQ(pres::GetColumnPositions(doc), (Positions{0, 120, 220, 320, 400, 800, 950, 1000}));
    EXPECT_EQ(store.tables[0][7], 1000);
    EXPECT_EQ(store.tables[2][3], 375);
    EXPECT_EQ(store.tables[1][4], 600);
    EXPECT_EQ(pres::CorrectColumns(doc), 0);
}

// A drag marks the document as modified. The first and last borders cannot move, so those calls
// return false. Moving border 2 to 900, past border 3 at 500, is accepted and stored. The row is
// then out of order, so the view still shows the default 375.
TEST_F(ColumnLayouts, DraggedBorderIsStoredInTheShownRow)
{
    doc.SetPresentationKind(2);
    doc.SetModifiedFlag(false);
    EXPECT_TRUE(pres::SetColumnPosition(doc, 1, 150));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(pres::GetColumnPositions(doc), (Positions{0, 150, 375, 500, 625, 750, 875, 1000}));
    EXPECT_FALSE(pres::SetColumnPosition(doc, 0, 10));
    EXPECT_FALSE(pres::SetColumnPosition(doc, 7, 990));
    // A stored row left out of order is not shown: its default stands in until it is mended.
    EXPECT_TRUE(pres::SetColumnPosition(doc, 2, 900));
    EXPECT_EQ(pres::GetColumnPositions(doc)[2], 375);
}

}  // namespace
