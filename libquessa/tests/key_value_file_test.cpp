/*
 * Tests CKeyValueFile, which parses lines of the form key: value into entries and serves them
 * through Lookup, GetInt and GetString. Input comes from a string given to the constructor or from
 * a file given to Load. A line splits at its first colon, and key and value lose surrounding
 * blanks and a trailing carriage return. A // comment is cut, except in a URL or inside a closed
 * quote. Keys ending in .F or .E are language variants chosen by SetLanguageIndex. ToText writes
 * entries that read back equal.
 */
#include "libquessa/key_value_file.h"
#include "libquessa/tests/temp_dir.h"

#include <gtest/gtest.h>

namespace {

struct LineCase {
    const char* name;
    const char* line;
    const char* key;
    const char* value;  // nullptr: the line makes no entry
};

// In comment_after_url only the trailing // old is cut. In unclosed_quote_still_cut a lone quote
// doesn't protect the //.
const LineCase kLines[] = {
    {"comment_cut_and_trimmed", "Nom : Dupont & Cie  // remark", "Nom", "Dupont & Cie"},
    {"url_survives", "Site: http://www.corvant.ch", "Site", "http://www.corvant.ch"},
    {"comment_after_url", "Site: https://a.ch/x // old", "Site", "https://a.ch/x"},
    {"quoted_prefix_kept", "Q: \"a // b\" // note", "Q", "\"a // b\""},
    {"unclosed_quote_still_cut", "Q: x \"a // b", "Q", "x \"a"},
    {"first_separator_only", "Time: 10:30", "Time", "10:30"},
    {"carriage_return_trimmed", "A: 1\r", "A", "1"},
    {"empty_value", "Empty:", "Empty", ""},
    {"no_separator_ignored", "just text", "just text", nullptr},
};

TEST(KeyValueFile, ReadsOneLineTable) {
    for (const auto& c : kLines) {
        // The constructor parses the text at once, so Lookup works without Load.
        CKeyValueFile file(c.line);
        std::string value;
        const bool found = file.Lookup(c.key, value);
        // For a line without a colon, the key searched is the whole line, and it must not be
        // found.
        EXPECT_EQ(found, c.value != nullptr) << c.name;
        if (c.value) {
            EXPECT_EQ(value, c.value) << c.name;
        } else {
            EXPECT_TRUE(file.Entries().empty()) << c.name;
        }
    }
}

TEST(KeyValueFile, LaterLineReplacesAndVariantWins) {
    // A later line with the same key replaces the earlier value. K has variants, and the default
    // language setting returns the .F one.
    CKeyValueFile file("A: 1\nA: 2\nK: plain\nK.F: french\nK.E: english\n");
    std::string value;
    ASSERT_TRUE(file.Lookup("A", value));
    EXPECT_EQ(value, "2");
    ASSERT_TRUE(file.Lookup("K", value));
    EXPECT_EQ(value, "french");
    // Index 2 selects the .E variant.
    file.SetLanguageIndex(2);
    ASSERT_TRUE(file.Lookup("K", value));
    EXPECT_EQ(value, "english");
    // Index 1 selects the plain key, with no variant.
    file.SetLanguageIndex(1);
    ASSERT_TRUE(file.Lookup("K", value));
    EXPECT_EQ(value, "plain");
}

TEST(KeyValueFile, GetIntAcceptsOnlyWholeNumbers) {
    // On failure GetInt returns false and stores the default, 99 here. An empty value reads as 0
    // and succeeds, and a value beyond the int range fails.
    struct Case {
        const char* name;
        const char* value;
        bool ok;
        int expected;
    } cases[] = {
        {"negative", "-7", true, -7},   {"plus_sign", "+12", true, 12},
        {"empty_is_zero", "", true, 0}, {"trailing_letter", "12x", false, 99},
        {"sign_only", "-", false, 99},  {"overflow", "99999999999", false, 99},
    };
    for (const auto& c : cases) {
        CKeyValueFile file;
        file.SetValue("N", c.value);
        int got = 0;
        EXPECT_EQ(file.GetInt("N", got, 99), c.ok) << c.name;
        EXPECT_EQ(got, c.expected) << c.name;
    }
    CKeyValueFile empty;
    std::string text;
    // A missing key with a null default returns false, and the string ends up empty.
    EXPECT_FALSE(empty.GetString("missing", text, nullptr));
    EXPECT_EQ(text, "");
}

TEST(KeyValueFile, RoundTripsTableThroughTextAndFile) {
    CKeyValueFile original;
    original.SetString("finalized", "1");
    original.SetString("businessReference", "REF-2024/07");
    original.SetString("DateSent", "31.01.2024");
    original.SetString("url", "https://example.ch/path");
    original.SetString("blank", nullptr);
    original.SetInt("lastMode", -3);
    const std::string text = original.ToText();
    // ToText writes each entry as key, space, colon, space, value and a newline.
    EXPECT_NE(text.find("lastMode : -3\n"), std::string::npos);

    quessa::test::TempDir dir;
    const auto path = dir.write("values.txt", text);
    CKeyValueFile fromFile;
    // The value holding a URL's double slash must survive ToText and Load unchanged.
    ASSERT_TRUE(fromFile.Load(path.string()));
    EXPECT_EQ(fromFile.Entries(), original.Entries());
    EXPECT_EQ(CKeyValueFile(text).Entries(), original.Entries());

    // A missing file fails, while an empty file still loads successfully.
    EXPECT_FALSE(CKeyValueFile().Load(dir.str("missing.txt")));
    const auto empty = dir.write("empty.txt", "");
    EXPECT_TRUE(CKeyValueFile().Load(empty.string()));
}

TEST(KeyValueFile, LongFileLineIsReadInPieces) {
    quessa::test::TempDir dir;
    // The first 999 characters fill one read piece, so Tail:end after them is parsed as a separate
    // line. Long keeps all 994 x characters.
    const std::string line = "Long:" + std::string(994, 'x') + "Tail:end\n";
    CKeyValueFile file;
    ASSERT_TRUE(file.Load(dir.write("long.txt", line).string()));
    std::string value;
    ASSERT_TRUE(file.Lookup("Long", value));
    EXPECT_EQ(value.size(), 994u);
    ASSERT_TRUE(file.Lookup("Tail", value));
    EXPECT_EQ(value, "end");
}

}  // namespace
