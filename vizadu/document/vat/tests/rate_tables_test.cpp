/*
 * Checks how a document picks, copies and loads its exchange-rate table file, working in a
 * temporary tree with a docs folder that holds the document path and a prog folder passed as the
 * program directory. Each test writes small Change.INI, options and table files into that tree and
 * then checks the path chosen, the confirm and warning callbacks, or the rates read. SetUp empties
 * and rebuilds the tree before every test, so no file survives from one test to the next.
 */
#include "vizadu/document/vat/rate_tables.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "vizadu/engine/records/monnaie.h"
#include "vizadu/document/core/vedrin_doc.h"

namespace {

namespace fs = std::filesystem;

class RatesTables : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps concurrent runs in the same temp dir apart, and remove_all first
        // clears a tree left over from an earlier run with the same id.
        root = fs::path(::testing::TempDir()) / ("tables_" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "docs");
        fs::create_directories(root / "prog");
        // The document path fixes the docs folder, which is where the document-level files
        // local.tcc, local.tccini and Change.INI are looked up in the tests below.
        doc.SetPathName((root / "docs" / "firma.vzd").string());
    }
    void TearDown() override { fs::remove_all(root); }
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the next call reads it; any existing file is replaced.
    void Write(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }
    std::string Doc(const char* name) { return (root / "docs" / name).string(); }
    fs::path root;
    CVedrinDoc doc;
};

TEST_F(RatesTables, TableChoice) {
    RatesEditorSettings settings;
    const std::string prog = (root / "prog").string();
    // With no Change.INI anywhere, the non-local choice falls back to the bare name change.txt and
    // the local choice to local.tcc beside the document.
    EXPECT_EQ(RefreshRatesTableFilename(doc, false, prog, settings), "change.txt");
    EXPECT_EQ(RefreshRatesTableFilename(doc, true, prog, settings), Doc("local.tcc"));

    settings.machineFileName = "/srv/cours.txt";
    settings.userFileName = "/home/me/cours.txt";
    // Default settings pick the machine file; clearing useDefaultFilename picks the user file, and
    // an empty user file falls back to change.txt.
    EXPECT_EQ(GetDefaultRatesTableFilename(settings), "/srv/cours.txt");
    settings.useDefaultFilename = false;
    EXPECT_EQ(GetDefaultRatesTableFilename(settings), "/home/me/cours.txt");
    settings.userFileName.clear();
    EXPECT_EQ(GetDefaultRatesTableFilename(settings), "change.txt");

    // The line starting with // is skipped and the ChangeFile: key gives the table path; the out
    // parameter reports which INI was read.
    Write(root / "prog" / "Change.INI", "// comment\nChangeFile:/prog/table.txt\n");
    std::string ini;
    EXPECT_EQ(RefreshRatesTableFilename(doc, false, prog, settings), "/prog/table.txt");
    EXPECT_EQ(GetRatesTableFilename(doc, prog, &ini), "/prog/table.txt");
    EXPECT_EQ(ini, (root / "prog" / "Change.INI").string());

    // The document's own file wins, even without the key.
    Write(root / "docs" / "Change.INI", "Other:x\n");
    // Without the key the path is empty, and RefreshRatesTableFilename then falls back to
    // change.txt instead of using the prog INI.
    EXPECT_EQ(GetRatesTableFilename(doc, prog, &ini), "");
    EXPECT_EQ(ini, Doc("Change.INI"));
    EXPECT_EQ(RefreshRatesTableFilename(doc, false, prog, settings), "change.txt");

    // With useMultiRef the reference code is appended to the stem and the extension becomes .tcc,
    // so change.txt with CHF gives change_CHF.tcc; without it the path is returned as given.
    settings.useMultiRef = true;
    EXPECT_EQ(RatesTableForReference("/srv/rates/change.txt", settings, "CHF"), "/srv/rates/change_CHF.tcc");
    settings.useMultiRef = false;
    EXPECT_EQ(RatesTableForReference("/srv/rates/change.txt", settings, "CHF"), "/srv/rates/change.txt");
}

TEST_F(RatesTables, OptionsFileAndLocalCopy) {
    // AutoLoad comes from a file named after the table path plus ini, under a Settings section;
    // with no such file the result is false.
    EXPECT_FALSE(ReadRatesTableAutoLoad(Doc("local.tcc")));
    Write(root / "docs" / "local.tccini", "[Settings]\nAutoLoad=1\n");
    EXPECT_TRUE(ReadRatesTableAutoLoad(Doc("local.tcc")));

    const std::string shared = (root / "prog" / "change.txt").string();
    const std::string local = Doc("local.tcc");
    Write(shared, "YEAR=2024\n");
    int asked = 0;
    // The local file does not exist yet, so the copy happens without calling the confirm callback;
    // the comma expression counts a call and returns its second operand.
    ASSERT_TRUE(CopyDefaultRatesTable(local, shared, [&](auto&, auto&) { return ++asked, false; }));
    EXPECT_EQ(asked, 0);
    std::string line;
    std::getline(std::ifstream(local), line);
    EXPECT_EQ(line, "YEAR=2024");

    Write(shared, "YEAR=2025\n");
    // Once the local file exists and the shared one differs, the callback gets the local path then
    // the shared one; returning false keeps the old local content, yet the call still returns
    // true.
    ASSERT_TRUE(CopyDefaultRatesTable(local, shared, [&](auto& l, auto& s) {
        EXPECT_EQ(l, local);
        EXPECT_EQ(s, shared);
        return ++asked, false;
    }));
    std::getline(std::ifstream(local), line);
    EXPECT_EQ(line, "YEAR=2024");
    ASSERT_TRUE(CopyDefaultRatesTable(local, shared, [&](auto&, auto&) { return ++asked, true; }));
    std::getline(std::ifstream(local), line);
    EXPECT_EQ(line, "YEAR=2025");
    EXPECT_EQ(asked, 2);

    // A missing shared table makes the copy fail whatever the callback would answer.
    EXPECT_FALSE(CopyDefaultRatesTable(local, (root / "none.txt").string(), [](auto&, auto&) { return true; }));
}

// A table of one year with one currency line of 15 fields.
std::string Table(const char* code, const char* rate) {
    // Fields are the code, a 1, twelve equal monthly rates and a name, so any index of taux read
    // later checks the parsed rate.
    std::string line = std::string("YEAR=2025\n") + code + "\t1";
    for (int m = 0; m < 12; ++m) line += std::string("\t") + rate;
    return line + "\tDollar\n";
}

TEST_F(RatesTables, LoadingTheTableOfTheReferenceCurrency) {
    Write(root / "docs" / "local.tcc", Table("USD", "0.91"));
    Write(root / "docs" / "change_EUR.tcc", Table("USD", "1.05"));
    struct Case {
        const char* name;
        bool multiRef;
        const char* loaded;
        double rate;
    };
    const Case cases[] = {
        {"local_table", false, "local.tcc", 0.91},
        {"table_per_reference_currency", true, "change_EUR.tcc", 1.05},
    };
    // Both cases load with tabelleLocale set; with useMultiRef the reference EUR selects
    // change_EUR.tcc beside the document, so the path read differs while cours.chemin still
    // records local.tcc.
    for (const Case& c : cases) {
        ChargementTabelle chargement;
        chargement.tabelleLocale = true;
        chargement.reglages.useMultiRef = c.multiRef;
        CoursMensuelsDoc cours;
        // A stale year entry checks that loading clears the year map, leaving only the year found
        // in the table.
        cours.annees[1999];  // left over from an earlier load
        CCurrencyTableSet set;
        std::string chemin;
        EXPECT_EQ(LoadRatesTable(doc, cours, set, "EUR", chargement, chemin), 1) << c.name;
        EXPECT_EQ(chemin, Doc(c.loaded)) << c.name;
        EXPECT_EQ(cours.chemin, Doc("local.tcc")) << c.name;
        ASSERT_EQ(cours.annees.size(), 1u) << c.name;
        ASSERT_NE(cours.annees.at(2025).Find("USD"), nullptr) << c.name;
        EXPECT_DOUBLE_EQ(cours.annees.at(2025).Find("USD")->taux[5], c.rate) << c.name;
    }
}

TEST_F(RatesTables, MissingTableWarnsUnlessSilent) {
    // One currency named USD gives the monthly predicate a record to test and is the code expected
    // in the warning's list.
    auto* usd = new CMonnaie;
    usd->SetName("USD");
    ASSERT_EQ(usd->DoInsertInList(doc.Listes().monnaies, false), CIDObject::kInserted);
    ChargementTabelle chargement;
    chargement.tabelleLocale = true;
    struct Case {
        const char* name;
        bool monthly, silent, tablePresent;
        int result, dialogs;
    };
    const Case cases[] = {
        {"no_monthly_currency", false, false, false, 0, 0},
        {"missing_table", true, false, false, 0, 1},
        {"missing_table_silent", true, true, false, 0, 0},
        {"table_read", true, false, true, 1, 0},
    };
    // The table is written only in the last case and the tree is not reset between cases, so the
    // earlier cases run with no local.tcc.
    for (const Case& c : cases) {
        if (c.tablePresent) Write(root / "docs" / "local.tcc", Table("USD", "0.91"));
        CoursMensuelsDoc cours;
        CCurrencyTableSet set;
        int dialogs = 0;
        // The warning callback should receive the local table path, the codes of the monthly
        // currencies and CHF; silent mode suppresses it, and no monthly currency gives 0 with no
        // warning.
        const int result = CheckExternalRateTables(
            doc, cours, set, chargement, c.silent, [&](const CIDObject&) { return c.monthly; },
            [&](const std::string& path, const std::vector<std::string>& codes, const std::string& reference) {
                ++dialogs;
                EXPECT_EQ(path, Doc("local.tcc"));
                EXPECT_EQ(codes, std::vector<std::string>{"USD"});
                EXPECT_EQ(reference, "CHF");
            });
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(dialogs, c.dialogs) << c.name;
    }
}

TEST_F(RatesTables, ConfiguredTableMustBeWritable) {
    const std::string prog = (root / "prog").string();
    const std::string ini = (root / "prog" / "Change.INI").string();
    Write(root / "prog" / "cours.txt", Table("USD", "0.91"));
    // A folder with a table-like name checks that a path that exists but is not a writable file is
    // still reported.
    fs::create_directories(root / "prog" / "dossier.txt");
    struct Case {
        const char* name;
        const char* table;  // null: no configuration file
        bool told;
    };
    const Case cases[] = {
        {"writable_table", "cours.txt", false},
        {"missing_table", "absent.txt", true},
        {"a_folder", "dossier.txt", true},
        {"no_configuration", nullptr, false},
    };
    for (const Case& c : cases) {
        // The INI is deleted each round so the no_configuration case finds none; a missing or
        // folder table is reported once, with the table path and the INI that named it.
        fs::remove(ini);
        const std::string table = c.table ? (root / "prog" / c.table).string() : std::string();
        if (c.table) Write(ini, "ChangeFile:" + table + "\n");
        std::vector<std::string> told;
        CheckChangeFileAccess(doc, prog, [&](const std::string& name, const std::string& from) {
            told.push_back(name + "|" + from);
        });
        EXPECT_EQ(told, c.told ? std::vector<std::string>{table + "|" + ini} : std::vector<std::string>{}) << c.name;
    }
}

}  // namespace
