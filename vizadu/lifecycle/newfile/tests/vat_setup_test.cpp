// The VAT set-up of a new file on the French model: the net-tax-rate codes, their extra rates, the
// refusal of a model without the keys (and what it puts back), the alternative names.
#include "vizadu/lifecycle/newfile/vat_setup.h"

#include <gtest/gtest.h>

#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/lifecycle/newfile/books_io.h"
#include "vizadu/lifecycle/newfile/tests/newfile_fixture.h"
#include "vizadu/res/resource.h"

namespace {

using namespace newfile;
using newfiletest::Active;
using newfiletest::Code;

class FrenchModel : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(ChargeModele(doc, std::string(VEDRIN_MODELS_DIR) + "/FRA-PME_20.vdq")); }
    std::uint16_t VatCodeOf(const char* number) { return CompteMapGet(doc.GetVizadu(), number)->vatCode; }
    CVedrinDoc doc;
};

TEST_F(FrenchModel, NetTaxRateWithOneRate)
{
    int withoutVat = 0;
    ASSERT_EQ(SetMethodeTVA(doc, withoutVat, kMethodeTauxNet, 0, 1, {6.1f, 0, 0, 0, 0, 0}, {6.2f, 0, 0, 0, 0, 0}, 2), 0);
    EXPECT_EQ(withoutVat, 1);
    const std::uint32_t options = doc.Options().options;
    EXPECT_NE(options & OptionsFichier::kMethodeTauxNet, 0u);
    EXPECT_NE(options & OptionsFichier::kTVACodes, 0u);
    EXPECT_NE(options & 0x100u, 0u);  // considerations received
    EXPECT_EQ(doc.Reglages().tva.periodeDeclaration, 2);
    EXPECT_FLOAT_EQ(doc.TauxTVA().nouveauForfait[0], 6.2f);
    EXPECT_FLOAT_EQ(doc.TauxTVA().ancienForfait[0], 6.1f);
    // Revenue accounts with the usual code take the first net-tax code; every other account none.
    EXPECT_EQ(VatCodeOf("3000"), Code(doc, "TAUX1")->GetId());
    EXPECT_EQ(VatCodeOf("3410"), 0);
    EXPECT_EQ(VatCodeOf("4000"), 0);
    EXPECT_EQ(Code(doc, "TAUX1")->slot, 1);
    EXPECT_TRUE(Active(doc, "TAUX1"));
    EXPECT_FALSE(Active(doc, "TAUX2"));  // a single rate
    for (const char* name : {"TVA", "TVARED", "SM", "INV", "PAVEH"}) EXPECT_FALSE(Active(doc, name)) << name;
    EXPECT_TRUE(Active(doc, "EXPORT"));
    // The accounts of the ordinary codes are hidden, the net-tax codes' account shown.
    EXPECT_TRUE(CompteMapGet(doc.GetVizadu(), "1170")->IsCache());
    EXPECT_FALSE(CompteMapGet(doc.GetVizadu(), "2200")->IsCache());
    EXPECT_EQ(Code(doc, "TAUX3"), nullptr);
}

TEST_F(FrenchModel, FlatRatesWithFourRatesMakeTheExtraCodes)
{
    int withoutVat = 0;
    ASSERT_EQ(SetMethodeTVA(doc, withoutVat, kMethodeForfaitaire, 1, 0, {1, 2, 3, 4, 0, 0}, {1.5f, 2.5f, 3.5f, 4.5f, 0, 0}, 1), 0);
    EXPECT_EQ(doc.Reglages().tva.methodeForfait, 1);
    EXPECT_TRUE(Active(doc, "TAUX2"));
    for (int r : {3, 4}) {
        const std::string name = "TAUX" + std::to_string(r);
        const CTVACode* code = Code(doc, name);
        ASSERT_NE(code, nullptr) << name;
        EXPECT_EQ(code->slot, r);
        EXPECT_TRUE(code->forfaitaire);
        EXPECT_EQ(doc.EquivalencesTVA().GetEquivalentTVA(name), "SATZ" + std::to_string(r));
        EXPECT_FLOAT_EQ(GetTVACodeTauxPair(doc.TauxTVA(), *code).nouveau, 1.5f + static_cast<float>(r - 1));
    }
    EXPECT_EQ(Code(doc, "TAUX5"), nullptr);  // the fifth rate is 0
}

// A model without the net-tax keys is refused with 41462, and the file keeps the VAT state it had:
// no half-made net-tax-rate set-up.
TEST_F(FrenchModel, ModelWithoutNetTaxKeysIsRefusedAndPutBack)
{
    doc.Blocs().fichier.definitions = "Plan\r\n@@TVACODE=TVA";
    const std::uint32_t options = doc.Options().options;
    const TauxTVASlots rates = doc.TauxTVA();
    const std::uint16_t before = VatCodeOf("3000");
    int withoutVat = 0;
    EXPECT_EQ(SetMethodeTVA(doc, withoutVat, kMethodeTauxNet, 0, 1, {6.1f}, {6.2f}, 2), IDS_MODEL_WRONG);
    EXPECT_EQ(withoutVat, 0);
    EXPECT_EQ(doc.Options().options, options);
    EXPECT_EQ(doc.TauxTVA().nouveauForfait, rates.nouveauForfait);
    EXPECT_EQ(doc.TauxTVA().forfaitaire, rates.forfaitaire);
    EXPECT_EQ(VatCodeOf("3000"), before);
    EXPECT_TRUE(Active(doc, "TVA"));
}

TEST_F(FrenchModel, NoVatHidesTheVatAccounts)
{
    int withoutVat = 0;
    ASSERT_EQ(SetMethodeTVA(doc, withoutVat, kSansTVA, 0, 0, {}, {}, 1), 0);
    EXPECT_EQ(withoutVat, 1);
    EXPECT_EQ(doc.Options().options & OptionsFichier::kTVACodes, 0u);
    for (const char* number : {"1170", "1171", "2200"}) EXPECT_TRUE(CompteMapGet(doc.GetVizadu(), number)->IsCache()) << number;
    EXPECT_FALSE(CompteMapGet(doc.GetVizadu(), "1000")->IsCache());
}

TEST_F(FrenchModel, AlternativeCodesTwiceGiveTheCodesBack)
{
    UtiliseCodesTVAAlternatifs(doc);
    EXPECT_EQ(Code(doc, "TVA"), nullptr);
    ASSERT_NE(Code(doc, "UST"), nullptr);
    EXPECT_EQ(doc.EquivalencesTVA().GetEquivalentTVA("UST"), "TVA");
    // Switching by the former name reaches the renamed code through its equivalent.
    SetTVACodeActif(doc, "TVA", 0);
    EXPECT_FALSE(Active(doc, "UST"));
    UtiliseCodesTVAAlternatifs(doc);
    ASSERT_NE(Code(doc, "TVA"), nullptr);
    EXPECT_EQ(doc.EquivalencesTVA().GetEquivalentTVA("TVA"), "UST");
    EXPECT_EQ(Code(doc, "EXPORT")->GetName(), "EXPORT");
}

}  // namespace
