// The income statement over the statement books: sales, purchases and rent close into the operating
// result 9000, which closes into the result of the year 9900 (9900 closes into the capital).
#include "vizadu/presentations/income_statement.h"

#include "statement_books.h"
#include "vizadu/engine/core/chart.h"

namespace {

using prestest::Latin1;
using prestest::MakeAccount;
using prestest::Row;

class IncomeStatement : public prestest::StatementBooks {
protected:
    void SetUp() override
    {
        StatementBooks::SetUp();
        Compte year = MakeAccount("9900", "Resultat de l'exercice", kCatExploitation);
        year.SetBoucle("2800");
        Add(year);
        Compte operating = MakeAccount("9000", "Resultat d'exploitation", kCatExploitation);
        operating.SetBoucle("9900");
        Add(operating);
        for (const char* number : {"3000", "4000", "4400"}) Account(number)->SetBoucle("9000");
        vedrin_niveaux_calcule(doc.GetVizadu());
    }
    CParamCompteResultat::Options& Options() { return doc.Params().compteResultat.o; }
    std::vector<Row> Build(int columns)
    {
        EXPECT_EQ(pres::BuildCompteResultat(doc), 0);
        return prestest::GridRows(doc, columns);
    }
    int Style(int row) const { return doc.PresentationEtat().grille.lignes[static_cast<std::size_t>(row)].cellules[0].style; }
};

TEST_F(IncomeStatement, GroupsOfTheResultAccountsWithTheirDetailAndTotals)
{
    EXPECT_EQ(Build(3), (std::vector<Row>{
                            {"9000", "Resultat d'exploitation", ""},
                            {"3000", "Ventes", "600.00"},
                            {"4000", "Achats", "-300.00"},
                            {"4400", "Loyers", "-200.00"},
                            {" ", "Total", "100.00"},
                            {"9900", "Resultat de l'exercice", "100.00"},
                        }));
    EXPECT_EQ(Style(0), 8);
    EXPECT_EQ(Style(1), 0);
    EXPECT_EQ(Style(4), 15);
    EXPECT_EQ(Style(5), 15);
    EXPECT_EQ(doc.PresentationEtat().grille.entetes[2], Latin1("Résultat"));

    // Without the detail of the charge and product accounts, each group is one row, an empty row
    // between groups.
    Options().m_bDetailComptes = 0;
    EXPECT_EQ(Build(3), (std::vector<Row>{
                            {"9000", "Resultat d'exploitation", "100.00"},
                            {"", "", ""},
                            {"9900", "Resultat de l'exercice", "100.00"},
                        }));
    EXPECT_EQ(Style(0), 7);
}

// Budgets carry the sign of the result: a charge account's budget of 240.00 stands as -240.00, and
// its result of -300.00 is 125% of it.
TEST_F(IncomeStatement, BudgetColumnsAsAmountsDifferencesAndPercentages)
{
    Account("4000")->budgets[1] = 24000;
    Options().m_nColonnes = 4;
    Options().m_Contenu = {pres::kContenuBudget, pres::kContenuBudget, pres::kContenuBudget, pres::kContenuBudget};
    Options().m_Affichage = {pres::kAffichageMontant, pres::kAffichageDifference, pres::kAffichagePourcent,
                             pres::kAffichagePourcentMontant};
    const std::vector<Row> rows = Build(6);
    ASSERT_EQ(rows.size(), 4u) << "accounts whose columns are all 0 are left out";
    EXPECT_EQ(rows[1], (Row{"4000", "Achats", "-240.00", "60.00", "125%", "125% de -240.00"}));
    EXPECT_EQ(doc.PresentationEtat().grille.entetes[3], "Budget");
    // Without budget a percentage cell stays empty.
    Options().m_bNonNuls = 0;
    const std::vector<Row> all = Build(6);
    EXPECT_EQ(all[1], (Row{"3000", "Ventes", "0.00", "-600.00", "", ""}));

    // Percentages below zero keep their sign.
    EXPECT_EQ(pres::FormatColonneResultat(doc, pres::kAffichagePourcent, -125, 0), "-125%");
    Montant shown = 0;
    EXPECT_FALSE(pres::ValeurColonneResultat(-30000, 0, pres::kAffichagePourcent, shown));
}

TEST_F(IncomeStatement, ChecksOfTheChart)
{
    EXPECT_EQ(pres::VerifieCompteResultat(doc), 0);
    // Accounts closing straight into the balance sheet make no group.
    for (const char* number : {"3000", "4000", "4400"}) Account(number)->SetBoucle("2800");
    EXPECT_EQ(pres::VerifieCompteResultat(doc), 43096);
    EXPECT_EQ(pres::BuildCompteResultat(doc), 43096);
    EXPECT_EQ(doc.Etat().lignes, 0);
    // A charge account without closing account.
    Add(MakeAccount("4800", "Divers", kCatCharge));
    EXPECT_EQ(pres::VerifieCompteResultat(doc), 41460);
}

// "Arrête le tableau au compte": the accounts after the stop account get no line, so the group of
// the result of the year, whose account comes after it, is not shown.
TEST_F(IncomeStatement, TheStopAccountEndsTheStatement)
{
    Options().m_bArret = 1;
    Options().m_strCompteFin = "9000";
    const std::vector<Row> rows = Build(3);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows.back(), (Row{" ", "Total", "100.00"}));
    // The check before the options page ignores the stop account.
    Options().m_strCompteFin = "4000";
    EXPECT_EQ(pres::VerifieCompteResultat(doc), 0);
    EXPECT_EQ(pres::BuildCompteResultat(doc), 43096);
}

// An account of level 2 closing into an account of level 1 of the statement adds its amounts to that
// account's line, before that line adds into its own closing account's.
TEST_F(IncomeStatement, DeeperAccountsAddIntoTheLineOfTheirClosingAccount)
{
    Add(MakeAccount("41", "Frais", kCatCharge, kCompteGroupeFlag, "4"));
    Compte fees = MakeAccount("4100", "Frais bancaires", kCatCharge, 0, "41");
    fees.SetBoucle("4000");
    Add(fees);
    vedrin_niveaux_calcule(doc.GetVizadu());
    Post(prestest::MakeEntry(docsvctest::Day(2026, 7, 1), "4100", "1000", 5000, "Frais"));
    const std::vector<Row> rows = Build(3);
    EXPECT_EQ(rows[2], (Row{"4000", "Achats", "-350.00"}));
    EXPECT_EQ(rows[4], (Row{" ", "Total", "50.00"}));
    // The deeper account's amounts reach the result of the year through the line they joined.
    EXPECT_EQ(rows[5], (Row{"9900", "Resultat de l'exercice", "50.00"}));
}

}  // namespace
