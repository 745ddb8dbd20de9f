/*
 * Tests how the rates-table file name is chosen: a local copy beside the document, a Change.INI in
 * the document's or the program's folder, the user or machine settings, or a per-currency variant.
 * It also covers the AutoLoad options file and copying the shared table over the local copy. Each
 * test works in a fresh folder named after the process, with the document placed in its docs
 * subfolder.
 */
#include "vizadu/engine/doc_vat_rate_tables.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "vizadu/engine/vedrin_doc.h"

namespace {

namespace fs = std::filesystem;

class RatesTables : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::path(::testing::TempDir()) / ("tables_" + std::to_string(getpid()));
        // Removing the folder first clears leftovers of an earlier run with the same process id.
        fs::remove_all(root);
        fs::create_directories(root / "docs");
        fs::create_directories(root / "prog");
        doc.SetPathName((root / "docs" / "firma.vzd").string());
    }
    void Write(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }
    std::string Doc(const char* name) { return (root / "docs" / name).string(); }
    fs::path root;
    CVedrinDoc doc;
};

TEST_F(RatesTables, TableChoice) {
    RatesEditorSettings settings;
    const std::string prog = (root / "prog").string();
    // With no Change.INI and no local flag the result is the bare name change.txt; the local flag
    // gives local.tcc in the document's folder.
    EXPECT_EQ(RefreshRatesTableFilename(doc, false, prog, settings), "change.txt");
    EXPECT_EQ(RefreshRatesTableFilename(doc, true, prog, settings), Doc("local.tcc"));

    settings.machineFileName = "/srv/cours.txt";
    settings.userFileName = "/home/me/cours.txt";
    // With the default flag set, the machine file wins. Clearing the flag picks the user file, and
    // an empty user file falls back to change.txt.
    EXPECT_EQ(GetDefaultRatesTableFilename(settings), "/srv/cours.txt");
    settings.useDefaultFilename = false;
    EXPECT_EQ(GetDefaultRatesTableFilename(settings), "/home/me/cours.txt");
    settings.userFileName.clear();
    EXPECT_EQ(GetDefaultRatesTableFilename(settings), "change.txt");

    // The comment line is skipped and the ChangeFile key names the table. The INI path that was
    // found comes back through the third argument.
    Write(root / "prog" / "Change.INI", "// comment\nChangeFile:/prog/table.txt\n");
    std::string ini;
    EXPECT_EQ(RefreshRatesTableFilename(doc, false, prog, settings), "/prog/table.txt");
    EXPECT_EQ(GetRatesTableFilename(doc, prog, &ini), "/prog/table.txt");
    EXPECT_EQ(ini, (root / "prog" / "Change.INI").string());

    // The document's own file wins, even without the key.
    Write(root / "docs" / "Change.INI", "Other:x\n");
    EXPECT_EQ(GetRatesTableFilename(doc, prog, &ini), "");
    EXPECT_EQ(ini, Doc("Change.INI"));
    EXPECT_EQ(RefreshRatesTableFilename(doc, false, prog, settings), "change.txt");

    settings.useMultiRef = true;
    // With multiple references, the currency code joins the base name and the extension becomes
    // .tcc.
    EXPECT_EQ(RatesTableForReference("/srv/rates/change.txt", settings, "CHF"), "/srv/rates/change_CHF.tcc");
    settings.useMultiRef = false;
    EXPECT_EQ(RatesTableForReference("/srv/rates/change.txt", settings, "CHF"), "/srv/rates/change.txt");
}

TEST_F(RatesTables, OptionsFileAndLocalCopy) {
    EXPECT_FALSE(ReadRatesTableAutoLoad(Doc("local.tcc")));
    // The options file is the table name with "ini" appended.
    Write(root / "docs" / "local.tccini", "[Settings]\nAutoLoad=1\n");
    EXPECT_TRUE(ReadRatesTableAutoLoad(Doc("local.tcc")));

    const std::string shared = (root / "prog" / "change.txt").string();
    const std::string local = Doc("local.tcc");
    Write(shared, "YEAR=2024\n");
    int asked = 0;
    // With no local copy yet, the shared table is copied without asking.
    ASSERT_TRUE(CopyDefaultRatesTable(local, shared, [&](auto&, auto&) { return ++asked, false; }));
    EXPECT_EQ(asked, 0);
    std::string line;
    std::getline(std::ifstream(local), line);
    EXPECT_EQ(line, "YEAR=2024");

    Write(shared, "YEAR=2025\n");
    // Once a local copy exists, the callback receives the local path and then the shared path.
    // False keeps the local content and true overwrites it. The final count of 2 shows the first
    // copy never asked.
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

    // A shared table that does not exist makes the copy fail.
    EXPECT_FALSE(CopyDefaultRatesTable(local, (root / "none.txt").string(), [](auto&, auto&) { return true; }));
}

}  // namespace
