/*
 * Checks rate texts. Rates are held with six decimals, so 1050000 is 1.050000. When stripping is
 * asked for, trailing zeros are cut down to one decimal, in the document's decimal character. A
 * fixed form is also checked that ignores the document's format.
 */
#include "vizadu/presentations/rate_texts.h"

#include "pres_fixture.h"

namespace {

class RateTexts : public prestest::PresDoc {};

TEST_F(RateTexts, TrailingZerosGoDownToOneDecimal)
{
    const struct {
        const char* name;
        Montant value;
        bool strip;
        const char* text;
    } rows[] = {
        {"kept_six_decimals", 1050000, false, "1.050000"},
        {"half", 1500000, true, "1.5"},
        {"whole_keeps_one_zero", 2000000, true, "2.0"},
        {"zero", 0, true, "0.0"},
        {"no_trailing_zero", 12345678, true, "12.345678"},
        {"negative", -1250000, true, "-1.25"},
    };
    // Without stripping all six decimals are kept; with it, 1500000 gives "1.5" and 2000000 keeps
    // one zero as "2.0".
    for (const auto& r : rows) EXPECT_EQ(pres::FormatMontantSansZeros(doc, r.value, r.strip), r.text) << r.name;

    doc.Formats().montant.decimalChar = ',';
    EXPECT_EQ(pres::FormatMontantSansZeros(doc, 2000000, true), "2,0");
    // A sign written after the number stops the stripping.
    doc.Formats().montant.negativePrefix = 0;
    doc.Formats().montant.negativeSuffix = '-';
    // With the sign written after the number, -2000000 keeps all six decimals.
    EXPECT_EQ(pres::FormatMontantSansZeros(doc, -2000000, true), "2,000000-");
}

TEST(RateTextsPlain, DescriptionFileFormIgnoresTheDocumentFormat)
{
    EXPECT_EQ(pres::CoursToCString(1050000), "1.050000");
    // Small values keep their leading zero: -500 is -0.000500.
    EXPECT_EQ(pres::CoursToCString(-500), "-0.000500");
}

}  // namespace
