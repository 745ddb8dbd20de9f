// The five budget layouts over a chart of charges and products under groups, row by row: the row's
// record, its style and its cells (amount cells as amounts).
#include "vizadu/presentations/budget_presentations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vizadu/document/budgets/budget_computation.h"
#include "vizadu/document/budgets/budget_store.h"
#include "vizadu/document/budgets/tests/budget_books.h"
#include "vizadu/document/services/input.h"
#include "vizadu/document/services/rights.h"

namespace {

using budgettest::BudgetBooks;
using budgettest::Day;

// Fixture on the budget books: the four detail accounts get budgets in hundredths, so 100000 on
// 4000 is 1'000.00. 4000 and 3000 also get a second-year budget, a previous-year amount or a
// balance. The rights and the recalculation are set before any test builds a grid.
class BudgetPresentations : public BudgetBooks {
protected:
    void SetUp() override
    {
        BudgetBooks::SetUp();
        auto& o = doc.Params().budget.o;
        o.m_nGras = 2;
        // Worked figure for the result: year-1 products are 3000 + 3100 = 220000 and charges are
        // 4000 + 4100 = 150000. AnnualBudgetsOfTheAccounts expects exactly that difference, 70000,
        // in totaux.
        Account("4000").budgets[1] = 100000;
        Account("4000").budgets[2] = 110000;
        Account("4000").previous[0] = 90000;
        Account("4000").debit = 50000;
        Account("4100").budgets[1] = 50000;
        Account("3000").budgets[1] = 200000;
        Account("3000").budgets[2] = 210000;
        Account("3000").credit = 120000;
        Account("3100").budgets[1] = 20000;
        // Switches on the automatic budgets. ColumnsTheEntryLineMayNotEdit relies on this to find
        // the group account 4 locked in column 4 until it is switched off again.
        budgets::SetBudgetsAuto(doc, true);
        doc.Journaux().SetCurrentRights(0x3EF, CBitArray{});  // a file without passwords
        budgets::RecalcBudgets(doc);                          // as after loading
    }

    // Turns a raw amount into the document's display text, e.g. 100000 into 1'000.00. The
    // expectations can then be written as the view shows them.
    std::string Amount(Montant value)
    {
        std::string text;
        FormatMontant(doc, value, text, -1, true);
        return text;
    }

    // One line per row: what it is attached to, its style, then its cells up to the last written one,
    // separated by '|'.
    std::vector<std::string> Rows()
    {
        // Indexed by row.genre, so the order must follow the genre values. Genre 0 prints "-",
        // which gives the blank separator row "-  s2" of the centre layouts, whose key is empty.
        static const char* const kGenres[] = {"-", "account", "", "centre", "total", "centres_total"};
        std::vector<std::string> out;
        const GrilleBudget& grid = doc.ChartState().budgets.grille;
        for (const LigneBudget& row : grid.lignes) {
            std::vector<std::string> cells;
            int style = 0;
            for (const CelluleBudget& cell : row.cellules) {
                // Only cells marked as amounts are formatted, and the rest show their text. An
                // amount cell is never empty, so a zero budget still prints 0.00.
                cells.push_back(cell.attribut == CelluleBudget::kAttributMontant ? Amount(cell.montant) : cell.texte);
                // The row's style is the highest style of any of its cells, so one styled cell is
                // enough to mark the row.
                style = std::max(style, cell.style);
            }
            while (!cells.empty() && cells.back().empty()) cells.pop_back();
            // Total rows have no key and are named by their total number. Every other row is named
            // by its key (account or centre code).
            std::string line = std::string(kGenres[row.genre]) + " " + (row.genre == LigneBudget::kTotal
                                                                            ? std::to_string(row.total)
                                                                            : row.cle);
            line += " s" + std::to_string(style);
            for (const std::string& cell : cells) line += "|" + cell;
            out.push_back(line);
        }
        return out;
    }

    // Mode 1 rows read through GetBudgetLigne for the periods 1 to 3.
    std::vector<std::string> PeriodRows()
    {
        std::vector<std::string> out;
        const GrilleBudget& grid = doc.ChartState().budgets.grille;
        // The loop index is an int because GetBudgetLigne takes the row's position in the grid
        // rather than the row itself.
        for (int r = 0; r < static_cast<int>(grid.lignes.size()); ++r) {
            const LigneBudget& row = grid.lignes[static_cast<std::size_t>(r)];
            std::string line = row.genre == LigneBudget::kTotal ? "total " + std::to_string(row.total) : row.cle;
            // Each period's amount is formatted, e.g. 1000 on 4000 in period 1 reads 10.00.
            for (int p = 1; p <= 3; ++p) line += "|" + Amount(budgets::GetBudgetLigne(doc, p, r));
            out.push_back(line);
        }
        return out;
    }
};

// Mode 0 lays out the annual budgets, with columns for the balance, the previous year, and the
// budgets by year.
TEST_F(BudgetPresentations, AnnualBudgetsOfTheAccounts)
{
    doc.Params().budget.o.m_nMode = 0;
    budgets::BuildBudgets(doc);
    EXPECT_EQ(doc.GetPresentationKind(), budgets::kKindBudgetsAnnuels);
    const std::vector<std::string> expected = {
        "account 3 s8|3| > Produits|1'200.00|0.00|2'000.00|2'100.00",
        "account 3000 s0|3000| >  > Ventes|1'200.00|0.00|2'000.00|2'100.00",
        "account 3100 s0|3100| >  > Subventions|0.00|0.00|200.00|0.00",
        "account 4 s10|4| > Charges|500.00|900.00|1'300.00|1'100.00",
        "account 4000 s0|4000| >  > Achats|500.00|900.00|1'000.00|1'100.00",
        "account 4100 s0|4100| >  > Loyers|0.00|0.00|500.00|0.00",
        "account 9 s10|9|Resultat|700.00|-900.00|700.00|1'000.00",
        "total 3 s10",
        "total 1 s8||Total produits",
        "total 0 s8||Total charges",
        "total 2 s8||Total (Produits \x96 Charges)",
    };
    EXPECT_EQ(Rows(), expected);
    const auto& totaux = doc.ChartState().budgets.totaux;
    // Products minus charges for year 1: 220000 - 150000 = 70000, i.e. the 700.00 budget on the
    // result row 9.
    EXPECT_EQ(totaux[DocBudgets::kTotalResultat].budgets[1], 220000 - 150000);
    // Column titles run from the current year's balance to the last budget year. Column 7 lies
    // past the last column and has no title.
    EXPECT_EQ(budgets::GetBudgetColumnTitle(doc, 2), "2026");
    EXPECT_EQ(budgets::GetBudgetColumnTitle(doc, 3), "BR 2026");
    EXPECT_EQ(budgets::GetBudgetColumnTitle(doc, 6), "Budget 2028");
    EXPECT_EQ(budgets::GetBudgetColumnTitle(doc, 7), "");

    // Without the right to see balances, the balance and previous-year cells stay empty.
    doc.Journaux().SetCurrentRights(0x3EF & ~droits::kVues, CBitArray{});
    budgets::BuildBudgets(doc);
    // Row 4 is account 4000: its balance and previous-year cells are empty while both budgets
    // still show.
    EXPECT_EQ(Rows()[4], "account 4000 s0|4000| >  > Achats|||1'000.00|1'100.00");
}

// Mode 1 shows one column per period from m_nPeriodeDe to m_nPeriodeA. Period amounts are in
// hundredths, so 5000 on 3000 in period 1 reads 50.00.
TEST_F(BudgetPresentations, PeriodBudgetsByAccount)
{
    auto& o = doc.Params().budget.o;
    o.m_nMode = 1;
    o.m_nPeriodeDe = 1;
    o.m_nPeriodeA = 3;
    Period(1, "4000").amounts[0] = 1000;
    Period(2, "4000").amounts[0] = 2000;
    Period(1, "3000").amounts[0] = 5000;
    Period(3, "3100").amounts[0] = 300;
    budgets::BuildBudgets(doc);
    EXPECT_EQ(doc.GetPresentationKind(), budgets::kKindBudgetsColonnes);
    const std::vector<std::string> expected = {
        "3|50.00|0.00|0.00",
        "3000|50.00|0.00|0.00",
        "3100|0.00|0.00|3.00",
        "4|10.00|20.00|-3.00",
        "4000|10.00|20.00|0.00",
        "4100|0.00|0.00|0.00",
        "9|40.00|-20.00|3.00",
        "total 3|0.00|0.00|0.00",
        "total 1|50.00|0.00|3.00",
        "total 0|10.00|20.00|0.00",
        "total 2|40.00|-20.00|3.00",
    };
    // Worked value for row 9 in period 1: products 50.00 minus charges 10.00 gives 40.00.
    EXPECT_EQ(PeriodRows(), expected);
}

TEST_F(BudgetPresentations, AnnualBudgetsOfTheCostCentres)
{
    doc.Params().budget.o.m_nMode = 2;
    // The kind is set before building and must still be the centres kind afterwards.
    doc.SetPresentationKind(budgets::kKindBudgetsCentres);
    Centre(kAdm).SetLibelle("Administration");
    Centre(kAdm).budgets = {100000, 120000};
    Centre(kVente).budgets = {30000, 0};
    budgets::BuildBudgets(doc);
    EXPECT_EQ(doc.GetPresentationKind(), budgets::kKindBudgetsCentres);
    const std::vector<std::string> expected = {
        "centre ADM s0|ADM|Administration",
        "centre ATELIER s0|ATELIER",
        "centre REP s0|REP",
        "centre VENTE s0|VENTE",
        "-  s2",
        "centres_total  s8||Total",
    };
    EXPECT_EQ(Rows(), expected);
    // Sums per budget year over the centres: year 0 is 100000 + 30000 = 130000, year 1 is 120000 +
    // 0.
    EXPECT_EQ(doc.ChartState().budgets.grille.sommesCentres[0], 130000);
    EXPECT_EQ(doc.ChartState().budgets.grille.sommesCentres[1], 120000);
}

// Mode 3 lays out the centres by period; only periods 2 and 3 get columns, after an empty title
// cell.
TEST_F(BudgetPresentations, PeriodBudgetsByCostCentre)
{
    auto& o = doc.Params().budget.o;
    o.m_nMode = 3;
    o.m_nPeriodeDe = 2;
    o.m_nPeriodeA = 3;
    Period(2, "ADM", 1).amounts[0] = 30000;
    Period(3, "VENTE", 1).amounts[0] = 70000;
    Period(3, "ADM", 1).amounts[0] = -500;
    budgets::BuildBudgets(doc);
    const std::vector<std::string> expected = {
        "centre ADM s0|ADM||300.00|-5.00",
        "centre ATELIER s0|ATELIER||0.00|0.00",
        "centre REP s0|REP||0.00|0.00",
        "centre VENTE s0|VENTE||0.00|700.00",
        "-  s2",
        "centres_total  s8||Total",
    };
    EXPECT_EQ(Rows(), expected);
    const auto& totals = doc.ChartState().budgets.grille.totauxColonnes;
    EXPECT_EQ(totals[2], 30000);
    // Period 3 nets VENTE's 70000 against ADM's -500, giving 69500.
    EXPECT_EQ(totals[3], 69500);
}

// Mode 4 gives one amount column per chosen centre. The centres are added as VENTE then ADM, yet
// the grid holds them as ADM, VENTE.
TEST_F(BudgetPresentations, CostCentreBudgetsByAccount)
{
    auto& params = doc.Params().budget;
    params.o.m_nMode = 4;
    params.m_Centres.Add("VENTE");
    params.m_Centres.Add("ADM");
    budgets::SetBudgetCentreCompte(doc, "4000", kAdm, 60000);
    budgets::SetBudgetCentreCompte(doc, "4000", kVente, 40000);
    budgets::SetBudgetCentreCompte(doc, "3000", kVente, 200000);
    budgets::BuildBudgets(doc);
    const std::vector<std::string> expected = {
        "account 3 s8|3| > Produits|0.00|0.00",
        "account 3000 s0|3000| >  > Ventes|0.00|2'000.00",
        "account 3100 s0|3100| >  > Subventions|0.00|0.00",
        "account 4 s10|4| > Charges|0.00|0.00",
        "account 4000 s0|4000| >  > Achats|600.00|400.00",
        "account 4100 s0|4100| >  > Loyers|0.00|0.00",
        "account 9 s10|9|Resultat|0.00|0.00",
        "total 3 s10",
        "total 1 s8||Total produits",
        "total 0 s8||Total charges",
        "total 2 s8||Total (Produits \x96 Charges)",
    };
    EXPECT_EQ(Rows(), expected);
    const GrilleBudget& grid = doc.ChartState().budgets.grille;
    EXPECT_EQ(grid.centresBudget, (std::vector<std::string>{"ADM", "VENTE"}));
    // The difference per centre is products minus charges. ADM has only 60000 of charges, giving
    // -60000; VENTE has 200000 - 40000.
    EXPECT_EQ(grid.difference[0], -60000);
    EXPECT_EQ(grid.difference[1], 200000 - 40000);
}

TEST_F(BudgetPresentations, EdgeCasesOfTheRows)
{
    auto& o = doc.Params().budget.o;
    // With totals and flags both cleared, mode 4 keeps only the four detail accounts: no group
    // rows, no result row and no total rows.
    o.m_bTotaux = 0;
    o.m_nFlags = 0;  // no group accounts in modes 1 and 4
    o.m_nMode = 4;
    budgets::BuildBudgets(doc);
    EXPECT_EQ(doc.ChartState().budgets.grille.lignes.size(), 4u);  // 3000, 3100, 4000, 4100

    // A mode outside -1..4 builds nothing and leaves the old grid.
    o.m_nMode = 7;
    budgets::BuildBudgets(doc);
    EXPECT_EQ(doc.ChartState().budgets.grille.lignes.size(), 4u);
    o.m_nMode = -1;
    budgets::BuildBudgets(doc);
    // A mode of -1 is reset to 0 by the build, unlike 7, which is left as it is.
    EXPECT_EQ(o.m_nMode, 0);

    // Two empty titles in a row give one row.
    for (const char* number : {"3001", "3002"}) {
        // Each title account has a blank label, " ", and is a product title.
        Compte title = enginetest::MakeAccount(number, " ", kCatProduit, kCompteTitreFlag);
        int position = -1;
        ASSERT_EQ(vedrin_compte_ajoute(doc.GetVizadu(), &doc.GetVizadu()->comptes, &position, &title, false, false), 0);
    }
    budgets::BuildBudgets(doc);
    int titles = 0;
    // Counts the rows keyed by either new title; two blank titles in a row must yield a single
    // row.
    for (const LigneBudget& row : doc.ChartState().budgets.grille.lignes) titles += row.cle == "3001" || row.cle == "3002";
    EXPECT_EQ(titles, 1);
}

TEST_F(BudgetPresentations, HeaderTableOfTheAnnualBudgets)
{
    doc.Options().dateMin = Day(2024, 1, 1);
    doc.Options().dateMax = Day(2024, 12, 31);
    auto& o = doc.Params().budget.o;
    // With m_nDepuis = 2, three previous years are shown (indexes 2, 1, 0 for 2021 to 2023). They
    // come before the 2024 balance and the revised budget "BR 2024", and no later years are added
    // because m_bJusqua is 0.
    o.m_bDepuis = 1;
    o.m_nDepuis = 2;
    o.m_bJusqua = 0;
    budgets::BuildBudgetHeaders(doc);
    const auto& headers = doc.ChartState().budgets.grille.entetes;
    ASSERT_EQ(headers.size(), 5u);
    const char* const titles[] = {"2021", "2022", "2023", "2024", "BR 2024"};
    const int kinds[] = {EnteteBudget::kPrecedent, EnteteBudget::kPrecedent, EnteteBudget::kPrecedent,
                         EnteteBudget::kSolde, EnteteBudget::kRevise};
    const int indexes[] = {2, 1, 0, 0, 0};
    for (std::size_t i = 0; i < headers.size(); ++i) {
        EXPECT_EQ(headers[i].titre, titles[i]) << i;
        EXPECT_EQ(headers[i].genre, kinds[i]) << i;
        EXPECT_EQ(headers[i].index, indexes[i]) << i;
    }

    // headers is a reference into the grid, so it sees this rebuild. With the previous years, the
    // year and the revision all off, no column is left.
    o.m_bDepuis = o.m_bAnnee = o.m_bRevise = 0;
    budgets::BuildBudgetHeaders(doc);
    EXPECT_TRUE(headers.empty());
}

TEST_F(BudgetPresentations, ColumnsTheEntryLineMayNotEdit)
{
    doc.Params().budget.o.m_nMode = 0;
    budgets::BuildBudgets(doc);  // 2026, BR 2026, Budget 2026 to 2028
    // For 4000, the first three columns (balance, revised and the first budget) are locked and the
    // next four may be edited.
    const auto detail = budgets::GetBudgetColumnsLocked(doc, Account("4000"));
    EXPECT_EQ((std::vector<int>(detail.begin(), detail.begin() + 7)), (std::vector<int>{1, 1, 1, 0, 0, 0, 0}));
    // An account whose budget mode is automatic has column 4 locked too.
    Account("4100").budgetMode = kBudgetAutomatique;
    EXPECT_EQ(budgets::GetBudgetColumnsLocked(doc, Account("4100"))[4], 1);
    EXPECT_EQ(budgets::GetBudgetColumnsLocked(doc, Account("4"))[4], 1);  // summed automatically
    budgets::SetBudgetsAuto(doc, false);
    EXPECT_EQ(budgets::GetBudgetColumnsLocked(doc, Account("4"))[4], 0);
}

}  // namespace
