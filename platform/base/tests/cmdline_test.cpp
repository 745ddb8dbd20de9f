/*
 * Tests splitting and joining of command lines. SplitArguments reads every word with backslash and
 * quote escapes, while SplitCommandLine reads the first word as a program name without escapes.
 * The Join functions quote only the words that need it, so splitting their output gives the same
 * list back.
 */
#include "platform/base/cmdline.h"

#include <gtest/gtest.h>

#include "platform/base/error.h"

namespace plat {
namespace {

using Args = std::vector<std::string>;

struct SplitCase {
    const char* name;
    std::string text;
    Args expected;
};

TEST(CommandLine, SplitArgumentsFollowsTheRules)
{
    // Backslashes are literal unless they come before a quote: 2n of them give n, and the quote
    // opens or closes quoting; 2n+1 of them give n and a literal quote. Inside quotes, a doubled
    // quote gives one quote and ends the quoted part.
    const SplitCase cases[] = {
        {"empty_text", "", {}},
        {"blanks_only", " \t ", {}},
        {"blanks_and_tabs_separate", "a  b\tc", {"a", "b", "c"}},
        {"quoted_blank", R"("a b" c)", {"a b", "c"}},
        {"empty_quoted", R"("")", {""}},
        {"empty_between", R"(a "" b)", {"a", "", "b"}},
        {"quoted_part_inside", R"(a"b c"d)", {"ab cd"}},
        {"backslashes_literal", R"(a\\b\c)", {R"(a\\b\c)"}},
        {"trailing_backslash", R"(a\)", {R"(a\)"}},
        {"escaped_quote", R"(a\"b)", {R"(a"b)"}},
        {"even_backslashes_then_quote", R"(a\\"b c")", {R"(a\b c)"}},
        {"odd_backslashes_then_quote", R"(a\\\"b)", {R"(a\"b)"}},
        {"backslash_before_closing", R"("a\\" b)", {R"(a\)", "b"}},
        {"doubled_quote_closes", R"("a""b c")", {R"(a"b)", "c"}},
        {"unclosed_quote", R"("a b)", {"a b"}},
        {"escaped_quote_unclosed", R"("\")", {R"(")"}},
        {"unc_path", R"("\\srv\share\dir\\")", {R"(\\srv\share\dir\)"}},
    };
    for (const SplitCase& c : cases)
        EXPECT_EQ(SplitArguments(c.text), c.expected) << c.name;
}

TEST(CommandLine, SplitCommandLineTakesTheProgramNameWithoutEscapes)
{
    // In the program name a backslash never escapes and quotes only group, so "C:\dir\" ends at
    // its second quote; a leading blank gives an empty program name.
    const SplitCase cases[] = {
        {"empty_text", "", {}},
        {"quoted_program", R"("/opt/my prog/run" -a)", {"/opt/my prog/run", "-a"}},
        {"backslash_in_program", R"(prog\\ "x y")", {R"(prog\\)", "x y"}},
        {"backslash_quote_in_program", R"("C:\dir\" x)", {R"(C:\dir\)", "x"}},
        {"leading_blank", " a b", {"", "a", "b"}},
        {"empty_quoted_program", R"("" a)", {"", "a"}},
        {"dummy_first_word", "dummy /f:x|y|z", {"dummy", "/f:x|y|z"}},
    };
    for (const SplitCase& c : cases)
        EXPECT_EQ(SplitCommandLine(c.text), c.expected) << c.name;
}

TEST(CommandLine, JoinQuotesOnlyWhatNeedsIt)
{
    EXPECT_EQ(JoinArguments({"plain", "a b", R"(c\)", R"(d"e)", "", R"(f\ )"}),
              R"(plain "a b" c\ "d\"e" "" "f\ ")");
    EXPECT_EQ(JoinCommandLine({"/opt/my prog/run", "x"}), R"("/opt/my prog/run" x)");
    // A quote cannot appear in a program name that SplitCommandLine would read back, so joining
    // one throws.
    EXPECT_THROW(JoinCommandLine({R"(a"b)", "x"}), Error);
}

TEST(CommandLine, JoinThenSplitGivesTheSameArguments)
{
    const struct {
        const char* name;
        Args args;
    } cases[] = {
        {"nothing", {}},
        {"empty_args", {"", ""}},
        {"one_blank", {" "}},
        {"trailing_backslash", {R"(dir\)", R"(two\\)"}},
        {"trailing_backslash_with_blank", {R"(my dir\)"}},
        {"embedded_quotes", {R"(say "hi")", R"(")", R"("")"}},
        {"backslashes_before_quote", {R"(a\"b)", R"(a\\"b)", R"(\\\")"}},
        {"unc_path", {R"(\\srv\share\)"}},
        {"tabs", {"a\tb", "\t"}},
        {"separators_and_percent", {"100%", "|x|y|", "/f:a b"}},
        {"code_page_bytes", {"caf\xE9 cr\xE8me"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SplitArguments(JoinArguments(c.args)), c.args) << c.name;
        // A program name with a blank is put first, so the round trip also covers quoting of the
        // first word.
        Args argv{"/opt/a program"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        EXPECT_EQ(SplitCommandLine(JoinCommandLine(argv)), argv) << c.name;
    }
}

}  // namespace
}  // namespace plat
