/*
 * Tests the table of translatable texts and the per-file list that holds them. It covers table
 * bounds and lookups, and year, date and currency placeholders expanded from the document options.
 * It checks binary round trips of the list, including a file that stored fewer texts, and how
 * LoadStringLangue shapes a stored text after the program default. Last comes the tab-separated
 * export that leaves out marked texts. Defaut gives predictable defaults, so a read value shows
 * whether it came from the file or from the default.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "vizadu/document/core/tests/books.h"
#include "vizadu/engine/records/tests/archive_test_util.h"
#include "vizadu/document/services/texts.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/res/res.h"
#include "vizadu/text/date_text.h"

namespace {

using docsvctest::Day;
using records_test::Bytes;

// Defaults of a language for the list tests: "D<id>", and one two-line text.
std::string Defaut(int id)
{
    // Two lines for 40037, so a stored text equal to only the second line can be checked.
    return id == 40037 ? "Budget +1\nBudget futur" : "D" + std::to_string(id);
}

TEST(DocSvcTextes, TableBoundsAndPositions)
{
    // Positions 0 to 312 map to ids and any other position gives 0; an unknown id gives -1, and
    // 40405 at 60 followed by 40421 at 61 shows the ids are not consecutive.
    EXPECT_EQ(GetTranslatableTextCount(), 313);
    EXPECT_EQ(GetTranslatableTextId(0), 40000);
    EXPECT_EQ(GetTranslatableTextDescId(0), 40500);
    EXPECT_EQ(GetTranslatableTextId(60), 40405);
    EXPECT_EQ(GetTranslatableTextId(312), 44277);
    EXPECT_EQ(GetTranslatableTextDescId(312), 44279);
    EXPECT_EQ(GetTranslatableTextId(313), 0);
    EXPECT_EQ(GetTranslatableTextId(-1), 0);
    EXPECT_EQ(FindTranslatableText(40421), 61);
    EXPECT_EQ(FindTranslatableText(12345), -1);
}

TEST(DocSvcTextes, PlaceholdersOfTheAccountingYear)
{
    CVedrinDoc doc;
    // A year from July to June: the current year is the start's year, and previous and next derive
    // from it.
    doc.Options().dateMin = Day(2024, 7, 1);
    doc.Options().dateMax = Day(2025, 6, 30);
    // A ",2" argument keeps the last two digits (2024 gives 24), and several names give one value.
    // An unknown name keeps its bare name, a "%" not followed by "[" stays, and a missing "]"
    // still expands.
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"Budget %[anneecourante,2]", "Budget 24"},
        {"%[anneeprecedente]", "2023"},
        {"%[laufendesjahr]/%[anneesuivante,2]", "2024/25"},
        {"%[vorjahr,2]", "23"},
        {"%[datedebut] - %[datefin]", "1.7 - 30.6"},
        {"%[datumende]", "30.6"},
        {"%[datumanfang]", "1.7"},
        {"Total %[mon]", "Total CHF"},
        {"%[leitw]", "CHF"},
        {"%[inconnu,12]!", "inconnu!"},
        {"100% [pas un nom]", "100% [pas un nom]"},
        {"sans fin %[mon", "sans fin CHF"},
        {"", ""},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        ExpandTextPlaceholders(doc, text);
        EXPECT_EQ(text, c.expected) << c.text;
    }
    // The year 2000 gives 00, and its previous year 1999 gives 99.
    doc.Options().dateMin = Day(2000, 1, 1);
    std::string text = "%[anneecourante,2]|%[anneeprecedente,2]";
    ExpandTextPlaceholders(doc, text);
    EXPECT_EQ(text, "00|99");
}

TEST(DocSvcTextes, ListRoundTripAndBlankPlaceholderTexts)
{
    TextesListe written;
    ResetTextList(written, Defaut);
    written[5] = "Bilan du groupe";
    // A blank-only text, to see what the round trip makes of it.
    written[static_cast<std::size_t>(FindTranslatableText(40300))] = "   ";
    const Bytes bytes = records_test::StoreDual(CDualArchive::kBinary, [&](CDualArchive& ar) {
        int count = 0;
        TextListSerialize(ar, written, count, Defaut);
    });
    // Starts with one stale entry, so a size of 313 shows the load replaced the whole list.
    TextesListe read{"stale"};
    int count = 0;
    records_test::LoadDual(CDualArchive::kBinary, bytes, [&](CDualArchive& ar) { TextListSerialize(ar, read, count, Defaut); });
    EXPECT_EQ(count, 313);
    ASSERT_EQ(read.size(), 313u);
    EXPECT_EQ(read[5], "Bilan du groupe");
    // The blank text came back as its default, so blank-only texts do not survive the round trip.
    EXPECT_EQ(read[static_cast<std::size_t>(FindTranslatableText(40300))], "D40300");
    EXPECT_EQ(read[0], "D40000");
}

TEST(DocSvcTextes, OlderFileWithFewerTextsKeepsDefaultsFromItsCount)
{
    const Bytes bytes = records_test::StoreDual(CDualArchive::kBinary, [&](CDualArchive& ar) {
        // Header count 202: 200 table texts, one unknown id and one more record for 40037.
        ar.WriteWord(202);
        for (int i = 0; i < 200; ++i) {
            ar.WriteWord(static_cast<std::uint16_t>(GetTranslatableTextId(i)));
            ar.WriteString("T" + std::to_string(i));
        }
        ar.WriteWord(12345);                 // not in the table: skipped
        ar.WriteString("perdu");
        // Written after 40037's own record; matching the second line of the default, it reads back
        // as the default's first line.
        ar.WriteWord(40037);                 // the second line of its default
        ar.WriteString("Budget futur");
    });
    TextesListe read;
    int count = 0;
    records_test::LoadDual(CDualArchive::kBinary, bytes, [&](CDualArchive& ar) { TextListSerialize(ar, read, count, Defaut); });
    // Count reports the file's 202 records, yet the list still holds all 313 texts, the missing
    // ones taking their defaults.
    EXPECT_EQ(count, 202);
    ASSERT_EQ(read.size(), 313u);
    for (int i = 0; i < 313; ++i) {
        const auto p = static_cast<std::size_t>(i);
        if (GetTranslatableTextId(i) == 40037)
            EXPECT_EQ(read[p], "Budget +1");
        else if (i < 200)
            EXPECT_EQ(read[p], "T" + std::to_string(i)) << i;
        else
            EXPECT_EQ(read[p], "D" + std::to_string(GetTranslatableTextId(i))) << i;
    }
}

TEST(DocSvcTextes, LoadStringLangueKeepsTheLayoutOfTheDefault)
{
    vizadu::res::InstallProgramResources();
    CVedrinDoc doc;
    doc.Options().dateMin = Day(2026, 1, 1);
    TextesListe list;
    ResetTextList(list);
    const auto at = [&](int id) -> std::string& { return list[static_cast<std::size_t>(FindTranslatableText(id))]; };
    // An untouched list yields the program default.
    EXPECT_EQ(LoadStringLangue(doc, list, 40424), "  Solde: ");
    const struct {
        int id;
        const char* stored;
        // A stored text gets the default's trailing blank when it lacks one but not a second one;
        // leading blanks are not added, only the first line is kept, and placeholders are expanded
        // with the 2026 start.
        const char* expected;
    } cases[] = {
        {40424, "Saldo:", "Saldo: "},
        {40424, "Saldo:  ", "Saldo:  "},
        {40000, "Journal\nseconde ligne", "Journal"},
        {40405, "-", "-"},                          // the indent is kept as stored
        {40000, "Journal %[anneecourante]", "Journal 2026"},
    };
    for (const auto& c : cases) {
        at(c.id) = c.stored;
        EXPECT_EQ(LoadStringLangue(doc, list, c.id), c.expected) << c.stored;
    }
    // Id 0 gives empty text; 41153, not in the table, comes straight from the program resources.
    EXPECT_EQ(LoadStringLangue(doc, list, 0), "");
    EXPECT_EQ(LoadStringLangue(doc, list, 41153), rc::LoadString(41153));
}

TEST(DocSvcTextes, WriteTranslatableTextsSkipsMarkedTextsWithoutGaps)
{
    vizadu::res::InstallProgramResources();
    CVedrinDoc doc;
    TextesListe list;
    ResetTextList(list);
    const auto at = [&](int id) -> std::string& { return list[static_cast<std::size_t>(FindTranslatableText(id))]; };
    at(40000) = "Grand livre";
    // A "_ko_" marker counts in any case and after leading blanks.
    at(40001) = "  _ko_ plus utilis\xE9";   // marker after blanks, another case
    at(40002) = "_K0_ garde";             // a zero is no marker
    at(45098) = "Dernier";
    std::ostringstream out;
    EXPECT_EQ(WriteTranslatableTexts(doc, list, out), 1);
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 313u);   // 314 texts, one marked
    EXPECT_EQ(lines[0], "1\tGrand livre");
    EXPECT_EQ(lines[1], "2\t_K0_ garde");
    EXPECT_EQ(lines[310], "311\tDernier");
    EXPECT_EQ(lines[312].substr(0, 4), "313\t");
    const std::string all = out.str();
    // Texts left at their program default are written with it, as for 40412 and 40413; 45400's
    // string is not among the written texts.
    EXPECT_NE(all.find("\t" + rc::LoadString(40412) + "\n"), std::string::npos);
    EXPECT_NE(all.find("\t" + rc::LoadString(40413) + "\n"), std::string::npos);
    EXPECT_EQ(all.find("\t" + rc::LoadString(45400) + "\n"), std::string::npos);
}

}  // namespace
