/*
 * Tests language blocks written as {letters:text}. A block is kept without its braces and header
 * when its letters match the interface language and removed otherwise, and "~" negates the
 * letters. FilterLanguageBlocks works on a letter plus an optional fallback letter, while
 * ApplyTextLanguage works on a language index. LanguageLetter turns an index into a letter, taking
 * it from the current module's string table when one is set. The version helpers format major,
 * minor and revision through a format chosen by VersionTitleFormatId.
 */
#include "vizadu/text/language_blocks.h"

#include <gtest/gtest.h>

#include "libquessa/version_info.h"
#include "platform/base/cformat.h"
#include "platform/rc/module.h"
#include "vizadu/res/resource.h"

namespace vizui {
namespace {

// Index 0 keeps the F block and index 1 the D block, and both keep the negated ~E block. Index 2
// keeps only the E block. The blank between blocks stays in every case.
TEST(LanguageBlocks, ResolveForEachInterfaceLanguage) {
    const char* text = "Compte {F:courant}{D:Konto}{~E:!} {E:account}";
    struct Row {
        const char* name;
        int index;
        int fallback;
        const char* out;
    } rows[] = {
        {"french", 0, -1, "Compte courant! "},
        {"german", 1, -1, "Compte Konto! "},
        {"english", 2, -1, "Compte  account"},
    };
    for (const Row& r : rows) {
        std::string s = text;
        ApplyTextLanguage(s, r.index, r.fallback);
        EXPECT_EQ(s, r.out) << r.name;
    }
}

// applied reports whether any block was kept. Blocks of the fallback letter are kept only when no
// block matched the first letter. Nested braces are counted to find a block's closing brace,
// braces without a header stay as plain text, an unclosed block runs to the end, and an empty
// header matches no letter.
TEST(LanguageBlocks, FilterCases) {
    struct Row {
        const char* name;
        const char* text;
        char letter;
        char fallback;
        bool applied;
        const char* out;
    } rows[] = {
        {"german_block_kept", "Loyer {D:Miete} 2024", 'D', 0, true, "Loyer Miete 2024"},
        {"other_language_removes_blocks", "Loyer {D:Miete} 2024", 'E', 0, false, "Loyer  2024"},
        {"two_letter_header", "{FD:Bilan}", 'D', 0, true, "Bilan"},
        {"negated_applies_to_others", "{~E:Bilan}", 'F', 0, true, "Bilan"},
        {"negated_excludes_its_letter", "{~E:Bilan}", 'E', 0, false, ""},
        {"fallback_to_french", "Titre {F:Actif}", 'E', 'F', true, "Titre Actif"},
        {"fallback_unused_when_applied", "{F:Actif}{E:Assets}", 'E', 'F', true, "Assets"},
        {"fallback_without_match", "a{D:b}", 'E', 'F', false, "a"},
        {"nested_braces", "{F:x{y}z}w", 'F', 0, true, "x{y}zw"},
        {"nested_braces_removed", "{D:x{y}z}w", 'F', 0, false, "w"},
        {"no_block", "plain", 'F', 0, false, "plain"},
        {"brace_without_header", "a {x} b", 'F', 0, false, "a {x} b"},
        {"unclosed_block", "a{F:bc", 'F', 0, true, "abc"},
        {"empty_header", "{:all}", 'F', 0, false, ""},
    };
    for (const Row& r : rows) {
        std::string s = r.text;
        EXPECT_EQ(FilterLanguageBlocks(s, r.letter, r.fallback), r.applied) << r.name;
        EXPECT_EQ(s, r.out) << r.name;
    }
    // With no module set, index 1 gives 'D' and index 3 has no letter.
    EXPECT_EQ(LanguageLetter(1), 'D');
    EXPECT_EQ(LanguageLetter(3), '\0');
}

// The table holds two language texts and the two version formats. A letter is the first character
// after the newline, so 'X' replaces the built-in 'D'.
TEST(LanguageBlocks, LettersFromTheStringTable) {
    static const rc::Tables tables = [] {
        rc::Tables t;
        t.strings = {{56020, "Fran\xE7" "ais\nFRA"}, {56021, "Deutsch\nXEU"}, {40213, "Version %d.%d.%03d"},
                     {40235, "Version %d.%d%c"}};
        return t;
    }();
    rc::SetCurrentModule(std::make_shared<rc::Module>(tables));
    EXPECT_EQ(LanguageLetter(0), 'F');
    EXPECT_EQ(LanguageLetter(1), 'X');  // the table decides
    EXPECT_EQ(LanguageLetter(2), 'E');  // missing from the table: built-in letter
    EXPECT_EQ(LanguageLetter(-1), '\0');
    std::string title;
    // With the last flag set, 3.4 gets the three-digit revision form. Without it, the letter form
    // prints the revision as a character. The first flag drops the revision.
    GetVersionTitle(title, 14, 2, 7, true, false);
    EXPECT_EQ(title, "Version 14.2");
    GetVersionTitle(title, 3, 4, 'b', false, false);
    EXPECT_EQ(title, "Version 3.4b");
    GetVersionTitle(title, 3, 4, 5, false, true);
    EXPECT_EQ(title, "Version 3.4.005");
    // Clearing the module lets later tests see the built-in letters again.
    rc::SetCurrentModule(nullptr);
}

// A format whose conversions do not fit the arguments yields the format text followed by
// plat::kFormatMismatchMarker.
TEST(VersionTexts, TitlesAndShortForms) {
    const char* longFormat = "Version %d.%d.%03d";
    const char* letterFormat = "Version %d.%d%c";
    EXPECT_EQ(GetVersionTitle(longFormat, 14, 2, 7, false), "Version 14.2.007");
    EXPECT_EQ(GetVersionTitle(longFormat, 14, 2, 7, true), "Version 14.2");
    EXPECT_EQ(GetVersionTitle(letterFormat, 2, 5, 'a', false), "Version 2.5a");
    EXPECT_EQ(GetVersionTitle("Version %s", 1, 2, 3, false), std::string("Version %s") + std::string(plat::kFormatMismatchMarker));
    const CVersionInfo version;
    EXPECT_EQ(GetVersionString(), GetVersionTitle("%d.%d.%03d", version.GetMajor(), version.GetMinor(),
                                                  version.GetRevision(), false));

    // The long form is used from 3.7 on, or from 3.4 on when the flag is set; the letter form is
    // used below that.
    struct Row {
        const char* name;
        int major, minor;
        bool municipal;
        int id;
    } rows[] = {
        {"major_4", 4, 0, false, IDS_VERSION_LONG},
        {"3_7", 3, 7, false, IDS_VERSION_LONG},
        {"3_6", 3, 6, false, IDS_VERSION_LETTER},
        {"3_4_municipal", 3, 4, true, IDS_VERSION_LONG},
        {"3_3_municipal", 3, 3, true, IDS_VERSION_LETTER},
        {"2_9", 2, 9, false, IDS_VERSION_LETTER},
    };
    for (const Row& r : rows) EXPECT_EQ(VersionTitleFormatId(r.major, r.minor, r.municipal), r.id) << r.name;
}

}  // namespace
}  // namespace vizui
