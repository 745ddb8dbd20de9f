/*
 * Table-driven checks of the number-text helpers: apostrophe grouping, trimming decimal zeros,
 * float formatting, clamped integer arithmetic, percent sums and hex word lists. Each row carries
 * a name that is streamed into the failure message, so a failing case names itself. A
 * parameterised suite repeats float reading, writing and the percent sum under several process
 * locales, to show that the decimal point never turns into a comma.
 */
#include "vizadu/text/amount_text.h"

#include <gtest/gtest.h>

#include <climits>

#include "platform/base/tests/process_locale.h"

namespace vizui {
namespace {

// Grouping puts an apostrophe before every third digit counted from the right, and the minus sign
// stays in front of the first group. So -999 gets no apostrophe, and both int32 extremes are
// grouped in full.
TEST(NumberTexts, GroupedIntegers) {
    struct Row {
        const char* name;
        std::int32_t value;
        const char* grouped;
        const char* plain;
    } rows[] = {
        {"zero", 0, "0", "0"},
        {"three_digits", 999, "999", "999"},
        {"four_digits", 1000, "1'000", "1000"},
        {"seven_digits", 1234567, "1'234'567", "1234567"},
        {"max", INT32_MAX, "2'147'483'647", "2147483647"},
        {"negative", -1234567, "-1'234'567", "-1234567"},
        {"min", INT32_MIN, "-2'147'483'648", "-2147483648"},
        {"negative_short", -999, "-999", "-999"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(FormatIntGrouped(r.value, true), r.grouped) << r.name;
        EXPECT_EQ(FormatIntGrouped(r.value, false), r.plain) << r.name;
    }
}

// Only zeros after a decimal separator are removed, and either ',' or '.' counts as one. The
// separator goes too once no decimals remain ("12.000" to "12", "12." to "12"). "100" keeps its
// zeros because it has no separator.
TEST(NumberTexts, TrimDecimalZeros) {
    struct Row {
        const char* name;
        const char* in;
        const char* out;
    } rows[] = {
        {"no_separator", "100", "100"},
        {"comma", "12,50", "12,5"},
        {"point_zeros", "12.500", "12.5"},
        {"all_zero_decimals", "12.000", "12"},
        {"one_zero", "12.0", "12"},
        {"zero", "0.0", "0"},
        {"nothing_to_trim", "12.5", "12.5"},
        {"trailing_separator", "12.", "12"},
        {"negative", "-3.10", "-3.1"},
    };
    for (const Row& r : rows) {
        std::string s = r.in;
        TrimDecimalZeros(s);
        EXPECT_EQ(s, r.out) << r.name;
    }
}

// A decimals value of -1 asks for the shortest text. `keep` keeps ".0" on whole numbers, but zero
// still writes "0". With 2 decimals, 1.256 rounds to "1.26".
TEST(NumberTexts, FormatFloat) {
    struct Row {
        const char* name;
        float value;
        bool keep;
        int decimals;
        const char* out;
    } rows[] = {
        {"two_and_half", 2.5f, false, -1, "2.5"},
        {"three", 3.0f, false, -1, "3"},
        {"three_kept_point_zero", 3.0f, true, -1, "3.0"},
        {"quarter", 0.25f, false, -1, "0.25"},
        {"zero", 0.0f, true, -1, "0"},
        {"two_decimals_rounded", 1.256f, false, 2, "1.26"},
        {"negative", -7.5f, false, -1, "-7.5"},
        {"no_decimals_keeps_integer_zeros", 10.0f, false, 0, "10"},
        {"hundred", 100.0f, false, -1, "100"},
    };
    for (const Row& r : rows) {
        std::string s;
        FormatFloat(s, r.value, r.keep, r.decimals);
        EXPECT_EQ(s, r.out) << r.name;
    }
    // The equality tolerance lies between the two gaps: 0.0005 apart counts as equal, 0.002 apart
    // does not.
    EXPECT_TRUE(FloatEquals(1.0f, 1.0005f));
    EXPECT_FALSE(FloatEquals(1.0f, 1.002f));
}

// MulDivDouble works out a*b/c through a wider intermediate, then truncates toward zero and clamps
// to int32. For example, 2000000000*3 = 6e9 overflows int32, yet /4 gives 1500000000. Also -21/2
// gives -10, and INT32_MAX*4 clamps to INT32_MAX.
TEST(NumberTexts, ArithmeticHelpers) {
    struct Row {
        const char* name;
        std::int32_t a, b, c, result;
    } rows[] = {
        {"positive", 7, 3, 2, 10},
        {"negative_truncates_to_zero", -7, 3, 2, -10},
        {"negative_divisor", 7, 3, -2, -10},
        {"large_intermediate", 2000000000, 3, 4, 1500000000},
        {"overflow_clamped", INT32_MAX, 4, 1, INT32_MAX},
        {"underflow_clamped", INT32_MIN, 4, 1, INT32_MIN},
    };
    for (const Row& r : rows) EXPECT_EQ(MulDivDouble(r.a, r.b, r.c), r.result) << r.name;
    EXPECT_EQ(IntPower(10, 0), 1);
    EXPECT_EQ(IntPower(10, 3), 1000);
    EXPECT_EQ(IntPower(-2, 3), -8);
    std::int64_t out = 0;
    Int64Sub(5, 7, out);
    EXPECT_EQ(out, -2);
    // 0x100000000 - 1 borrows across the 32-bit halves and gives 0xFFFFFFFF.
    Int64Sub(0x100000000LL, 1, out);
    EXPECT_EQ(out, 0xFFFFFFFFLL);
    // Int64Sub wraps around instead of saturating: INT64_MIN - 1 gives INT64_MAX.
    Int64Sub(INT64_MIN, 1, out);
    EXPECT_EQ(out, INT64_MAX);
    EXPECT_FLOAT_EQ(TextToFloat("3.25"), 3.25f);
    // Leading blanks are skipped and reading stops at the first character that cannot continue the
    // number; text with no number gives 0.
    EXPECT_FLOAT_EQ(TextToFloat(" -1.5x"), -1.5f);
    EXPECT_EQ(TextToFloat("abc"), 0.0f);
}

// The sum is written with two decimals, and the result is true only when it is 100. An empty list
// writes "0.00" and returns false. 33.33+33.33+33.34 still counts as 100.00.
TEST(NumberTexts, PercentSum) {
    std::string text = "x";
    EXPECT_FALSE(ShowListPercentSum({}, text));
    EXPECT_EQ(text, "0.00");
    EXPECT_TRUE(ShowListPercentSum({33.33f, 33.33f, 33.34f}, text));
    EXPECT_EQ(text, "100.00");
    EXPECT_FALSE(ShowListPercentSum({50.0f, 49.0f}, text));
    EXPECT_EQ(text, "99.00");
}

// Every 8 hex digits form one word, and the vector is replaced. Empty input leaves it as it was,
// so 42 survives. In "0000001fzz000000ab" the groups are "0000001f", "zz000000" and "ab", which
// give 0x1f, 0 and 0xab. IntsToHex writes each int as 8 lowercase digits, so -2 reads back as
// 0xFFFFFFFE.
TEST(NumberTexts, HexWords) {
    std::vector<std::uint32_t> words{42};
    ParseHexWords("", words);
    EXPECT_EQ(words, std::vector<std::uint32_t>{42});
    ParseHexWords("0000000AFFFFFFFF", words);
    EXPECT_EQ(words, (std::vector<std::uint32_t>{10, 4294967295u}));
    ParseHexWords("0000001fzz000000ab", words);
    EXPECT_EQ(words, (std::vector<std::uint32_t>{0x1f, 0, 0xab}));
    EXPECT_EQ(IntsToHex({10, -1}), "0000000affffffff");
    ParseHexWords(IntsToHex({123456, -2, 0}), words);
    EXPECT_EQ(words, (std::vector<std::uint32_t>{123456, 0xFFFFFFFEu, 0}));
}

// Rates and percentages written and read as texts keep their decimal point when the process runs in a
// language whose separator is a comma.
class NumberTextsUnderLocale : public plattest::UnderProcessLocale {};

// Under every locale the point stays the separator. "12,5" reads as 12 because the comma ends the
// number, and 8.126 with 2 decimals gives "8.13".
TEST_P(NumberTextsUnderLocale, KeepThePoint) {
    const struct {
        const char* text;
        float value;
        int decimals;
        const char* formatted;
    } cases[] = {{"7.7", 7.7f, -1, "7.7"}, {"8.126", 8.126f, 2, "8.13"}, {" -0.5x", -0.5f, 1, "-0.5"},
                 {"12,5", 12.0f, -1, "12"}};
    for (const auto& c : cases) {
        EXPECT_EQ(TextToFloat(c.text), c.value) << c.text;
        std::string out;
        FormatFloat(out, c.value, false, c.decimals);
        EXPECT_EQ(out, c.formatted) << c.text;
    }
    std::string sum;
    EXPECT_TRUE(ShowListPercentSum({33.25f, 66.75f}, sum));
    EXPECT_EQ(sum, "100.00");
}

INSTANTIATE_UNDER_PROCESS_LOCALES(NumberTextsUnderLocale);

}  // namespace
}  // namespace vizui
