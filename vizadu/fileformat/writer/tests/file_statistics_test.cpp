/*
 * Tests the helpers that build the statistics texts of a file: the VAT words, the feature and
 * journal texts of CPocInfo, journal counting over real books, and the program-history map. The
 * last test writes the history into a FileHistory and checks the text that StatisticsText produces
 * from it. That test first points XDG_DATA_HOME at a temporary folder so the history is written
 * there, and removes the folder afterwards.
 */
#include "vizadu/fileformat/writer/file_statistics.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "libquessa/file_history.h"
#include "vizadu/engine/core/chart.h"
#include "vizadu/engine/core/posting.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/fileformat/writer/tests/writer_test_util.h"

using namespace fileformat;

namespace {

TEST(FileStatistics, VatWords)
{
    struct Row {
        const char* name;
        VatWordsInput in;
        const char* expected;
    };
    // In these rows, a first field with the 0x20000000 bit gives five words; the row without it
    // gives only the last three.
    const Row rows[] = {
        {"codes_standard_quarterly", {0x20000000, 0, 1, true, 0}, "std;4;cp-c;eTVA;0"},
        {"codes_net_rate_flat", {0x20000000 | 0x80000, 1, 0, false, 3}, "tf;12;cp-c;noeTVA;3"},
        {"codes_net_rate_debt", {0x20000000 | 0x80000, 0, 2, false, 12}, "tdfn;2;cp-c;noeTVA;12"},
        {"no_codes_payment_basis", {0x100, 0, 7, true, 1}, "cp-r;eTVA;1"},
    };
    for (const Row& r : rows) EXPECT_EQ(BuildVatWords(r.in), r.expected) << r.name;
}

TEST(FileStatistics, FeaturesJournalsAndProgramsMap)
{
    CPocInfo info;
    // A fresh CPocInfo has no features and gives an empty text.
    EXPECT_EQ(info.GetFeaturesText(), "");
    info.SetFeature(CPocInfo::kPreentered, true);
    info.SetFeature(CPocInfo::kVat, true);
    info.SetFeature(CPocInfo::kBudget, false);
    // The later call wins, and features set to false are left out; the output order
    // budget;vat;preentered does not follow the order of the calls.
    info.SetFeature(CPocInfo::kBudget, true);
    info.SetFeature(CPocInfo::kCurrencies, false);
    EXPECT_EQ(info.GetFeaturesText(), "budget;vat;preentered");

    Vizadu* core = vedrin_vizadu_cree(kAccesEcriture, 0);
    ASSERT_NE(core, nullptr);
    writertest::AddAccount(core, "1000");
    writertest::AddAccount(core, "3000");
    // Five entries in journal 1, two in journal 3 and none in journal 2; the pre-entry and default
    // journals are not among those asked for.
    const std::int16_t journals[] = {1, 1, 1, 1, 1, 3, 3, kJournalPresaisie, kJournalDefaut};
    for (std::int16_t j : journals) writertest::Post(core, writertest::MakeEntry(45000, "", 100, 0, j));
    info.journalCounts = CountJournalEntries(core, {1, 2, 3});
    vedrin_vizadu_detruit(core);
    EXPECT_EQ(info.GetJournalSizesText(), "5;0;2");

    StoreHistoryMap programs;
    AddStoreHistoryElement(programs, {"VDQ13", "13.2.004", "fr"});
    AddStoreHistoryElement(programs, {"VDQ13", "13.3.001", "fr"});
    // Adding a triple that is already present leaves two elements, with 13.3.001 listed first.
    AddStoreHistoryElement(programs, {"VDQ13", "13.2.004", "fr"});
    EXPECT_EQ(programs, (StoreHistoryMap{{"VDQ13", "13.3.001", "fr"}, {"VDQ13", "13.2.004", "fr"}}));
}

TEST(FileStatistics, HistoryAndStatisticsText)
{
    const auto folder = std::filesystem::temp_directory_path() / "writer_history_test";
    std::filesystem::create_directories(folder);
    // Redirects the data home so the history is written under the temporary folder.
    setenv("XDG_DATA_HOME", folder.c_str(), 1);

    CPocInfo info;
    // Braces and dashes are removed and the hex digits are kept in order.
    info.fileId = StripGuidPunctuation("{6F9619FF-8B86-D011-B42D-00C04FC964FF}");
    EXPECT_EQ(info.fileId, "6F9619FF8B86D011B42D00C04FC964FF");
    info.softwareText = "VDQ Vedrin";
    info.templateName = StripPathExtension("C:\\Modeles\\PME standard.vdq");
    EXPECT_EQ(info.templateName, "PME standard");
    info.journalCounts = {{0, 4}, {2, 7}};
    info.vatWords = "cp-c;noeTVA;0";
    info.openingEntries = 3;
    FileHistory history(1);
    EXPECT_TRUE(info.WriteHistory(history));

    const std::string text = StatisticsText(history);
    // The text must be longer than the 34-character tag it starts with.
    ASSERT_GT(text.size(), 34u);
    EXPECT_EQ(text.substr(0, 34), kStatisticsTag);
    for (const char* expected : {"JournalCount", "4;7", "OpeningEntryCount", "cp-c;noeTVA;0", "PME standard"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
    std::filesystem::remove_all(folder);
}

}  // namespace
