// The services the statements stand on: the account behind a statement cell, the previous-year
// amounts by mode and filter, the groups with a member carrying a balance, the foreign-currency group
// warning and the percentage display of the comparison.
#include "vizadu/presentations/statement_services.h"

#include "statement_books.h"
#include "vizadu/engine/core/balances.h"
#include "vizadu/engine/core/chart.h"
#include "vizadu/presentations/balance_sheet.h"
#include "vizadu/presentations/hierarchy_totals.h"

namespace {

using docsvctest::Day;
using prestest::Row;

class StatementServices : public prestest::StatementBooks {
protected:
    void BuildBilan()
    {
        doc.SetPresentationKind(4);
        doc.Params().bilan.o.m_nFlags = 6;
        ASSERT_EQ(pres::BuildBilanPP(doc, pres::GetParametresEtat(doc, 4)), 0);
    }
};

TEST_F(StatementServices, AccountAtCellFollowsTheHalfOfTheColumn)
{
    BuildBilan();
    // Line 2: 1000 Caisse on the left, 2800 Capital on the right (three cells per half, one gap).
    EXPECT_EQ(pres::GetCompteAtCell(doc, 2, 1), Account("1000"));
    EXPECT_EQ(pres::GetCompteAtCell(doc, 2, 2), Account("1000"));
    EXPECT_EQ(pres::GetCompteAtCell(doc, 2, 3), nullptr);   // the gap between the halves
    EXPECT_EQ(pres::GetCompteAtCell(doc, 2, 5), Account("2800"));
    // The difference line shows no account; lines at or past the count, none at all.
    EXPECT_EQ(pres::GetCompteAtCell(doc, 4, 5), nullptr);
    EXPECT_EQ(pres::GetCompteAtCell(doc, doc.Etat().lignes, 0), nullptr);
    EXPECT_EQ(pres::GetCompteAtCell(doc, -1, 0), nullptr);
    doc.PresentationEtat().lignesEtat[1].reset();
    EXPECT_EQ(pres::GetCompteAtCell(doc, 1, 0), nullptr);
}

TEST_F(StatementServices, PreviousYearAmountsByModeAndFilter)
{
    Add(prestest::MakeAccount("0900", "Titre", kCatActif, kCompteTitreFlag));
    Account("0900")->previous[0] = 5000;
    Account("1000")->previous[0] = 70000;
    // Last year's dated movements of the cash account: March, May and August.
    doc.SoldesDates().AddMovement("1000", Day(2025, 3, 10), 10000, 0, false);
    doc.SoldesDates().AddMovement("1000", Day(2025, 5, 10), 4000, 0, false);
    doc.SoldesDates().AddMovement("1000", Day(2025, 6, 30), 1500, 0, true);
    doc.SoldesDates().AddMovement("1000", Day(2025, 8, 10), 9000, 0, false);
    doc.SetPresentationKind(4);
    const Compte& title = *Account("0900");
    const Compte& cash = *Account("1000");
    for (const bool yearEnd : {false, true}) EXPECT_EQ(pres::GetMontantPrecedent(doc, title, yearEnd, nullptr), 0);
    EXPECT_EQ(pres::GetMontantPrecedent(doc, cash, false, nullptr), 70000);
    // A filter from 1 April to 30 June: the same months of the year before.
    CFiltreEcritures* filter = doc.GetFiltreModifiable(4);
    ASSERT_NE(filter, nullptr);
    filter->m_DateDebut = Day(2026, 4, 1);
    filter->m_DateFin = Day(2026, 6, 30);
    EXPECT_EQ(pres::GetMontantPrecedent(doc, cash, false, nullptr), 4000 - 1500);
    EXPECT_EQ(pres::GetMontantPrecedent(doc, title, false, nullptr), 0);
    // At year end the filter is not read.
    EXPECT_EQ(pres::GetMontantPrecedent(doc, cash, true, nullptr), 70000);
    // While a statement is built, the hierarchy totals' amount (after the mirror swap) is the one.
    pres::CBilan bilan(doc, nullptr);
    EXPECT_EQ(pres::GetMontantPrecedent(doc, cash, true, &bilan), 70000);
    Account("1020")->previous[0] = -3000;
    pres::CBilan swapped(doc, nullptr);
    swapped.AppliqueMiroirs();
    EXPECT_EQ(pres::GetMontantPrecedent(doc, *Account("2100"), true, &swapped), 3000);
    // Budgets: this year's, next year's.
    Account("1000")->budgets[1] = 111100;
    Account("1000")->budgets[2] = 222200;
    EXPECT_EQ(pres::GetMontantComparaison(doc, cash, true, false, false, nullptr), 111100);
    EXPECT_EQ(pres::GetMontantComparaison(doc, cash, false, true, false, nullptr), 222200);
}

TEST_F(StatementServices, GroupsAreMarkedThroughMembersWithABalance)
{
    Add(prestest::MakeAccount("5", "Comptes d'ordre", kCatCharge, kCompteGroupeFlag));
    Add(prestest::MakeAccount("50", "Sous-groupe", kCatCharge, kCompteGroupeFlag, "5"));
    Add(prestest::MakeAccount("5000", "Ordre", kCatCharge, 0, "50"));
    Add(prestest::MakeAccount("6", "Vide", kCatCharge, kCompteGroupeFlag));
    Add(prestest::MakeAccount("6000", "Sans solde", kCatCharge, 0, "6"));
    Post(prestest::MakeEntry(Day(2026, 9, 1), "5000", "1000", 700));
    std::vector<Compte*> accounts;
    vedrin_comptes_vecteur(&accounts, doc.GetVizadu(), nullptr, true, true, false, false, false);
    vedrin_groupes_calcule(doc.GetVizadu(), nullptr, nullptr);
    const std::set<std::string> marked = pres::MarqueGroupesNonNuls(doc, accounts);
    EXPECT_EQ(marked.count("50"), 1u);
    EXPECT_EQ(marked.count("5"), 1u);   // through its sub-group, whose total is not 0
    EXPECT_EQ(marked.count("6"), 0u);   // its only member has no balance
    EXPECT_EQ(marked.count("10"), 1u);
}

TEST_F(StatementServices, ForeignCurrencyGroupsWarnOnlyWhenMembersMixCurrencies)
{
    const std::uint16_t eur = AddCurrency("EUR", 950000, 1);
    const std::uint16_t usd = AddCurrency("USD", 880000, 1);
    doc.Params().bilan.o.m_nFlags = 6 | 0x100;
    Account("10")->currency = eur;
    Account("1000")->currency = eur;
    Account("1020")->currency = eur;
    EXPECT_TRUE(pres::GroupesMonnaieMelangee(doc, 4).empty());
    Account("1020")->currency = usd;
    EXPECT_EQ(pres::GroupesMonnaieMelangee(doc, 4), (std::vector<std::string>{"10"}));
    // Not for the profit and loss, whose categories the group does not meet; not without 0x100.
    doc.Params().pp.o.m_nFlags = 6 | 0x100;
    EXPECT_TRUE(pres::GroupesMonnaieMelangee(doc, 5).empty());
    doc.Params().bilan.o.m_nFlags = 6;
    EXPECT_TRUE(pres::GroupesMonnaieMelangee(doc, 4).empty());
}

TEST_F(StatementServices, PercentageOfTheComparisonWithAndWithoutBase)
{
    Account("1000")->previous[0] = 70000;
    doc.SetPresentationKind(4);
    doc.Params().bilan.o.m_nFlags = 6 | 0x400 | 0x1000;
    ASSERT_EQ(pres::BuildBilanPP(doc, pres::GetParametresEtat(doc, 4)), 0);
    std::vector<Row> rows = Lines(4);
    EXPECT_EQ(rows[2][3], "150%");   // 1'050.00 is 150 % of 700.00
    doc.Params().bilan.o.m_nFlags = 6 | 0x400 | 0x1000 | 0x80;
    rows = Lines(4);
    EXPECT_EQ(rows[2][3], "150% de 700.00");
}

}  // namespace
