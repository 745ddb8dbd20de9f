/*
 * Checks the VAT and currency upkeep routines: removing near-duplicate rates, storing rates into
 * old or new, normal or flat slots, building a distinct-rate index that snaps a rate to a known
 * one, renumbering currencies and their uses in accounts, and replacing one currency by another in
 * entries and accounts. Document fixtures insert currencies and VAT codes under chosen ids, and
 * CurrencyReplaced adds three entries so conversions can be read back by list position.
 */
#include "vizadu/document/vat/upkeep.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "vizadu/document/core/tests/fixture.h"
#include "vizadu/engine/records/monnaie.h"
#include "vizadu/document/vat/vat_codes.h"

namespace {

using enginetest::MakeAccount;

TEST(VatUpkeep, DedupeRates) {
    struct Case {
        const char* name;
        std::vector<float> in, out;
    };
    // A value within a thousandth of an earlier one counts as a repeat; kept values shift forward
    // in order, zeros are dropped like holes, and freed slots at the end become 0.
    for (Case c : {Case{"repeat and hole", {7.7f, 2.5f, 7.7f, 0.0f, 3.7f}, {7.7f, 2.5f, 3.7f, 0.0f, 0.0f}},
                   Case{"within a thousandth", {2.5f, 2.5004f, 1.0f}, {2.5f, 1.0f, 0.0f}},
                   Case{"all zero", {0.0f, 0.0f}, {0.0f, 0.0f}}, Case{"distinct", {1.0f, 2.0f}, {1.0f, 2.0f}}}) {
        DedupeTaux(c.in.data(), static_cast<int>(c.in.size()));
        EXPECT_EQ(c.in, c.out) << c.name;
    }
}

TEST(VatUpkeep, RateSettersFollowTheSet) {
    TauxTVASlots rates;
    // A last argument of 1 writes the normal array and 2 the flat one whatever the flag, while 0
    // follows forfaitaire, so index 2 lands in ancienForfait; indices 25 and -1 are ignored.
    rates.SetTauxTVAAncien(1, 2.4f, 1);
    rates.SetTauxTVANouveau(1, 5.9f, 2);
    rates.forfaitaire = true;
    rates.SetTauxTVAAncien(2, 6.1f, 0);
    rates.SetTauxTVANouveau(25, 9.9f, 1);
    rates.SetTauxTVANouveau(-1, 9.9f, 1);
    EXPECT_FLOAT_EQ(rates.ancienNormal[1], 2.4f);
    EXPECT_FLOAT_EQ(rates.nouveauForfait[1], 5.9f);
    EXPECT_FLOAT_EQ(rates.ancienForfait[2], 6.1f);
    EXPECT_FLOAT_EQ(rates.ancienNormal[2], 0.0f);
    for (float r : rates.nouveauNormal) EXPECT_NE(r, 9.9f);
}

class VatUpkeepDoc : public doctest::DocWithCore {
protected:
    void AddRecord(CIDObList& list, CIDObject* record, const char* name, std::uint16_t id) {
        record->SetName(name);
        ASSERT_EQ(record->InsertInListWithId(id, list), CIDObject::kInserted);
    }
};

TEST_F(VatUpkeepDoc, DistinctRateTableAndSnapping) {
    TauxTVASlots rates;
    // 7.6 appears twice in the old set; building the index removes the repeat in place, which is
    // why slot 2 then holds 3.6.
    rates.ancienNormal = {7.6f, 2.4f, 7.6f, 3.6f};
    rates.nouveauNormal = {8.1f, 2.5f, 3.8f};
    TauxTVAIndex index;
    float rate = 7.65f;
    // An index not yet built has no rate to snap to and returns false.
    EXPECT_FALSE(index.SnapTauxTVA(rate));
    index.BuildTauxTVAIndex(doc, rates, true, false);
    EXPECT_FLOAT_EQ(rates.ancienNormal[2], 3.6f);  // the old set was cleaned
    // 8.1, 7.6, 2.5, 2.4, 3.8, 3.6 and the empty slots' 0.
    ASSERT_EQ(index.GetCount(), 7);
    EXPECT_FLOAT_EQ(index.At(1), 7.6f);
    EXPECT_FLOAT_EQ(index.At(6), 0.0f);
    // At() past the last entry gives -1.
    EXPECT_FLOAT_EQ(index.At(7), -1.0f);
    struct Case {
        float in, out;
        bool snapped;
    };
    // 7.65 snaps to 7.6, 7.9 to 8.1 and -50 to 0, while 200 is left as is and reported as not
    // snapped.
    for (Case c : {Case{7.65f, 7.6f, true}, Case{7.9f, 8.1f, true}, Case{200.0f, 200.0f, false},
                   Case{-50.0f, 0.0f, true}, Case{2.46f, 2.5f, true}}) {
        float r = c.in;
        EXPECT_EQ(index.SnapTauxTVA(r), c.snapped) << c.in;
        EXPECT_FLOAT_EQ(r, c.out) << c.in;
    }
    index.BuildTauxTVAIndex(doc, rates, true, true);
    EXPECT_EQ(index.GetCount(), 4);

    auto* a = new CTVACode;
    a->taux = 7.7f;
    AddRecord(doc.Listes().codesTVA, a, "A", 1);
    auto* b = new CTVACode;
    b->taux = 7.7004f;
    AddRecord(doc.Listes().codesTVA, b, "B", 2);
    // With the first flag false the count is 1: the two code rates 7.7 and 7.7004 merge into one
    // entry, and 8.1 then snaps to 7.7.
    index.BuildTauxTVAIndex(doc, rates, false, false);
    ASSERT_EQ(index.GetCount(), 1);
    rate = 8.1f;
    ASSERT_TRUE(index.SnapTauxTVA(rate));
    EXPECT_FLOAT_EQ(rate, 7.7f);
}

TEST_F(VatUpkeepDoc, CurrenciesRenumberedInListOrder) {
    AddRecord(doc.Listes().monnaies, new CMonnaie, "EUR", 3);
    AddRecord(doc.Listes().monnaies, new CMonnaie, "USD", 1);
    Compte euro = MakeAccount("1010", "Euro", kCatActif);
    euro.currency = 3;
    Compte dollar = MakeAccount("1020", "Dollar", kCatActif);
    dollar.currency = 1;
    Add(euro);
    Add(dollar);
    Add(MakeAccount("1000", "Caisse", kCatActif));
    // Ids follow list order, so EUR, first in the list with id 3, becomes 1 and USD becomes 2;
    // account currency fields are remapped to match and 0 stays 0.
    RenumberMonnaies(doc);
    EXPECT_EQ(doc.Listes().monnaies.GetAt(0)->GetId(), 1);
    EXPECT_EQ(doc.Listes().monnaies.GetAt(1)->GetId(), 2);
    EXPECT_EQ(doc.Listes().monnaies.GetById(1)->GetName(), "EUR");
    EXPECT_EQ(doc.Listes().monnaies.GetById(2)->GetName(), "USD");
    EXPECT_EQ(Account("1010")->currency, 1);
    EXPECT_EQ(Account("1020")->currency, 2);
    EXPECT_EQ(Account("1000")->currency, 0);

    // Accounts on currency 2 now point at 1, and those already on 1 stay there.
    ReplaceMonnaieId(doc, 2, 1);
    EXPECT_EQ(Account("1020")->currency, 1);
    EXPECT_EQ(Account("1010")->currency, 1);
}

class CurrencyReplaced : public VatUpkeepDoc {
protected:
    void SetUp() override {
        VatUpkeepDoc::SetUp();
        AddRecord(doc.Listes().monnaies, new CMonnaie, "EUR", 1);
        AddRecord(doc.Listes().monnaies, new CMonnaie, "USD", 2);
        Compte euro = MakeAccount("1010", "Euro", kCatActif);
        euro.currency = 1;
        Add(euro);
        Add(MakeAccount("1000", "Caisse", kCatActif));
        // 150.00 for 100.00, 4.00 for -0.03 and a base-currency entry.
        for (auto [currency, amount, currencyAmount] :
             {std::tuple{1, 15000, 10000}, std::tuple{1, 400, -3}, std::tuple{0, 700, 0}}) {
            Ecriture e = enginetest::MakeEntry(100, "1010", "1000", amount);
            e.currency = static_cast<std::uint16_t>(currency);
            e.currencyAmount = currencyAmount;
            int position = -1;
            // EntryAt reads by list index, so the tests rely on these three entries keeping this
            // order.
            ASSERT_EQ(vedrin_ecriture_ajoute(doc.GetVizadu(), &doc.GetVizadu()->ecritures, &position, &e), 0);
        }
    }
    Ecriture& EntryAt(int i) { return *static_cast<Ecriture*>(PtrListAt(&doc.GetVizadu()->ecritures, i)); }
};

TEST_F(CurrencyReplaced, AmountsKeptAndRateDerived) {
    // The rate text divides the currency amount, 100.00 becoming 50.00, while the base amount
    // stays and the stored rate is derived from the two.
    ASSERT_TRUE(RemplaceMonnaie(doc, "EUR", "2", "USD", nullptr));
    EXPECT_EQ(EntryAt(0).currency, 2);
    EXPECT_EQ(EntryAt(0).currencyAmount, 5000);
    EXPECT_EQ(EntryAt(0).amount, 15000);
    EXPECT_EQ(EntryAt(0).rate, 3000000);  // 30000.00: 150.00 for 50.00, times 10,000
    EXPECT_EQ(EntryAt(1).currencyAmount, -2);  // -1.5 cents rounds away from zero
    EXPECT_EQ(EntryAt(1).rate, -200000000);
    // The base-currency entry keeps currency 0 and is not converted.
    EXPECT_EQ(EntryAt(2).currency, 0);
    EXPECT_EQ(Account("1010")->currency, 2);
}

TEST_F(CurrencyReplaced, AmountsRecomputedAtTheNewRate) {
    // With a recompute given, the currency amount is still divided by the rate text, 100.00 by 0.5
    // giving 200.00, and then the callback sets the base amount, 20000 times 3 plus 123 being
    // 60123, while the stored rate becomes the given 123.
    MonnaieRecalcul recompute{123, [](Montant currencyAmount, Montant rate) { return currencyAmount * 3 + rate; }};
    ASSERT_TRUE(RemplaceMonnaie(doc, "EUR", "0.5", "USD", &recompute));
    EXPECT_EQ(EntryAt(0).currencyAmount, 20000);
    EXPECT_EQ(EntryAt(0).rate, 123);
    EXPECT_EQ(EntryAt(0).amount, 60123);
    EXPECT_EQ(EntryAt(1).amount, -18 + 123);
    EXPECT_EQ(EntryAt(2).amount, 700);
}

TEST_F(CurrencyReplaced, RefusedWithoutChange) {
    struct Case {
        const char* name;
        const char* oldName;
        const char* rate;
        const char* newName;
    };
    // An unknown old or new name, a zero rate or a rate that is not a number returns false with
    // entries and accounts left as they were.
    for (Case c : {Case{"unknown old currency", "CHF", "2", "USD"}, Case{"unknown new currency", "EUR", "2", "GBP"},
                   Case{"zero rate", "EUR", "0", "USD"}, Case{"no number", "EUR", "abc", "USD"}}) {
        EXPECT_FALSE(RemplaceMonnaie(doc, c.oldName, c.rate, c.newName, nullptr)) << c.name;
        EXPECT_EQ(EntryAt(0).currency, 1) << c.name;
        EXPECT_EQ(EntryAt(0).currencyAmount, 10000) << c.name;
        EXPECT_EQ(Account("1010")->currency, 1) << c.name;
    }
}

}  // namespace
