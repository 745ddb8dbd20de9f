/*
 * Starts the helper child program in a chosen mode and checks Process and the free process
 * functions against what the child reports. Child builds a ProcessStart that runs the helper with
 * stdout piped; the tests then read its output, wait for it and read its exit code. SplitAtZero
 * and RecordedArguments decode the zero-terminated arguments the child writes, and ProcessState
 * reads /proc to tell whether a process still exists, zombies included. ScopedEnv and TempFolder
 * keep each test's environment changes and files within its own scope.
 */
#include "platform/base/process.h"

#include <sys/wait.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/base/error.h"
#include "platform/base/tests/process_test_support.h"

namespace plat {
namespace {

using testing::ChildProgram;

// Splits the text at each zero byte and drops any text after the last zero, which matches the
// child's echo mode ending every argument with a zero. For example, "a\0\0" gives {"a", ""}.
std::vector<std::string> SplitAtZero(const std::string& text)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t zero; (zero = text.find('\0', start)) != std::string::npos; start = zero + 1)
        parts.push_back(text.substr(start, zero - start));
    return parts;
}

// Puts the helper program first, then the mode and its arguments. Only stdout is piped here, and
// tests that need other pipes change the flags afterwards.
ProcessStart Child(std::vector<std::string> args)
{
    ProcessStart start;
    start.argv = {ChildProgram().string()};
    start.argv.insert(start.argv.end(), args.begin(), args.end());
    start.pipeStdout = true;
    return start;
}

// The state letter of /proc/<pid>/stat, or 0 when the process is gone.
char ProcessState(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    // The state letter follows the last ')' and a space, because the command name in parentheses
    // may itself contain ')' or blanks. A file that cannot be read gives empty text and so 0.
    const size_t paren = text.rfind(')');
    return paren == std::string::npos || paren + 2 >= text.size() ? 0 : text[paren + 2];
}

// The list holds an empty argument, blanks, quotes, trailing backslashes and shell characters. The
// child echoes each one zero-terminated, so any quoting or splitting on the way would change the
// list.
TEST(Process, ArgumentsArriveUnchanged)
{
    const std::vector<std::string> args = {
        "", "a b", R"(trailing\)", R"(say "hi")", R"(\\srv\share\)", "  lead", "tab\there",
        "100%", "$HOME", "*", "; rm -rf /", "`id`", "caf\xE9",
    };
    std::vector<std::string> argv = {"echo"};
    argv.insert(argv.end(), args.begin(), args.end());
    Process child(Child(argv));
    EXPECT_EQ(SplitAtZero(child.ReadAllStdout()), args);
    ASSERT_TRUE(child.Wait(kInfiniteWait));
    EXPECT_EQ(child.GetExitCode(), 0u);
}

TEST(Process, ExitCodesAndStartFailures)
{
    // The child returns the given number from main, so the exit code must come back unchanged for
    // each value up to 255.
    for (const auto& [code, expected] : {std::pair{"0", 0u}, {"42", 42u}, {"255", 255u}}) {
        Process child(Child({"exit", code}));
        ASSERT_TRUE(child.Wait(10000)) << code;
        EXPECT_EQ(child.GetExitCode(), expected) << code;
    }
    try {
        // A failed exec must surface in the constructor as a SystemError carrying the errno, here
        // ENOENT, rather than as a child that starts and exits.
        Process missing({.argv = {"/nonexistent/program"}});
        FAIL() << "a missing program started";
    } catch (const SystemError& e) {
        EXPECT_EQ(e.ErrorNumber(), ENOENT);
    }
    // A bare name is looked up on the search path, a folder cannot be executed, and a start with
    // no argv at all is refused with Error.
    EXPECT_THROW(Process({.argv = {"no-such-program-on-the-path"}}), SystemError);
    EXPECT_THROW(Process({.argv = {"/etc"}}), SystemError);  // execve refuses a folder
    EXPECT_THROW(Process(ProcessStart{}), Error);
}

// Wait returns false on a time-out without ending the child, and GetExitCode answers kStillActive
// until the child has ended. After Terminate(7) the code must read 7, and after Wait the child
// must be reaped so /proc no longer lists it.
TEST(Process, ChildThatOutlivesItsTimeOutIsReportedAndEnded)
{
    Process child(Child({"sleep", "30000"}));
    EXPECT_FALSE(child.Wait(0));
    EXPECT_FALSE(child.Wait(100));
    EXPECT_EQ(child.GetExitCode(), kStillActive);
    child.Terminate(7);
    ASSERT_TRUE(child.Wait(10000));
    EXPECT_EQ(child.GetExitCode(), 7u);
    EXPECT_EQ(ProcessState(child.Id()), 0) << "the ended child must not linger";
}

// Each case starts the child in the temporary folder with one variable added and one removed,
// while other inherited variables pass through untouched. The expected folder is canonical because
// the child reports getcwd, which resolves any links in the temp path.
TEST(Process, WorkingFolderAndEnvironment)
{
    testing::TempFolder folder;
    testing::ScopedEnv inherited("PLAT_TEST_INHERITED", "kept");
    testing::ScopedEnv removed("__COMPAT_LAYER", "RunAsInvoker");
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string expected;
    } cases[] = {
        {"inherited", {"env", "PLAT_TEST_INHERITED"}, "kept"},
        {"set", {"env", "PLAT_TEST_SET"}, "a=b c"},
        {"removed", {"env", "__COMPAT_LAYER"}, "<unset>"},
        {"working_folder", {"cwd"}, std::filesystem::canonical(folder.Path()).string()},
    };
    for (const auto& c : cases) {
        ProcessStart start = Child(c.args);
        start.workingFolder = folder.Path();
        // A nullopt value removes the variable from the child's environment even though the parent
        // has it set.
        start.environment = {{"PLAT_TEST_SET", "a=b c"}, {"__COMPAT_LAYER", std::nullopt}};
        Process child(start);
        EXPECT_EQ(child.ReadAllStdout(), c.expected) << c.name;
    }
}

// Only stderr is piped, so PeekStdout reports 0 and reading stdout throws. PeekStderr counts the
// waiting bytes without taking them, each read takes at most the asked count, and once the pipe is
// drained a read answers empty.
TEST(Process, PipesPeekAndRead)
{
    ProcessStart start = Child({"stderr", "oops"});
    start.pipeStdout = false;
    start.pipeStderr = true;
    Process child(start);
    ASSERT_TRUE(child.Wait(10000));
    EXPECT_EQ(child.GetExitCode(), 3u);
    EXPECT_EQ(child.PeekStdout(), 0u);
    EXPECT_EQ(child.PeekStderr(), 4u);
    EXPECT_EQ(child.ReadStderr(3), "oop");
    EXPECT_EQ(child.ReadStderr(255), "s");
    EXPECT_EQ(child.ReadStderr(255), "");
    EXPECT_THROW(child.ReadStdout(1), Error);

    // CloseStdin gives the child end of input; without it copy-stdin would keep reading, and
    // ReadAllStdout would not return.
    ProcessStart copy = Child({"copy-stdin"});
    copy.pipeStdin = true;
    Process echo(copy);
    echo.WriteStdin("line one\nline two");
    echo.CloseStdin();
    EXPECT_EQ(echo.ReadAllStdout(), "line one\nline two");
}

// Destroying a Process whose child still runs must still reap that child. The loop allows up to
// two seconds (100 checks at 20 ms) before the final check.
TEST(Process, ChildrenLeftRunningAreReaped)
{
    pid_t pid;
    {
        Process child(Child({"sleep", "50"}));
        pid = child.Id();
    }
    for (int i = 0; i < 100 && ProcessState(pid) != 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(ProcessState(pid), 0) << "a child whose object went away is left a zombie";

    // A detached start must not be a child of this process, so waitpid on it fails with ECHILD.
    // Asking a detached start for pipes is refused with Error.
    const pid_t detached = StartDetached({.argv = {ChildProgram().string(), "sleep", "50"}});
    EXPECT_GT(detached, 0);
    errno = 0;
    EXPECT_EQ(::waitpid(detached, nullptr, WNOHANG), -1) << "a detached program must not be our child";
    EXPECT_EQ(errno, ECHILD);
    EXPECT_THROW(StartDetached({.argv = {"/nonexistent/program"}}), SystemError);
    EXPECT_THROW(StartDetached(Child({"echo"})), Error);  // pipes are refused
}

// The lookup is by program file name, and each entry carries the pid and the canonical executable
// path; the test program must also find itself. TerminateProcessById then ends the sleeping child,
// and Wait reaps it.
TEST(Process, FindsProcessesByProgramName)
{
    Process child(Child({"sleep", "30000"}));
    const auto found = FindProcessesByName("plat_base_test_child");
    EXPECT_TRUE(std::any_of(found.begin(), found.end(), [&](const ProcessEntry& e) {
        return e.pid == child.Id() && e.executable == std::filesystem::canonical(ChildProgram());
    }));
    const auto self = FindProcessesByName(ExecutablePath().filename().string());
    EXPECT_TRUE(std::any_of(self.begin(), self.end(), [](const ProcessEntry& e) { return e.pid == CurrentProcessId(); }));
    EXPECT_TRUE(FindProcessesByName("no-such-program-running").empty());
    EXPECT_TRUE(TerminateProcessById(child.Id()));
    ASSERT_TRUE(child.Wait(10000));
}

// The shell-open variable points the opener at the helper, which writes its arguments
// zero-terminated into the file PLAT_CHILD_RECORD names. Each target must arrive as one argument
// with its quotes and blanks intact. A target starting with a dash gets "./" in front, so the
// launcher cannot read it as an option.
TEST(Process, OpenWithShellPassesTheTargetAsOneArgument)
{
    testing::TempFolder folder;
    const std::filesystem::path record = folder.Path() / "record";
    testing::ScopedEnv launcher("CORVANT_SHELL_OPEN", ChildProgram().string());
    testing::ScopedEnv recorder("PLAT_CHILD_RECORD", record.string());
    const struct {
        const char* name;
        std::string target;
        std::string received;
    } cases[] = {
        {"address", "https://example.org/a b?x=1&y=2", "https://example.org/a b?x=1&y=2"},
        {"file_with_quotes", R"(/tmp/it's "mine".pdf)", R"(/tmp/it's "mine".pdf)"},
        {"leading_dash_is_not_an_option", "-help.pdf", "./-help.pdf"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(record);
        ASSERT_TRUE(OpenWithShell(c.target)) << c.name;
        std::string got;
        // Polls up to 250 times at 20 ms, about five seconds, until the record ends with a zero,
        // since the record can appear after OpenWithShell has returned.
        for (int i = 0; i < 250 && (got.empty() || got.back() != '\0'); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            std::ifstream in(record, std::ios::binary);
            got.assign(std::istreambuf_iterator<char>(in), {});
        }
        EXPECT_EQ(got, c.received + '\0') << c.name;
    }
    // When the launcher path cannot be started, OpenWithShell answers false rather than throwing.
    testing::ScopedEnv missing("CORVANT_SHELL_OPEN", "/nonexistent/launcher");
    EXPECT_FALSE(OpenWithShell("/tmp/x"));
}

// The arguments the recording child was started with, once it wrote them.
std::vector<std::string> RecordedArguments(const std::filesystem::path& record, std::size_t count)
{
    // Re-reads the whole record every 20 ms, up to 250 times, until it holds count arguments.
    // After the last try it returns whatever was read, so callers check the size.
    std::vector<std::string> args;
    for (int i = 0; i < 250 && args.size() < count; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::ifstream in(record, std::ios::binary);
        args.clear();
        for (std::string arg; std::getline(in, arg, '\0');) args.push_back(arg);
    }
    return args;
}

// ShowInFileManager first sends the ShowItems call on the bus through the program the bus-send
// variable names, passing the file as a one-item array of URIs. When that program is missing, it
// opens the containing folder with the shell opener instead. FileUri percent-encodes a comma, a
// blank, a percent sign and non-ASCII bytes, while slashes stay as they are.
TEST(Process, ShowInFileManagerAsksTheBusAndFallsBackToTheFolder)
{
    testing::TempFolder folder;
    const std::filesystem::path record = folder.Path() / "record";
    const std::filesystem::path file = folder.Path() / "Livres, 2026 \xC3\xA9t\xC3\xA9.vdq";
    EXPECT_EQ(FileUri("/tmp/a, b%/\xC3\xA9.vdq"), "file:///tmp/a%2C%20b%25/%C3%A9.vdq");
    testing::ScopedEnv recorder("PLAT_CHILD_RECORD", record.string());
    {
        testing::ScopedEnv sender("CORVANT_DBUS_SEND", ChildProgram().string());
        ASSERT_TRUE(ShowInFileManager(file));
        const std::vector<std::string> args = RecordedArguments(record, 9);
        ASSERT_EQ(args.size(), 9u);
        // Of the nine arguments the sender receives, index 7 is the array argument and index 6 the
        // method name.
        EXPECT_EQ(args[7], "array:string:" + FileUri(file)) << "one item, its comma encoded";
        EXPECT_EQ(args[6], "org.freedesktop.FileManager1.ShowItems");
    }
    std::filesystem::remove(record);
    testing::ScopedEnv noBus("CORVANT_DBUS_SEND", "/nonexistent/dbus-send");
    testing::ScopedEnv launcher("CORVANT_SHELL_OPEN", ChildProgram().string());
    ASSERT_TRUE(ShowInFileManager(file));
    EXPECT_EQ(RecordedArguments(record, 1), (std::vector<std::string>{folder.Path().string()}));
}

}  // namespace
}  // namespace plat
