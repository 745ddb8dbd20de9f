/*
 * Checks the splitting helpers through table-driven cases: SplitFields with separator sets and
 * optional double-quote handling, the overloads that take a string-table id for the text or for
 * the separators, the CSplitString list with its bounded access and sorting, and
 * SplitCodeTitleLine. The string-table case installs a two-text module only for the length of its
 * two calls.
 */
#include "vizadu/text/split_list.h"

#include <gtest/gtest.h>

#include "platform/rc/module.h"

namespace vizui {
namespace {

using Texts = std::vector<std::string>;

// Each result must keep the "kept" entry that was there before, so these rows show that
// SplitFields appends; a trailing separator adds no final empty field, but a leading one adds a
// leading empty field.
TEST(SplitList, SplitFields) {
    struct Row {
        const char* name;
        const char* text;
        const char* separators;
        bool quotes;
        Texts fields;
    } rows[] = {
        {"empty_middle", "a,,b", ",", false, {"a", "", "b"}},
        {"trailing_separator", "a,", ",", false, {"a"}},
        {"leading_separator", ",a", ",", false, {"", "a"}},
        {"quoted_field", "a,\"b,c\",d", ",", true, {"a", "b,c", "d"}},
        {"quotes_ignored", "a,\"b,c\",d", ",", false, {"a", "\"b", "c\"", "d"}},
        {"quoted_last", "a;\"b;c\"", ";", true, {"a", "b;c"}},
        {"unclosed_quote", "a,\"b,c", ",", true, {"a", "b,c"}},
        {"two_separators", "a\tb;c", "\t;", false, {"a", "b", "c"}},
        {"empty_text", "", ",", true, {}},
    };
    for (const Row& r : rows) {
        Texts fields{"kept"};
        SplitFields(r.text, fields, r.separators, r.quotes);
        Texts expected{"kept"};
        expected.insert(expected.end(), r.fields.begin(), r.fields.end());
        EXPECT_EQ(fields, expected) << r.name;
    }
}

TEST(SplitList, TextsFromTheStringTable) {
    static const rc::Tables tables = [] {
        rc::Tables t;
        t.strings = {{44700, "Paiement;Virement"}, {44701, ";"}};
        return t;
    }();
    rc::SetCurrentModule(std::make_shared<rc::Module>(tables));
    Texts fields;
    // Id 44700 supplies the text to split, and on the next line id 44701 supplies the separator
    // set; both calls append to the same vector.
    SplitFieldsFrom(44700, fields, ";", false);
    SplitFields("a;b", fields, 44701, false);
    // Clearing the current module right after the calls keeps this table from being seen by later
    // tests.
    rc::SetCurrentModule(nullptr);
    EXPECT_EQ(fields, (Texts{"Paiement", "Virement", "a", "b"}));
}

// The default split drops a final empty item, while true as the third argument keeps it; after the
// empty text the size is 0 and GetString(0) still answers the empty text.
TEST(SplitList, SplitStringList) {
    CSplitString list("a;b;", ";");
    EXPECT_EQ(list.Items(), (Texts{"a", "b"}));
    list.Split("a;b;", ";", true);
    EXPECT_EQ(list.Items(), (Texts{"a", "b", ""}));
    list.Split("", ";", true);
    EXPECT_EQ(list.GetSize(), 0);
    EXPECT_EQ(list.GetString(0), "");
    list.Split("c;;a;b", ";");
    EXPECT_EQ(list.Items(), (Texts{"c", "", "a", "b"}));
    EXPECT_EQ(list.GetSafeAt(-1), "");
    EXPECT_EQ(list.GetSafeAt(4), "");
    // found starts at 7, so the checks show GetSafe always overwrites it: 1 for index 2, 0 for
    // index 4 past the end.
    int found = 7;
    EXPECT_EQ(list.GetSafe(2, found), "a");
    EXPECT_EQ(found, 1);
    EXPECT_EQ(list.GetSafe(4, found), "");
    EXPECT_EQ(found, 0);
    list.Sort();
    EXPECT_EQ(list.Items(), (Texts{"", "a", "b", "c"}));
    EXPECT_TRUE(list.IsEqual(CSplitString(";a;b;c", ";")));
    EXPECT_FALSE(list.IsEqual(CSplitString("a;b;c", ";")));
}

// The tab row and the trimmed row show that a tab also ends the code and that blanks around the
// title go; "1000 Bar" is refused although it has a title, and outputs are checked only when the
// call succeeds.
TEST(SplitList, CodeTitleLines) {
    struct Row {
        const char* name;
        const char* line;
        bool ok;
        const char* code;
        const char* title;
        const char* extra;
    } rows[] = {
        {"code_and_title", "1000 Caisse", true, "1000", "Caisse", ""},
        {"with_extra", "1000 Caisse\tActif", true, "1000", "Caisse", "Actif"},
        {"tab_after_code", "1000\tBanque", true, "1000", "Banque", ""},
        {"title_trimmed", "1000   Poste  ", true, "1000", "Poste", ""},
        {"short_title", "1000 Bar", false, "1000", "", ""},
        {"no_title", "1000", false, "1000", "", ""},
        {"empty", "", false, "", "", ""},
    };
    for (const Row& r : rows) {
        std::string title, code, extra;
        EXPECT_EQ(SplitCodeTitleLine(r.line, title, code, extra), r.ok) << r.name;
        if (r.ok) {
            EXPECT_EQ(code, r.code) << r.name;
            EXPECT_EQ(title, r.title) << r.name;
            EXPECT_EQ(extra, r.extra) << r.name;
        }
    }
}

}  // namespace
}  // namespace vizui
