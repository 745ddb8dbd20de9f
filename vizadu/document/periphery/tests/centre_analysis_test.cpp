/*
 * Exercises the cost-centre analysis. CTableCentresComptes builds one line per result account,
 * with a cell per centre. CMapComptesCentres keeps a record per account and centre and adds its
 * totals into the centres. CentrePrecede orders centres for display. The fixture gives every test
 * asset, revenue and expense accounts, a group account, two analysis centres and the distribution
 * centre REP, whose lines send share 1 to ADM and share 2 to VTE. Entries are fed one at a time
 * through AjouteEcriture, and the results are read back by index.
 */
#include "vizadu/document/periphery/centre_analysis.h"

#include <gtest/gtest.h>

#include "vizadu/document/core/tests/fixture.h"
#include "vizadu/engine/records/centre_charge.h"

namespace {

using enginetest::MakeAccount;

class CentreAccumulators : public doctest::DocWithCore {
protected:
    void SetUp() override
    {
        DocWithCore::SetUp();
        Add(MakeAccount("1000", "Caisse", kCatActif));
        Add(MakeAccount("1020", "Banque", kCatActif));
        Add(MakeAccount("3000", "Ventes", kCatProduit));
        Add(MakeAccount("4000", "Achats", kCatCharge));
        Add(MakeAccount("40", "Groupe charges", kCatCharge, kCompteGroupeFlag));
        adm = Centre("ADM", "Zeta");
        vte = Centre("VTE", "Alpha");
        rep = Centre("REP", "Repartition", CCentreCharge::kRepartition);
        // REP's shares are weights, not fractions: with 1 and 2, a distributed 10000 gives ADM
        // 10000*1/3 = 3333 and VTE 10000*2/3 = 6666, each truncated.
        rep->AddRepartition(Line(adm->GetId(), 1.0f));
        rep->AddRepartition(Line(vte->GetId(), 2.0f));
    }
    CCentreCharge* Centre(const char* code, const char* title, std::uint16_t kind = CCentreCharge::kAnalyse)
    {
        auto* c = new CCentreCharge;
        c->SetName(code);
        c->SetLibelle(title);
        c->kind = kind;
        // Inserting into the document's centre list gives the centre its id, which entries carry
        // in costCentre and distribution lines carry in target.
        EXPECT_EQ(c->DoInsertInList(doc.Listes().centres, true), CIDObject::kInserted);
        return c;
    }
    static std::unique_ptr<CentreRepartition> Line(std::uint16_t target, float share)
    {
        auto line = std::make_unique<CentreRepartition>();
        line->target = target;
        line->share = share;
        return line;
    }
    static Ecriture Entry(const char* debit, const char* credit, Montant amount, const CCentreCharge* centre)
    {
        Ecriture e = enginetest::MakeEntry(1000, debit, credit, amount);
        // A null centre leaves costCentre at 0, which the tables treat as an entry without code.
        e.costCentre = centre ? centre->GetId() : 0;
        return e;
    }
    CCentreCharge *adm = nullptr, *vte = nullptr, *rep = nullptr;
};

TEST_F(CentreAccumulators, DistributionPartsInTheAccountLines)
{
    CTableCentresComptes table(doc, {});
    table.AjouteEcriture(Entry("4000", "1020", 10000, rep));   // 100.00 over shares 1 and 2
    table.AjouteEcriture(Entry("1020", "3000", 5000, adm));    // revenue on the credit side
    table.AjouteEcriture(Entry("1000", "1020", 7000, adm));    // balance sheet only: nothing
    table.AjouteEcriture(Entry("4000", "1020", 900, nullptr)); // no code, not counted

    ASSERT_EQ(table.GetNbLignes(), 2);
    CLigneCentresCompte* expenses = table.GetLigneAt(1);
    ASSERT_EQ(std::string(expenses->GetCompte()->number), "4000");
    EXPECT_EQ(expenses->debit, 10000);   // the account keeps the whole amount
    // REP itself gets no cell on 4000; its amount is split into an ADM cell and a VTE cell, in
    // that order.
    ASSERT_EQ(table.GetNbCentres(Account("4000")), 2);
    CCentreCharge* centre = nullptr;
    Montant debit = -1, credit = -1;
    table.GetMontants(0, Account("4000"), &centre, &debit, &credit);
    EXPECT_EQ(centre, adm);
    EXPECT_EQ(debit, 3333);
    EXPECT_EQ(credit, 0);
    table.GetMontants(1, Account("4000"), &centre, &debit, &credit);
    EXPECT_EQ(centre, vte);
    EXPECT_EQ(debit, 6666);
    // An index of -1 names no cell and yields zero amounts.
    table.GetMontants(-1, Account("4000"), &centre, &debit, &credit);
    EXPECT_EQ(debit + credit, 0);
    EXPECT_EQ(table.GetLigneAt(0)->credit, 5000);
    EXPECT_EQ(table.GetNbCentres(Account("1000")), 0);

    // Entries without code count under no centre when the options say so.
    CTableCentresComptes withoutCode(doc, {.sansCode = true});
    withoutCode.AjouteEcriture(Entry("4000", "1020", 900, nullptr));
    // With sansCode the uncoded 900 lands in a cell whose centre is null instead of being dropped.
    EXPECT_EQ(withoutCode.GetLigneAt(0)->GetCelluleAt(0)->centre, nullptr);
    EXPECT_EQ(withoutCode.GetLigneAt(0)->GetCelluleAt(0)->debit, 900);
}

TEST_F(CentreAccumulators, ManualDistributionsMakeEmptyCells)
{
    CTableCentresComptes table(doc, {});
    table.AjouteEcriture(Entry("4000", "1020", 500, adm));
    // The manual list is keyed by account number: 9999 names no account and is skipped, while 3000
    // gets a line with no entry behind it.
    table.AjouteRepartitionsManuelles({{"4000", {{vte->GetId(), 1200}, {rep->GetId(), 0}}},
                                       {"3000", {{adm->GetId(), 700}}},
                                       {"9999", {{adm->GetId(), 700}}}});
    ASSERT_EQ(table.GetNbLignes(), 2);
    EXPECT_EQ(table.GetNbCentres(Account("4000")), 2);  // the zero amount makes no cell
    CCentreCharge* centre = nullptr;
    Montant debit = -1, credit = -1;
    // Cell 0 is ADM's from the posted entry, and the manual list adds VTE's cell after it.
    table.GetMontants(1, Account("4000"), &centre, &debit, &credit);
    EXPECT_EQ(centre, vte);
    EXPECT_EQ(debit, 0);  // the table's amounts are not copied
    EXPECT_EQ(table.GetLigneAt(0)->debit + table.GetLigneAt(0)->credit, 0);
}

TEST_F(CentreAccumulators, AccountCentreRecordsAndGeneratedParts)
{
    std::vector<Compte*> listed{Account("1000"), Account("3000"), Account("4000"), Account("40")};
    // With repartition on, an entry on REP is split into generated entries for ADM and VTE before
    // it is counted.
    CMapComptesCentres map(doc, listed, {.repartition = true});
    const Ecriture both = Entry("4000", "3000", 2000, adm);
    const Ecriture distributed = Entry("4000", "1020", 10000, rep);
    map.AjouteEcriture(both);
    map.AjouteEcriture(distributed);

    ASSERT_EQ(map.GetNbComptes(), 2);  // the asset and the group are not listed
    EXPECT_EQ(std::string(map.GetCompteAt(0)->number), "3000");
    EXPECT_EQ(map.GetCumul(Account("3000"), adm).credit, 2000);
    // 4000's debit adds the 2000 from the first entry and both parts of the 10000: 2000 + 3333 +
    // 6666 = 11999.
    EXPECT_EQ(map.GetTotalDebit(Account("4000")), 2000 + 3333 + 6666);
    // totals[0] holds debit and totals[1] credit. ADM gets 2000 debit on 4000 plus its 3333 part,
    // and 2000 credit from 3000 on the same entry.
    EXPECT_EQ(adm->totals[0], 2000 + 3333);
    EXPECT_EQ(adm->totals[1], 2000);
    EXPECT_EQ(vte->totals[0], 6666);
    EXPECT_TRUE(map.HasCentre(vte));
    // REP's amount is handed wholly to its targets, so the map keeps no record under REP.
    EXPECT_FALSE(map.HasCentre(rep));

    CCentreCharge* centre = nullptr;
    CCumulCentre* record = nullptr;
    // On 4000, ADM is index 0 and VTE index 1; index 2 is past both and returns false.
    ASSERT_TRUE(map.GetCumulAt(Account("4000"), 1, &centre, &record));
    EXPECT_EQ(centre, vte);
    ASSERT_EQ(record->ecritures.size(), 1u);
    EXPECT_EQ(record->ecritures[0]->amount, 6666);
    EXPECT_EQ(record->ecritures[0]->costCentre, vte->GetId());
    // GetSource leads a generated part back to the entry it was split from, and returns an entry
    // that was fed directly as itself.
    EXPECT_EQ(map.GetSource(record->ecritures[0]), &distributed);
    EXPECT_EQ(map.GetSource(&both), &both);
    EXPECT_FALSE(map.GetCumulAt(Account("4000"), 2, &centre, &record));
}

TEST_F(CentreAccumulators, RestrictionToCodesInUse)
{
    vte->inUse = 0;
    std::vector<Compte*> listed{Account("4000")};
    // restreintUtilises drops centres whose inUse is 0, so VTE's 6666 part and its own 500 entry
    // are left out; only ADM's 3333 remains.
    CMapComptesCentres first(doc, listed, {.repartition = true, .restreintUtilises = true});
    first.AjouteEcriture(Entry("4000", "1020", 10000, rep));
    first.AjouteEcriture(Entry("4000", "1020", 500, vte));
    EXPECT_EQ(first.GetNbCentres(Account("4000")), 1);
    EXPECT_EQ(first.GetTotalDebit(Account("4000")), 3333);

    rep->inUse = 0;
    // With REP also out of use and modeRepartition 2, the distributed entry leaves no centre on
    // 4000.
    CMapComptesCentres second(doc, listed, {.repartition = true, .modeRepartition = 2, .restreintUtilises = true});
    second.AjouteEcriture(Entry("4000", "1020", 10000, rep));
    EXPECT_EQ(second.GetNbCentres(Account("4000")), 0);
}

TEST(CentreOrder, ByModeAndSigns)
{
    struct Case {
        const char* name;
        AnalyseCentresOptions options;
        std::string expected;
    };
    CCentreCharge a, b, c, d;
    // Balances are debit minus credit: A -500, B 700, C 0, D 100. The titles run opposite to the
    // codes.
    a.SetName("A"), a.SetLibelle("d"), a.totals = {0, 500};
    b.SetName("B"), b.SetLibelle("c"), b.totals = {700, 0};
    c.SetName("C"), c.SetLibelle("b"), c.totals = {0, 0};
    d.SetName("D"), d.SetLibelle("a"), d.totals = {100, 0};
    const Case cases[] = {
        {"by_code", {.tri = 0}, "ABCD"},
        {"by_title", {.tri = 1}, "DCBA"},
        {"by_balance", {.tri = 2}, "BDCA"},
        {"negatives_first_by_code", {.signesDabord = true, .tri = 0}, "BDAC"},
        {"negatives_first_by_title", {.signesDabord = true, .tri = 1}, "DBCA"},
    };
    // by_balance puts the largest balance first (B 700, D 100, C 0, A -500). With signesDabord,
    // the debit balances B and D come before A and C, each group ordered by the chosen key.
    for (const Case& k : cases) {
        // Every case starts from the same reversed list, so the result depends only on the
        // comparator.
        std::vector<CCentreCharge*> list{&d, &c, &b, &a};
        std::sort(list.begin(), list.end(),
                  [&](const CCentreCharge* x, const CCentreCharge* y) { return CentrePrecede(*x, *y, k.options); });
        std::string order;
        for (const CCentreCharge* x : list)
            order += x->GetCode();
        EXPECT_EQ(order, k.expected) << k.name;
    }
}

}  // namespace
