// The installation log: lines held until the folder is known, the two files, and a run that ends
// before that.
#include <gtest/gtest.h>

#include "install/install_log.h"
#include "install/tests/install_fixture.h"

namespace inst {
namespace {

namespace fs = std::filesystem;

// An absent folder gives an empty list, so a size check also proves the folder was never made.
std::vector<fs::path> Logs(const fs::path& folder)
{
    std::vector<fs::path> logs;
    if (fs::exists(folder))
        for (const auto& entry : fs::directory_iterator(folder))
            logs.push_back(entry.path());
    return logs;
}

TEST(InstallLog, PendingLinesReachBothFilesFirst)
{
    test::TempRoot root;
    // The shared log goes to Corvant/Installations below the folder given to the constructor.
    const fs::path shared = root / "common/Corvant/Installations";
    {
        // The inner scope runs the log's destructor before the files are read.
        InstallLog log((root / "common").string());
        log.Write("Source Path\n");
        log.Begin("Install");
        log.Write("script line\n");
        fs::create_directories(root / "dest");
        // Open comes after the first writes, so those held lines must open both files, ahead of
        // "after 1".
        log.Open((root / "dest").string());
        log.Print("after %d\n", 1);
        log.Finish();
    }
    const auto destination = Logs(root / "dest");
    ASSERT_EQ(destination.size(), 1u);
    ASSERT_EQ(Logs(shared).size(), 1u);
    const std::string text = test::TempRoot::Read(destination[0]);
    EXPECT_EQ(text, test::TempRoot::Read(Logs(shared)[0]));
    // "\n" is written as "\r\n", and the 123-dash header follows the first held line.
    EXPECT_EQ(text.rfind("Source Path\r\n" + std::string(123, '-') + "\r\n", 0), 0u);
    EXPECT_NE(text.find("script line\r\nafter 1\r\n"), std::string::npos);
    // The file name is the Begin text followed by a date starting with "20".
    EXPECT_EQ(destination[0].filename().string().rfind("Install 20", 0), 0u);
}

TEST(InstallLog, RunEndingBeforeTheFolderLeavesOneSharedFile)
{
    test::TempRoot root;
    const fs::path shared = root / "common/Corvant/Installations";
    {
        // Neither Open nor Finish is called, so only the destructor can write the shared file.
        InstallLog log((root / "common").string());
        log.Write("Source Path\n");
        log.Begin("Install Addon");
        log.Write("cancelled\n");
    }
    const auto logs = Logs(shared);
    ASSERT_EQ(logs.size(), 1u);
    // Although Begin got "Install Addon", the file is named as a plain install.
    EXPECT_EQ(logs[0].filename().string().rfind("Install 20", 0), 0u) << "named at the end, as a plain run";
    const std::string text = test::TempRoot::Read(logs[0]);
    EXPECT_EQ(text.rfind("Source Path\r\n", 0), 0u);
    EXPECT_NE(text.find("cancelled\r\n"), std::string::npos);
    // Nothing after "cancelled" may hold the dash line.
    EXPECT_EQ(text.find(std::string(123, '-'), text.find("cancelled")), std::string::npos) << "no second header";
}

}  // namespace
}  // namespace inst
