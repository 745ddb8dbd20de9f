/*
 * Checks conversions between UTF-8, the ANSI code page and UTF-16, the message-text adjustment and
 * the XOR scrambler. It also checks RegexMatch and the Wine queries as answered by a native build,
 * plus the language-file lookup. The expected bytes assume an ANSI code page that maps é to 0xE9
 * and the euro sign to 0x80.
 */
#include "libquessa/text_services.h"
#include "libquessa/tests/temp_dir.h"
#include "libquessa/wine.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(TextServices, ConversionsAndMessageText) {
    std::string out;
    Utf8ToAnsi("caf\xC3\xA9 \xE2\x82\xAC", out);
    EXPECT_EQ(out, "caf\xE9 \x80");
    // Converts in place: out.c_str() is both input and target, which works because the result is
    // built before out is assigned.
    AnsiToUtf8(out.c_str(), out);
    EXPECT_EQ(out, "caf\xC3\xA9 \xE2\x82\xAC");
    AnsiToUtf8("", out);
    EXPECT_EQ(out, "");
    char16_t wide[8];
    // The count includes the terminating zero, so three characters give 4.
    EXPECT_EQ(ToWide("\xE9t\x80", wide), 4);
    EXPECT_EQ(std::u16string(wide), u"\u00e9t\u20ac");

    // Each blank directly before a question mark becomes byte 0xA0, every occurrence; without the
    // blank nothing changes.
    struct Case {
        const char* name;
        const char* text;
        const char* expected;
    } cases[] = {
        {"french_question", "Voulez-vous continuer ?", "Voulez-vous continuer\xA0?"},
        {"two_questions", "A ? B ?", "A\xA0? B\xA0?"},
        {"no_blank_before", "Quoi?", "Quoi?"},
        {"plain", "Fin.", "Fin."},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        PrepareMessageText(text);
        EXPECT_EQ(text, c.expected) << c.name;
    }
}

// Scrambling is XOR with kScrambleKey, so applying it twice restores the text. Both routines stop
// at the first zero byte or byte equal to the key, and leave that byte and everything after it as
// it was.
TEST(TextServices, ScramblerIsItsOwnInverseAndStopsAtTheKey) {
    const std::string original = "Mot de passe \xE9t\xE9 2024";
    std::string text = original;
    UnscrambleString(text);
    EXPECT_NE(text, original);
    EXPECT_EQ(text.size(), original.size());
    EXPECT_EQ(text.find('\0'), std::string::npos) << "no zero byte inside a scrambled text";
    UnscrambleString(text);
    EXPECT_EQ(text, original);

    // The key byte in third place stops ScrambleBuffer, so only a and b change.
    char buffer[] = {'a', 'b', static_cast<char>(kScrambleKey), 'c', '\0'};
    ScrambleBuffer(buffer);
    EXPECT_EQ(buffer[0], static_cast<char>('a' ^ kScrambleKey));
    EXPECT_EQ(buffer[1], static_cast<char>('b' ^ kScrambleKey));
    EXPECT_EQ(buffer[2], static_cast<char>(kScrambleKey));
    EXPECT_EQ(buffer[3], 'c');
    ScrambleBuffer(buffer);
    EXPECT_STREQ(buffer, (std::string("ab") + char(kScrambleKey) + "c").c_str());
}

TEST(TextServices, RegexMatch) {
    EXPECT_TRUE(RegexMatch("AB12", "[0-9]+"));
    EXPECT_FALSE(RegexMatch("AB12", "^[0-9]+$"));
    EXPECT_TRUE(RegexMatch("1234", "^[0-9]+$"));
    // Matching is case sensitive, and a pattern that does not compile gives false rather than
    // throwing.
    EXPECT_FALSE(RegexMatch("ab", "A"));
    EXPECT_FALSE(RegexMatch("ab", "(unclosed"));
}

// A native build reports no Wine host, keeps paths unchanged and empties the version buffer. It
// throws runtime_error when asked for the native process id.
TEST(Wine, NativeBuildAnswersNotUnderWine) {
    EXPECT_FALSE(IsRunningUnderWine());
    EXPECT_FALSE(HasWineVersionExport());
    EXPECT_EQ(GetWineHostKind(), HostNotWine);
    std::string name;
    GetHostOSName(name);
    EXPECT_EQ(name, "Windows");
    EXPECT_EQ(ToHostPath("C:\\a\\b.txt"), "C:\\a\\b.txt");
    char version[256] = "x";
    EXPECT_FALSE(GetWineVersionText(version));
    EXPECT_STREQ(version, "");
    try {
        GetNativeProcessId();
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "wine_corvant_get_native_process_pid is not available");
    }
}

// The file lists one language per line. The first line whose language, ignoring a region suffix
// such as -CH, matches an accepted code decides. A missing file or no match gives FRA, the first
// entry.
TEST(Wine, MacLanguageList) {
    quessa::test::TempDir dir;
    const char* const accepted[] = {"FRA", "DEU", nullptr};
    struct Case {
        const char* name;
        const char* lines;  // nullptr: no file
        const char* expected;
    } cases[] = {
        {"second_line_accepted", "it\nde\n", "DEU"},
        {"missing_file", nullptr, "FRA"},
        {"only_unknown", "it\nes\n", "FRA"},
        {"region_suffix", "de-CH\nfr\n", "DEU"},
    };
    for (const auto& c : cases) {
        // Each case uses its own file named after it, so the missing_file case really has no file.
        const std::string file = dir.str(c.name);
        if (c.lines)
            dir.write(c.name, c.lines);
        EXPECT_EQ(GetMacUserLanguage(accepted, file.c_str()), c.expected) << c.name;
    }
}

}  // namespace
