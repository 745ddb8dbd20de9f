/*
 * Tests which of two accounts carries the VAT, from their categories and VAT codes, and how VAT
 * text templates expand. The fixture adds an asset without a code, two assets with codes 3 and 4,
 * an expense with code 1 and a revenue without a code.
 */
#include "vizadu/engine/doc_vat_texts.h"

#include <gtest/gtest.h>

#include "doc_fixture.h"

namespace {

using enginetest::MakeAccount;

class VatSide : public doctest::DocWithCore {
protected:
    void SetUp() override {
        DocWithCore::SetUp();
        Compte coded = MakeAccount("1020", "Banque avec code", kCatActif);
        coded.vatCode = 3;
        Compte coded2 = MakeAccount("1030", "Poste avec code", kCatActif);
        coded2.vatCode = 4;
        Compte expense = MakeAccount("4000", "Achats", kCatCharge);
        expense.vatCode = 1;
        for (const Compte& a : {MakeAccount("1000", "Caisse", kCatActif), coded, coded2, expense,
                                MakeAccount("3000", "Ventes", kCatProduit)})
            Add(a);
    }
};

TEST_F(VatSide, WhichAccountCarriesTheVat) {
    struct Case {
        const char* first;
        const char* second;
        int expected;
    };
    // An account number missing from the plan, the single-byte names included, never wins over a
    // known account: unknown first gives 1, unknown second gives 0.
    for (const Case& c : {Case{"1000", "3000", 1}, Case{"3000", "1000", 0}, Case{"1000", "1020", 1},
                          Case{"1020", "1030", 0}, Case{"1020", "1000", 0}, Case{"4000", "1020", 0},
                          Case{"4000", "3000", 1}, Case{"9999", "1020", 1}, Case{"1000", "9999", 0},
                          Case{"\xFF", "3000", 1}, Case{"3000", "\xFE", 0}, Case{"\xFE", "\xFF", 1}})
        EXPECT_EQ(GetCoteTVAComptes(doc.GetVizadu(), c.first, c.second), c.expected) << c.first << " / " << c.second;
}

TEST(VatTexts, FixedTemplates) {
    struct Case {
        const char* tmpl;
        double rate;
        const char* expected;
    };
    // $ becomes the rate with one decimal and " %", # becomes the text and @ the code. Both 2.55
    // and 12.25 come out rounded down to one decimal, and every $ in the template is replaced.
    for (const Case& c : {Case{"TVA $ #", 7.7, "TVA 7.7 % Loyer"}, Case{"# + TVA $", 8.0, "Loyer + TVA 8.0 %"},
                          Case{"Part TVA $ @ #", 2.55, "Part TVA 2.5 % V77 Loyer"}, Case{"# brut", 0, "Loyer brut"},
                          Case{"$$", 12.25, "12.2 %12.2 %"}})
        EXPECT_EQ(FormatTauxTVA(c.tmpl, "Loyer", c.rate, "V77"), c.expected) << c.tmpl;
}

}  // namespace
