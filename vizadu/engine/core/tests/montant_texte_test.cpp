/*
 * Checks how amounts turn into text under a MontantFormat and back: decimals, thousands
 * separators, marks for zero and negative values, error codes for too many decimals, left-over
 * text and amounts past the range, and the account@rate text of up to two rates. The round-trip
 * test ties the writer and the reader to one format. The locale tests run the rate and float
 * helpers under each process locale the fixture supplies and expect a decimal point every time.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/base/cformat.h"
#include "platform/base/tests/process_locale.h"
#include "vizadu/engine/core/engine_errors.h"
#include "vizadu/engine/core/montant_texte.h"

namespace {

// Two decimals, '.', thousands "'", zero integer '0', zero decimals '-', negative prefix '-'.
constexpr MontantFormat kFormat{2, '.', '\'', '0', '-', 0, 0, '-', 0};

TEST(MontantToTextFmt, DocumentFormat)
{
    // Zero decimals are written as '-' unless plainZeros asks for digits, so 1200 gives 12.-- or
    // 12.00; separators appear only past three integer digits, and even INT64_MIN, outside the
    // range of amounts, is written out.
    const struct {
        const char* name;
        Montant amount;
        bool plainZeros;
        const char* text;
    } cases[] = {
        {"thousands", 123456, false, "1'234.56"},
        {"negative_below_one", -50, false, "-0.50"},
        {"zero_decimals_replaced", 1200, false, "12.--"},
        {"zero", 0, false, "0.--"},
        {"plain_zeros", 1200, true, "12.00"},
        {"millions", -123456789, false, "-1'234'567.89"},
        {"three_digits_no_separator", 99999, false, "999.99"},
        {"most_negative", INT64_MIN, false, "-92'233'720'368'547'758.08"},
    };
    for (const auto& c : cases) {
        char buffer[64];
        MontantToTextFmt(kFormat, c.amount, buffer, -1, c.plainZeros);
        EXPECT_STREQ(buffer, c.text) << c.name;
    }
}

TEST(MontantToTextFmt, AffixesAndDecimals)
{
    // Three decimals with ',' as the point, a space between thousands and parentheses around
    // negatives: -1234567 is 1234.567 and comes out as (1 234,567).
    const MontantFormat f{3, ',', ' ', '0', '0', '+', 0, '(', ')'};
    char buffer[64];
    MontantToTextFmt(f, -1234567, buffer, -1, false);
    EXPECT_STREQ(buffer, "(1 234,567)");
    MontantToTextFmt(f, 5, buffer, -1, false);  // '+' is never written
    EXPECT_STREQ(buffer, "0,005");
    // This call writes 12345 with no point and no separator.
    MontantToTextEx(12345, buffer, 0, 0, 0, '-', 0, '.', 0, '0', '0');
    EXPECT_STREQ(buffer, "12345");
    // The plain form uses two decimals, '.' and no thousands separator.
    MontantToTextPlain(-1234567, buffer, -1);
    EXPECT_STREQ(buffer, "-12345.67");
    // 7 with three decimals is 0.007.
    EXPECT_EQ(MontantToCString(7, 3), "0.007");
}

TEST(TextToMontant, DocumentFormat)
{
    // Missing decimals are filled with zeros, '-' in the decimals reads as zero, extra decimals
    // give ERR_TROP_DE_DECIMALES with the first two kept (12.345 gives 1234), and trailing text
    // returns 1 with the amount read so far; empty text reads as 0.
    const struct {
        const char* name;
        const char* text;
        Montant amount;
        int result;
    } cases[] = {
        {"thousands_and_short_decimals", "1'234.5", 123450, 0},
        {"zero_decimals_chars", "12.--", 1200, 0},
        {"too_many_decimals", "12.345", 1234, engine::ERR_TROP_DE_DECIMALES},
        {"left_over", "12x", 1200, 1},
        {"negative", "-3", -300, 0},
        {"integer_only", "12", 1200, 0},
        {"empty", "", 0, 0},
    };
    for (const auto& c : cases) {
        Montant a = -1;
        EXPECT_EQ(TextToMontant(kFormat, c.text, &a, -1), c.result) << c.name;
        EXPECT_EQ(a, c.amount) << c.name;
    }
}

// A typed amount beyond the range of amounts is refused whole, whether its digits or the missing
// decimals carry it there; the edges themselves still read.
TEST(TextToMontant, OutOfRangeIsRefused)
{
    // The check is made on the scaled value: 922337203685477580.7 becomes 92233720368547758070
    // hundredths, past the largest amount although it has fewer digits than it; in the last case
    // the range error wins over the left-over text and the amount stays 0.
    const struct {
        const char* name;
        const char* text;
        Montant amount;
        int result;
    } cases[] = {
        {"largest", "92'233'720'368'547'758.07", kMontantMax, 0},
        {"most_negative", "-92233720368547758.07", kMontantMin, 0},
        {"one_cent_past_largest", "92233720368547758.08", 0, engine::ERR_MONTANT_INCORRECT},
        {"smallest_64_bit_value", "-92233720368547758.08", 0, engine::ERR_MONTANT_INCORRECT},
        {"largest_64_bit_value_as_units", "9223372036854775807", 0, engine::ERR_MONTANT_INCORRECT},
        {"scaled_by_missing_decimal", "922337203685477580.7", 0, engine::ERR_MONTANT_INCORRECT},
        {"twenty_digits", "99999999999999999999", 0, engine::ERR_MONTANT_INCORRECT},
        {"past_range_before_left_over", "99999999999999999999x", 0, engine::ERR_MONTANT_INCORRECT},
    };
    for (const auto& c : cases) {
        Montant a = -1;
        EXPECT_EQ(TextToMontant(kFormat, c.text, &a, -1), c.result) << c.name;
        EXPECT_EQ(a, c.amount) << c.name;
    }
}

TEST(TextToMontant, ApostropheAlwaysSeparatesAndSuffixesAreSkipped)
{
    // The format's thousands separator is '.', yet the apostrophe in 1'234,50 is still skipped;
    // the parentheses read as a negative sign, giving -100000.
    const MontantFormat f{2, ',', '.', '0', '0', 0, 0, '(', ')'};
    Montant a = 0;
    EXPECT_EQ(TextToMontant(f, "1'234,50", &a, -1), 0);
    EXPECT_EQ(a, 123450);
    EXPECT_EQ(TextToMontant(f, "(1.000,00)", &a, -1), 0);
    EXPECT_EQ(a, -100000);
    // The explicit-parameter reader takes 7.5 as 750.
    EXPECT_EQ(TextToMontantEx("7.5", &a, -1, 0, 0, '-', 0, '.', 0, '0', '0'), 0);
    EXPECT_EQ(a, 750);
}

// Steps of 7 from -200000 to 200000 cross zero, the '-' decimals and the thousands separator;
// ASSERT stops at the first value that does not come back.
TEST(TextToMontant, RoundTripsEveryCentOfARange)
{
    char buffer[64];
    for (Montant v = -200000; v <= 200000; v += 7) {
        MontantToTextFmt(kFormat, v, buffer, -1, false);
        Montant back = 0;
        ASSERT_EQ(TextToMontant(kFormat, buffer, &back, -1), 0) << buffer;
        ASSERT_EQ(back, v) << buffer;
    }
}

// A rate is written as account@rate with four decimals; an empty first account gives empty text
// even when a second pair is given.
TEST(CoursText, FormatAndParse)
{
    std::string text;
    CoursToText("2000", 7.7, "", 0, &text);
    EXPECT_EQ(text, "2000@7.7000");
    CoursToText("", 7.7, "2010", 1, &text);
    EXPECT_EQ(text, "");

    std::string a1, a2;
    double r1 = 0, r2 = 0;
    // Reading fills both pairs from account@rate/account@rate; a single pair clears the second,
    // and empty text returns 0 with empty accounts.
    EXPECT_EQ(ParseCoursText("2000@7.7/2010@8.1", &a1, &r1, &a2, &r2), 0);
    EXPECT_EQ(a1, "2000");
    EXPECT_FLOAT_EQ(r1, 7.7f);
    EXPECT_EQ(a2, "2010");
    EXPECT_FLOAT_EQ(r2, 8.1f);
    EXPECT_EQ(ParseCoursText("2000@7.7", &a1, &r1, &a2, &r2), 0);
    EXPECT_TRUE(a2.empty());
    EXPECT_EQ(r2, 0);
    EXPECT_EQ(ParseCoursText("", &a1, &r1, &a2, &r2), 0);
    EXPECT_TRUE(a1.empty());

    // Each bad text lacks '@', a readable rate, or the rate of its second pair, and returns 1.
    const char* bad[] = {"2000", "2000@", "2000@x", "2000@7.7/2010", "2000@7.7/2010@"};
    for (const char* t : bad)
        EXPECT_EQ(ParseCoursText(t, &a1, &r1, &a2, &r2), 1) << t;
}

// FloatToDoubleRounded gives the double of the float's printed decimals, so 7.7f equals 7.7 as a
// double rather than the float's binary value; RoundFloatToLong rounds 2.6 to 3 and -2.6 to -3.
TEST(FloatHelpers, PrintedDecimalsOnly)
{
    EXPECT_DOUBLE_EQ(FloatToDoubleRounded(7.7f), 7.7);
    EXPECT_DOUBLE_EQ(FloatToDoubleRounded(0.1f), 0.1);
    EXPECT_EQ(RoundFloatToLong(2.6f), 3);
    EXPECT_EQ(RoundFloatToLong(-2.6f), -3);
}

// Rates and amounts written into entry texts and read back from them keep their decimal point when the
// process runs in a language whose separator is a comma.
class EngineNumbersUnderLocale : public plattest::UnderProcessLocale {};

TEST_P(EngineNumbersUnderLocale, RatesAndAmountsKeepThePoint)
{
    // The lambda packs the error code and both pairs into one string, so one comparison covers
    // every output.
    const auto cours = [](const char* text) {
        std::string a1, a2;
        double r1 = 0, r2 = 0;
        const int error = ParseCoursText(text, &a1, &r1, &a2, &r2);
        return plat::FormatC("%d %s@%.4f %s@%.4f", error, a1.c_str(), r1, a2.c_str(), r2);
    };
    const struct {
        const char* name;
        std::function<std::string()> result;
        const char* expected;
    } cases[] = {
        {"cours_to_text_one_rate", [] { std::string t; CoursToText("1000", 7.7, "", 0, &t); return t; },
         "1000@7.7000"},
        {"cours_to_text_two_rates",
         [] { std::string t; CoursToText("1000", 1.2345, "2000", 0.5, &t); return t; }, "1000@1.2345/2000@0.5000"},
        {"parse_cours_reads_decimals", [&] { return cours("1000@1.2345/2000@0.5"); },
         "0 1000@1.2345 2000@0.5000"},
        {"parse_cours_comma_stops_the_rate", [&] { return cours("1000@7,7"); }, "0 1000@7.0000 @0.0000"},
        {"float_widened_through_its_text", [] { return plat::FormatC("%.6f", FloatToDoubleRounded(12.5f)); },
         "12.500000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.result(), c.expected) << c.name;
}

INSTANTIATE_UNDER_PROCESS_LOCALES(EngineNumbersUnderLocale);

}  // namespace
