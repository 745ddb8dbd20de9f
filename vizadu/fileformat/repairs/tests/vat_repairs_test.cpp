/*
 * Tests the repairs of VAT code rates, code flags and account codes, and the rate move of
 * net-tax-rate files, against rate sets with three normal slots. The VatRepairs fixture replaces
 * the document's code list from short definitions and reads codes back by position. Its AfterLoad
 * helper lets a test run the code steps twice and check that the second run changes nothing.
 */
#include "vizadu/fileformat/repairs/vat_repairs.h"

#include <gtest/gtest.h>

#include <vector>

#include "vizadu/document/core/tests/fixture.h"

namespace {

using enginetest::MakeAccount;

// A code to insert: name, own rate, slot (0 for none) and account number (empty for none).
struct CodeDef {
    const char* name;
    float taux;
    std::int16_t slot = 0;
    const char* compte = "";
};

// Old and new normal rates for three slots; forfaitaire is the switch the net-tax step requires.
TauxTVASlots Rates2011(bool forfaitaire = false) {
    TauxTVASlots r;
    r.ancienNormal = {7.6f, 2.4f, 3.6f};
    r.nouveauNormal = {8.0f, 2.5f, 3.8f};
    r.forfaitaire = forfaitaire;
    return r;
}

class VatRepairs : public doctest::DocWithCore {
protected:
    // Empties the list first, so each case starts with only its own codes, in the given order.
    void Codes(const std::vector<CodeDef>& defs) {
        doc.Listes().codesTVA.DeleteAll();
        for (const CodeDef& d : defs) {
            auto* code = new CTVACode;
            code->SetName(d.name);
            code->taux = d.taux;
            code->slot = d.slot;
            code->compte = d.compte;
            ASSERT_EQ(code->DoInsertInList(doc.Listes().codesTVA, false), CIDObject::kInserted);
        }
    }
    CTVACode& Code(std::size_t i) { return *static_cast<CTVACode*>(doc.Listes().codesTVA.GetAt(i)); }
    std::vector<float> CodeRates() {
        std::vector<float> out;
        for (CIDObject* r : doc.Listes().codesTVA) out.push_back(static_cast<CTVACode*>(r)->taux);
        return out;
    }
    // The VAT steps of the pass after a load, in their order.
    void AfterLoad(TauxTVASlots& rates, bool kept) {
        RepairTauxTVAOptRed(doc, rates, kept);
        RepairTVACodes(doc, rates, kept, marked);
        RepairTauxForfaitaires(doc, rates, kept);
    }
    bool marked = false;
};

TEST_F(VatRepairs, OptionReducedRateCodes) {
    struct Case {
        const char* name;
        std::vector<CodeDef> codes;   // the first is checked
        bool kept;
        float expected;
    };
    const Case cases[] = {
        {"7.6 alone becomes 2.4", {{"TVAOPTRED", 7.6f}}, false, 2.4f},
        {"8.0 becomes 2.5", {{"TVAOPTRED", 8.0f}, {"N", 7.7f}}, false, 2.5f},
        {"2.4 takes the nearest other code", {{"USTOPTRED", 2.4f}, {"N", 8.0f}, {"R", 2.5f}}, false, 2.5f},
        {"7.6 goes on to the nearest other code", {{"TVAOPTRED", 7.6f}, {"R", 2.6f}}, false, 2.6f},
        {"only a normal rate nearby: stays", {{"TVAOPTRED", 2.4f}, {"N", 8.0f}}, false, 2.4f},
        {"exempt codes are no candidates", {{"TVAOPTRED", 2.4f}, {"EX", 0.0f}, {"R", 2.6f}}, false, 2.6f},
        {"other codes are left alone", {{"N", 7.6f}, {"TVAOPTRED", 2.5f}}, false, 7.6f},
        {"kept sets: new rate back to old", {{"TVAOPTRED", 7.6f}, {"R", 2.5f}}, true, 2.4f},
        {"kept sets: a normal code at the new rate", {{"N", 8.0f}, {"TVAOPTRED", 2.5f}}, true, 7.6f},
        {"kept sets: zero rate untouched", {{"Z", 0.0f}}, true, 0.0f},
    };
    // Trace of the kept-sets case with R at 2.5: TVAOPTRED's 7.6 becomes 2.4, the nearest
    // candidate R gives 2.5, and 2.5, slot 1's new rate, is then held as slot 1's old 2.4.
    for (const Case& c : cases) {
        Codes(c.codes);
        TauxTVASlots rates = Rates2011();
        RepairTauxTVAOptRed(doc, rates, c.kept);
        EXPECT_FLOAT_EQ(Code(0).taux, c.expected) << c.name;
    }
}

TEST_F(VatRepairs, LoadingTheSavedFileAgainKeepsTheRates) {
    const std::vector<std::vector<CodeDef>> fixtures = {
        {{"TVAOPTRED", 7.6f}, {"R", 2.5f}, {"N", 8.0f}},
        {{"TVAOPTRED", 2.4f}, {"N", 8.0f}},
        {{"TVAOPTRED", 7.6f}, {"USTOPTRED", 2.4f}},
        {{"TVAOPTRED", 8.0f}, {"R", 2.4f}, {"S", 3.6f, 3}},
        {{"MF1", 0.0f, 2}, {"TVAOPTRED", 2.4f}, {"X", 7.6f}},
    };
    for (bool kept : {false, true}) {
        for (bool net : {false, true}) {
            for (std::size_t i = 0; i < fixtures.size(); ++i) {
                Codes(fixtures[i]);
                marked = false;
                TauxTVASlots rates = Rates2011(net);
                // The second run must find nothing to move: codes already sit at old rates, the
                // marker is set, and moved net-tax rates match no row of the table again.
                AfterLoad(rates, kept);
                const std::vector<float> once = CodeRates();
                const TauxTVASlots setsOnce = rates;
                AfterLoad(rates, kept);
                EXPECT_EQ(CodeRates(), once) << "fixture " << i << " kept " << kept << " net " << net;
                EXPECT_EQ(rates.ancienNormal, setsOnce.ancienNormal) << "fixture " << i;
                EXPECT_EQ(rates.nouveauNormal, setsOnce.nouveauNormal) << "fixture " << i;
            }
        }
    }
}

TEST_F(VatRepairs, CodeFlagsRatesAndAccounts) {
    Add(MakeAccount("2200", "TVA due", kCatPassif));
    TauxTVASlots none = Rates2011();
    // With no codes the step returns before marking, so the file's switch stays as it was.
    RepairTVACodes(doc, none, true, marked);
    EXPECT_FALSE(marked);  // no code looked at yet
    // MC2's account 9999 is not in the books, so it is emptied, while 2200 exists and stays. B has
    // neither slot nor rate and stays at zero.
    Codes({{"MF1", 0.0f, 2, "2200"}, {"MC2", 7.7f, 0, "9999"}, {"A", 0.0f, 3}, {"B", 0.0f, 0}});
    TauxTVASlots rates = Rates2011();
    RepairTVACodes(doc, rates, true, marked);
    EXPECT_TRUE(marked);
    EXPECT_TRUE(Code(0).flags & CTVACode::kDesactive);
    EXPECT_TRUE(Code(1).flags & CTVACode::kDesactive);
    EXPECT_FALSE(Code(2).flags & CTVACode::kDesactive);
    // A slot's new rate is held as the old rate it pairs with: slot 2 gives 2.4, slot 3 gives 3.6.
    EXPECT_EQ(CodeRates(), (std::vector<float>{2.4f, 7.7f, 3.6f, 0.0f}));
    EXPECT_EQ(Code(0).compte, "2200");
    EXPECT_EQ(Code(1).compte, "");

    // Once marked, a code switched on again by the user stays on.
    Code(0).flags = 0;
    // With the marker set and the sets not kept, neither the switch-off nor the slot rate is
    // applied again.
    Code(2).taux = 0.0f;
    RepairTVACodes(doc, rates, false, marked);
    EXPECT_EQ(Code(0).flags, 0u);
    EXPECT_FLOAT_EQ(Code(2).taux, 0.0f);
}

TEST_F(VatRepairs, AccountsLoseUnknownCodesAndConversionMarks) {
    Codes({{"V77", 7.7f}});
    const std::uint16_t known = Code(0).GetId();
    Compte a = MakeAccount("3000", "Ventes", kCatProduit);
    a.vatCode = known;
    // Two of the three bits the repair clears on every account, whatever its code.
    a.flags |= 0x04000000 | 0x10000000;
    Compte b = MakeAccount("3100", "Ventes 2", kCatProduit);
    // An id that no code has: the account loses it.
    b.vatCode = static_cast<std::uint16_t>(known + 5);
    b.flags |= 0x20000000;
    Add(a);
    Add(b);
    const std::uint32_t flagsBefore = a.flags & ~std::uint32_t{0x04000000 | 0x10000000};
    ASSERT_EQ(Account("3000")->flags & 0x14000000u, 0x14000000u);
    ASSERT_NE(Account("3100")->flags & 0x20000000u, 0u);
    RepairComptesTVACode(doc);
    EXPECT_EQ(Account("3000")->vatCode, known);
    EXPECT_EQ(Account("3100")->vatCode, 0);
    EXPECT_EQ(Account("3000")->flags, flagsBefore);
    EXPECT_EQ(Account("3100")->flags & 0x20000000u, 0u);
}

TEST_F(VatRepairs, NetTaxRateFileMovesToTheRatesOf2011) {
    TauxTVASlots rates = Rates2011(true);
    // A fourth slot whose rates match no row of the repair's table.
    rates.ancienNormal = {7.6f, 2.4f, 3.6f, 6.1f};
    rates.nouveauNormal = {7.6f, 2.4f, 3.6f, 6.2f};
    Codes({});
    TauxTVASlots untouched = rates;
    RepairTauxForfaitaires(doc, rates, true);
    EXPECT_EQ(rates.ancienNormal, untouched.ancienNormal);  // no code, nothing to do

    // The test expects 2.4005 to compare equal to 2.4.
    Codes({{"N", 7.6f}, {"R", 2.4005f}, {"H", 3.6f}, {"O", 6.1f}});
    RepairTauxForfaitaires(doc, rates, false);
    EXPECT_EQ(CodeRates(), (std::vector<float>{7.6f, 2.4005f, 3.6f, 6.1f}));
    // Codes move 7.6 to 8.0, 2.4 to 2.5 and 3.6 to 3.8. Each slot whose old rate matches takes the
    // same old value and the new rate 7.7, 2.5 or 3.7. 6.1 matches no row, so that slot keeps 6.1
    // and 6.2.
    RepairTauxForfaitaires(doc, rates, true);
    EXPECT_EQ(CodeRates(), (std::vector<float>{8.0f, 2.5f, 3.8f, 6.1f}));
    EXPECT_EQ(rates.ancienNormal[0], 8.0f);
    EXPECT_EQ(rates.nouveauNormal[0], 7.7f);
    EXPECT_EQ(rates.ancienNormal[1], 2.5f);
    EXPECT_EQ(rates.nouveauNormal[2], 3.7f);
    EXPECT_EQ(rates.nouveauNormal[3], 6.2f);
}

}  // namespace
