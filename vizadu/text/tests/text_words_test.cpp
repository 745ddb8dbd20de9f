/*
 * Checks word-level helpers: the separator set byte by byte, enterprise numbers by form and by
 * check digit in each mode, word search with or without whole-word bounds and case folding, small
 * extractors and generators, line-break storage escapes that must restore CR LF, and tab-separated
 * field building.
 */
#include "vizadu/text/text_words.h"

#include <gtest/gtest.h>

namespace vizui {
namespace {

// Every byte from 1 to 255 is compared with the listed set, so changing the separators means
// changing this string too.
TEST(TextWords, SeparatorSet) {
    const std::string separators = " .,;:-/<>'\"+=*&!?$(){}[]#|\xA6_@\x92\xA0";
    for (int c = 1; c < 256; ++c) {
        const bool expected = separators.find(static_cast<char>(c)) != std::string::npos;
        EXPECT_EQ(IsSeparator(static_cast<char>(c)), expected) << c;
    }
    EXPECT_FALSE(IsSeparator('\0'));
}

// Modes 0 and 7 judge only the form and mode 1 only the check digit, so rows with another prefix
// or wrong punctuation still pass mode 1; mode 2 needs both.
TEST(TextWords, EnterpriseNumbers) {
    struct Row {
        const char* name;
        const char* text;
        bool form, check;
    } rows[] = {
        {"valid", "CHE-123.456.788", true, true},
        {"wrong_check_digit", "CHE-123.456.789", true, false},
        {"lower_case_prefix", "che-123.456.788", true, true},
        {"adm_prefix", "ADM-123.456.788", true, true},
        {"other_prefix", "ABC-123.456.788", false, true},
        {"too_short", "CHE-123.456.78", false, false},
        {"wrong_punctuation", "CHE.123-456.788", false, true},
        {"letter_in_digits", "CHE-12A.456.788", false, false},
        {"remainder_zero", "CHE-000.000.000", true, true},
        // 1, 0, 0, 0, 0, 0, 0, 2 weigh 5 + 8 = 13, remainder 2: check digit 9.
        {"check_nine", "CHE-100.000.029", true, true},
        // Weighted sum 12 leaves remainder 1: check digit 10 can never be written.
        {"remainder_one_never_valid", "CHE-000.000.300", true, false},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(IsValidUID(r.text, 0), r.form) << r.name;
        EXPECT_EQ(IsValidUID(r.text, 1), r.check) << r.name;
        EXPECT_EQ(IsValidUID(r.text, 2), r.form && r.check) << r.name;
        EXPECT_EQ(IsValidUID(r.text, 7), r.form) << r.name;
    }
}

// A rejected first hit does not end the search, as "Bureaux, bureau" finds 9; a word that starts
// or ends with a separator needs no separator beyond that end, and the empty word is never found.
TEST(TextWords, FindWord) {
    struct Row {
        const char* name;
        const char* text;
        const char* word;
        bool whole;
        bool found;
        std::size_t pos;
    } rows[] = {
        {"whole_word", "Loyer bureau", "bureau", true, true, 6},
        {"part_refused", "Loyer bureau", "bur", true, false, 0},
        {"part_accepted_without_switch", "Loyer bureau", "bur", false, true, 6},
        {"folded", "Loyer B\xDAREAU", "bureau", true, true, 6},
        {"later_whole_occurrence", "Bureaux, bureau", "bureau", true, true, 9},
        {"bounded_by_separators", "(bureau)", "bureau", true, true, 1},
        {"word_ending_in_separator", "xab- y", "ab-", true, true, 1},
        {"word_starting_with_separator", "ab-cd", "-cd", true, true, 2},
        {"empty_word", "abc", "", false, false, 0},
        {"absent", "abc", "x", false, false, 0},
    };
    for (const Row& r : rows) {
        std::size_t pos = 99;
        EXPECT_EQ(FindWord(r.text, r.word, r.whole, &pos), r.found) << r.name;
        if (r.found) {
            EXPECT_EQ(pos, r.pos) << r.name;
        }
    }
    // A hit counts only at a word start, so "Xbureau" fails while "bureaux" after the comma passes
    // despite its trailing letter.
    EXPECT_TRUE(ContainsWordStart("Xbureau, bureaux", "BUREAU"));
    EXPECT_FALSE(ContainsWordStart("Xbureau", "bureau"));
}

// Position 6 is the dot after two blanks and four digits; a blank before the dot or a code without
// its dot fails.
TEST(TextWords, SmallTexts) {
    std::size_t pos = 0;
    EXPECT_TRUE(StartsWithDotCode("  1000.CC Caisse", ".cc", &pos));
    EXPECT_EQ(pos, 6u);
    EXPECT_FALSE(StartsWithDotCode("1000 .CC", ".CC", &pos));
    EXPECT_FALSE(StartsWithDotCode("1000.CC", "CC", &pos));
    EXPECT_FALSE(StartsWithDotCode("1000", ".CC", &pos));
    EXPECT_EQ(GetLastWord("Compte de caisse"), "caisse");
    EXPECT_EQ(GetLastWord("a\tb"), "b");
    // With no blank or tab before it, or only a leading one, no last word is answered.
    EXPECT_EQ(GetLastWord("caisse"), "");
    EXPECT_EQ(GetLastWord(" caisse"), "");
    EXPECT_EQ(StripGuidPunctuation("{12-ab}"), "12ab");
    EXPECT_EQ(GetCtrlDigitShortcut(3), "Ctrl+3");
    EXPECT_EQ(GetCtrlDigitShortcut(-1), "");
    const std::string letters = RandomLetters(200);
    EXPECT_EQ(letters.size(), 200u);
    // Only A to Y are allowed, so a single Z among 200 letters fails the check.
    EXPECT_EQ(letters.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXY"), std::string::npos);
    EXPECT_TRUE(IsAllMbDigits(""));
    EXPECT_FALSE(IsAllMbDigits("12 "));
    // Only a text holding a non-blank character is replaced, and only when the flag asks for it.
    EXPECT_EQ(AnonymizeText("Dupont", true), "Anonymized");
    EXPECT_EQ(AnonymizeText("   ", true), "   ");
    EXPECT_EQ(AnonymizeText("", true), "");
    EXPECT_EQ(AnonymizeText("Dupont", false), "Dupont");
}

// CR LF and a lone CR are both stored as "\n" and restored as CR LF, while a lone LF is copied
// unchanged.
TEST(TextWords, LineBreakStorage) {
    struct Row {
        const char* name;
        const char* text;
        const char* escaped;
        const char* restored;
    } rows[] = {
        {"crlf", "a\r\nb", "a\\nb", "a\r\nb"},
        {"lone_cr", "a\rb", "a\\nb", "a\r\nb"},
        {"lone_lf_copied", "a\nb", "a\nb", "a\nb"},
        {"backslash", "C:\\x", "C:\\\\x", "C:\\x"},
        {"backslash_then_n", "\\n", "\\\\n", "\\n"},
    };
    for (const Row& r : rows) {
        std::string s = r.text;
        EscapeLineBreaks(s);
        EXPECT_EQ(s, r.escaped) << r.name;
        UnescapeLineBreaks(s);
        EXPECT_EQ(s, r.restored) << r.name;
    }
    std::string s = "a\\xb\\";
    // A lone backslash at the end is dropped on unescape, while the unknown escape "\x" is kept.
    UnescapeLineBreaks(s);
    EXPECT_EQ(s, "a\\xb");
}

// LimitTabColumns keeps the last `limit` tabs and joins the columns before them with ", ", so
// "a\tb\tc" with 1 gives "a, b\tc"; resource lines start with "-\t", then "\t", ending in an empty
// line.
TEST(TextWords, TabFields) {
    std::string line;
    AppendTabField(line, "a\tb");
    AppendTabField(line, "c");
    EXPECT_EQ(line, "a b\tc");
    EXPECT_EQ(LimitTabColumns("a\tb\tc", 1), "a, b\tc");
    EXPECT_EQ(LimitTabColumns("a\tb\tc", 0), "a, b, c");
    EXPECT_EQ(LimitTabColumns("a\tb", 5), "a\tb");
    std::vector<std::string> lines{"x"};
    AppendResStringLines(lines, "one\ntwo");
    EXPECT_EQ(lines, (std::vector<std::string>{"x", "-\tone", "\ttwo", ""}));
    lines.clear();
    AppendResStringLines(lines, 0);
    EXPECT_EQ(lines, (std::vector<std::string>{"-\t", ""}));
}

}  // namespace
}  // namespace vizui
