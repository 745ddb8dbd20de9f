/*
 * Checks how VAT codes fix an entry's swapped side and rate, how a rate is chosen around the
 * rate-change day, and how removing all codes clears entries and accounts. The fixture builds
 * accounts of each category and four codes on a document with a core. Entries are built with a
 * code and a starting swap flag, then each case compares the flag or rate the call leaves.
 */
#include "vizadu/document/vat/entries.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "vizadu/document/core/tests/fixture.h"
#include "vizadu/document/vat/vat_codes.h"

namespace {

using enginetest::MakeAccount;
using enginetest::MakeEntry;

// The one-character account text that marks a multiple side.
const std::string kMultiple(1, static_cast<char>(kCompteMultiple));

class VatEntries : public doctest::DocWithCore {
protected:
    void SetUp() override {
        DocWithCore::SetUp();
        // One account per category; 3000 also carries code 3, which makes it the coded account of
        // the rate-change cases.
        Add(MakeAccount("1000", "Caisse", kCatActif));
        Add(MakeAccount("2000", "Fournisseurs", kCatPassif));
        Add(MakeAccount("2200", "TVA due", kCatPassif));
        Compte ventes = MakeAccount("3000", "Ventes", kCatProduit);
        ventes.vatCode = 3;
        Add(ventes);
        Add(MakeAccount("4000", "Achats", kCatCharge));
        // Arguments are id, name, rate, slot, net-tax flag, flags and VAT account. Code 1 has its
        // own rate and account, 2 is a net-tax code on slot 2, 3 a free-rate code on slot 2, and 4
        // has no slot.
        AddCode(1, "V77", 7.7f, 0, false, 0, "2200");
        AddCode(2, "F2", 0.0f, 2, true, 0, "");
        AddCode(3, "CH", 0.0f, 2, false, CTVACode::kTauxLibre, "");
        AddCode(4, "X", 0.0f, -1, false, 0, "");
        // Slot-2 codes read index 1 of these arrays: code 2 gets 5.9 and code 3 gets 2.6 in the
        // rate cases.
        rates.nouveauNormal[1] = 2.6f;
        rates.nouveauForfait[1] = 5.9f;
    }
    void AddCode(std::uint16_t id, const char* name, float taux, std::int16_t slot, bool forfait, std::uint32_t flags,
                 const char* compte) {
        auto* code = new CTVACode;
        code->SetName(name);
        code->taux = taux;
        code->slot = slot;
        code->forfaitaire = forfait;
        code->flags = flags;
        code->compte = compte;
        // ASSERT in a helper only ends the helper, so a failed insert reports but does not stop
        // SetUp.
        ASSERT_EQ(code->InsertInListWithId(id, doc.Listes().codesTVA), CIDObject::kInserted);
    }
    static Ecriture Entry(const std::string& debit, const std::string& credit, std::uint16_t code, bool swapped) {
        Ecriture e = MakeEntry(100, debit.c_str(), credit.c_str(), 10000);
        e.vatCode = code;
        if (swapped) e.flags |= kEcrPermute;
        // Either side being the multiple text also sets the multiple flag.
        if (debit == kMultiple || credit == kMultiple) e.flags |= kEcrMultiple;
        return e;
    }
    TauxTVASlots rates;
};

TEST_F(VatEntries, SwappedSideFromTheCode) {
    enum Mode { kImport, kStore, kStoreNetTax };
    struct Case {
        const char* name;
        Mode mode;
        std::string debit, credit;
        std::uint16_t code;
        bool before, after;
    };
    // "before" is the flag the entry starts with, "after" the flag the call leaves. An import
    // falls back on account categories, while storing does not. A multiple debit side clears the
    // flag and a multiple credit side sets it, even for an unknown code. With the net-tax method,
    // a balance account on one side only decides the flag, and on both sides keeps it.
    const Case cases[] = {
        {"import: debit is the VAT account", kImport, "2200", "1000", 1, false, true},
        {"import: credit is the VAT account", kImport, "4000", "2200", 1, true, false},
        {"import: expense on the debit", kImport, "4000", "1000", 1, false, true},
        {"import: revenue on the credit", kImport, "1000", "3000", 1, true, false},
        {"import: balance accounts keep the side", kImport, "1000", "2000", 1, true, true},
        {"import: unknown code keeps the side", kImport, "4000", "1000", 9, false, false},
        {"import: without code nothing changes", kImport, "4000", "1000", 0, false, false},
        {"import: multiple debit side", kImport, kMultiple, "4000", 1, true, false},
        {"import: multiple credit side", kImport, "1000", kMultiple, 1, false, true},
        {"import: multiple side of an unknown code", kImport, "1000", kMultiple, 9, false, true},
        {"store: VAT account on the debit", kStore, "2200", "1000", 1, false, true},
        {"store: no category fallback", kStore, "4000", "1000", 1, false, false},
        {"store: multiple credit side", kStore, "1000", kMultiple, 1, false, true},
        {"net tax: expense on the debit", kStoreNetTax, "4000", "1000", 1, false, true},
        {"net tax: categories after the VAT account", kStoreNetTax, "2200", "3000", 1, false, false},
        {"net tax: balance on the credit only", kStoreNetTax, "9999", "1000", 1, true, false},
        {"net tax: balance on the debit only", kStoreNetTax, "1000", "9999", 1, false, true},
        {"net tax: balance on both sides", kStoreNetTax, "1000", "2000", 1, true, true},
    };
    for (const Case& c : cases) {
        Ecriture e = Entry(c.debit, c.credit, c.code, c.before);
        if (c.mode == kImport)
            SetPermuteFromTVACode(doc, e);
        else
            SetPermuteFromTVACodeEx(doc, e, c.mode == kStoreNetTax);
        EXPECT_EQ((e.flags & kEcrPermute) != 0, c.after) << c.name;
    }
}

TEST_F(VatEntries, RateCompletedFromTheCode) {
    struct Case {
        const char* name;
        std::uint16_t code;
        float before, after;
    };
    // A rate already given and an unknown code leave the rate untouched; code 4 has no rate to
    // give.
    for (const Case& c : {Case{"own rate", 1, 0.0f, 7.7f}, Case{"net-tax slot", 2, 0.0f, 5.9f},
                          Case{"normal slot", 3, 0.0f, 2.6f}, Case{"code without rate", 4, 0.0f, 0.0f},
                          Case{"rate already given", 1, 2.0f, 2.0f}, Case{"unknown code", 9, 0.0f, 0.0f}}) {
        Ecriture e = Entry("4000", "1000", c.code, false);
        e.vatRate = c.before;
        CompleteTauxFromCode(doc, rates, e);
        EXPECT_FLOAT_EQ(e.vatRate, c.after) << c.name;
    }
}

TEST_F(VatEntries, RateOfACodeOnADay) {
    doc.TauxTVA().ancienNormal[1] = 7.7f;
    doc.TauxTVA().nouveauNormal[1] = 8.1f;
    // The change day is 100; the rate on a day before it is the old rate.
    doc.Reglages().tva.dateChangement = 100;
    const auto* slot2 = static_cast<CTVACode*>(doc.Listes().codesTVA.GetById(3));
    const auto* own = static_cast<CTVACode*>(doc.Listes().codesTVA.GetById(1));
    // With the switch off, code 1 still gets its own rate and slot code 3 gets 0.
    EXPECT_FLOAT_EQ(GetTVATauxAtDate(doc, *own, 100), 7.7f);  // one rate per code: its own
    EXPECT_FLOAT_EQ(GetTVATauxAtDate(doc, *slot2, 100), 0.0f);
    doc.Reglages().tva.interrupteurTaux2011 = 1;
    struct Case {
        const char* name;
        std::int32_t day;
        float nouveau, expected;
    };
    // On the change day the new rate applies; a new rate of 0 falls back to the old one.
    for (const Case& c : {Case{"before the change", 99, 8.1f, 7.7f}, Case{"on the day of the change", 100, 8.1f, 8.1f},
                          Case{"no new rate", 200, 0.0f, 7.7f}}) {
        doc.TauxTVA().nouveauNormal[1] = c.nouveau;
        EXPECT_FLOAT_EQ(GetTVATauxAtDate(doc, *slot2, c.day), c.expected) << c.name;
    }
}

TEST_F(VatEntries, ImportedEntryOfARateChangeCode) {
    doc.TauxTVA().ancienNormal[1] = 7.7f;
    doc.TauxTVA().nouveauNormal[1] = 8.1f;
    doc.Reglages().tva.interrupteurTaux2011 = 1;
    doc.Reglages().tva.dateChangement = 100;
    struct Case {
        const char* name;
        std::string debit, credit;
        std::uint16_t code;
        std::int32_t date;
        float rate;
        bool before, after;
        float rateAfter;
        bool fromCode;
    };
    // An account whose code matches the entry's sets the swap on the debit and clears it on the
    // credit. An untyped rate is taken from the code on the entry's date and marked with
    // kEcrTauxDuCode. A typed rate is kept unmarked. An unknown account or code 1 leaves both the
    // side and the rate as they were.
    const Case cases[] = {
        {"coded debit account swaps", "3000", "1000", 3, 100, 0.0f, false, true, 8.1f, true},
        {"coded credit account clears", "1000", "3000", 3, 99, 0.0f, true, false, 7.7f, true},
        {"no coded account keeps the side", "4000", "1000", 3, 100, 0.0f, true, true, 8.1f, true},
        {"unknown account keeps the side", "3000", "9999", 3, 100, 2.5f, false, false, 2.5f, false},
        {"typed rate kept", "3000", "1000", 3, 100, 2.5f, false, true, 2.5f, false},
        {"code without rate changes", "3000", "1000", 1, 100, 0.0f, false, false, 0.0f, false},
    };
    for (const Case& c : cases) {
        Ecriture e = Entry(c.debit, c.credit, c.code, c.before);
        e.date = c.date;
        e.vatRate = c.rate;
        CheckEcritureTVACode(doc, e);
        EXPECT_EQ((e.flags & kEcrPermute) != 0, c.after) << c.name;
        EXPECT_FLOAT_EQ(e.vatRate, c.rateAfter) << c.name;
        EXPECT_EQ((e.flags & kEcrTauxDuCode) != 0, c.fromCode) << c.name;
    }
}

// Runs the removal once without and once with clearing the accounts' VAT settings.
class VatCodesLeft : public VatEntries, public ::testing::WithParamInterface<bool> {};

TEST_P(VatCodesLeft, EntriesAndAccountsLoseTheirCodes) {
    const bool clear = GetParam();
    Account("4000")->vatCode = 1;
    Compte* fournisseurs = Account("2000");
    // 2000 has its own VAT accounts and rate besides the code; 4000 has only the code.
    fournisseurs->vatCode = 1;
    std::strcpy(fournisseurs->vatAccount, "1170");
    fournisseurs->vatRate = 2.5f;
    std::strcpy(fournisseurs->vatAccount2, "1171");
    Ecriture e = Entry("4000", "1000", 1, false);
    int position = -1;
    // Stores the entry in the core's list, so the removal must reach stored entries.
    ASSERT_EQ(vedrin_ecriture_ajoute(doc.GetVizadu(), &doc.GetVizadu()->ecritures, &position, &e), 0);

    RemoveTVACodes(doc, clear);
    EXPECT_EQ(doc.Listes().codesTVA.GetCount(), 0u);
    Vizadu* core = doc.GetVizadu();
    ASSERT_EQ(PtrListGetCount(&core->ecritures), 1);
    EXPECT_EQ(static_cast<Ecriture*>(PtrListAt(&core->ecritures, 0))->vatCode, 0);
    for (const char* number : {"4000", "2000", "3000"}) EXPECT_EQ(Account(number)->vatCode, 0) << number;
    // Without clearing, the account that had only a code keeps its VAT account and rate.
    EXPECT_EQ(std::string(Account("4000")->vatAccount), clear ? "" : "2200");
    EXPECT_FLOAT_EQ(Account("4000")->vatRate, clear ? 0.0f : 7.7f);
    EXPECT_EQ(std::string(fournisseurs->vatAccount), clear ? "" : "1170");
    EXPECT_EQ(std::string(fournisseurs->vatAccount2), clear ? "" : "1171");
    // An account's own rate stays in both modes.
    EXPECT_FLOAT_EQ(fournisseurs->vatRate, 2.5f);
}

INSTANTIATE_TEST_SUITE_P(ClearingAccounts, VatCodesLeft, ::testing::Bool());

}  // namespace
