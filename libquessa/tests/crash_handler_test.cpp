/*
 * Forces real faults (a null read, an integer division by zero, an abort) in forked children that
 * have the crash handler installed, then reads back what the handler left behind: the text report
 * and dump in the diagnostics folder, the arguments faultpost was started with, the child's stderr
 * and its exit status. Further tests cover a missing faultpost program and a diagnostics folder
 * removed before the crash. The report helpers for stack lines, crash descriptions, time stamps
 * and joined text are called directly.
 */
#include "libquessa/crash_handler.h"
#include "libquessa/crash_report_internal.h"
#include "libquessa/trace_file.h"
#include "libquessa/tests/env_guard.h"
#include "libquessa/tests/temp_dir.h"
#include "platform/base/registry.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using quessa::test::EnvGuard;
using quessa::test::readFile;

namespace {

// The faults are deliberate: the undefined-behaviour sanitizer would report and end the process before
// the signal the crash handler is there to catch.
__attribute__((no_sanitize("undefined"))) void crashByNullRead() {
    // The pointer and the value it points to are both volatile, so the read is neither folded nor
    // removed.
    volatile int* volatile p = nullptr;
    std::printf("%d", *p);
}

__attribute__((no_sanitize("undefined"))) void crashByDivision() {
    // Both operands volatile: a constant dividend lets the compiler replace the division.
    volatile int zero = 0;
    volatile int seven = 7;
    std::printf("%d", seven / zero);
}

// abort raises a signal itself rather than causing a hardware fault.
void crashByAbort() { std::abort(); }

// What one child run left behind, read by the parent after the child has ended.
struct CrashRun {
    int status = 0;
    fs::path folder;
    std::string report;
    std::string dump;
    std::vector<std::string> faultpostArgs;
    std::string stderrText;
};

// Runs a crash in a child process with its diagnostics folder in dir.
CrashRun crashInChild(const quessa::test::TempDir& dir, const std::function<void()>& crash,
                      const std::string& faultpost = QUESSA_FAKE_FAULTPOST, bool removeFolder = false) {
    // Environment set before fork is inherited by the child; the guards put it back in the parent
    // when crashInChild returns.
    EnvGuard data("XDG_DATA_HOME", dir.str("data").c_str());
    EnvGuard registry("CORVANT_REGISTRY_DIR", dir.str("registry").c_str());
    // The arguments faultpost was started with are read back from this file, one per line.
    EnvGuard record("QUESSA_FAULTPOST_RECORD", dir.str("faultpost-args.txt").c_str());
    CrashRun run;
    run.folder = dir.path() / "data/Corvant/Vedrin32";
    const std::string errPath = dir.str("stderr.txt");
    const pid_t child = fork();
    if (child == 0) {
        // Whatever happens, the child never returns into the test runner.
        try {
        // The child's stderr goes to a file, so the parent can check the crash message and error
        // text.
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(err, 2);
        quessa::SetFaultpostProgram(faultpost);
        // The last two numbers reappear as the "20,20" field of the faultpost arguments.
        InitCrashHandler("Corvant", "Vedrin32", "FRA", 0, 20, 20, "Vedrin 14.2");
        SetCrashMessage("Vedrin32 a cess\xE9 de fonctionner");
        SetLastCommandId(0x00018123);
        OpenTraceFile(0);
        TraceMessage("last trace line\n");
        // Removing the folder after initialising leaves the handler nowhere to write its report.
        if (removeFolder)
            fs::remove_all(run.folder);
        // The guard is in place when the fault happens, so the report can name CMainFrame as the
        // caller.
        quessa::CrashGuard guard("CMainFrame");
        crash();
        } catch (...) {
        }
        ::_exit(3);
    }
    ::waitpid(child, &run.status, 0);
    std::error_code ec;
    // When the folder is missing the error code is set and the loop does not run, so report and
    // dump stay empty.
    for (const auto& e : fs::directory_iterator(run.folder, ec)) {
        const std::string name = e.path().filename().string();
        // Only names starting with "CrashData " count: the .txt file is the report and the .dmp
        // file the dump.
        if (name.rfind("CrashData ", 0) == 0 && e.path().extension() == ".txt")
            run.report = readFile(e.path());
        if (name.rfind("CrashData ", 0) == 0 && e.path().extension() == ".dmp")
            run.dump = readFile(e.path());
    }
    std::istringstream args(readFile(dir.path() / "faultpost-args.txt"));
    for (std::string line; std::getline(args, line);)
        run.faultpostArgs.push_back(line);
    run.stderrText = readFile(errPath);
    return run;
}

// An empty text still gives one field, and adjacent bars give empty fields, so the field counts
// checked below are exact.
std::vector<std::string> splitFields(const std::string& text) {
    std::vector<std::string> fields(1);
    for (char c : text) {
        if (c == '|')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

TEST(CrashHandler, ForcedCrashesWriteReportDumpAndStartFaultpost) {
    struct Case {
        const char* name;
        void (*crash)();
        const char* description;
    } cases[] = {
        {"null_read", crashByNullRead, "caused an Access Violation (0xc0000005) \r\nin module "},
        {"integer_division", crashByDivision, "caused an Integer Divide by Zero (0xc0000094)"},
        {"abort", crashByAbort, "caused a Runtime Library Exception (0xe06d7363)"},
    };
    for (const auto& c : cases) {
        quessa::test::TempDir dir;
        const CrashRun run = crashInChild(dir, c.crash);
        ASSERT_TRUE(WIFEXITED(run.status)) << c.name << " status " << run.status;
        // A handled crash ends the child with status 1, not by the signal and not with the child's
        // own 3.
        EXPECT_EQ(WEXITSTATUS(run.status), 1) << c.name;
        EXPECT_NE(run.report.find(c.description), std::string::npos) << c.name << "\n" << run.report.substr(0, 300);
        // The expected text pairs the id with 33059, which is 0x8123, its low 16 bits.
        EXPECT_NE(run.report.find("Raw command id: 0x00018123 (33059)\r\n"), std::string::npos) << c.name;
        EXPECT_NE(run.report.find("Called from: CMainFrame\r\n"), std::string::npos) << c.name;
        EXPECT_NE(run.report.find("\r\nContext:\r\n"), std::string::npos) << c.name;
        EXPECT_NE(run.report.find("\r\n\r\nStack:\r\n"), std::string::npos) << c.name;
        EXPECT_NE(run.report.find("Module 1\r\n"), std::string::npos) << c.name;
        // The trace follows the module list directly.
        const std::string tail = "\r\n\r\nlast trace line\r\n";
        ASSERT_GE(run.report.size(), tail.size()) << c.name;
        // The report must end with the trace line, after a blank line and with its newline turned
        // into CRLF.
        EXPECT_EQ(run.report.substr(run.report.size() - tail.size()), tail) << c.name;
        EXPECT_EQ(run.dump.rfind("CORVANT-CRASH-DUMP 1\n", 0), 0u) << c.name;
        EXPECT_NE(run.dump.find("\nframe 0x"), std::string::npos) << c.name;
        EXPECT_NE(run.dump.find("\nregister rip 0x"), std::string::npos) << c.name;

        // The second argument carries nine '|' fields.
        ASSERT_EQ(run.faultpostArgs.size(), 2u) << c.name;
        const auto fields = splitFields(run.faultpostArgs[1]);
        ASSERT_EQ(fields.size(), 9u) << c.name << ": " << run.faultpostArgs[1];
        const std::string reportPath = fields[4];
        EXPECT_EQ(fields[0], "FRA");
        EXPECT_EQ(fields[1], "00000000");
        EXPECT_EQ(fields[2], "Vedrin32");
        // The child is a fork of this test runner, so its executable is this one.
        EXPECT_EQ(fields[3], fs::read_symlink("/proc/self/exe").string());
        EXPECT_EQ(fs::path(reportPath).parent_path(), run.folder);
        EXPECT_EQ(readFile(reportPath), run.report);
        // The dump path is the report path with its last four characters (".txt") replaced by
        // ".dmp".
        EXPECT_EQ(fields[5], reportPath.substr(0, reportPath.size() - 4) + ".dmp");
        EXPECT_EQ(fields[6], "");
        EXPECT_EQ(fields[7], "Vedrin 14.2");
        EXPECT_EQ(fields[8], "20,20");
    }
}

TEST(CrashHandler, NullReadNamesTheAddressAndKeepLogsIsCreated) {
    quessa::test::TempDir dir;
    const CrashRun run = crashInChild(dir, crashByNullRead);
    EXPECT_NE(run.report.find("Read from location 00000000 caused an access violation.\r\n"), std::string::npos)
        << run.report.substr(0, 600);
    // The guard points the registry back at the folder the child used.
    EnvGuard registry("CORVANT_REGISTRY_DIR", dir.str("registry").c_str());
    const auto keep = plat::Registry::Open(plat::Hive::CurrentUser, "Software\\Corvant\\Debug").QueryValue("KeepLogs");
    ASSERT_TRUE(keep.has_value());
    // KeepLogs must exist under the current user as a DWORD of zero.
    EXPECT_EQ(*keep, (plat::RegValue{plat::REG_DWORD, {0, 0, 0, 0}}));
}

TEST(CrashHandler, MissingFaultpostShowsCrashMessageAndStillEnds) {
    quessa::test::TempDir dir;
    const CrashRun run = crashInChild(dir, crashByNullRead, dir.str("no-such-faultpost"));
    ASSERT_TRUE(WIFEXITED(run.status));
    EXPECT_EQ(WEXITSTATUS(run.status), 1);
    EXPECT_FALSE(run.report.empty());
    // Without faultpost the crash message still reaches stderr, and the child ends with 1 as
    // usual.
    EXPECT_NE(run.stderrText.find("Vedrin32 a cess\xE9 de fonctionner"), std::string::npos);
}

TEST(CrashHandler, ReportThatCannotBeCreatedPassesTheCrashOn) {
    quessa::test::TempDir dir;
    const CrashRun run = crashInChild(dir, crashByNullRead, QUESSA_FAKE_FAULTPOST, true);
    // Without a report the handler passes the signal on, so the child dies of SIGSEGV and
    // faultpost is never started.
    ASSERT_TRUE(WIFSIGNALED(run.status)) << run.status;
    EXPECT_EQ(WTERMSIG(run.status), SIGSEGV);
    EXPECT_TRUE(run.report.empty());
    EXPECT_TRUE(run.faultpostArgs.empty());
    EXPECT_NE(run.stderrText.find("Error creating exception report\r\n"), std::string::npos);
}

TEST(CrashReport, StackLinesPadShortLastLine) {
    // 22 bytes: five whole 32-bit words and two bytes left over.
    const unsigned char bytes[] = {'A', 'B', 'C', 'D', 0, 1, 2, 3, 0x7E, 0x7F, 0x20, 0x1F,
                                   0xFF, 0, 0, 0, 'w', 'x', 'y', 'z', 9, 9};
    char buffer[4096] = {};
    quessa::test::TempDir dir;
    const int fd = ::open(dir.str("out").c_str(), O_RDWR | O_CREAT, 0600);
    {
        quessa::detail::ReportWriter out(fd);
        // Each line shows 16 bytes from the given address as little-endian words, so
        // 'A','B','C','D' reads 44434241, then the bytes as text, with anything outside 0x20 to
        // 0x7E shown as '.'. The short last line is padded so that its text column lines up, and
        // the two trailing bytes (9, 9) that do not fill a word are not shown.
        quessa::detail::WriteStackLines(out, 0x7ffc1000, bytes, sizeof bytes);
        out.flush();
    }
    ::close(fd);
    (void)buffer;
    EXPECT_EQ(readFile(dir.path() / "out"),
              "7ffc1000: 44434241 03020100 1f207f7e 000000ff ABCD....~. .....\r\n"
              "7ffc1010: 7a797877                            wxyz\r\n");
}

TEST(CrashReport, DescriptionsAndTimes) {
    struct Case {
        const char* name;
        int signal;
        int code;
        std::uint32_t expected;
        const char* text;
    } cases[] = {
        {"segv", SIGSEGV, SEGV_MAPERR, 0xC0000005, "an Access Violation"},
        {"float_division", SIGFPE, FPE_FLTDIV, 0xC000008E, "a Float Divide by Zero"},
        {"misaligned", SIGBUS, BUS_ADRALN, 0x80000002, "a Datatype Misalignment"},
        {"illegal", SIGILL, ILL_ILLOPC, 0xC000001D, "an Illegal Instruction"},
        {"unknown_signal", SIGUSR1, 0, 0, "an Unknown exception type"},
    };
    for (const auto& c : cases) {
        // Each signal and code maps to a code and a text; an unknown signal gives code 0.
        const auto d = quessa::DescribeCrash(c.signal, c.code);
        EXPECT_EQ(d.code, c.expected) << c.name;
        EXPECT_STREQ(d.text, c.text) << c.name;
    }
    char stamp[16];
    // 31 January 2024 08:15:03 as seconds since 1970.
    quessa::detail::FormatTimeStamp(stamp, 1706688903);
    EXPECT_STREQ(stamp, "20240131 081503");
    char joined[8];
    // An 8-byte buffer takes seven characters and the NUL, so the join stops inside "defgh".
    quessa::detail::JoinText(joined, sizeof joined, {"abc", "defgh", "ij"});
    EXPECT_STREQ(joined, "abcdefg");
}

}  // namespace
