/*
 * Tests the document's balance computations on a chart with four entries posted in the first
 * quarter: totals over dates or periods with an amount function per entry, dated balances of
 * groups summed from their members, the closing-account filter, looping and very deep group
 * chains, the operating result of the profit and loss, and day-by-day interest. Post and Dated are
 * shared helpers; Dated reads the dated balances map that BuildSoldesMap must fill first.
 */
#include <gtest/gtest.h>

#include "vizadu/document/core/tests/books.h"
#include "vizadu/document/core/tests/fixture.h"
#include "vizadu/text/date_text.h"

namespace {

using docsvctest::Day;
using enginetest::MakeAccount;
using enginetest::MakeEntry;

// A document over a small chart: groups 1 > 10 > (1000, 1020) and 1 > 11 > 1100, revenue 3000,
// expense 4000 and an operating account 6000 of the profit and loss.
class DocBalances : public doctest::DocWithCore {
protected:
    void SetUp() override
    {
        DocWithCore::SetUp();
        for (const Compte& a : {MakeAccount("1", "Actifs", kCatActif, kCompteGroupeFlag),
                                MakeAccount("10", "Liquidites", kCatActif, kCompteGroupeFlag, "1"),
                                MakeAccount("1000", "Caisse", kCatActif, 0, "10"),
                                MakeAccount("1020", "Banque", kCatActif, 0, "10"),
                                MakeAccount("11", "Creances", kCatActif, kCompteGroupeFlag, "1"),
                                MakeAccount("1100", "Debiteurs", kCatActif, 0, "11"),
                                MakeAccount("3000", "Ventes", kCatProduit),
                                MakeAccount("4000", "Achats", kCatCharge),
                                MakeAccount("6000", "Exploitation", kCatExploitation | kCatExploitationPP)})
            Add(a);
        // After these four entries 1000 holds 10000, 1020 holds 20000 - 5000 = 15000, 1100 holds
        // 40000 and 3000 has 70000 on credit.
        Post(MakeEntry(Day(2026, 1, 10), "1000", "3000", 10000));
        Post(MakeEntry(Day(2026, 2, 10), "1020", "3000", 20000));
        Post(MakeEntry(Day(2026, 3, 10), "1100", "3000", 40000));
        Post(MakeEntry(Day(2026, 3, 20), "4000", "1020", 5000));
        doc.Options().dateMin = Day(2026, 1, 1);
        doc.Options().dateMax = Day(2026, 12, 31);
    }
    // The period is set on the entry before posting; any posting error fails the test.
    void Post(Ecriture e, std::uint16_t period = 0)
    {
        e.period = period;
        int position = -1;
        ASSERT_EQ(vedrin_ecriture_ajoute(doc.GetVizadu(), &doc.GetVizadu()->ecritures, &position, &e), 0);
    }
    Montant Dated(const char* number)
    {
        // Net balance over the day range 0 to 80000: debit minus credit.
        const CSoldeCompte s = doc.SoldesDates().GetSoldeEntre(number, 0, 80000);
        return s.debit - s.credit;
    }
};

TEST_F(DocBalances, TotalsOverDatesOrPeriods)
{
    const auto whole = [](const Ecriture& e) { return e.amount; };
    struct Case {
        const char* name;
        std::int32_t from, to;
        std::uint16_t fromPeriod, toPeriod;
        Montant caisseDebit, ventesCredit;
    };
    // Only this entry carries a period (2); all others have period 0.
    Post(MakeEntry(Day(2026, 4, 1), "1000", "3000", 700), 2);
    // Traces: the whole year gives 10000 + 700 and 70000 + 700; from February, 1000 keeps only the
    // April 700 while 3000 gets 20000 + 40000 + 700; until 28 February, 10000 and 10000 + 20000;
    // periods 2 to 3 keep only the period-2 entry; a lone period bound falls back to the dates, as
    // from February.
    const Case cases[] = {
        {"whole_year", 0, 0, 0, 0, 10700, 70700},
        {"from_february", Day(2026, 2, 1), 0, 0, 0, 700, 60700},
        {"until_february", 0, Day(2026, 2, 28), 0, 0, 10000, 30000},
        {"periods_2_to_3", 0, 0, 2, 3, 700, 700},
        {"one_period_bound_is_date_mode", Day(2026, 2, 1), 0, 0, 3, 700, 60700},
    };
    for (const Case& c : cases) {
        doc.CalcSoldesAnalytiques(c.from, c.to, false, false, c.fromPeriod, c.toPeriod, whole);
        EXPECT_EQ(Account("1000")->debit, c.caisseDebit) << c.name;
        EXPECT_EQ(Account("3000")->credit, c.ventesCredit) << c.name;
    }
    // The cost-centre part of each entry is what counts.
    doc.CalcSoldesAnalytiques(0, 0, false, false, 0, 0, [](const Ecriture& e) { return e.amount / 10; });
    // Each entry counts a tenth: 1000 + 2000 + 4000 + 70 = 7070.
    EXPECT_EQ(Account("3000")->credit, 7070);
}

TEST_F(DocBalances, DatedBalancesOfGroupsFromTheirMembers)
{
    doc.BuildSoldesMap(doc.SoldesDates());
    EXPECT_EQ(Dated("1020"), 15000);
    ASSERT_EQ(doc.CalcSoldesDatesGroupes(""), 0);
    // Group 10 sums 1000 and 1020: 10000 + 15000; group 1 then sums its groups 10 and 11: 25000 +
    // 40000.
    EXPECT_EQ(Dated("10"), 25000);
    EXPECT_EQ(Dated("11"), 40000);
    EXPECT_EQ(Dated("1"), 65000);

    // Within the shown filter's dates only.
    doc.BuildSoldesMap(doc.SoldesDates());
    doc.SetPresentationKind(4);
    doc.GetFiltreModifiable(4)->m_DateFin = Day(2026, 2, 28);
    doc.CalcSoldesDatesGroupes("");
    EXPECT_EQ(Dated("1"), 30000);
}

TEST_F(DocBalances, ClosingListExcludesMembersAndAnEmptyGroupIsStoredAsZero)
{
    Account("1100")->SetBoucle("9100");
    Account("1000")->SetBoucle("9200");
    Account("1020")->SetBoucle("9200");
    doc.BuildSoldesMap(doc.SoldesDates());
    // With closing account 9100 only 1100 still counts: 1000 and 1020 close into 9200, so group 10
    // has no member left yet is stored with 0, and group 1 gets 1100's 40000.
    ASSERT_EQ(doc.CalcSoldesDatesGroupes("9100"), 0);
    EXPECT_NE(doc.SoldesDates().Find("10"), nullptr);
    EXPECT_EQ(Dated("10"), 0);
    EXPECT_EQ(Dated("1"), 40000);
}

TEST_F(DocBalances, LoopingGroupChainIsADataErrorNotAStackOverflow)
{
    // A damaged file: 10 and 11 name each other as their group.
    Account("10")->SetGroupe("11");
    Account("11")->SetGroupe("10");
    doc.BuildSoldesMap(doc.SoldesDates());
    // The loop is reported as an error code, and both groups still get an entry in the map.
    EXPECT_EQ(doc.CalcSoldesDatesGroupes(""), engine::ERR_GROUPE_CIRCULAIRE);
    EXPECT_NE(doc.SoldesDates().Find("10"), nullptr);
    EXPECT_NE(doc.SoldesDates().Find("11"), nullptr);
}

TEST_F(DocBalances, DeepGroupChainNeedsNoDeepRecursion)
{
    // A damaged file may chain groups far deeper than any chart: G0 > G1 > ... > 1. The records go
    // straight into the chart, as a file reader puts them.
    constexpr int kDepth = 100000;
    Vizadu* core = doc.GetVizadu();
    // 100000 group records are appended straight into the chart's list and index, so the chart's
    // own checks on adding are not run.
    for (int i = 0; i < kDepth; ++i) {
        const std::string number = "G" + std::to_string(i);
        const std::string above = i == 0 ? "" : "G" + std::to_string(i - 1);
        auto* g = new Compte(MakeAccount(number.c_str(), "g", kCatActif, kCompteGroupeFlag, above.c_str()));
        ASSERT_EQ(PtrListAppend(&core->comptes, g), 0);
        core->index[g->number] = g;
    }
    // Group 1 hangs under the deepest G group, so all 65000 must climb every level up to G0.
    Account("1")->SetGroupe(("G" + std::to_string(kDepth - 1)).c_str());
    doc.BuildSoldesMap(doc.SoldesDates());
    EXPECT_EQ(doc.CalcSoldesDatesGroupes(""), 0);
    EXPECT_EQ(Dated("G0"), 65000);
}

TEST_F(DocBalances, OperatingResultOfTheProfitAndLoss)
{
    // 6000 is debited 1200 and credited 200, so its operating result is 1200 - 200.
    Post(MakeEntry(Day(2026, 5, 1), "6000", "1000", 1200));
    Post(MakeEntry(Day(2026, 5, 2), "1000", "6000", 200));
    doc.CalcSoldesAnalytiques(0, 0, false, false, 0, 0, [](const Ecriture& e) { return e.amount; });
    EXPECT_EQ(doc.GetSoldeExploitationPP(), 1000);
}

TEST_F(DocBalances, InterestDayByDay)
{
    // Account 1100 thus opens the period at 1,000.00; its March entry lies outside the interest
    // range.
    Post(MakeEntry(Day(2025, 12, 31), "1100", "3000", 100000));  // 1,000.00 before the period
    Compte* debiteurs = Account("1100");
    struct Case {
        const char* name;
        int y1, m1, d1, y2, m2, d2;
        int basis;
        Montant total;
    };
    const Case cases[] = {
        // 1000 x 5 / 100 x 30 / 360 = 4.1666.. -> 4.17
        {"thirty_days_basis_360", 2026, 1, 1, 2026, 1, 30, 360, 417},
        {"basis_zero", 2026, 1, 1, 2026, 1, 30, 0, 0},
    };
    for (const Case& c : cases) {
        // Outputs start at -1 so each one is seen to be written; basis 0 gives 0 in all three.
        Montant total = -1, atCredit = -1, atDebit = -1;
        doc.CalculeInterets(*debiteurs, Day(c.y1, c.m1, c.d1), Day(c.y2, c.m2, c.d2), 5.0, 10.0, c.basis, total,
                            atCredit, atDebit);
        EXPECT_EQ(total, c.total) << c.name;
        EXPECT_EQ(atCredit, c.total) << c.name;
        EXPECT_EQ(atDebit, 0) << c.name;
    }
    // An entry on the first day enters the opening balance; later ones start a new slice.
    Post(MakeEntry(Day(2026, 1, 1), "1100", "3000", 100000));
    Post(MakeEntry(Day(2026, 1, 21), "3000", "1100", 300000));
    Montant total, atCredit, atDebit;
    doc.CalculeInterets(*debiteurs, Day(2026, 1, 1), Day(2026, 1, 30), 5.0, 10.0, 360, total, atCredit, atDebit);
    // 20 days at 2,000.00 and 5 %: 5.5555..; 10 days at -1,000.00 and 10 %: -2.7777..
    EXPECT_EQ(atCredit, 556);
    EXPECT_EQ(atDebit, -278);
    EXPECT_EQ(total, 278);
}

}  // namespace
