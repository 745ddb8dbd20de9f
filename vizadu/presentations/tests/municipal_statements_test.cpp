// The municipal statements over small books: the balance sheet with its column orders and difference
// rows, the operating and investment accounts with their excess rows and closing totals, the annual
// overview, and the shortened function number.
#include "vizadu/presentations/municipal_accounts.h"
#include "vizadu/presentations/municipal_balance_sheet.h"
#include "vizadu/presentations/municipal_overview.h"
#include "vizadu/presentations/municipal_totals.h"

#include <algorithm>

#include "statement_books.h"
#include "vizadu/document/chart/natures.h"
#include "vizadu/engine/core/chart.h"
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
        return prestest::GridRows(doc, 6);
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

namespace {

class MunicipalOverview : public prestest::PresDoc {
protected:
    void SetUp() override
    {
        PresDoc::SetUp();
        for (const char* code : {"50", "60", "61"}) {
            auto* nature = new CNatureCompte;
            nature->SetName(code);
            nature->SetTitre(std::string("Groupe ") + code, 0);
            ASSERT_EQ(nature->DoInsertInList(doc.Listes().natures, true), CIDObject::kInserted);
        }
        Add(MakeAccount("9000", "Banque", kCatActif));
        Add(MakeAccount("0.300", "Charges", kCatCharge));
        Add(MakeAccount("0.400", "Impots", 0x4010));
        Add(MakeAccount("1.501", "Batiments", 0x1000));
        Add(MakeAccount("1.600", "Subventions", 0x2000));
        Add(MakeAccount("2.610", "Emprunts", 0x2000));
        Post(MakeEntry(Day(2026, 2, 1), "0.300", "9000", 80000));
        Post(MakeEntry(Day(2026, 2, 2), "9000", "0.400", 100000));
        Post(MakeEntry(Day(2026, 2, 3), "1.501", "9000", 30000));
        Post(MakeEntry(Day(2026, 2, 4), "9000", "1.600", 10000));
        Post(MakeEntry(Day(2026, 2, 5), "9000", "2.610", 5000));
        doc.SetPresentationKind(8);
    }
    Row RowAt(int n) { return prestest::GridRows(doc, 8).at(static_cast<std::size_t>(n)); }
};

TEST_F(MunicipalOverview, ClosesOperatingAndInvestmentAccountsAndShowsTheFinancing)
{
    pres::GroupesMatieresMCH groups;
    groups.investissement = {"50", "60"};
    EXPECT_EQ(pres::CheckGroupesMatieres(doc, groups), 0);
    pres::BuildApercuMCH1(doc, groups);
    // Without financing codes the operating excess follows the net investment at once.
    EXPECT_EQ(doc.Etat().lignes, 30);
    EXPECT_EQ(RowAt(1), Latin1(Row{"1.", "Clôture du COMPTE DE FONCTIONNEMENT", "", "", "", "", "", ""}));
    EXPECT_EQ(RowAt(3), (Row{"", "Total des charges", "800.00", "", "0.00", "", "0.00", ""}));
    EXPECT_EQ(RowAt(4), (Row{"", "Total des revenus", "", "1'000.00", "", "0.00", "", "0.00"}));
    EXPECT_EQ(RowAt(6), (Row{"", "Revenus nets", "200.00", "", "0.00", "", "0.00", ""}));
    EXPECT_EQ(RowAt(7), (Row{"", "Charges nettes", "", "0.00", "", "0.00", "", "0.00"}));
    EXPECT_EQ(RowAt(9), (Row{"", "Totaux", "1'000.00", "1'000.00", "0.00", "0.00", "0.00", "0.00"}));
    EXPECT_EQ(RowAt(14), (Row{"50", "Groupe 50", "300.00", "", "0.00", "", "0.00", ""}));
    EXPECT_EQ(RowAt(15), (Row{"60", "Groupe 60", "", "100.00", "", "0.00", "", "0.00"}));
    EXPECT_EQ(RowAt(17), (Row{"", "Investissement net", "0.00", "200.00", "0.00", "0.00", "0.00", "0.00"}));
    // The swapped net investment and the swapped operating excess finance each other.
    EXPECT_EQ(RowAt(22), (Row{"", "Investissement net", "200.00", "0.00", "0.00", "0.00", "0.00", "0.00"}));
    EXPECT_EQ(RowAt(23), Latin1(Row{"", "Excédent de revenus du compte de fonctionnement", "", "200.00", "", "0.00", "", "0.00"}));
    EXPECT_EQ(RowAt(24), Latin1(Row{"", "Excédent de charges du compte de fonctionnement", "0.00", "", "0.00", "", "0.00", ""}));
    EXPECT_EQ(RowAt(29), (Row{"", "Totaux", "200.00", "200.00", "0.00", "0.00", "0.00", "0.00"}));

    // One financing group: one row more, and its amounts on the revenue side.
    groups.financement = {"61", "", "50"};
    pres::BuildApercuMCH1(doc, groups);
    EXPECT_EQ(doc.Etat().lignes, 31);
    EXPECT_EQ(RowAt(23), (Row{"61", "Groupe 61", "", "50.00", "", "0.00", "", "0.00"}));
    // More financing than the investment needs: an excess of financing.
    EXPECT_EQ(RowAt(27), Latin1(Row{"", "Excédent de financement", "50.00", "", "0.00", "", "0.00", ""}));
    EXPECT_EQ(RowAt(28), Latin1(Row{"", "Découvert de financement", "", "0.00", "", "0.00", "", "0.00"}));
}

TEST_F(MunicipalOverview, MissingMaterialGroupsStopTheOverview)
{
    pres::GroupesMatieresMCH groups;
    groups.investissement = {"50", "99"};
    EXPECT_EQ(pres::CheckGroupesMatieres(doc, groups), 41469);
    groups.investissement = {"50", "60"};
    groups.financement = {"61", "98"};
    EXPECT_EQ(pres::CheckGroupesMatieres(doc, groups), 41469);
    // An empty code ends the financing list: what follows it is not checked.
    groups.financement = {"61", "", "98"};
    EXPECT_EQ(pres::CheckGroupesMatieres(doc, groups), 0);
}

}  // namespace

namespace {

class MunicipalAccounts : public prestest::PresDoc {
protected:
    void SetUp() override
    {
        PresDoc::SetUp();
        Add(MakeAccount("0", "Administration", kCatCharge, kCompteGroupeFlag));
        Add(MakeAccount("0.100", "Conseil", kCatCharge, 0, "0"));
        Add(MakeAccount("0.200", "Secretariat", kCatCharge, 0, "0"));
        Add(MakeAccount("1", "Securite", kCatCharge, kCompteGroupeFlag));
        Add(MakeAccount("1.100", "Police", kCatCharge, 0, "1"));
        vedrin_niveaux_calcule(doc.GetVizadu());
        lines = {Line("0", 50000, 20000), Line("0.100", 30000, 20000), Line("0.200", 20000, 0),
                 Line("1", 10000, 40000), Line("1.100", 10000, 40000)};
        doc.Params().pp.o.m_nFlags = 2 | 0x100 | 0x80000 | 0x20000000;
        doc.SetPresentationKind(7);
    }
    pres::LigneCompteMCH Line(const char* number, Montant expenses, Montant revenue)
    {
        pres::LigneCompteMCH line;
        line.compte = Account(number);
        line.montants.paires[0] = {expenses, revenue};
        return line;
    }
    std::vector<Row> Build(const pres::OptionsComptesMCH& options)
    {
        pres::BuildComptesMCH(doc, lines, options);
        return prestest::GridRows(doc, 8);
    }
    std::vector<pres::LigneCompteMCH> lines;
};

TEST_F(MunicipalAccounts, FunctionsWithExcessRowsAndTheClosingTotals)
{
    pres::OptionsComptesMCH options;
    options.totalExcedents = true;
    const Row empty(8, "");
    EXPECT_EQ(Build(options), Latin1({
                                  {"0", "Administration", "500.00", "200.00", "", "", "", ""},
                                  {" 100", "Conseil", "300.00  ", "200.00  ", "", "", "", ""},
                                  {" 200", "Secretariat", "200.00  ", "0.00  ", "", "", "", ""},
                                  empty,
                                  {"", "Excédent", "0.00", "300.00", "0.00", "0.00", "0.00", "0.00"},
                                  empty,
                                  empty,
                                  {"1", "Securite", "100.00", "400.00", "", "", "", ""},
                                  {" 100", "Police", "100.00  ", "400.00  ", "", "", "", ""},
                                  {"", "Excédent", "300.00", "0.00", "0.00", "0.00", "0.00", "0.00"},
                                  empty,
                                  empty,
                                  empty,
                                  empty,
                                  {"", "Total des charges et des revenus", "600.00", "600.00", "0.00", "0.00", "0.00", "0.00"},
                                  {"", "Résultat: Revenus nets", "0.00", "", "0.00", "", "0.00", ""},
                                  {"", "Résultat: Charges nettes", "", "0.00", "", "0.00", "", "0.00"},
                                  {"", "Totaux", "600.00", "600.00", "0.00", "0.00", "0.00", "0.00"},
                              }));
}

TEST_F(MunicipalAccounts, SeparateRowsForNetRevenueAndNetExpenses)
{
    pres::OptionsComptesMCH options;
    options.lignesSeparees = true;
    const std::vector<Row> rows = Build(options);
    ASSERT_GE(rows.size(), 10u);
    EXPECT_EQ(rows[4], (Row{"", "Charges nettes", "", "300.00", "", "0.00", "", "0.00"}));
    EXPECT_EQ(rows[9], (Row{"", "Revenus nets", "300.00", "", "0.00", "", "0.00", ""}));
    // Full numbers; a function whose expenses equal its revenue gets no excess row.
    lines[0].montants.paires[0] = {20000, 20000};
    options.numerosComplets = true;
    const std::vector<Row> full = Build(options);
    EXPECT_EQ(full[1][0], "0.100");
    EXPECT_EQ(full[4][0], "1");
}

TEST_F(MunicipalAccounts, ModeWithoutCategoryBoxesShowsAllAndTicksThemAll)
{
    doc.Params().pp.o.m_nFlags = 0x400000;
    EXPECT_EQ(pres::GetCategoriesComptesMCH(doc, 0), 0x8);
    EXPECT_EQ(pres::GetCategoriesComptesMCH(doc, 1), 0);
    EXPECT_EQ(static_cast<std::uint32_t>(doc.Params().pp.o.m_nFlags) & 0x3C00000u, 0x3C00000u);
    doc.Params().pp.o.m_nFlags = 0x1000000 | 0x2000000;
    EXPECT_EQ(pres::GetCategoriesComptesMCH(doc, 1), 0x3000);
}

}  // namespace
