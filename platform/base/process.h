// Child processes started from an argv vector (never through a shell), with optional pipes, waits with a
// time-out, exit codes and ending; detached starts, "open with the shell" and small queries on the
// processes of this user.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/process_wait.h"

namespace plat {

constexpr std::uint32_t kStillActive = 259;          // exit code of a child that still runs

struct ProcessStart {
    std::vector<std::string> argv{};      // program first; a name without '/' is looked up in PATH
    std::filesystem::path workingFolder{};  // empty: the caller's current folder
    // Environment changes on top of the caller's: a value sets the variable, no value removes it.
    std::vector<std::pair<std::string, std::optional<std::string>>> environment{};
    bool pipeStdin = false;
    bool pipeStdout = false;
    bool pipeStderr = false;
};

class Process {
public:
    // Starts the child at once. Throws SystemError when the program cannot be found or started.
    explicit Process(const ProcessStart& start);
    // Closes the pipes; neither waits for nor ends the child. A child still running is reaped by the
    // layer when it ends, so it never lingers as a zombie.
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    pid_t Id() const { return pid_; }

    // True when the child has ended within the time: 0 polls, kInfiniteWait waits without limit.
    bool Wait(std::uint32_t milliseconds);
    // The exit code; kStillActive while the child runs; 128 + the signal number when a signal ended it,
    // except an end by Terminate, which gives the code passed there.
    std::uint32_t GetExitCode();
    // Ends the child at once (SIGKILL). Its exit code becomes exitCode.
    void Terminate(std::uint32_t exitCode = 1);

    // Bytes waiting in the child's output pipe without reading them; 0 when there is no pipe.
    size_t PeekStdout() const;
    size_t PeekStderr() const;
    // Reads at most maxBytes, waiting until at least one byte is there; empty at the end of the output.
    std::string ReadStdout(size_t maxBytes);
    std::string ReadStderr(size_t maxBytes);
    // Reads everything up to the end of the output.
    std::string ReadAllStdout();
    // Writes to the child's input pipe; CloseStdin ends its input.
    void WriteStdin(std::string_view data);
    void CloseStdin();

private:
    bool Reap(int options);

    pid_t pid_ = -1;
    int pidFd_ = -1;
    int stdinFd_ = -1;
    int stdoutFd_ = -1;
    int stderrFd_ = -1;
    bool ended_ = false;
    int status_ = 0;  // waitpid status once ended
    std::optional<std::uint32_t> terminateCode_;
};

// Starts a program that is never waited for; the layer leaves nothing behind when it ends. Pipes are
// not allowed. Returns its process id; throws SystemError when it cannot be started.
pid_t StartDetached(const ProcessStart& start);

// Opens a file, folder or address with the user's default program ("xdg-open", or the program named by
// CORVANT_SHELL_OPEN). False when the launcher cannot be started.
bool OpenWithShell(const std::string& target);

// Shows the file selected in the desktop's file manager through its FileManager1 interface on the
// session bus ("dbus-send", or the program named by CORVANT_DBUS_SEND) when one answers within two
// seconds, else opens the file's folder with OpenWithShell. False when neither could be started.
bool ShowInFileManager(const std::filesystem::path& file);
// The "file://" address of an absolute path, every byte but letters, digits, "-._~/" percent-encoded.
std::string FileUri(const std::filesystem::path& path);

pid_t CurrentProcessId();
// The full path of the running program.
std::filesystem::path ExecutablePath();

struct ProcessEntry {
    pid_t pid;
    std::filesystem::path executable;  // full path of the process's program
};
// Processes of this user whose program file is named executableName (exact file name).
std::vector<ProcessEntry> FindProcessesByName(const std::string& executableName);
// Ends a process of this user at once. False when it is gone or not ours.
bool TerminateProcessById(pid_t pid);

}  // namespace plat
