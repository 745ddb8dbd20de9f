/*
 * Checks the small text functions with table rows and direct calls: trimming variants, character
 * tests and number reading, splitting and joining, single-pass replacing, numbered and "%s"
 * placeholders, escapes that must round-trip, line-end handling, C-locale formatting, and texts
 * taken from a string table the test installs.
 */
#include "vizadu/text/text_functions.h"

#include <gtest/gtest.h>

#include "platform/base/error.h"
#include "platform/rc/module.h"

namespace vizui {
namespace {

using Texts = std::vector<std::string>;

// TrimSpaces only removes the blank, so a leading tab stays, while TrimWhiteSpace also removes
// tabs; the char-buffer versions move the terminator in place.
TEST(TextFunctions, Trimming) {
    struct Row {
        const char* name;
        void (*op)(std::string&);
        const char* in;
        const char* out;
    } rows[] = {
        {"spaces_both_ends", [](std::string& s) { TrimSpaces(s); }, "  a b  ", "a b"},
        {"spaces_only", [](std::string& s) { TrimSpaces(s); }, "   ", ""},
        {"spaces_keep_tabs", [](std::string& s) { TrimSpaces(s); }, "\ta ", "\ta"},
        {"left_only", TrimLeftSpaces, "  a  ", "a  "},
        {"right_only", TrimRightSpacesInPlace, "  a  ", "  a"},
        {"white_space", TrimWhiteSpace, " \t a \t", "a"},
        {"char_x", [](std::string& s) { TrimChar(s, 'x'); }, "xxaxx", "a"},
        {"unquote_both", Unquote, "  \"abc\" ", "abc"},
        {"unquote_leading_only", Unquote, "\"abc", "abc"},
        {"unquote_trailing_only", Unquote, "abc\"", "abc"},
        {"collapse", CollapseBlanksToTabs, "  a\t b", "a\tb"},
        {"collapse_ends", CollapseBlanksToTabs, "\t a  b c \t", "a\tb\tc"},
    };
    for (const Row& r : rows) {
        std::string s = r.in;
        r.op(s);
        EXPECT_EQ(s, r.out) << r.name;
    }
    EXPECT_EQ(TrimRightSpaces("a   "), "a");
    EXPECT_EQ(TrimRightSpaces("   "), "");
    char buf[] = "  ab  ";
    TrimSpacesInPlace(buf);
    EXPECT_STREQ(buf, "ab");
    char buf2[] = "  ab  ";
    TrimRightInPlace(buf2);
    EXPECT_STREQ(buf2, "  ab");
}

// For " -45x" TextToLong still stores the -45 strtol read while answering false.
TEST(TextFunctions, TestsAndNumbers) {
    EXPECT_TRUE(IsAllDigits(""));
    EXPECT_TRUE(IsAllDigits("0123"));
    EXPECT_FALSE(IsAllDigits("12a"));
    EXPECT_TRUE(IsAllSpaces("  "));
    EXPECT_FALSE(IsAllSpaces(" \t"));
    EXPECT_TRUE(IsBlank(" \t\r\n"));
    EXPECT_FALSE(IsBlank(" x"));
    EXPECT_TRUE(StartsWith("Caisse", "Ca"));
    EXPECT_FALSE(StartsWith("Caisse", "ca"));
    EXPECT_FALSE(StartsWith("Ca", "Caisse"));
    long n = 0;
    EXPECT_TRUE(TextToLong("123", n));
    EXPECT_EQ(n, 123);
    EXPECT_FALSE(TextToLong(" -45x", n));
    EXPECT_EQ(n, -45);
    EXPECT_EQ(IntToString(-7), "-7");
}

TEST(TextFunctions, SplitAndJoin) {
    EXPECT_EQ(SplitString("a,,b", ','), (Texts{"a", "", "b"}));
    EXPECT_EQ(SplitString("", ','), (Texts{""}));
    EXPECT_EQ(SplitString("a,", ','), (Texts{"a", ""}));
    EXPECT_EQ(SplitNonEmpty("", ','), Texts{});
    EXPECT_EQ(SplitNonEmpty("a", ','), Texts{"a"});
    Texts array{"x"};
    SplitToArray(array, "a;b", ';');
    EXPECT_EQ(array, (Texts{"x", "a", "b"}));
    EXPECT_EQ(JoinTexts({"a", "", "b"}, ';'), "a;;b");
    EXPECT_EQ(JoinTextsBy({"a"}, ';'), "a");

    // With limit 12 the thirteenth text is the first whose count exceeds it, and its ", " stays
    // before "..."; with two texts and limit 1 the second text already exceeds it, giving "a,
    // b...", and -1 (1000) adds no "...".
    Texts twenty;
    for (int i = 1; i <= 20; ++i) twenty.push_back("t" + std::to_string(i));
    std::string expected;
    for (int i = 1; i <= 13; ++i) expected += "t" + std::to_string(i) + ", ";
    EXPECT_EQ(JoinTextsLimited(twenty, 12), expected + "...");
    EXPECT_EQ(JoinTextsLimited({"a", "b"}, 1), "a, b...");
    EXPECT_EQ(JoinTextsLimited({"a", "b"}, -1), "a, b");

    // A blank goes in only when the text is not empty and does not already end with one, so "c "
    // takes "d" directly.
    std::string s;
    AppendWord(s, "a");
    AppendWord(s, "b");
    std::string t = "c ";
    AppendWord(t, "d");
    EXPECT_EQ(s, "a b");
    EXPECT_EQ(t, "c d");
}

// "aaa" becomes six letters rather than looping because the search resumes after each original
// match.
TEST(TextFunctions, ReplaceAllNeverRescansInsertedText) {
    std::string s = "aaa";
    EXPECT_TRUE(ReplaceAllText(s, "a", "aa"));
    EXPECT_EQ(s, "aaaaaa");
    s = "abc";
    EXPECT_FALSE(ReplaceAllText(s, "x", "y"));
    EXPECT_FALSE(ReplaceAllText(s, "", "y"));
    EXPECT_EQ(s, "abc");
    ReplaceChar(s, 'b', '-');
    EXPECT_EQ(s, "a-c");
    RemoveChar(s, '-');
    EXPECT_EQ(s, "ac");
}

// With two values "%10" reads "1" as the longest run naming a value, so it gives "a" and the "0"
// is copied; %0, %3 and a final % name no value and stay.
TEST(TextFunctions, PlaceholdersInOnePass) {
    Texts ten;
    for (int i = 1; i <= 10; ++i) ten.push_back("v" + std::to_string(i));
    struct Row {
        const char* name;
        const char* text;
        Texts values;
        const char* out;
    } rows[] = {
        {"swapped", "%2 %1", {"x", "y"}, "y x"},
        {"value_holding_placeholder", "%1-%2", {"%2", "b"}, "%2-b"},
        {"tenth_value", "%10/%1", ten, "v10/v1"},
        {"digit_after_last_value", "%10", {"a", "b"}, "a0"},
        {"unknown_number_kept", "%3 %0 100%", {"a", "b"}, "%3 %0 100%"},
        {"repeated", "%1%1", {"z"}, "zz"},
        {"no_values", "%1", {}, "%1"},
    };
    for (const Row& r : rows) {
        std::string s = r.text;
        ReplacePlaceholders(s, r.values);
        EXPECT_EQ(s, r.out) << r.name;
    }
    std::string out;
    FormatText1(out, "Compte %1 introuvable", "1000");
    EXPECT_EQ(out, "Compte 1000 introuvable");
}

// The last sample checks that a backslash is doubled, so a text already holding "\n" as two
// characters comes back unchanged.
TEST(TextFunctions, ControlCharacterEscapesRoundTrip) {
    const char* texts[] = {"", "a\\b", "line1\r\nline2\ttab", "\\n literal", "\\\\r", "x\x01y"};
    for (const char* t : texts) {
        std::string s = t;
        EscapeControlChars(s);
        EXPECT_EQ(s.find_first_of("\r\n\t"), std::string::npos) << t;
        UnescapeControlChars(s);
        EXPECT_EQ(s, t);
    }
    std::string s = "a\\b\r\n";
    EscapeControlChars(s);
    EXPECT_EQ(s, "a\\\\b\\r\\n");
}

// Every LF gains a CR, even one already after a CR, so "\r\n" becomes "\r\r\n"; GetFirstLine
// splits only at CR LF.
TEST(TextFunctions, LineEnds) {
    EXPECT_EQ(SingleLineText(" a\r\nb\r\n"), "a b");
    std::string s = "a\nb\r\nc";
    ExpandLineFeeds(s);
    EXPECT_EQ(s, "a\r\nb\r\r\nc");
    EXPECT_EQ(GetFirstLine("one\r\ntwo"), "one");
    EXPECT_EQ(GetFirstLine("one\ntwo"), "one\ntwo");
}

TEST(TextFunctions, FormattingUsesCLocaleAndAnyLength) {
    EXPECT_EQ(FormatString("%d-%s-%.2f", 5, "x", 1.5), "5-x-1.50");
    const std::string longText(5000, 'z');
    EXPECT_EQ(FormatString("[%s]", longText.c_str()).size(), 5002u);
}

// Weekday names are read from 56000 by dayOfWeek and month names from 56006 by month, so dayOfWeek
// 2 loads 56002 and month 3 loads 56009.
TEST(TextFunctions, StringTableFormats) {
    static const rc::Tables tables = [] {
        rc::Tables t;
        t.strings = {{44100, "%s, %d. %s %d %02d:%02d:%02d"}, {56002, "mardi"}, {56009, "mars"},
                     {56018, "d\xE9" "cembre"}, {41500, "Compte %1: %2 (%3)"}, {41501, "%d entr\xE9" "es"}};
        return t;
    }();
    rc::SetProgramModule(tables);
    plat::LocalTime t;
    t.year = 2024, t.month = 3, t.day = 5, t.hour = 9, t.minute = 7, t.second = 3, t.dayOfWeek = 2;
    std::string out;
    FormatDateText(44100, t, out);
    EXPECT_EQ(out, "mardi, 5. mars 2024 09:07:03");
    FormatDateText(0, t, out);
    EXPECT_EQ(out, "");
    EXPECT_EQ(GetMonthName(12), "d\xE9" "cembre");
    // The value "%3" passed for %2 is not filled again by the third value, since filling is one
    // pass.
    FormatResString3(out, 41500, "1000", "%3", "x");
    EXPECT_EQ(out, "Compte 1000: %3 (x)");
    EXPECT_EQ(FormatResString(41501, {3}), "3 entr\xE9" "es");
    EXPECT_EQ(FormatResStringW(41501, {3}), u"3 entr\u00E9" "es");
    EXPECT_EQ(FormatResString(41501, {"x"}), std::string("%d entr\xE9" "es") + std::string(plat::kFormatMismatchMarker));
    EXPECT_THROW(FormatResString(49999, {}), plat::Error);
    EXPECT_TRUE(LoadStringFrom(*rc::ProgramModule(), 56002, out));
    EXPECT_EQ(out, "mardi");
    EXPECT_FALSE(LoadStringFrom(*rc::ProgramModule(), 49999, out));
}

// Each search resumes after the inserted value, so a value holding "%s" is never filled, and %d is
// not a placeholder here.
TEST(FillStringPlaceholders, ValuesGoInOrderAndAreNeverFormatted) {
    EXPECT_EQ(FillStringPlaceholders("Net: %s Brut: %s", {"1.00", "2.00"}), "Net: 1.00 Brut: 2.00");
    EXPECT_EQ(FillStringPlaceholders("%s et %s", {"%s"}), "%s et %s") << "a value holding %s is not filled again";
    EXPECT_EQ(FillStringPlaceholders("%d %s", {"x", "y"}), "%d x");
    EXPECT_EQ(FillStringPlaceholders("aucun", {"x"}), "aucun");
}

}  // namespace
}  // namespace vizui
