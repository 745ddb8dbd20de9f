/*
 * Tests Logger across several concerns. The verbosity variable sets the lowest enabled level, and
 * records below it reach neither the ring nor the log file. The tests cover the ring's capacity
 * and trimming, rotation and the file cap in the log folder, the line format, and a broken folder
 * that leaves the ring working. The fixture gives each test a temporary XDG_DATA_HOME, clears the
 * verbosity and turns on autoflush, so files can be read back while the logger still exists.
 */
#include "libquessa/logger.h"
#include "libquessa/tests/env_guard.h"
#include "libquessa/tests/temp_dir.h"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;
using quessa::test::EnvGuard;

namespace {

class LoggerTest : public ::testing::Test {
protected:
    quessa::test::TempDir dir;
    EnvGuard data{"XDG_DATA_HOME", dir.str().c_str()};
    EnvGuard verb{"CORVANT_LOGGER_VERB", nullptr};
    EnvGuard flush{"CORVANT_LOGGER_AUTOFLUSH", "1"};

    // Log files go in a fixed subpath under XDG_DATA_HOME.
    fs::path logFolder() const { return dir.path() / "Corvant/libquessa/logs"; }
    std::vector<fs::path> logFiles() const {
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(logFolder()))
            files.push_back(e.path());
        // Sorting makes the order independent of directory iteration.
        std::sort(files.begin(), files.end());
        return files;
    }
};

TEST_F(LoggerTest, VerbosityVariableTable) {
    struct Case {
        const char* name;
        // The value picks the lowest enabled level: 0 or less enables all, 2 starts at Warn, 3 at
        // Err, and 4 disables every level. Blanks, letters, a lone sign or an overflowing number
        // leave the default of Warn.
        const char* value;
        LogLevel lowestEnabled;
    } cases[] = {
        {"unset", nullptr, LogWarn},        {"zero", "0", LogVerb},
        {"negative", "-1", LogVerb},        {"plus_two", "+2", LogWarn},
        {"three", "3", LogErr},             {"silent", "4", 4},
        {"empty_is_unset", "", LogWarn},    {"leading_blank_is_unset", " 1", LogWarn},
        {"trailing_blank_is_unset", "1 ", LogWarn}, {"letters_are_unset", "abc", LogWarn},
        {"sign_only_is_unset", "-", LogWarn},       {"out_of_range_is_unset", "99999999999", LogWarn},
    };
    // One Logger serves every case, so IsEnabled has to see the variable as it is now, not as it
    // was at construction.
    Logger logger;
    for (const auto& c : cases) {
        EnvGuard env("CORVANT_LOGGER_VERB", c.value);
        for (LogLevel level = LogVerb; level <= LogErr; ++level)
            EXPECT_EQ(logger.IsEnabled(level), level >= c.lowestEnabled) << c.name << " level " << level;
        // Logging must not throw, even when every level is disabled.
        EXPECT_NO_THROW(logger.Log(LogErr, "Sync/Test", "value %1%", c.name)) << c.name;
    }
}

TEST_F(LoggerTest, FilteredLevelsMakeNoRecordAndNoLine) {
    Logger logger;
    // Verb and Info are below the default Warn, so they reach neither the ring nor the file. The
    // %1% and %2% placeholders are filled from the arguments in order.
    logger.Log(LogVerb, "Sync/A", "verbose %1%", 1);
    logger.Log(LogInfo, "Sync/A", "info %1%", 2);
    logger.Log(LogWarn, "Sync/A", "warn %1%", 3);
    logger.LogError("Sync/A", "err %1% %2%", 4, "x");
    const auto ring = logger.Snapshot();
    ASSERT_EQ(ring.size(), 2u);
    EXPECT_EQ(ring.front().message, "warn 3");
    EXPECT_EQ(ring.back().message, "err 4 x");

    const auto files = logFiles();
    ASSERT_EQ(files.size(), 1u);
    const std::string name = files[0].filename().string();
    // After the first eight characters, the name holds an underscore, the process id and a
    // three-digit sequence starting at 000.
    EXPECT_EQ(name.substr(8), "_" + std::to_string(getpid()) + "_000.log");
    const std::string text = quessa::test::readFile(files[0]);
    EXPECT_NE(text.find(" [Sync/A] Warn: warn 3\n"), std::string::npos) << text;
    EXPECT_NE(text.find(" [Sync/A] Err: err 4 x\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("verbose"), std::string::npos);
    EXPECT_EQ(text.find("info 2"), std::string::npos);
}

TEST_F(LoggerTest, RingKeepsNewestTenThousandTrimmed) {
    Logger logger;
    // This first record has blanks and CR LF around it. It is pushed out once 10000 more arrive,
    // since the ring holds kCapacity records.
    logger.Write(LogWarn, "Sync/Ring", "  first \r\n");
    for (int i = 1; i <= 10000; ++i)
        logger.Write(LogWarn, "Sync/Ring", std::to_string(i));
    const auto ring = logger.Snapshot();
    ASSERT_EQ(ring.size(), Logger::kCapacity);
    EXPECT_EQ(ring.front().message, "1");
    EXPECT_EQ(ring.back().message, "10000");

    Logger other;
    // Leading and trailing blanks and the CR LF are trimmed from the message.
    other.Write(LogWarn, "Sync/Trim", "  two blanks \r\n");
    EXPECT_EQ(other.Snapshot().back().message, "two blanks");
}

TEST_F(LoggerTest, RotatesAtTenMebibytesAndKeepsAtMostHundredFiles) {
    fs::create_directories(logFolder());
    // Old files of earlier runs fill the folder up to its limit; the oldest must make way.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
    // The files' write times are a minute apart, so old_100 is the oldest and old_199 the newest.
    for (int i = 0; i < 100; ++i) {
        const auto file = logFolder() / ("old_" + std::to_string(100 + i) + ".log");
        std::ofstream(file) << "x";
        fs::last_write_time(file, old + std::chrono::minutes(i));
    }
    const std::string payload(1000, 'p');
    {
        Logger logger;
        // 10800 records of about 1000 bytes each pass the rotation size once, so the logger writes
        // two files of its own. To stay at kMaxFiles, the two oldest old_ files are deleted.
        for (int i = 0; i < 10800; ++i)
            logger.Write(LogWarn, "Updater/Deploy", payload);
    }
    const auto files = logFiles();
    EXPECT_EQ(files.size(), Logger::kMaxFiles);
    EXPECT_FALSE(fs::exists(logFolder() / "old_100.log"));
    EXPECT_FALSE(fs::exists(logFolder() / "old_101.log"));
    EXPECT_TRUE(fs::exists(logFolder() / "old_199.log"));
    int current = 0;
    for (const auto& f : files) {
        if (f.filename().string().rfind("old_", 0) == 0)
            continue;
        ++current;
        // The 2000 bytes of slack allow for the record that crosses the rotation size.
        EXPECT_LE(fs::file_size(f), Logger::kRotationSize + 2000) << f;
    }
    EXPECT_EQ(current, 2);
}

TEST(LogLine, TimeShowsFractionOnlyWhenNotWholeSecond) {
    using namespace boost::posix_time;
    const auto second = time_from_string("2026-12-15 09:05:03");
    // A whole second prints with no fraction, while 250 ms prints as six fractional digits.
    EXPECT_EQ(FormatLogLine({LogInfo, "Sync/SetLocale", second, "m"}, "Info"),
              "2026-Dec-15 09:05:03 [Sync/SetLocale] Info: m");
    EXPECT_EQ(FormatLogLine({LogErr, "Sync/SetLocale", second + milliseconds(250), "m"}, "Err"),
              "2026-Dec-15 09:05:03.250000 [Sync/SetLocale] Err: m");
}

}  // namespace

namespace {

TEST(LoggerFolder, UnusableFolderKeepsTheRingWorking) {
    quessa::test::TempDir dir;
    const auto blocker = dir.write("data", "a file where the folder should be");
    // A file in place of the data folder makes the log folder unusable. Logging still must not
    // throw, and the record must still show in the ring and on the page.
    EnvGuard data("XDG_DATA_HOME", blocker.c_str());
    EnvGuard verb("CORVANT_LOGGER_VERB", nullptr);
    Logger logger;
    EXPECT_NO_THROW(logger.Log(LogErr, "Sync/Attach", "failed %1%", 42));
    ASSERT_EQ(logger.Snapshot().size(), 1u);
    EXPECT_EQ(logger.Snapshot().back().message, "failed 42");
    EXPECT_NE(logger.RenderHtml("Sync").find("<pre>failed 42</pre>"), std::string::npos);
}

}  // namespace
