// The municipal statements over small books: the balance sheet with its column orders and difference
// rows, the operating and investment accounts with their excess rows and closing totals, the annual
// overview, and the shortened function number.
#include "vizadu/presentations/municipal_balance_sheet.h"
#include "vizadu/presentations/municipal_totals.h"

#include <algorithm>

#include "statement_books.h"
#include "vizadu/engine/core/ptrlist.h"

namespace {

using docsvctest::Day;
using prestest::Latin1;
using prestest::MakeAccount;
using prestest::MakeEntry;
using prestest::Row;

class MunicipalBalanceSheet : public prestest::PresDoc {
protected:
    void SetUp() override
    {
        PresDoc::SetUp();
        doc.Options().dateMin = Day(2026, 1, 1);
        doc.Options().dateMax = Day(2026, 12, 31);
        Add(MakeAccount("1", "Actifs", kCatActif, kCompteGroupeFlag));
        Add(MakeAccount("10", "Liquidites", kCatActif, kCompteGroupeFlag, "1"));
        Add(MakeAccount("1000", "Caisse", kCatActif, 0, "10"));
        Add(MakeAccount("1100", "Debiteurs", kCatActif, 0, "10"));
        Add(MakeAccount("2", "Passifs", kCatPassif, kCompteGroupeFlag));
        Add(MakeAccount("2000", "Fournisseurs", kCatPassif, 0, "2"));
        Add(MakeAccount("2900", "Capital", kCatPassif, 0, "2"));
        Add(MakeAccount("3000", "Impots", kCatProduit));
        PostOpening(MakeEntry(Day(2026, 1, 1), "1000", "2900", 50000, "Bilan d'ouverture"));
        Post(MakeEntry(Day(2026, 2, 1), "1100", "2000", 20000));
        Post(MakeEntry(Day(2026, 3, 1), "1000", "1100", 5000));
        Post(MakeEntry(Day(2026, 4, 1), "2000", "1000", 3000));
        Post(MakeEntry(Day(2026, 5, 1), "1000", "3000", 10000));
        doc.Params().bilan.o.m_nFlags = 6 | 0x100 | 0x80000;
        doc.SetPresentationKind(6);
    }
    // Posts an opening entry: storing an entry clears its opening flag, so the flag is set afterwards.
    void PostOpening(const Ecriture& e)
    {
        Post(e);
        PtrListWalk<Ecriture>(&doc.GetVizadu()->ecritures, 0, [&](Ecriture* stored, int) {
            if (std::string_view(stored->text) == e.text) stored->flags |= kEcrOuverture;
            return true;
        });
    }
    std::vector<Row> Build(const pres::OptionsBilanMCH& options = {})
    {
        pres::BuildBilanMCH(doc, options);
        std::vector<Row> rows;
        for (int n = 0; n < doc.Etat().lignes; ++n) {
            Row row;
            for (int c = 0; c < 6; ++c) row.push_back(doc.PresentationEtat().grille.Texte(n, c));
            rows.push_back(row);
        }
        return rows;
    }
};

TEST_F(MunicipalBalanceSheet, StartEndAndChangeWithTheCapitalDifference)
{
    EXPECT_EQ(Build(), Latin1({
                           {"1", "Actifs", "500.00", "770.00", "270.00", "0.00"},
                           {"10", " > Liquidites", "500.00  ", "770.00  ", "270.00  ", "0.00  "},
                           {"1000", " >  > Caisse", "500.00    ", "620.00    ", "120.00    ", "0.00    "},
                           {"1100", " >  > Debiteurs", "0.00    ", "150.00    ", "150.00    ", "0.00    "},
                           {"", "", "", "", "", ""},
                           // A liability that grows shows the growth as an increase.
                           {"2", "Passifs", "500.00", "670.00", "170.00", "0.00"},
                           {"2000", " > Fournisseurs", "0.00  ", "170.00  ", "170.00  ", "0.00  "},
                           {"2900", " > Capital", "500.00  ", "500.00  ", "0.00  ", "0.00  "},
                           {"", "", "", "", "", ""},
                           {"", "Différence (capital)", "", "100.00", "", ""},
                       }));
}

TEST_F(MunicipalBalanceSheet, ColumnOrdersOfTheMovementOptions)
{
    pres::OptionsBilanMCH options;
    const struct {
        bool middle, creditFirst;
        std::array<int, 6> types;
    } orders[] = {
        {false, false, {0, 1, 2, 3, 4, 5}},
        {true, false, {0, 1, 2, 4, 5, 3}},
        {false, true, {0, 1, 2, 3, 5, 4}},
        {true, true, {0, 1, 2, 5, 4, 3}},
    };
    EXPECT_EQ(pres::GetColonnesBilanMCH(options), orders[0].types);
    options.mouvementsDoitAvoir = true;
    for (const auto& order : orders) {
        options.mouvementsAuMilieu = order.middle;
        options.avoirAvantDoit = order.creditFirst;
        EXPECT_EQ(pres::GetColonnesBilanMCH(options), order.types);
    }
    // Debit and credit movements, in the middle and credit first: the cash account's opening
    // balance is not a debit movement (debit 650.00 - 500.00), its credit is 30.00.
    const std::vector<Row> rows = Build(options);
    EXPECT_EQ(rows[2], (Row{"1000", " >  > Caisse", "500.00    ", "30.00    ", "150.00    ", "620.00    "}));
}

TEST_F(MunicipalBalanceSheet, DifferenceRowsOnlyWhenTheLevelZeroGroupsDoNotBalance)
{
    // A liability opening as large as the revenue: both dates balance.
    PostOpening(MakeEntry(Day(2026, 1, 1), "1000", "2000", 10000, "Ouverture"));
    Post(MakeEntry(Day(2026, 6, 1), "3000", "1000", 10000));
    std::vector<Row> rows = Build();
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_TRUE(std::none_of(rows.begin(), rows.end(), [](const Row& r) { return r[1].find("Diff") == 0; }));
    // Liabilities above the assets at the end: the "découvert" row comes between the halves.
    Post(MakeEntry(Day(2026, 6, 2), "3000", "2000", 40000));
    rows = Build();
    EXPECT_EQ(rows[5], Latin1(Row{"", "Différence (découvert)", "", "400.00", "", ""}));
    EXPECT_EQ(rows[6], (Row{" ", "", "", "", "", ""}));
    // No account passes: an empty grid.
    doc.Params().bilan.o.m_nFlags = 0x100000;   // assets at level 0 only, and that one hidden
    Account("1")->flags |= kCompteCacheFlag;
    EXPECT_TRUE(Build().empty());
    EXPECT_EQ(doc.Etat().lignes, 0);
}

TEST(MunicipalNumbers, FunctionNumberIsThePartAfterThePoint)
{
    EXPECT_EQ(pres::FormatNumeroFonction("0.100", true), " 100");
    EXPECT_EQ(pres::FormatNumeroFonction("0.100", false), "100");
    EXPECT_EQ(pres::FormatNumeroFonction("21.300.10", true), " 300.10");
    EXPECT_EQ(pres::FormatNumeroFonction("1000", true), "1000");
}

TEST(MunicipalTriples, ExcessNetAndMaximum)
{
    pres::TripleMCH t;
    t.paires = {{{500, 800}, {300, 300}, {900, 100}}};
    const pres::TripleMCH excess = t.Excedent();
    // Pair 1: more revenue than expenses, a revenue excess; pair 3 the reverse.
    EXPECT_EQ(excess.paires, (std::array<std::array<Montant, 2>, 3>{{{300, 0}, {0, 0}, {0, 800}}}));
    EXPECT_TRUE(excess.HasRevenusNets());
    EXPECT_TRUE(excess.HasChargesNettes());
    EXPECT_TRUE(t.HasExcedent(1));
    pres::TripleMCH balanced;
    balanced.paires = {{{300, 300}, {0, 0}, {7, 9}}};
    EXPECT_FALSE(balanced.HasExcedent(2));
    EXPECT_TRUE(balanced.HasExcedent(3));
    EXPECT_EQ(t.Maximum().paires[2], (std::array<Montant, 2>{900, 900}));
    EXPECT_EQ(t.Swapped().paires[0], (std::array<Montant, 2>{800, 500}));
}

}  // namespace
