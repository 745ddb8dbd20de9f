/*
 * Tests the trace log: how the diagnostics folder is chosen, how OpenTraceFile names and locks a
 * file, and how TraceMessage formats lines. It also covers what CloseTraceFile does with its own
 * file and with files left by other runs. The fixture sends XDG_DATA_HOME and the registry to a
 * temporary folder, sets the diagnostics folder before each test and closes the trace after it. A
 * .tplog is deleted at close unless keeping is on, in which case it becomes a .plog. A file
 * another process still locks is left alone.
 */
#include "libquessa/trace_file.h"
#include "libquessa/tests/env_guard.h"
#include "libquessa/tests/temp_dir.h"
#include "platform/base/file.h"
#include "platform/base/registry.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <regex>
#include <atomic>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using quessa::test::EnvGuard;
using quessa::test::readFile;

namespace {

class TraceFileTest : public ::testing::Test {
protected:
    quessa::test::TempDir dir;
    // Built after dir, whose path they use; their destructors restore the environment before dir
    // removes the folder.
    EnvGuard data{"XDG_DATA_HOME", dir.str("data").c_str()};
    EnvGuard registry{"CORVANT_REGISTRY_DIR", dir.str("registry").c_str()};
    fs::path folder;

    void SetUp() override { folder = SetDiagnosticsFolder("Corvant", "Vedrin32"); }
    void TearDown() override { CloseTraceFile(); }

    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& e : fs::directory_iterator(folder))
            found.push_back(e.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }

    // Builds the file name for second t in local time in the pattern OpenTraceFile uses, for
    // example Log 20200101 000002.tplog.
    static std::string nameAt(std::time_t t) {
        std::tm local{};
        localtime_r(&t, &local);
        char buffer[64];
        std::strftime(buffer, sizeof buffer, "Log %Y%m%d %H%M%S.tplog", &local);
        return buffer;
    }

    // A trace file held by another running instance: open with its shared lock.
    struct LiveFile {
        int fd;
        // Takes a shared lock as another running instance would, and writes one line so tests can
        // tell whether the file was appended to or truncated; closing the descriptor in the
        // destructor releases the lock.
        explicit LiveFile(const fs::path& path) {
            fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_APPEND, 0600);
            EXPECT_TRUE(plat::TryLockFile(fd, plat::LockKind::kShared));
            EXPECT_EQ(::write(fd, "other\r\n", 7), 7);
        }
        ~LiveFile() { ::close(fd); }
    };
};

// Messages before OpenTraceFile are dropped, \n turns into \r\n, and a long message is cut to 1999
// characters. The timed variant prefixes two two-digit fields and leaves errno as it found it.
TEST_F(TraceFileTest, WritesCrLfCutsLongMessagesAndKeepsErrno) {
    EXPECT_EQ(folder, dir.path() / "data/Corvant/Vedrin32");
    errno = 0;
    TraceMessage("before open %d\n", 1);
    EXPECT_EQ(GetTraceFileName(), "");

    ASSERT_NE(OpenTraceFile(0), nullptr);
    const fs::path file = GetTraceFileName();
    EXPECT_EQ(file.parent_path(), folder);
    EXPECT_TRUE(std::regex_match(file.filename().string(), std::regex(R"(Log \d{8} \d{6}\.tplog)")));

    TraceMessage("Starting Vedrin %s\n", "14.2");
    TraceMessage("no line end, ");
    TraceMessage("%s", std::string(3000, 'x').c_str());
    errno = ENOENT;
    TraceTimedMessage("timed\n");
    EXPECT_EQ(errno, ENOENT);

    const std::string text = readFile(file);
    // 3000 x characters are written but only 1999 appear, and the timed line follows directly, so
    // the cut adds no line end.
    ASSERT_EQ(text.rfind("Starting Vedrin 14.2\r\nno line end, " + std::string(1999, 'x'), 0), 0u) << text.substr(0, 80);
    const std::string tail = text.substr(text.find(std::string(1999, 'x')) + 1999);
    EXPECT_TRUE(std::regex_match(tail, std::regex(R"(\d\d:\d\d:timed\r\n)"))) << tail;

    // Without keeping, closing deletes the file, and later traces write nowhere and leave errno
    // untouched.
    CloseTraceFile();
    TraceMessage("after close\n");
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(errno, ENOENT);
}

// A thread that goes on tracing while the program closes the file at exit writes whole lines before
// the close and nothing after it, never into a closed stream.
TEST_F(TraceFileTest, TracesFromAnotherThreadDuringCloseAreSafe) {
    // Repeated 50 times because the race between the tracing thread and the close may not show in
    // one round; keeping the file as .plog lets its last bytes be checked.
    for (int round = 0; round < 50; ++round) {
        SetKeepTrace(1);
        ASSERT_NE(OpenTraceFile(1), nullptr);
        const fs::path file = GetTraceFileName();
        std::atomic<bool> started{false};
        std::thread tracer([&started] {
            for (int i = 0; i < 2000; ++i) {
                TraceMessage("line %d\n", i);
                started = true;
            }
        });
        while (!started) std::this_thread::yield();
        CloseTraceFile();
        tracer.join();
        fs::path kept = file;
        kept.replace_extension(".plog");
        const std::string text = readFile(kept);
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.substr(text.size() - 2), "\r\n") << "a line was cut at the close";
        fs::remove(kept);
    }
}

// At a normal close, a leftover .tplog from a run that did not close is removed and a .plog is
// kept. The locked live file keeps its content untouched.
TEST_F(TraceFileTest, NormalExitRemovesLeftoversButNotKeptOrLiveFiles) {
    quessa::test::TempDir other;
    std::ofstream(folder / "Log 20200101 000000.tplog") << "crashed run";
    std::ofstream(folder / "Log 20200101 000001.plog") << "kept run";
    LiveFile live(folder / "Log 20200101 000002.tplog");
    ASSERT_NE(OpenTraceFile(0), nullptr);
    TraceMessage("run\n");
    CloseTraceFile();
    EXPECT_EQ(names(), (std::vector<std::string>{"Log 20200101 000001.plog", "Log 20200101 000002.tplog"}));
    EXPECT_EQ(readFile(folder / "Log 20200101 000002.tplog"), "other\r\n");
}

// With the KeepLogs registry value set, the file is kept as .plog even though SetKeepTrace(0)
// comes after opening. In this case the leftover .tplog is not removed.
TEST_F(TraceFileTest, KeepLogsKeepsTheFileAsPlog) {
    plat::Registry::Create(plat::Hive::CurrentUser, "Software\\Corvant\\Debug").SetDword("KeepLogs", 1);
    std::ofstream(folder / "Log 20200101 000000.tplog") << "crashed run";
    ASSERT_NE(OpenTraceFile(0), nullptr);
    SetKeepTrace(0);
    const std::string name = GetTraceFileName();
    TraceMessage("kept\n");
    CloseTraceFile();
    // Drops the six characters of .tplog and appends .plog.
    const std::string kept = name.substr(0, name.size() - 6) + ".plog";
    EXPECT_EQ(readFile(kept), "kept\r\n");
    EXPECT_FALSE(fs::exists(name));
    EXPECT_TRUE(fs::exists(folder / "Log 20200101 000000.tplog"));
}

// Without the registry value QueryKeepLogs is false, yet SetKeepTrace(1) after opening is enough
// to keep the file.
TEST_F(TraceFileTest, KeepSettingWithoutRegistryValue) {
    EXPECT_FALSE(QueryKeepLogs());
    ASSERT_NE(OpenTraceFile(0), nullptr);
    SetKeepTrace(1);
    const std::string name = GetTraceFileName();
    CloseTraceFile();
    EXPECT_TRUE(fs::exists(name.substr(0, name.size() - 6) + ".plog"));
}

// Files for this second and the next two are already held by another instance. OpenTraceFile
// appends to a live file rather than making a new one. The close leaves that file in place because
// it is still locked.
TEST_F(TraceFileTest, SameSecondStartAppendsToTheLiveFile) {
    const std::time_t now = std::time(nullptr);
    std::vector<std::unique_ptr<LiveFile>> live;
    for (int i = 0; i < 3; ++i)
        live.push_back(std::make_unique<LiveFile>(folder / nameAt(now + i)));
    ASSERT_NE(OpenTraceFile(0), nullptr);
    TraceMessage("second instance\n");
    EXPECT_EQ(readFile(GetTraceFileName()), "other\r\nsecond instance\r\n");
    const std::string name = GetTraceFileName();
    CloseTraceFile();
    EXPECT_TRUE(fs::exists(name)) << "the other instance still holds it";
}

// A regular file at XDG_DATA_HOME blocks the data folder. SetDiagnosticsFolder then falls back to
// a Crashes folder beside the running program and creates it. The test removes it because it lies
// outside TempDir.
TEST(TraceFolder, FallsBackToCrashesBesideTheProgram) {
    quessa::test::TempDir dir;
    const auto blocker = dir.write("not-a-folder", "x");
    EnvGuard data("XDG_DATA_HOME", blocker.c_str());
    const std::string folder = SetDiagnosticsFolder("Corvant", "Vedrin32");
    const fs::path self = fs::read_symlink("/proc/self/exe");
    EXPECT_EQ(fs::path(folder), self.parent_path() / "Crashes");
    EXPECT_TRUE(fs::is_directory(folder));
    fs::remove(folder);
}

}  // namespace
