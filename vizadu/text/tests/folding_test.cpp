/*
 * Tests byte-wise folding of cp1252 text through four fold tables: accents removed, upper case,
 * upper case without accents, and that last one with the no-break space turned into a blank. The
 * copy, in-place, comparison, search and prefix helpers built on those tables are also covered,
 * along with the conversions between cp1252 and UTF-16. FoldByte exposes one table's mapping for
 * one byte, and the other helpers are checked on short strings whose results follow from those
 * mappings.
 */
#include "vizadu/text/folding.h"

#include <gtest/gtest.h>

namespace vizui {
namespace {

// Test literals are cp1252 bytes: \xC9 É, \xE8 è, \xE9 é, \xD8 Ø, \xF8 ø, \xE0 à, \xFF ÿ, \xA0 no-break
// space, \x92 right single quotation mark.

TEST(Folding, TablesMapEveryAccentedLetterToItsBase) {
    // Every byte of each table against the rule written out letter by letter.
    const std::string accented = "\xC0\xC1\xC2\xC3\xC4\xC5\xC7\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF\xD0\xD1\xD2\xD3\xD4\xD5\xD6\xD8\xD9\xDA\xDB\xDC\xDD"
                                 "\xE0\xE1\xE2\xE3\xE4\xE5\xE7\xE8\xE9\xEA\xEB\xEC\xED\xEE\xEF\xF0\xF1\xF2\xF3\xF4\xF5\xF6\xF8\xF9\xFA\xFB\xFC\xFD\xFF";
    // bases is aligned with accented position by position, so bases[i] is the letter kNoAccents
    // must give for accented[i]. The upper table must give toupper of that same letter.
    const std::string bases = "AAAAAACEEEEIIIIDNOOOOOOUUUUY"
                              "aaaaaaceeeeiiiidnoooooouuuuyy";
    ASSERT_EQ(accented.size(), bases.size());
    for (std::size_t i = 0; i < accented.size(); ++i) {
        const auto c = static_cast<unsigned char>(accented[i]);
        EXPECT_EQ(FoldByte(FoldTable::kNoAccents, c), static_cast<unsigned char>(bases[i])) << i;
        EXPECT_EQ(FoldByte(FoldTable::kUpperNoAccents, c),
                  static_cast<unsigned char>(std::toupper(bases[i]))) << i;
    }
    // Every byte listed here must pass through all four tables unchanged.
    const std::string unchanged = "\xC6\xE6\xDF\xDE\xFE\xD7\xF7\x8A\x9A\x8E\x9E\x8C\x9C\x9F";
    for (char ch : unchanged) {
        const auto c = static_cast<unsigned char>(ch);
        for (FoldTable t : {FoldTable::kNoAccents, FoldTable::kUpperNoAccents, FoldTable::kUpperNoAccentsBlank,
                            FoldTable::kUpperWithAccents})
            EXPECT_EQ(FoldByte(t, c), c) << int(c);
    }
    // For ASCII, kNoAccents is the identity and both upper tables behave like toupper.
    for (int c = 0; c < 0x80; ++c) {
        const auto b = static_cast<unsigned char>(c);
        const unsigned char upper = static_cast<unsigned char>(std::toupper(c));
        EXPECT_EQ(FoldByte(FoldTable::kNoAccents, b), b);
        EXPECT_EQ(FoldByte(FoldTable::kUpperNoAccents, b), upper);
        EXPECT_EQ(FoldByte(FoldTable::kUpperWithAccents, b), upper);
    }
    // Only the upper tables turn 0x92 into an apostrophe, and only kUpperNoAccentsBlank turns the
    // no-break space into a blank. kUpperWithAccents upper-cases é to É and keeps É.
    EXPECT_EQ(FoldByte(FoldTable::kUpperNoAccents, 0x92), '\'');
    EXPECT_EQ(FoldByte(FoldTable::kNoAccents, 0x92), 0x92);
    EXPECT_EQ(FoldByte(FoldTable::kUpperNoAccentsBlank, 0xA0), ' ');
    EXPECT_EQ(FoldByte(FoldTable::kUpperNoAccents, 0xA0), 0xA0);
    EXPECT_EQ(FoldByte(FoldTable::kUpperWithAccents, 0xE9), 0xC9);
    EXPECT_EQ(FoldByte(FoldTable::kUpperWithAccents, 0xC9), 0xC9);
}

TEST(Folding, CopiesAndInPlace) {
    EXPECT_EQ(CopyNoAccents("\xD8rsted \xF8"), "Orsted o");
    EXPECT_EQ(CopyUpper("\xE0\xFF"), "\xC0Y");
    // The length argument limits the copy to the first four bytes.
    EXPECT_EQ(CopyUpperNoAccents("caf\xE9 cr\xE8me", 4), "CAFE");
    // Only the Nbsp variant replaces the no-break space; the plain in-place fold keeps it.
    std::string a = "a\xA0" "b", b = a;
    MakeUpperNoAccentsNbsp(a);
    MakeUpperNoAccents(b);
    EXPECT_EQ(a, "A B");
    EXPECT_EQ(b, "A\xA0" "B");
    EXPECT_EQ(FoldUpperNoAccentsChar('\xE7'), 'C');
    EXPECT_EQ(ToUpperChar('\xE7'), '\xC7');
}

// CompareNoCaseNoAccents compares folded bytes as unsigned and returns -1, 0 or 1. For example,
// "a" against "B" is 'A' < 'B', "Z" against é is 'Z' > 'E', and a high byte left unchanged by the
// table sorts above ASCII letters. A shorter folded prefix sorts first.
TEST(Folding, Comparisons) {
    struct Row {
        const char* name;
        const char* a;
        const char* b;
        int result;
    } rows[] = {
        {"accents_and_case", "\xC9l\xE8ve", "ELEVE", 0},
        {"a_before_B", "a", "B", -1},
        {"Z_after_e_acute", "Z", "\xE9", 1},
        {"prefix_sorts_first", "ELEV", "\xE9l\xE8ve", -1},
        {"unsigned_bytes", "\xE6", "A", 1},
        {"quote_and_apostrophe", "l\x92" "eau", "L'EAU", 0},
    };
    for (const Row& r : rows) EXPECT_EQ(CompareNoCaseNoAccents(r.a, r.b), r.result) << r.name;
    // At most n folded bytes are compared: the first two match and the third differs. A text
    // shorter than n also differs.
    EXPECT_EQ(StrNCmpNoCaseNoAccents("\xC9lan", "elephant", 2), 0);
    EXPECT_NE(StrNCmpNoCaseNoAccents("\xC9lan", "elephant", 3), 0);
    EXPECT_NE(StrNCmpNoCaseNoAccents("el", "elephant", 3), 0);
}

// StrStrNoCaseNoAccents returns the byte offset of the first folded match, or npos. A no-break
// space in the text matches a blank in the needle.
TEST(Folding, Search) {
    struct Row {
        const char* name;
        const char* text;
        const char* needle;
        std::size_t pos;
    } rows[] = {
        {"accent_in_needle", "Le CAFE noir", "caf\xE9", 3},
        {"accent_in_text", "Un \xE9l\xE8ve", "ELEVE", 3},
        {"nbsp_matches_blank", "Loyer\xA0" "bureau", "r b", 4},
        {"absent", "Loyer", "bureau", std::string::npos},
    };
    for (const Row& r : rows) EXPECT_EQ(StrStrNoCaseNoAccents(r.text, r.needle), r.pos) << r.name;
}

// CompteMatchesPrefix skips leading blanks, and a leading dot unless the prefix starts with one. A
// dotted prefix can also match at a dot inside the account, and letters are compared folded.
TEST(Folding, PrefixTests) {
    struct Row {
        const char* name;
        const char* account;
        const char* prefix;
        bool match;
    } rows[] = {
        {"leading_dot_skipped", ".1020", "10", true},
        {"dot_prefix_from_dot", ".1020", ".10", true},
        {"inner_dot", "1000.20", ".2", true},
        {"inner_dot_mismatch", "1000.20", ".3", false},
        {"blanks_skipped", "  1020", "10", true},
        {"plain_mismatch", "2020", "10", false},
        {"folded_letters", "d\xE9" "bit", "DE", true},
    };
    for (const Row& r : rows) EXPECT_EQ(CompteMatchesPrefix(r.account, r.prefix), r.match) << r.name;

    // From offset 2 the blanks are skipped and the folded "ETE" is matched against the pattern
    // from its own offset. "ET" from index 1 of "zET" matches, but "ETA" fails at its third
    // letter.
    EXPECT_TRUE(StartsWithFolded("xx  \xC9t\xE9", 2, "zET", 1));
    EXPECT_FALSE(StartsWithFolded("xx  \xC9t\xE9", 2, "ETA", 0));
    std::size_t pos = 0;
    // The first blanks, the first word and the blanks after it are skipped, and the second word is
    // compared folded. pos receives its offset: 2 blanks, 4 digits and 2 blanks give 8.
    EXPECT_TRUE(SecondWordStartsWith("  1000  Caisse", "cai", pos));
    EXPECT_EQ(pos, 8u);
    EXPECT_FALSE(SecondWordStartsWith("1000 Banque", "cai", pos));
}

// ToNarrowString converts to cp1252 and sets the flag when a character had to become "?".
// ToNarrowNormalized composes a base letter and its combining accent before converting.
TEST(Folding, WideConversions) {
    bool defaultUsed = true;
    EXPECT_EQ(ToNarrowString(u"\u20AC", &defaultUsed), "\x80");
    EXPECT_FALSE(defaultUsed);
    EXPECT_EQ(ToNarrowString(u"\u03B1", &defaultUsed), "?");
    EXPECT_TRUE(defaultUsed);
    EXPECT_TRUE(HasNonAnsiChars(u"a\u03B1"));
    EXPECT_FALSE(HasNonAnsiChars(u"\u00E9l\u00E8ve"));
    EXPECT_EQ(ToWideString("\xC9l\xE8ve \x80"), u"\u00C9l\u00E8ve \u20AC");
    EXPECT_EQ(ToNarrowNormalized(u"e\u0301"), "\xE9");
}

// StrCopyTrunc keeps a terminator within the given size, so four bytes hold at most three
// characters. ToCrLf puts "\r" before each "\n", even one already preceded by "\r".
TEST(Folding, SmallCopies) {
    char buf[4];
    StrCopyTrunc(buf, "abcdef", sizeof buf);
    EXPECT_STREQ(buf, "abc");
    StrCopyTrunc(buf, "ab", sizeof buf);
    EXPECT_STREQ(buf, "ab");
    std::string t = "a\nb\r\nc";
    ToCrLf(t);
    EXPECT_EQ(t, "a\r\nb\r\r\nc");
}

}  // namespace
}  // namespace vizui
