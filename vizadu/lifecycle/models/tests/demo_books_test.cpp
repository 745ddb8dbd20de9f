// The demo books as the run command makes and opens them: the real vedrin_demo_books writes them once
// (a second run leaves the user's file alone), they hold the French model's examples in the current
// year, and the real vedrin32 opens them and completes its start.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>

#include "platform/base/process.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/lifecycle/newfile/books_io.h"
#include "vizadu/lifecycle/newfile/tests/newfile_fixture.h"
#include "vizadu/text/date_text.h"

namespace {

const std::filesystem::path kBin = VEDRIN_BIN_DIR;

class DemoBooks : public newfiletest::NewFileFolder {
protected:
    void SetUp() override
    {
        NewFileFolder::SetUp();
        std::filesystem::create_directories(dir_ / "runtime");
        std::filesystem::permissions(dir_ / "runtime", std::filesystem::perms::owner_all);
    }
    // Runs a program of the build with a private profile; its exit code, -1 when it did not end.
    int Run(const std::vector<std::string>& argv)
    {
        plat::ProcessStart start;
        start.argv = argv;
        start.environment = {{"QT_QPA_PLATFORM", "offscreen"},       {"VEDRIN_EXIT_AFTER_START", "1"},
                             {"CORVANT_REGISTRY_DIR", (dir_ / "registry").string()},
                             {"XDG_DATA_HOME", (dir_ / "data").string()},
                             {"XDG_CONFIG_HOME", (dir_ / "config").string()},
                             {"XDG_RUNTIME_DIR", (dir_ / "runtime").string()},
                             {"TMPDIR", dir_.string()}};
        start.pipeStdout = true;
        plat::Process process(start);
        if (!process.Wait(60000)) {
            process.Terminate(1);
            return -1;
        }
        return static_cast<int>(process.GetExitCode());
    }
};

TEST_F(DemoBooks, MadeOnceAndOpenedByTheProgram)
{
    const std::filesystem::path demo = dir_ / "demo" / "Demo.vdq";
    ASSERT_EQ(Run({(kBin / "vedrin_demo_books").string(), (kBin / "Models").string(), (dir_ / "demo").string()}), 0);
    ASSERT_TRUE(std::filesystem::exists(demo));

    CVedrinDoc doc;
    ASSERT_TRUE(newfile::ChargeModele(doc, demo.string()));
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    EXPECT_EQ(vizui::DayToYear(doc.Options().dateMin), local.tm_year + 1900);
    EXPECT_EQ(vedrin_ecritures_nombre(doc.GetVizadu()), 10);
    EXPECT_EQ(doc.Journaux().GetJournalCount(), 1);

    const auto written = std::filesystem::last_write_time(demo);
    ASSERT_EQ(Run({(kBin / "vedrin_demo_books").string(), (kBin / "Models").string(), (dir_ / "demo").string()}), 0);
    EXPECT_EQ(std::filesystem::last_write_time(demo), written);

    EXPECT_EQ(Run({(kBin / "vedrin32").string(), demo.string()}), 0);
}

}  // namespace
