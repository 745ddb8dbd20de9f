// The text and path helpers, the field splitter and the version rules, by their tables of cases.
#include <gtest/gtest.h>

#include "install/dotnet_probes.h"
#include "install/split_fields.h"
#include "install/system_steps.h"
#include "install/text_utils.h"

namespace inst {
namespace {

// The expected results show JoinPath leaving exactly one separator between the two parts,
// whichever side carries it, and keeping a leading slash on the first part.
TEST(TextUtils, PathHelpers)
{
    EXPECT_EQ(JoinPath("C:\\Data\\", "\\Docs"), "C:\\Data\\Docs");
    EXPECT_EQ(JoinPath("/opt/vedrin/", "bin"), "/opt/vedrin/bin");  // a folder of this system keeps its root
    // An empty path becomes a lone backslash, and a path that already ends in one is returned
    // unchanged.
    EXPECT_EQ(EnsureTrailingBackslash(""), "\\");
    EXPECT_EQ(EnsureTrailingBackslash("C:\\A\\"), "C:\\A\\");
    // Only one trailing backslash is removed, so a path ending in two still ends in one.
    EXPECT_EQ(StripTrailingBackslash("C:\\A\\\\"), "C:\\A\\");
    EXPECT_EQ(TrimBackslashes("\\a\\"), "a");
    // A leading pair of backslashes survives collapsing, so a server share keeps its prefix.
    EXPECT_EQ(CollapseBackslashes("\\\\server\\share"), "\\\\server\\share");
    // The literal holds four backslashes after the drive, and they collapse to one; only a pair at
    // the very start is spared, as the share case above shows.
    EXPECT_EQ(CollapseBackslashes("C:\\\\\\\\Dir"), "C:\\Dir");
    EXPECT_EQ(CollapseBackslashes("\\"), "\\");
}

TEST(TextUtils, FindPlaceholderTable)
{
    struct Row { const char* name; const char* text; const char* token; };
    // The rows show which text counts as a token. It runs from a percent sign through the
    // characters that follow, up to a closing percent sign or the end of the text. A percent sign
    // followed by a space is passed over, a lower-case letter after it gives no token, and a
    // percent sign alone at the end is itself a token.
    const Row rows[] = {
        {"token_in_text", "a %B1% c", "%B1%"},
        {"to_end_of_text", "50 % %X", "%X"},
        {"lower_case_is_no_token", "%a%", nullptr},
        {"single_percent_at_end", "100%", "%"},
        {"none", "plain", nullptr},
    };
    for (const Row& row : rows) {
        const auto token = FindPlaceholder(row.text);
        if (row.token)
            EXPECT_EQ(token.value_or("<none>"), row.token) << row.name;
        else
            EXPECT_FALSE(token.has_value()) << row.name;
    }
}

TEST(TextUtils, CompareVersionsTable)
{
    // sign is the expected sign of the result. level is the out-parameter naming the field where
    // comparing stopped: 0 for the first, 1 for the second and 2 for the third, which is also
    // reported when all fields are equal.
    struct Row { const char* name; const char* a; const char* b; int sign; int level; };
    // Fields compare as numbers, so minor 2 is below minor 10. A missing third field reads as
    // zero, so 12.3 ranks below 12.3.1, decided at level 2.
    const Row rows[] = {
        {"minor_decides", "1.2.3", "1.10.0", -1, 1},
        {"equal", "5.2.1", "5.2.1", 0, 2},
        {"build_only", "5.2.1", "5.2.9", -1, 2},
        {"missing_build_reads_zero", "12.3", "12.3.1", -1, 2},
        {"major_decides", "6.0.0", "5.9.9", 1, 0},
    };
    for (const Row& row : rows) {
        // Seeded with -1 so that a call which never writes level fails the check.
        int level = -1;
        const int difference = CompareVersions(row.a, row.b, &level);
        // Only the sign of the difference is checked. (d > 0) - (d < 0) maps it to -1, 0 or 1, so
        // a difference of -8 compares as -1.
        EXPECT_EQ((difference > 0) - (difference < 0), row.sign) << row.name;
        EXPECT_EQ(level, row.level) << row.name;
    }
}

TEST(TextUtils, FormatSizeRanges)
{
    // The four unit words are passed in, and the lambda fixes them. Below 1024 the byte count is
    // printed bare; above that, one decimal of the largest unit reached is shown.
    auto size = [](std::uint32_t bytes) { return FormatSize(bytes, "Go", "Mo", "Ko", "octets"); };
    EXPECT_EQ(size(1023), "1023 octets");
    EXPECT_EQ(size(1024), "1.0 Ko");
    EXPECT_EQ(size(1536), "1.5 Ko");
    // 0xFFFFF is 1048575 bytes, which is 1023.999 Ko. It shows as 1023.9, so the decimal is cut
    // off rather than rounded up into 1.0 Mo.
    EXPECT_EQ(size(0xFFFFF), "1023.9 Ko");
    // 0x100000 is exactly 1048576 bytes, the first count shown in Mo.
    EXPECT_EQ(size(0x100000), "1.0 Mo");
    EXPECT_EQ(size(0x40000000), "1.0 Go");
}

TEST(TextUtils, SmallTextRules)
{
    // Only the capitalised word followed by a space is stripped; the lower-case form is left as it
    // is.
    EXPECT_EQ(StripVersionWord("Version 13.2"), "13.2");
    EXPECT_EQ(StripVersionWord("version 13.2"), "version 13.2");
    EXPECT_EQ(CollapseSpaces("a    b  c"), "a b c");
    // The input holds a backslash and an n as two characters, and each such pair becomes a real
    // newline.
    EXPECT_EQ(ExpandNewlines("a\\nb\\n"), "a\nb\n");
    // Only the outer pair of quotes goes; the quote inside is kept.
    EXPECT_EQ(StripQuotes("\"a\"b\""), "a\"b");
    // These three cases show that a run of equals signs closing the line counts as a separator. A
    // run in the middle of the text does not count, and neither does a repeated letter.
    EXPECT_TRUE(IsSeparatorLine("Welcome =====")) << "a row of equals signs is decoration";
    EXPECT_FALSE(IsSeparatorLine("a === b"));
    EXPECT_FALSE(IsSeparatorLine("aaaa"));
    // ParseCNumber follows C literal prefixes. 0x means hex, so 0x8003 is 32768 + 3 = 32771. A
    // leading zero means octal, so 017 is 8 + 7 = 15. Anything else is read as decimal.
    EXPECT_EQ(ParseCNumber("0x8003"), 32771u);
    EXPECT_EQ(ParseCNumber("017"), 15u);
    EXPECT_EQ(ParseCNumber("42"), 42u);
}

TEST(SplitFields, QuotesBlanksAndEnds)
{
    using Fields = std::vector<std::string>;
    // Quoted fields, in double or single quotes, keep the separator inside them and lose their
    // quotes, and spaces around each field are trimmed.
    EXPECT_EQ(SplitFields("HKLM, \"a,b\" , 'c'", ","), (Fields{"HKLM", "a,b", "c"}));
    // A separator followed by blanks yields an empty last field, but a separator at the very end
    // yields none.
    EXPECT_EQ(SplitFields("a,b, ", ","), (Fields{"a", "b", ""}));
    EXPECT_EQ(SplitFields("a,b,", ","), (Fields{"a", "b"}));
    // Two separators in a row give an empty field between them.
    EXPECT_EQ(SplitFields("a,,b", ","), (Fields{"a", "", "b"}));
    // Empty input yields no fields at all, not one empty field.
    EXPECT_EQ(SplitFields("", ","), Fields{});
    EXPECT_EQ(SplitFields("X=\"1=2\"", "="), (Fields{"X", "1=2"}));
    // Without quotes every '=' splits, giving three fields.
    EXPECT_EQ(SplitFields("X=1=2", "=").size(), 3u);
    // An unclosed quote runs to the end of the text and becomes a single field, separator
    // included.
    EXPECT_EQ(SplitFields("\"unclosed, quote", ","), (Fields{"unclosed, quote"}));
}

TEST(SystemSteps, NormalizeVersion)
{
    // A pre-release suffix after three fields lowers the third field by one and pads it to three
    // digits, so 7 becomes 006. With no suffix, or with only two fields, the text is returned as
    // it was.
    EXPECT_EQ(NormalizeVersion("13.2.7-rc1"), "13.2.006");
    EXPECT_EQ(NormalizeVersion("13.2.7"), "13.2.7");
    EXPECT_EQ(NormalizeVersion("13.2-beta"), "13.2-beta");
    // A third field of 0 with a suffix becomes 000 instead of -1.
    EXPECT_EQ(NormalizeVersion("13.2.0-beta"), "13.2.000") << "no field turns negative";
}

TEST(DotNetProbes, NamesAndList)
{
    // Seeded with true so that the check below shows the call writing false.
    bool present = true;
    // The return value and the out-parameter differ here: "4.8" is accepted as a name, while
    // present comes back false.
    EXPECT_TRUE(IsDotNetVersionPresent("4.8", present));
    EXPECT_FALSE(present);
    // "4.0" is not accepted, even though the list holds "4.0_c" and "4.0_f". A trailing space is
    // not trimmed either.
    EXPECT_FALSE(IsDotNetVersionPresent("4.0", present));
    EXPECT_FALSE(IsDotNetVersionPresent("4.8 ", present));
    // The expected text holds the fourteen names, each quoted and joined by ", ", with a line
    // break placed after the comma at two points.
    EXPECT_EQ(DotNetVersionList(), "\"1.0\", \"1.1\", \"2.0\", \"3.0\", \"3.5\", \"4.0_c\", \n"
                                   "\"4.0_f\", \"4.5\", \"4.5.1\", \"4.5.2\", \"4.6\", \n"
                                   "\"4.6.1\", \"4.7.2\", \"4.8\"");
}

}  // namespace
}  // namespace inst
