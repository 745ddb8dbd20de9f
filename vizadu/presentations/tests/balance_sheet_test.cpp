// The balance sheet and the profit and loss of the statement books, cell by cell, in two columns and in
// one, with the difference lines, the comparison with last year, the totals lines and the closing
// result line of the automatic result accounts.
#include "vizadu/presentations/balance_sheet.h"

#include "statement_books.h"

namespace {

using prestest::Row;

class Statements : public prestest::StatementBooks {
protected:
    std::vector<Row> Build(int kind, int columns)
    {
        doc.SetPresentationKind(kind);
        EXPECT_EQ(pres::BuildBilanPP(doc, pres::GetParametresEtat(doc, kind)), 0);
        return Lines(columns);
    }
    static void Dump(const std::vector<Row>& rows)
    {
        for (const Row& r : rows) {
            for (const auto& c : r) printf("\"%s\", ", c.c_str());
            printf("\n");
        }
        printf("--\n");
    }
};

using prestest::Latin1;

TEST_F(Statements, TwoColumnBalanceSheetBalancesWithTheCapitalDifference)
{
    doc.Params().bilan.o.m_nFlags = 6;
    EXPECT_EQ(Build(4, 7), Latin1({
                               {"1", "Actifs", "", "", "2", "Passifs", ""},
                               {"10", "  Liquidites", "", "", "1020", "  Banque", "300.00"},
                               {"1000", "    Caisse", "1'050.00", "", "2800", "  Capital", "1'000.00"},
                               {"1100", "  Debiteurs", "350.00", "", "", "", ""},
                               {"", "", "", "", "", "Différence (capital)", "100.00"},
                               {"", "", "1'400.00", "", "", "", "1'400.00"},
                           }));
    // The groups above the deepest level shown carry no amount and add nothing: each half's total is
    // the sum of its detail lines and the difference.
    const auto& lines = doc.PresentationEtat().lignesEtat;
    EXPECT_EQ(lines[4]->difference, (std::array<int, 2>{0, 1}));
    EXPECT_EQ(lines[4]->montant[0], kMontantVide);
}

TEST_F(Statements, ComparisonWithLastYearGetsItsOwnDifferenceLine)
{
    doc.Params().bilan.o.m_nFlags = 6 | 0x400;
    Account("1000")->previous[0] = 80000;
    Account("2800")->previous[0] = 100000;
    EXPECT_EQ(Build(4, 9), Latin1({
                               {"1", "Actifs", "", "", "", "2", "Passifs", "", ""},
                               {"10", "  Liquidites", "", "", "", "1020", "  Banque", "300.00", ""},
                               {"1000", "    Caisse", "1'050.00", "800.00", "", "2800", "  Capital", "1'000.00", "1'000.00"},
                               {"1100", "  Debiteurs", "350.00", "", "", "", "", "", ""},
                               {"", "", "", "", "", "", "Différence (capital)", "100.00", ""},
                               {"", "Différence précédente (découvert)", "", "200.00", "", "", "", "", ""},
                               {"", "", "1'400.00", "1'000.00", "", "", "", "1'400.00", "1'000.00"},
                           }));
    // In difference mode the comparison cell shows last year minus this year, and no difference line
    // of the comparison is made.
    doc.Params().bilan.o.m_nFlags = 6 | 0x400 | 0x800;
    const std::vector<Row> rows = Build(4, 9);
    EXPECT_EQ(rows[2][3], "-250.00");
    EXPECT_EQ(rows[2][8], "0.00");
    EXPECT_EQ(rows.size(), 6u);
}

TEST_F(Statements, DifferenceSidesFollowTheResult)
{
    // A loss: the liabilities exceed the assets, the expenses exceed the revenue.
    Post(prestest::MakeEntry(docsvctest::Day(2026, 7, 1), "4400", "1000", 20000, "Loyer"));
    doc.Params().bilan.o.m_nFlags = 6;
    doc.Params().pp.o.m_nFlags = 6;
    std::vector<Row> rows = Build(4, 7);
    // An empty line comes between the last asset and the difference.
    EXPECT_EQ(rows[4], (Row{"", "", "", "", "", "", ""}));
    EXPECT_EQ(rows[5], Latin1(Row{"", "Différence (découvert)", "100.00", "", "", "", ""}));
    EXPECT_EQ(rows[6], (Row{"", "", "1'300.00", "", "", "", "1'300.00"}));
    rows = Build(5, 7);
    EXPECT_EQ(rows[3], Latin1(Row{"", "", "", "", "", "Différence (perte)", "100.00"}));
    // Equal halves: no difference line and no mark.
    Post(prestest::MakeEntry(docsvctest::Day(2026, 7, 2), "1000", "3000", 10000, "Vente"));
    rows = Build(5, 7);
    EXPECT_EQ(rows.back(), (Row{"", "", "700.00", "", "", "", "700.00"}));
    for (const auto& line : doc.PresentationEtat().lignesEtat) {
        if (!line) continue;
        EXPECT_EQ(line->difference, (std::array<int, 2>{0, 0}));
        EXPECT_EQ(line->titre[0].find("Diff"), std::string::npos);
        EXPECT_EQ(line->titre[1].find("Diff"), std::string::npos);
    }
}

TEST_F(Statements, OneColumnBalanceSheetWithHeadingsAndTotals)
{
    doc.Params().bilan.o.m_nFlags = 6;
    doc.Params().bilan.o.m_bUneColonne = 1;
    doc.Params().bilan.o.m_bTotaux = 1;
    EXPECT_EQ(Build(4, 3), Latin1({
                               {"", "", ""},
                               {"", "Actif", ""},
                               {"", "", ""},
                               {"1", "Actifs", ""},
                               {"10", "  Liquidites", ""},
                               {"1000", "    Caisse", "1'050.00"},
                               {"1100", "  Debiteurs", "350.00"},
                               {"", "", ""},
                               {"", "Total Actif", "1'400.00"},
                               {"", "", ""},
                               {"", "", ""},
                               {"", "Passif", ""},
                               {"", "", ""},
                               {"2", "Passifs", ""},
                               {"1020", "  Banque", "300.00"},
                               {"2800", "  Capital", "1'000.00"},
                               {"", "", ""},
                               {"", "Différence (capital)", "100.00"},
                               {"", "", ""},
                               {"", "Total Passif", "1'400.00"},
                               {"", "", ""},
                           }));
    // Without headings two empty lines separate the halves.
    doc.Params().bilan.o.m_bEntetes = 0;
    doc.Params().bilan.o.m_bTotaux = 0;
    const std::vector<Row> rows = Build(4, 3);
    EXPECT_EQ(rows[3], (Row{"1100", "  Debiteurs", "350.00"}));
    EXPECT_EQ(rows[4], (Row{"", "", ""}));
    EXPECT_EQ(rows[5], (Row{"", "", ""}));
    EXPECT_EQ(rows[6], (Row{"2", "Passifs", ""}));
}

TEST_F(Statements, OneColumnProfitAndLossClosesOnTheRealResult)
{
    Add(prestest::MakeAccount("9000", "Resultat de l'exercice", kCatCharge));
    doc.ComptesSpeciaux()[4] = "9000";
    doc.ComptesSpeciauxActifs() = 1;
    doc.Params().pp.o.m_nFlags = 6;
    doc.Params().pp.o.m_bUneColonne = 1;
    EXPECT_EQ(Build(5, 3), Latin1({
                               {"", "", ""},
                               {"", "Charges", ""},
                               {"", "", ""},
                               {"4", "Charges", ""},
                               {"4000", "  Achats", "300.00"},
                               {"4400", "  Loyers", "200.00"},
                               {"", "", ""},
                               {"", "Produits", ""},
                               {"", "", ""},
                               {"3", "Produits", ""},
                               {"3000", "  Ventes", "600.00"},
                               {"", "", ""},
                               {"", "", ""},
                               {"9000", "Resultat de l'exercice", "-100.00"},
                           }));
    // The result balances the halves: no difference line is needed.
    EXPECT_EQ(doc.PresentationEtat().lignesEtat.back()->gras[0], 1);
    // Revenue first: the result keeps its sign.
    doc.Params().pp.o.m_bProduitsAvant = 1;
    const std::vector<Row> rows = Build(5, 3);
    EXPECT_EQ(rows[1], (Row{"", "Produits", ""}));
    EXPECT_EQ(rows.back(), (Row{"9000", "Resultat de l'exercice", "100.00"}));
}

TEST_F(Statements, AnAssetInCreditChangesSideWhenItsCategorySaysSo)
{
    Account("1020")->category |= 0x100;
    doc.Params().bilan.o.m_nFlags = 6;
    doc.Params().bilan.o.m_bMiroirs = 0;
    const std::vector<Row> rows = Build(4, 7);
    // Listed in chart order, so before the liability group.
    EXPECT_EQ(rows[0], (Row{"1", "Actifs", "", "", "1020", "    Banque", "300.00"}));
    EXPECT_EQ(rows[1], (Row{"10", "  Liquidites", "", "", "2", "Passifs", ""}));
    EXPECT_EQ(rows.back(), (Row{"", "", "1'400.00", "", "", "", "1'400.00"}));
}

}  // namespace
