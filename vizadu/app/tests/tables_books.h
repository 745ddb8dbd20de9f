// Books for the shell's file tests: a small chart with entries, a second plan language, store
// histories and named values holding the characters their stored forms must survive ('|', line
// breaks, tabs, backslashes, "//").
#pragma once

#include <string>

#include "libquessa/key_value_file.h"
#include "vizadu/fileformat/document/doc_after_load.h"
#include "vizadu/fileformat/document/tests/docfile_test_util.h"

namespace apptest {

// Builds books in the inherited doc for the shell's file tests, so fixtures deriving from this one
// must call this SetUp before using the document.
class TablesBooks : public docfiletest::DocBooks {
public:
    // A line break, a tab, a backslash and "//" in one value, so a stored form that mishandles any
    // one of them shows up.
    static constexpr char kQuickSearch[] = "line one\nline two\twith tab \\ and // slashes";

    void SetUp() override
    {
        DocBooks::SetUp();
        Add("1000", kCatActif);
        Add("3000", kCatProduit);
        // vedrin_niveaux_calcule runs once both accounts exist and before the postings are made.
        vedrin_niveaux_calcule(Core());
        // Two postings from account 1000 to 3000, for 12345 and 500.
        Post(docfiletest::Day(2026, 1, 5), "1000", "3000", 12345);
        Post(docfiletest::Day(2026, 2, 7), "1000", "3000", 500);
        doc.Options().titre = "Association des amis";

        DocLangues& languages = doc.Blocs().langues;
        languages.nombre = 2;
        languages.courante = 1;
        languages.typeTexte = 3;
        // The second language sits at index 1 and is made current; its text list starts as a copy
        // of the first, then entry 5 is changed so the two lists differ in exactly one place.
        languages.entrees[1] = {"Rumantsch", 1, 7};
        doc.TextesLangues().listes[1] = doc.TextesLangues().listes[0];
        doc.TextesLangues().listes[1][5] = "Text dal document";

        DocHistorique& history = doc.Blocs().historique;
        history.programmes = {{"VDQ13", "13.2.004", "fr"}};
        // The source row carries '|' and a CR/LF pair, which the stored history must keep.
        history.sources = {{"Books 2025 | old\nyear", "take|over\r\ntext", "13.2.004"}};

        CKeyValueFile named;
        // The quick-search text is escaped before storing, while libellesan goes in as it stands,
        // with '|' and two backslashes.
        named.SetString("rapidearchmemory", EscapedForNamedValues(kQuickSearch).c_str());
        named.SetString("libellesan", "Solde | \\\\ reporté");
        named.SetInt("m_def_dateminprevious", 45000);
        doc.LoadNamedSettings(named);
        // Runs after the named settings are loaded, as the last step of the setup.
        fileformat::RecalcSoldesPresentation(doc);
    }

    // Turns a newline into backslash-n, a tab into backslash-t and a backslash into two
    // backslashes; every other character is copied unchanged. Example: "a", tab, "b" becomes
    // "a\tb" with a real backslash.
    static std::string EscapedForNamedValues(std::string text)
    {
        std::string out;
        for (char c : text) {
            if (c == '\n') out += "\\n";
            else if (c == '\t') out += "\\t";
            else if (c == '\\') out += "\\\\";
            else out += c;
        }
        return out;
    }
};

}  // namespace apptest
