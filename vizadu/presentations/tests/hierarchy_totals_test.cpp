// The hierarchy totals over a small chart with three group levels: group sums, the closing-account
// filter, previous-year amounts across natures, orphans, mirror swaps, the result and hidden titles.
#include "vizadu/presentations/hierarchy_totals.h"

#include "pres_fixture.h"
#include "vizadu/document/core/tests/books.h"

namespace {

using prestest::MakeAccount;
using prestest::MakeEntry;
using docsvctest::Day;

class HierarchyTotals : public prestest::PresDoc {
protected:
    void SetUp() override
    {
        PresDoc::SetUp();
        Add(MakeAccount("1", "Actifs", kCatActif, kCompteGroupeFlag));
        Add(MakeAccount("10", "Liquidites", kCatActif, kCompteGroupeFlag, "1"));
        Add(MakeAccount("1000", "Caisse", kCatActif, 0, "10"));
        Add(MakeAccount("1020", "Banque", kCatActif, 0, "10"));
        Add(MakeAccount("11", "Creances", kCatActif, kCompteGroupeFlag, "1"));
        Add(MakeAccount("1100", "Debiteurs", kCatActif, 0, "11"));
        Add(MakeAccount("2", "Passifs", kCatPassif, kCompteGroupeFlag));
        Add(MakeAccount("2000", "Fournisseurs", kCatPassif, 0, "2"));
        Add(MakeAccount("2800", "Capital", kCatPassif, 0, "2"));
        Add(MakeAccount("4", "Charges", kCatCharge, kCompteGroupeFlag));
        Add(MakeAccount("4000", "Achats", kCatCharge, 0, "4"));
        Add(MakeAccount("4500", "Escomptes", kCatProduit, 0, "4"));
        Add(MakeAccount("5000", "Orphelin", kCatCharge, 0));
        Account("5000")->SetGroupe("77");
        // Closing accounts set straight in the records: the chart's checks want them to exist.
        Account("1000")->SetBoucle("9100");
        Account("1020")->SetBoucle("9200");
        Account("1100")->SetBoucle("9200");
        Account("4000")->previous[0] = 100000;
        Account("4500")->previous[0] = 30000;
        Post(MakeEntry(Day(2026, 1, 1), "1000", "2800", 50000));
        Post(MakeEntry(Day(2026, 1, 2), "1020", "2000", 20000));
        Post(MakeEntry(Day(2026, 1, 3), "4000", "1000", 5000));
        Post(MakeEntry(Day(2026, 1, 4), "1100", "4500", 3000));
        Post(MakeEntry(Day(2026, 1, 5), "5000", "2800", 1000));
    }
    struct Totals {
        const char* number;
        Montant debit, credit, previous;
    };
    static void Expect(const pres::CBilan& bilan, std::initializer_list<Totals> rows)
    {
        for (const Totals& row : rows) {
            SCOPED_TRACE(row.number);
            EXPECT_EQ(bilan.GetDebit(row.number), row.debit);
            EXPECT_EQ(bilan.GetCredit(row.number), row.credit);
            EXPECT_EQ(bilan.GetPrecedent(row.number), row.previous);
        }
    }
};

TEST_F(HierarchyTotals, GroupsSumTheirMembersAtEveryLevel)
{
    // The engine's own group totals are spoiled on purpose: the aggregate never reads them.
    Account("10")->debit = 999;
    Account("1")->credit = 777;
    const pres::CBilan bilan(doc, nullptr);
    Expect(bilan, {
        {"10", 70000, 5000, 0},
        {"11", 3000, 0, 0},
        {"1", 73000, 5000, 0},
        {"2", 0, 71000, 0},
        // A revenue account under an expense group adds its amounts but its previous amount negated.
        {"4", 5000, 3000, 100000 - 30000},
        // An account whose group names no account keeps its own amounts and adds to nothing.
        {"5000", 1000, 0, 0},
        // Unknown numbers answer 0.
        {"99", 0, 0, 0},
    });
    EXPECT_FALSE(bilan.IsCache("99"));
    EXPECT_EQ(bilan.GetSolde("2"), 71000);
    EXPECT_EQ(bilan.GetSoldeDebit("2"), -71000);
    int bothEmpty = -1;
    EXPECT_EQ(bilan.GetPartenaireMiroir("99", bothEmpty), nullptr);
    EXPECT_EQ(bothEmpty, 0);
}

TEST_F(HierarchyTotals, ClosingFilterSelectsDetailAccountsButKeepsGroupMembers)
{
    const std::string filter = "9100\t9300";
    const pres::CBilan bilan(doc, &filter);
    Expect(bilan, {
        {"10", 50000, 5000, 0},   // 1020 closes into 9200: left out
        {"11", 0, 0, 0},          // every member left out
        {"1", 50000, 5000, 0},    // its group members are always added
        {"2", 0, 0, 0},
        {"1020", 20000, 0, 0},    // a detail keeps its own amounts
    });
}

TEST_F(HierarchyTotals, ChartWithoutGroupsKeepsEveryAccountsOwnAmounts)
{
    for (const char* number : {"1000", "1020", "1100", "2000", "2800", "4000", "4500"}) Account(number)->SetGroupe("");
    const pres::CBilan bilan(doc, nullptr);
    Expect(bilan, {{"1000", 50000, 5000, 0}, {"2800", 0, 51000, 0}, {"4500", 0, 3000, 30000}, {"1", 0, 0, 0}});
}

TEST_F(HierarchyTotals, MirrorTakesOverThePartnerInOverdraftOnly)
{
    Compte mirror = MakeAccount("2100", "Banque (decouvert)", kCatPassif, kCompteMiroirFlag, "2");
    mirror.SetCompteMiroir("1020");
    Add(mirror);
    Compte idle = MakeAccount("2200", "Caisse (decouvert)", kCatPassif, kCompteMiroirFlag, "2");
    idle.SetCompteMiroir("1000");
    Add(idle);
    Post(MakeEntry(Day(2026, 2, 1), "4000", "1020", 25000));   // the bank goes 50.00 into the red
    Account("1020")->previous[0] = -4000;
    pres::CBilan bilan(doc, nullptr);
    int bothEmpty = -1;
    EXPECT_EQ(bilan.GetPartenaireMiroir("2100", bothEmpty), Account("1020"));
    EXPECT_EQ(bothEmpty, 0);
    bilan.AppliqueMiroirs();
    Expect(bilan, {
        {"2100", 20000, 25000, 4000},
        {"1020", 0, 0, 0},
        {"10", 50000, 5000, 0},
        {"2", 20000, 25000 + 71000, 4000},
        // The cash account is in credit: it and its mirror keep their own amounts.
        {"2200", 0, 0, 0},
        {"1000", 50000, 5000, 0},
    });
    EXPECT_EQ(bilan.GetSolde("2100"), 5000);
    // The chart keeps its mirror links whatever the build did.
    EXPECT_STREQ(Account("2100")->mirrorPartner, "1020");
}

TEST_F(HierarchyTotals, ResultIsAssetsMinusLiabilitiesAndGoesIntoTheResultAccount)
{
    Add(MakeAccount("2990", "Benefice de l'exercice", kCatPassif, 0, "2"));
    Account("1000")->previous[0] = 20000;
    Account("2800")->previous[0] = 15000;
    pres::CBilan bilan(doc, nullptr);
    // Assets 450.00 + 200.00 + 30.00 against liabilities 200.00 + 510.00.
    const Montant result = bilan.GetResultat(kCatActif, kCatPassif);
    EXPECT_EQ(result, 68000 - 71000);
    EXPECT_EQ(bilan.GetResultat(kCatProduit, kCatCharge), 3000 - 5000 - 1000);
    EXPECT_EQ(bilan.GetResultatPrecedent(kCatActif, kCatPassif), 5000);
    bilan.SetResultat("2990", result, 5000);
    Expect(bilan, {{"2990", 0, -3000, 5000}, {"2", 0, 71000 - 3000, 15000 + 5000}});
    // Once the result is in, the balance sheet balances.
    EXPECT_EQ(bilan.GetSolde("1"), bilan.GetSolde("2"));
}

class EmptyTitles : public prestest::PresDoc {
protected:
    void SetUp() override
    {
        PresDoc::SetUp();
        Add(MakeAccount("100", "Actifs circulants", kCatActif, kCompteTitreFlag));
        Add(MakeAccount("1000", "Caisse", kCatActif));
        Add(MakeAccount("200", "Passifs", kCatPassif, kCompteTitreFlag));
        Add(MakeAccount("2001", "Dettes", kCatPassif, kCompteTitreFlag));
        Add(MakeAccount("2010", "Fournisseurs", kCatPassif));
        Add(MakeAccount("300", "Produits", kCatProduit, kCompteTitreFlag));
        Add(MakeAccount("3000", "Ventes", kCatProduit));
        Add(MakeAccount("400", "Charges", kCatCharge, kCompteTitreFlag | kCompteCacheFlag));
        Add(MakeAccount("4000", "Achats", kCatCharge));
        Post(MakeEntry(Day(2026, 1, 1), "1000", "2010", 10000));
        Account("4000")->budgets[1] = 50000;
    }
    std::vector<int> Hidden(const pres::OptionsBilan& options)
    {
        pres::CBilan bilan(doc, nullptr);
        bilan.SetOptions(options);
        bilan.CalculeComparaisons([](const Compte& a) { return a.budgets[1]; });
        bilan.MarqueTitresVides();
        std::vector<int> hidden;
        for (const char* title : {"100", "200", "2001", "300", "400"}) hidden.push_back(bilan.IsCache(title) ? 1 : 0);
        return hidden;
    }
};

TEST_F(EmptyTitles, TitlesWithNothingVisibleUnderThemAreHidden)
{
    pres::OptionsBilan options;
    options.niveauMax = 6;
    // 200 is followed directly by another title (2001); 300 and 400 have nothing moved under them.
    EXPECT_EQ(Hidden(options), (std::vector<int>{0, 1, 0, 1, 1}));
    // With the budget compared in its column, a budget makes the expense title visible.
    options.compareBudget = true;
    options.colonneComparaison = true;
    EXPECT_EQ(Hidden(options), (std::vector<int>{0, 1, 0, 1, 0}));
    // Only non-zero balances: movements that net to nothing do not count.
    options = {};
    options.niveauMax = 6;
    options.seulementNonNuls = true;
    Post(MakeEntry(Day(2026, 1, 2), "3000", "3000", 500));
    EXPECT_EQ(Hidden(options)[3], 1);
    options.seulementNonNuls = false;
    EXPECT_EQ(Hidden(options)[3], 0);
    // Zero accounts shown: titles keep their account's hidden flag.
    options.comptesNuls = true;
    EXPECT_EQ(Hidden(options), (std::vector<int>{0, 0, 0, 0, 1}));
}

}  // namespace
