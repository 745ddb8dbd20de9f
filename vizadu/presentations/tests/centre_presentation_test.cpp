// The cost-centre table over the budget books: three analysis centres and a code that distributes
// over them in three equal shares, row by row as the view reads the grid.
#include "vizadu/presentations/centre_presentation.h"

#include <gtest/gtest.h>

#include "vizadu/document/budgets/tests/budget_books.h"
#include "vizadu/engine/records/centre_charge.h"
#include "vizadu/presentations/centre_analysis.h"
#include "vizadu/presentations/centre_grid.h"
#include "statement_books.h"

namespace {

using budgettest::BudgetBooks;
using prestest::Latin1;
using prestest::Row;

class CentreTable : public BudgetBooks {
protected:
    void SetUp() override
    {
        BudgetBooks::SetUp();
        Options().m_bEcritures = 0;
    }
    CParamAnalyt::Options& Options() { return doc.Params().analyt.o; }

    Ecriture* PostOn(std::uint16_t centre, const char* debit, const char* credit, Montant amount)
    {
        Ecriture* e = Post(debit, credit, amount);
        e->costCentre = centre;
        return e;
    }
    // The table's rows, columns 0 .. columns - 1.
    std::vector<Row> Build(int columns)
    {
        EXPECT_EQ(centres::BuildAnalytique(doc), 0);
        return prestest::GridRows(doc, columns);
    }
    int Style(int row) const { return doc.PresentationEtat().grille.lignes[static_cast<std::size_t>(row)].cellules[0].style; }
};

// 100.00 of charges on the code with three shares of 1: each centre gets 33.33, 0.01 is left over and
// shown as the rounding difference under the analysis centres.
TEST_F(CentreTable, DistributingInThreeEqualPartsShowsTheRoundingDifference)
{
    Options().m_bTotaux = 1;
    PostOn(kRepartition, "4000", "1000", 10000);
    const std::vector<Row> rows = Build(6);
    EXPECT_EQ(rows, Latin1({
                        {"", " ", "", "", "", ""},
                        {"", "Centres d'analyse", "", "", "", ""},
                        {"", " ", "", "", "", ""},
                        {"ADM", "", "33.33", "", "33.33", ""},
                        {"ATELIER", "", "33.33", "", "33.33", ""},
                        {"VENTE", "", "33.33", "", "33.33", ""},
                        {" ", "Total réparti", "99.99", "", "99.99", ""},
                        {"", "Différence d'arrondi", "0.01", "", "0.01", ""},
                        {"", "Total", "100.00", "", "100.00", ""},
                        {"", " ", "", "", "", ""},
                        {"", "Codes de répartition", "", "", "", ""},
                        {"", " ", "", "", "", ""},
                        {"REP", "", "100.00", "", "100.00", ""},
                        {" ", "Total", "100.00", "", "100.00", ""},
                    }));
    EXPECT_EQ(Style(1), centres::kStyleGrasSeparateur);
    EXPECT_EQ(Style(6), centres::kStyleGrasSeparateur);
    EXPECT_EQ(Style(7), centres::kStyleGras);

    // Without distributing, the code keeps its amount, the centres get nothing and the notice heads
    // the table; nothing is left to round.
    Options().m_bRepartit = 0;
    Options().m_bCodesInutilises = 0;
    const std::vector<Row> plain = Build(6);
    ASSERT_GE(plain.size(), 2u);
    EXPECT_EQ(plain[1][1], Latin1("Code de répartition non répartis"));
    EXPECT_EQ(plain.back(), (Row{" ", "Total", "100.00", "", "100.00", ""}));
    for (const Row& row : plain) EXPECT_NE(row[0], "ADM");
}

// A product booked on a centre shows its balance in the products' balance column; without the
// detail only the result stands; the percentage flag shows shares of the grand totals.
TEST_F(CentreTable, AmountCellsWithAndWithoutTheDetailAndWithPercentages)
{
    Options().m_bCodesRepartition = 0;
    PostOn(kAdm, "4000", "1000", 7500);
    PostOn(kAtelier, "4000", "1000", 2500);
    PostOn(kVente, "1000", "3000", 4000);
    EXPECT_EQ(Build(6), Latin1({
                            {"", " ", "", "", "", ""},
                            {"", "Centres d'analyse", "", "", "", ""},
                            {"", " ", "", "", "", ""},
                            {"ADM", "", "75.00", "", "75.00", ""},
                            {"ATELIER", "", "25.00", "", "25.00", ""},
                            {"VENTE", "", "", "40.00", "", "40.00"},
                        }));
    Options().m_bDetailCP = 0;
    const std::vector<Row> result = Build(4);
    EXPECT_EQ(result[3], (Row{"ADM", "", "-75.00", ""}));
    EXPECT_EQ(result[5], (Row{"VENTE", "", "40.00", ""}));

    // A quarter of all charges: 25 %.
    Options().m_bDetailCP = 1;
    Options().m_bPourcentage = 1;
    const std::vector<Row> shares = Build(6);
    EXPECT_EQ(shares[3], (Row{"ADM", "", "75.00", "75 %", "", "0 %"}));
    EXPECT_EQ(shares[4], (Row{"ATELIER", "", "25.00", "25 %", "", "0 %"}));
    EXPECT_EQ(shares[5], (Row{"VENTE", "", "", "0 %", "40.00", "100 %"}));
}

// With every entry: the part of each distribution line as "1/3", "2/3" or "25%", "100%" for an
// entry on the centre itself, and two rows for an entry between a charge and a product account.
TEST_F(CentreTable, EntryRowsShowThePartOfEachDistributionLine)
{
    Options().m_bEcritures = 1;
    Options().m_bCodesRepartition = 0;
    CCentreCharge& parts = *AddCentre(5, "PARTS", CCentreCharge::kRepartition);
    parts.AddRepartition(Line(kAdm, 1.0f));
    parts.AddRepartition(Line(kAtelier, 2.0f));
    CCentreCharge& percent = *AddCentre(6, "PCT", CCentreCharge::kRepartition);
    percent.shareMode = 1;
    percent.AddRepartition(Line(kAdm, 25.0f));
    percent.AddRepartition(Line(kVente, 75.0f));
    PostOn(5, "4000", "1000", 9000);
    PostOn(6, "4000", "1000", 10000);
    PostOn(kAdm, "4000", "3000", 500);
    const std::vector<Row> rows = Build(11);
    auto find = [&](const std::string& code, const std::string& part) {
        for (const Row& row : rows)
            if (row[0] == code && row[2] == part) return row;
        return Row{};
    };
    EXPECT_EQ(find("ADM", "1/3"), (Row{"ADM", "4000", "1/3", "01.02.26", "", "Entry", "30.00", "", "30.00", "", ""}));
    EXPECT_EQ(find("ATELIER", "2/3"), (Row{"ATELIER", "4000", "2/3", "01.02.26", "", "Entry", "60.00", "", "60.00", "", ""}));
    EXPECT_EQ(find("ADM", "25%"), (Row{"ADM", "4000", "25%", "01.02.26", "", "Entry", "25.00", "", "25.00", "", ""}));
    EXPECT_EQ(find("VENTE", "75%")[6], "75.00");
    // The entry from a charge to a product account: charges on the first row, products on the second.
    int own = 0;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i][0] == "ADM" && rows[i][2] == "100%") {
            ++own;
            EXPECT_EQ(rows[i][1], own == 1 ? "4000" : "3000");
            EXPECT_EQ(rows[i][own == 1 ? 6 : 7], "5.00");
        }
    EXPECT_EQ(own, 2);
}

// The entries without code take part under the pseudo-centre while the build runs; it is gone after.
TEST_F(CentreTable, EntriesWithoutCodeStandUnderThePseudoCentre)
{
    Options().m_bSansCode = 1;
    Options().m_bCodesRepartition = 0;
    Options().m_bCodesInutilises = 0;
    Post("4000", "1000", 1200);
    const std::vector<Row> rows = Build(3);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[3], (Row{"(pas de code)", "Ecritures sans code analytique", "12.00"}));
    EXPECT_EQ(doc.Listes().centres.GetCount(), 4);
}

// "Tient compte des soldes accumulés des années précédentes": a centre's accumulated charges stand as
// a row of their own, named, and count in its totals; the special accounts leave the chart again.
TEST_F(CentreTable, AccumulatedBalancesOfPreviousYears)
{
    Options().m_bCumul = 1;
    Options().m_bCodesRepartition = 0;
    Options().m_bComposition = 1;
    Options().m_bTotaux = 1;
    Centre(kAdm).accumulated = {5000, 0, 0, 0};
    PostOn(kAdm, "4000", "1000", 2000);
    const int accounts = doc.GetVizadu()->comptes.count;
    EXPECT_EQ(Build(6), Latin1({
                            {"", " ", "", "", "", ""},
                            {"", "Centres d'analyse", "", "", "", ""},
                            {"", " ", "", "", "", ""},
                            {"ADM", "", "70.00", "", "70.00", ""},
                            {"", "Charges accumulées", "50.00", "", "", ""},
                            {"", "4000  Achats", "20.00", "", "", ""},
                            {" ", " ", " ", " ", " ", " "},
                            {"ATELIER", "", "", "", "", ""},
                            {" ", " ", " ", " ", " ", " "},
                            {"VENTE", "", "", "", "", ""},
                            {" ", " ", " ", " ", " ", " "},
                            {" ", "Total", "70.00", "", "70.00", ""},
                        }));
    EXPECT_EQ(doc.GetVizadu()->comptes.count, accounts);

    // With every entry: the virtual entry shows its centre, its name and its amount only.
    Options().m_bEcritures = 1;
    Options().m_bComposition = 0;
    Options().m_bTotaux = 0;
    const std::vector<Row> rows = Build(11);
    ASSERT_GE(rows.size(), 4u);
    EXPECT_EQ(rows[3], Latin1(Row{"ADM", "", "", "", "", "Charges accumulées", "50.00", "", "50.00", "", ""}));
    EXPECT_EQ(doc.GetVizadu()->comptes.count, accounts);
}

// The table by accounts over three entries: 90.00 of charges on the distribution code, 5.00 from a
// charge to a product account on ADM, 40.00 of products on VENTE.
class CentreTableByAccounts : public CentreTable {
protected:
    void SetUp() override
    {
        CentreTable::SetUp();
        Options().m_nGroupement = 1;
        PostOn(kRepartition, "4000", "1000", 9000);
        PostOn(kAdm, "4000", "3000", 500);
        PostOn(kVente, "1000", "3000", 4000);
    }
};

TEST_F(CentreTableByAccounts, WithEntriesTheCentresOrTheCodesAsTyped)
{
    Options().m_bEcritures = 1;
    const Row blank(11, "");
    auto row = [](const char* account, const char* code, const char* charges, const char* products) {
        const bool charge = charges[0] != 0;
        return Row{account, code, "", "01.02.26", "", "Entry", charges, products, charge ? charges : "",
                   charge ? "" : products, ""};
    };
    EXPECT_EQ(Build(11), (std::vector<Row>{
                             row("3000", "ADM", "", "5.00"),
                             row("3000", "VENTE", "", "40.00"),
                             blank,
                             row("4000", "ADM", "5.00", ""),
                             row("4000", "ADM", "30.00", ""),
                             row("4000", "ATELIER", "30.00", ""),
                             row("4000", "VENTE", "30.00", ""),
                             blank,
                         }));
    // "Affiche les codes tels qu'ils sont dans les écritures": the parts stand under the code.
    Options().m_nAffichage = 1;
    const std::vector<Row> typed = Build(11);
    ASSERT_EQ(typed.size(), 8u);
    EXPECT_EQ(typed[4], row("4000", "REP", "30.00", ""));
    EXPECT_EQ(typed[6], row("4000", "REP", "30.00", ""));

    // With the totals: each account's total, then the grand totals against the accounts.
    Options().m_nAffichage = 0;
    Options().m_bTotaux = 1;
    const std::vector<Row> totals = Build(11);
    EXPECT_EQ(totals[2], (Row{"", "", "", "", "", "Total", "", "45.00", "", "45.00", ""}));
    EXPECT_EQ(totals[8], (Row{"", "", "", "", "", "Total", "95.00", "", "95.00", "", ""}));
    EXPECT_EQ(totals.back(), (Row{" ", "", "", "", "", "Grand total", "95.00", "45.00", "50.00", "", ""}));
}

TEST_F(CentreTableByAccounts, WithoutEntriesWithAndWithoutDistribution)
{
    Options().m_bComposition = 1;
    Options().m_bTotaux = 1;
    // Distributed: the charge-to-product entry counts once, on the charge account; the code's parts
    // go to its targets.
    EXPECT_EQ(Build(6), (std::vector<Row>{
                            {"3000", "Ventes", "", "45.00", "", "45.00"},
                            {"", "VENTE   ", "", "40.00", "", "40.00"},
                            {"", "", "", "", "", ""},
                            {"4000", "Achats", "95.00", "", "95.00", ""},
                            {"", "ADM   ", "35.00", "", "35.00", ""},
                            {"", "ATELIER   ", "30.00", "", "30.00", ""},
                            {"", "VENTE   ", "30.00", "", "30.00", ""},
                            {"", "", "", "", "", ""},
                            {" ", "Total", "95.00", "45.00", "50.00", ""},
                        }));
    // Not distributed: the code keeps its amount, the notice heads the table.
    Options().m_bRepartit = 0;
    EXPECT_EQ(Build(6), Latin1({
                            {"", "", "", "", "", ""},
                            {"", "Code de répartition non répartis", "", "", "", ""},
                            {"3000", "Ventes", "", "45.00", "", "45.00"},
                            {"", "ADM   ", "", "5.00", "", "5.00"},
                            {"", "VENTE   ", "", "40.00", "", "40.00"},
                            {"", "", "", "", "", ""},
                            {"4000", "Achats", "95.00", "", "95.00", ""},
                            {"", "ADM   ", "5.00", "", "5.00", ""},
                            {"", "REP   ", "90.00", "", "90.00", ""},
                            {"", "", "", "", "", ""},
                            {" ", "Total", "95.00", "45.00", "50.00", ""},
                        }));
}

TEST(CompareCentres, OrderByModeWithSeparatedResults)
{
    CCentreCharge a, b;
    a.SetName("A");
    a.SetLibelle("Zeta");
    a.totals = {0, 500};        // result +5.00
    b.SetName("B");
    b.SetLibelle("Alpha");
    b.totals = {500, 0};        // result -5.00
    struct Case {
        const char* name;
        int mode;
        bool separated;
        bool aFirst, bFirst;
    } cases[] = {
        {"code", 0, false, true, false},
        {"title", 1, false, false, true},
        {"result_ascending", 2, false, false, true},
        {"unknown_mode_gives_no_order", 3, false, false, false},
        {"separated_net_charge_first", 0, true, false, true},
    };
    for (const Case& c : cases) {
        CParamAnalyt::Options o;
        o.m_nTri = c.mode;
        o.m_bSepares = c.separated ? 1 : 0;
        EXPECT_EQ(centres::CompareCentres(o, a, b), c.aFirst) << c.name;
        EXPECT_EQ(centres::CompareCentres(o, b, a), c.bFirst) << c.name;
    }
}

}  // namespace
