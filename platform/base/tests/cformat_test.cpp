/*
 * Checks the C-locale text helpers while the thread runs under a locale whose decimal point is a
 * comma. The fixture proves that plain snprintf then writes a comma, so each test shows that
 * FormatC, ParseDoubleC, ParseFloatC and the checked TryFormatText/FormatText still write and read
 * a point. The checked pair takes a vector of FormatArg and gives nothing on any mismatch between
 * format and arguments.
 */
#include "platform/base/cformat.h"

#include <gtest/gtest.h>
#include <locale.h>

namespace plat {
namespace {

// A locale whose decimal point is a comma (tools/setup.sh generates it).
locale_t CommaLocale() {
    // A function-local static, so newlocale runs once per process; a null result means the locale
    // is missing.
    static const locale_t locale = newlocale(LC_ALL_MASK, "fr_FR.UTF-8", static_cast<locale_t>(0));
    return locale;
}

class CFormat : public ::testing::Test {
protected:
    void SetUp() override {
        const locale_t comma = CommaLocale();
        if (!comma) GTEST_SKIP() << "fr_FR.UTF-8 is not installed: run tools/setup.sh";
        // uselocale affects only this thread and returns the locale in force before, which
        // TearDown puts back; previous_ stays null when the test was skipped, so nothing is
        // restored then.
        previous_ = uselocale(comma);
        char text[16];
        snprintf(text, sizeof text, "%.1f", 1.5);
        ASSERT_STREQ(text, "1,5");  // the fixture really changes what plain printf writes
    }
    void TearDown() override {
        if (previous_) uselocale(previous_);
    }
    locale_t previous_ = static_cast<locale_t>(0);
};

TEST_F(CFormat, PrintfUsesThePointWhateverTheLocale) {
    EXPECT_EQ(FormatC("%.2f|%lf|%.17g|%08x|%s", 1234.5, 0.25, 0.1, 0xBEEFu, "ok"),
              "1234.50|0.250000|0.10000000000000001|0000beef|ok");
    const std::string wide(1000, 'w');
    // A 1000-character argument checks that the result is not cut to a fixed buffer size.
    EXPECT_EQ(FormatC("%s%.1f", wide.c_str(), 2.0), wide + "2.0");
}

TEST_F(CFormat, ParseDoubleReadsThePoint) {
    const struct {
        const char* name;
        const char* text;
        double value;
        std::size_t consumed;
    } rows[] = {
        {"decimal_point", "12.75", 12.75, 5},
        {"comma_stops_the_number", "12,75", 12.0, 2},
        {"leading_space_and_sign", "  -0.5x", -0.5, 6},
        {"exponent", "1e3", 1000.0, 3},
        {"no_number", "abc", 0.0, 0},
        {"empty", "", 0.0, 0},
    };
    for (const auto& row : rows) {
        // Preset to 99 so the rows that read nothing prove the count is written as 0; the count
        // includes leading blanks, e.g. "  -0.5x" gives 6.
        std::size_t consumed = 99;
        EXPECT_EQ(ParseDoubleC(row.text, &consumed), row.value) << row.name;
        EXPECT_EQ(consumed, row.consumed) << row.name;
        consumed = 99;
        EXPECT_EQ(ParseFloatC(row.text, &consumed), static_cast<float>(row.value)) << row.name;
        EXPECT_EQ(consumed, row.consumed) << row.name;
    }
}

TEST_F(CFormat, CheckedFormatMatchesArguments) {
    const std::string name = "Caisse";
    const struct {
        const char* name;
        const char* format;
        std::vector<FormatArg> args;
        std::optional<std::string> expected;
    } rows[] = {
        {"text_and_count", "%s: %d comptes", {name, 12}, "Caisse: 12 comptes"},
        {"windows_64_bit_length", "%I64d / %lld / %ld", {std::int64_t{-5}, 6LL, 7L}, "-5 / 6 / 7"},
        {"unsigned_hex", "%08X %u", {0xBEEFu, 3u}, "0000BEEF 3"},
        {"float_in_c_locale", "%.2f%%", {12.5}, "12.50%"},
        {"star_width_and_flags", "[%-*s|%+05d]", {4, "ab", 42}, "[ab  |+0042]"},
        {"char", "%c%c", {'O', 'K'}, "OK"},
        {"extra_arguments_ignored", "%d", {1, 2, "x"}, "1"},
        {"missing_argument", "%s et %s", {"un"}, std::nullopt},
        {"text_for_integer", "%d", {"12"}, std::nullopt},
        {"integer_for_text", "%s", {12}, std::nullopt},
        {"integer_for_float", "%f", {12}, std::nullopt},
        {"pointer_write_refused", "%n", {12}, std::nullopt},
        {"dangling_percent", "100%", {}, std::nullopt},
    };
    for (const auto& row : rows) {
        // For a refused row FormatText shows the format followed by " [?]", e.g. "%d" with the
        // text "12" is refused rather than converted.
        EXPECT_EQ(TryFormatText(row.format, row.args), row.expected) << row.name;
        const std::string shown = FormatText(row.format, row.args);
        EXPECT_EQ(shown, row.expected ? *row.expected : std::string(row.format) + " [?]") << row.name;
    }
}

}  // namespace
}  // namespace plat
