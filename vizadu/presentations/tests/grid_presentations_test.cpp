// The presentations built as a cell grid, over the statement books: quantities, the journal balance
// and the periodic summary, row by row as the view draws them.
#include "vizadu/presentations/journal_balance.h"
#include "vizadu/presentations/periodic_summary.h"
#include "vizadu/presentations/quantities.h"

#include <algorithm>

#include "statement_books.h"
#include "vizadu/presentations/statement_filters.h"
#include "vizadu/engine/core/selection.h"
#include "vizadu/engine/records/periode.h"

namespace {

using docsvctest::Day;
using prestest::Latin1;
using prestest::MakeEntry;
using prestest::Row;

// Reads the built grid back as text rows, the base fixture's Lines giving the cells.
class GridPresentations : public prestest::StatementBooks {
protected:
    // The rows of the grid with, when asked, the row's style after a '|' (the highest of its cells:
    // a builder styles the cells it writes).
    std::vector<Row> Grid(int columns, bool styles = false)
    {
        std::vector<Row> rows = Lines(columns);
        if (!styles) return rows;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            int style = 0;
            // Rows and grid lines are matched by index, so Lines must answer one row per grid line
            // in grid order.
            for (const CelluleGrille& cell : doc.PresentationEtat().grille.lignes[i].cellules) style = std::max(style, cell.style);
            rows[i].push_back("|" + std::to_string(style));
        }
        return rows;
    }
    Ecriture WithQuantity(Ecriture e, Montant quantity)
    {
        e.quantity = quantity;
        // Marks the quantity as given along with its value.
        e.quantityGiven = 1;
        return e;
    }
};

TEST_F(GridPresentations, QuantitiesListAccountsWithAQuantityBalanceOnly)
{
    Add(prestest::MakeAccount("4500", "Carburant", kCatCharge));
    // A quantity of 5000 shows as "5.000": quantities carry three decimals.
    Post(WithQuantity(MakeEntry(Day(2026, 5, 1), "4000", "2000", 10000), 5000));
    // Money that comes back and quantity that stays: a money balance of 0.
    Post(WithQuantity(MakeEntry(Day(2026, 5, 2), "4500", "2000", 2500), 2000));
    Post(MakeEntry(Day(2026, 5, 3), "2000", "4500", 2500));
    // The presentation's dispatcher recomputes the totals with the quantities' filter first.
    ASSERT_EQ(pres::CalculeSoldesFiltre(doc, doc.GetFiltreQuantites(), false), 0);
    pres::BuildQuantites(doc);
    EXPECT_EQ(Grid(4, true), (std::vector<Row>{
                                 {"2000", "Fournisseurs", "100.00", "7.000", "|2"},
                                 {"4000", "Achats", "400.00", "5.000", "|2"},
                                 {"4500", "Carburant", "0.00", "2.000", "|0"},
                             }));
    // Only the expense accounts.
    doc.GetFiltreQuantites().m_nCategories = kCatCharge;
    pres::BuildQuantites(doc);
    EXPECT_EQ(Grid(2), (std::vector<Row>{{"4000", "Achats"}, {"4500", "Carburant"}}));
}

class JournalBalance : public GridPresentations {
protected:
    std::vector<Row> Build(int columns)
    {
        PtrList* list = nullptr;
        // The list of every entry of the default journal; it becomes the selection and the
        // presentation kind is set before the build reads them.
        EXPECT_EQ(BuildEcritureList(doc.GetVizadu(), &list, 0, 0, nullptr, nullptr, kJournalDefaut, false, false), 0);
        doc.Selection() = list;
        doc.SetPresentationKind(16);
        pres::BuildBalanceJournal(doc, list);
        return Grid(columns, true);
    }
};

TEST_F(JournalBalance, SimpleEntriesGiveTwoRowsAndTheTotalsAddUp)
{
    const std::vector<Row> rows = Build(6);
    // The statement books' five entries give two rows each, then the total row.
    ASSERT_EQ(rows.size(), 11u);
    EXPECT_EQ(rows[0], (Row{"01.01.26", "1000", "", "Apport", "1'000.00", "", "|0"}));
    EXPECT_EQ(rows[1], (Row{"01.01.26", "2800", "", "Apport", "", "1'000.00", "|0"}));
    // The first row of each entry after the very first carries style 1; the very first row has
    // style 0.
    EXPECT_EQ(rows[2], (Row{"01.03.26", "1100", "", "Facture", "600.00", "", "|1"}));
    EXPECT_EQ(rows[3], (Row{"01.03.26", "3000", "", "Facture", "", "600.00", "|0"}));
    EXPECT_EQ(rows[10], (Row{"", "", "", "Mouvement", "2'350.00", "2'350.00", "|1"}));
    // The state's line count includes the total row.
    EXPECT_EQ(doc.Etat().lignes, 11);
    EXPECT_EQ(doc.PresentationEtat().grille.entetes[4], Latin1("Débit"));
    // Rows are attached to their entries.
    EXPECT_EQ(doc.PresentationEtat().grille.lignes[1].ecriture, PtrListAt(doc.Selection(), 0));
}

TEST_F(JournalBalance, MultipleEntryLinesAreOneRowEachAndOnlyTheFirstSeparates)
{
    // One multiple entry of three lines tied by the same multiple number: two debits against the
    // placeholder credit and one 80.00 credit against the placeholder debit.
    Ecriture lines[] = {MakeEntry(Day(2026, 8, 1), "4000", "", 5000, "Achats divers"),
                        MakeEntry(Day(2026, 8, 1), "4400", "", 3000, "Achats divers"),
                        MakeEntry(Day(2026, 8, 1), "", "1000", 8000, "Achats divers")};
    lines[0].SetCreditSpecial(kCompteMultiple);
    lines[1].SetCreditSpecial(kCompteMultiple);
    lines[2].SetDebitSpecial(kCompteMultiple);
    for (Ecriture& e : lines) {
        e.multiple = 7;
        Post(e);
    }
    // Each line gives one row with its real account, and the totals grow by 80.00 on each side:
    // 2'350.00 + 80.00 = 2'430.00.
    const std::vector<Row> rows = Build(6);
    ASSERT_EQ(rows.size(), 14u);
    EXPECT_EQ(rows[10], (Row{"01.08.26", "4000", "", "Achats divers", "50.00", "", "|1"}));
    EXPECT_EQ(rows[11], (Row{"01.08.26", "4400", "", "Achats divers", "30.00", "", "|0"}));
    EXPECT_EQ(rows[12], (Row{"01.08.26", "1000", "", "Achats divers", "", "80.00", "|0"}));
    EXPECT_EQ(rows[13], (Row{"", "", "", "Mouvement", "2'430.00", "2'430.00", "|1"}));
}

TEST_F(JournalBalance, WithoutADebitColumnTheDebitSideShowsNothing)
{
    auto& columns = doc.Params().balanceJournal.m_Colonnes;
    // With one column fewer, a debit-side row keeps its place but shows neither account nor
    // amount, and the single amount column holds credits.
    columns.Remove(pres::kColonneDebit);
    const std::vector<Row> rows = Build(5);
    EXPECT_EQ(rows[0], (Row{"01.01.26", "", "", "Apport", "", "|0"}));
    EXPECT_EQ(rows[1], (Row{"01.01.26", "2800", "", "Apport", "1'000.00", "|0"}));
    EXPECT_EQ(rows.back(), (Row{"", "", "", "Mouvement", "2'350.00", "|1"}));
    // An empty list: only the total row, with zero totals.
    pres::BuildBalanceJournal(doc, nullptr);
    EXPECT_EQ(doc.Etat().lignes, 1);
    EXPECT_EQ(Grid(5), (std::vector<Row>{{"", "", "", "Mouvement", "0.00"}}));
}

class PeriodicSummary : public GridPresentations {
protected:
    std::vector<Row> Build(std::uint16_t categories, bool cumulative)
    {
        // Two periods bounded by three days: from 1 January to 1 April and from there to 30 June,
        // then a total column.
        CPeriode summary;
        summary.count = 2;
        summary.bounds[0] = Day(2026, 1, 1);
        summary.bounds[1] = Day(2026, 4, 1);
        summary.bounds[2] = Day(2026, 6, 30);
        summary.categories = categories;
        summary.cumulative = cumulative ? 1 : 0;
        doc.SetPresentationKind(10);
        pres::BuildResumePeriodique(doc, summary);
        return Grid(5, true);
    }
};

TEST_F(PeriodicSummary, ExpensesAndRevenuesPerPeriodWithTotalsAndResult)
{
    // Charges 300.00 and 200.00 against products 600.00 give results of 600.00 - 300.00 = 300.00,
    // 0.00 - 200.00 = -200.00 and 100.00 overall. The blank row has style 7, the totals 8 and the
    // result 15.
    EXPECT_EQ(Build(kCatCharge | kCatProduit, false), Latin1({
                                                          {"3000", "Ventes", "600.00", "", "600.00", "|0"},
                                                          {"4000", "Achats", "300.00", "", "300.00", "|0"},
                                                          {"4400", "Loyers", "", "200.00", "200.00", "|0"},
                                                          {"", "", "", "", "", "|7"},
                                                          {"", "Total charges", "300.00", "200.00", "500.00", "|8"},
                                                          {"", "Total produits", "600.00", "", "600.00", "|8"},
                                                          {"", "Résultat", "300.00", "-200.00", "100.00", "|15"},
                                                      }));
}

TEST_F(PeriodicSummary, LastPeriodIncludesItsBoundaryDayAndCumulativePeriodsStartAtTheFirst)
{
    // The cash received on 30 June falls into the last period.
    EXPECT_EQ(Build(kCatActif, false), (std::vector<Row>{
                                           {"1000", "Caisse", "1'000.00", "50.00", "1'050.00", "|0"},
                                           {"1020", "Banque", "-300.00", "", "-300.00", "|0"},
                                           {"1100", "Debiteurs", "600.00", "-250.00", "350.00", "|0"},
                                       }));
    // Cumulative, the second column adds the first: 1000 shows 1'000.00 + 50.00 = 1'050.00, and
    // the total column sums both columns, 2'050.00.
    EXPECT_EQ(Build(kCatActif, true), (std::vector<Row>{
                                          {"1000", "Caisse", "1'000.00", "1'050.00", "2'050.00", "|0"},
                                          {"1020", "Banque", "-300.00", "-300.00", "-600.00", "|0"},
                                          {"1100", "Debiteurs", "600.00", "350.00", "950.00", "|0"},
                                      }));
    // Group accounts shown: titles after " > " per level, amounts after two blanks per level.
    doc.Params().balance.o.m_nFlags = 0x4;
    // Two group rows now come before Caisse, which moves to the third row, two levels deep.
    const std::vector<Row> rows = Build(kCatActif, false);
    EXPECT_EQ(rows[2], (Row{"1000", " >  > Caisse", "    1'000.00", "    50.00", "    1'050.00", "|0"}));
}

}  // namespace
