// The definitions text of a model: key lines and description lines.
#include "vizadu/lifecycle/newfile/model_definitions.h"

#include <gtest/gtest.h>

namespace {

using newfile::LitDefinitionsModele;

// Each case reads one definitions text and checks a single key and the description that remains.
// Only a line opening with two '@' holds a key, and blanks around the key and the value are
// trimmed. A line with two '=' gives neither a key nor a description line. Description lines come
// out joined by CRLF, even after a bare LF.
TEST(ModelDefinitions, KeyLinesAndDescriptionLines)
{
    struct Case {
        const char* name;
        const char* text;
        const char* key;
        const char* value;        // null: the key is absent
        const char* description;
    };
    const Case cases[] = {
        {"blanks_around_key_and_value", "@@  JOURNALSAN =  Soldes  \r\nLigne", "JOURNALSAN", "Soldes", "Ligne"},
        {"two_equal_signs_ignored", "@@TVACODE=A=B\nTexte", "TVACODE", nullptr, "Texte"},
        {"single_at_is_description", "@TVACODE=A", "TVACODE", nullptr, "@TVACODE=A"},
        {"later_key_wins", "@@TVACODE=A\n@@TVACODE=B", "TVACODE", "B", ""},
        {"key_line_last_leaves_line_break", "Un\nDeux\n@@JOURNALNOM=Principal", "JOURNALNOM", "Principal", "Un\r\nDeux\r\n"},
        {"crlf_and_lf_mixed", "Un\r\nDeux\nTrois", "X", nullptr, "Un\r\nDeux\r\nTrois"},
        {"empty_value_kept", "@@TDFNDESACT=", "TDFNDESACT", "", ""},
    };
    for (const Case& c : cases) {
        const newfile::DefinitionsModele d = LitDefinitionsModele(c.text);
        const auto found = d.cles.find(c.key);
        if (c.value == nullptr) {
            EXPECT_EQ(found, d.cles.end()) << c.name;
        } else {
            // ASSERT_NE ends the test on a missing key, so found->second is never read through the
            // end iterator.
            ASSERT_NE(found, d.cles.end()) << c.name;
            EXPECT_EQ(found->second, c.value) << c.name;
        }
        EXPECT_EQ(d.description, c.description) << c.name;
    }
}

}  // namespace
