/*
 * Checks the text conversions against fixed tables: cp1252 to and from UTF-16 and UTF-8, refusal
 * of invalid UTF-8, surrogate handling, and cp850 to and from cp1252. Each row carries a name that
 * is streamed into the failure message, so a failing row is identified without a loop index. The
 * defaultUsed flag passed to the narrowing calls is only ever set, never cleared, so each row
 * starts it at false.
 */
#include "platform/base/text.h"

#include <gtest/gtest.h>

namespace plat {
namespace {

// Every byte must survive both round trips: bytes outside 0x80–0x9F widen to the code of their
// value, and WideCharToAnsi returns any code below 0x100 as that byte, while the 32 bytes in that
// block come back through the table search.
TEST(AnsiText, EveryByteRoundTripsThroughUtf8AndUtf16) {
    for (int b = 0; b < 256; ++b) {
        const std::string one(1, static_cast<char>(b));
        bool defaultUsed = false;
        EXPECT_EQ(WideToAnsi(AnsiToWide(one), &defaultUsed), one) << "byte " << b;
        EXPECT_EQ(Utf8ToAnsi(AnsiToUtf8(one), &defaultUsed), one) << "byte " << b;
        // AnsiToUtf8 encodes straight from the widened code, so decoding its output must give the
        // same UTF-16 as widening directly.
        EXPECT_EQ(Utf8ToWide(AnsiToUtf8(one)), AnsiToWide(one)) << "byte " << b;
        // One flag spans both narrowing calls, so a replacement in either fails the byte.
        EXPECT_FALSE(defaultUsed) << "byte " << b;
    }
}

// Bytes such as 0x81 with no character of their own must widen to the code of their value.
TEST(AnsiText, WideningPinsTheCodePage) {
    const struct {
        const char* name;
        unsigned char byte;
        char16_t wide;
    } rows[] = {
        {"euro", 0x80, 0x20AC},          {"undefined_81", 0x81, 0x0081},
        {"undefined_9d", 0x9D, 0x009D},  {"s_caron", 0x8A, 0x0160},
        {"y_diaeresis_9f", 0x9F, 0x0178}, {"no_break_space", 0xA0, 0x00A0},
        {"e_acute", 0xE9, 0x00E9},        {"ascii_a", 'a', u'a'},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(AnsiCharToWide(row.byte), row.wide) << row.name;
    }
    // 0x80 widens to U+20AC, which AppendUtf8 writes as E2 82 AC (0xE0|2, 0x80|2, 0x80|0x2C); 0xE9
    // becomes C3 A9.
    EXPECT_EQ(AnsiToUtf8("\x80\xE9"), "\xE2\x82\xAC\xC3\xA9");
}

// Narrowing composes a letter with a following mark when kCompositions lists the pair, replaces a
// surrogate pair with a single '?', and turns a lone trailing surrogate into '?' since no unit
// follows it.
TEST(AnsiText, NarrowingReportsDefaultCharacter) {
    const struct {
        const char* name;
        std::u16string wide;
        std::string ansi;
        bool defaultUsed;
    } rows[] = {
        {"plain", u"Caisse 1000", "Caisse 1000", false},
        {"euro_sign", u"\u20AC 5", "\x80 5", false},
        {"latin1_control_keeps_byte", u"\u0080", "\x80", false},
        {"greek_omega", u"\u03A9", "?", true},
        {"composed_from_combining_acute", u"Re\u0301sultat", "R\xE9sultat", false},
        {"combining_without_cp1252_form", u"q\u0301", "q?", true},
        {"surrogate_pair_is_one_char", u"a\U0001F600b", "a?b", true},
        {"lone_surrogate", u"a\xD800", "a?", true},
    };
    for (const auto& row : rows) {
        bool defaultUsed = false;
        EXPECT_EQ(WideToAnsi(row.wide, &defaultUsed), row.ansi) << row.name;
        EXPECT_EQ(defaultUsed, row.defaultUsed) << row.name;
        // HasNonAnsiCharacters is the flag of a full narrowing, so it must agree with every row.
        EXPECT_EQ(HasNonAnsiCharacters(row.wide), row.defaultUsed) << row.name;
    }
}

// Each row fails a different check in DecodeUtf8: C0 AF decodes to 0x2F, below the two-byte
// minimum 0x80; ED A0 80 decodes to the surrogate 0xD800; F4 90 80 80 decodes to 0x110000, past
// 0x10FFFF.
TEST(AnsiText, InvalidUtf8IsRefused) {
    const struct {
        const char* name;
        std::string utf8;
    } rows[] = {
        {"truncated_two_byte", "ab\xC3"},
        {"lone_continuation", "\x80"},
        {"overlong_slash", "\xC0\xAF"},
        {"overlong_three_byte", "\xE0\x80\xAF"},
        {"encoded_surrogate", "\xED\xA0\x80"},
        {"above_max_code_point", "\xF4\x90\x80\x80"},
        {"bad_continuation", "\xC3\x28"},
        {"invalid_lead_byte", "\xFF"},
    };
    for (const auto& row : rows) {
        EXPECT_FALSE(IsValidUtf8(row.utf8)) << row.name;
        // Utf8ToAnsi narrows the result of Utf8ToWide, so it throws the same TextError.
        EXPECT_THROW(Utf8ToAnsi(row.utf8), TextError) << row.name;
        EXPECT_THROW(Utf8ToWide(row.utf8), TextError) << row.name;
    }
    // A four-byte sequence, a space and a two-byte sequence all pass.
    EXPECT_TRUE(IsValidUtf8("\xF0\x9F\x98\x80 \xC3\xA9"));
}

TEST(AnsiText, Utf16ToUtf8HandlesPairsAndLoneSurrogates) {
    EXPECT_EQ(WideToUtf8(u"\U0001F600"), "\xF0\x9F\x98\x80");
    // A lone low surrogate is written as U+FFFD, bytes EF BF BD, so the output stays valid UTF-8.
    EXPECT_EQ(WideToUtf8(u"x\xDC00y"), "x\xEF\xBF\xBDy");
    EXPECT_EQ(Utf8ToWide("\xF0\x9F\x98\x80"), u"\U0001F600");
}

// OemToAnsi looks up each high byte's cp850 character and narrows it as a UTF-16 code, so
// characters without a cp1252 byte become '?' and set the flag.
TEST(OemText, ConvertsBetweenCodePages) {
    const struct {
        const char* name;
        std::string oem;
        std::string ansi;
        bool defaultUsed;
    } rows[] = {
        {"ascii", "Total 12", "Total 12", false},
        {"e_acute", "\x82", "\xE9", false},
        {"c_cedilla_upper", "\x80", "\xC7", false},
        {"pound", "\x9C", "\xA3", false},
        {"florin", "\x9F", "\x83", false},
        {"box_drawing", "\xC4", "?", true},
        {"dotless_i", "\xD5", "?", true},
    };
    for (const auto& row : rows) {
        bool defaultUsed = false;
        EXPECT_EQ(OemToAnsi(row.oem, &defaultUsed), row.ansi) << row.name;
        EXPECT_EQ(defaultUsed, row.defaultUsed) << row.name;
    }
    bool defaultUsed = false;
    EXPECT_EQ(AnsiToOem("\x80", &defaultUsed), "?");  // no euro sign in cp850
    EXPECT_TRUE(defaultUsed);
}

// Only bytes that narrow without replacement are round-tripped; AnsiToOem must invert OemToAnsi on
// each of them.
TEST(OemText, EveryMappableOemByteRoundTrips) {
    int mapped = 0;
    for (int b = 0; b < 256; ++b) {
        const std::string one(1, static_cast<char>(b));
        bool defaultUsed = false;
        const std::string ansi = OemToAnsi(one, &defaultUsed);
        if (defaultUsed) continue;
        ++mapped;
        EXPECT_EQ(AnsiToOem(ansi), one) << "byte " << b;
    }
    EXPECT_EQ(mapped, 256 - 31);  // 31 OEM graphics and letters have no cp1252 byte
}

}  // namespace
}  // namespace plat
