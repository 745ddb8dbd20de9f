// Child processes: fork and execve with everything prepared before the fork, so that the child runs only
// async-signal-safe calls. A pipe closed on exec tells the parent whether execve failed and why.
#include "platform/base/process.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/base/error.h"
#include "platform/base/process_internal.h"

// The calling process's environment, copied entry by entry in Prepare.
extern char** environ;

namespace plat {
namespace {

// What the child needs, built before the fork.
struct Prepared {
    std::string program;  // resolved path
    std::vector<std::string> argvText;
    std::vector<std::string> envText;
    // argv and envp point into the strings of argvText and envText and end with a null pointer, as
    // execve needs. They are filled only after those vectors stop growing.
    std::vector<char*> argv;
    std::vector<char*> envp;
    // An empty working folder means the child keeps the caller's.
    std::string workingFolder;
};

// A name containing '/' is made absolute against the current folder without further checks.
// Otherwise each PATH entry is tried in order, an empty entry meaning ".", so "/a::/b" tries /a,
// then ., then /b. The first executable candidate wins; none gives ENOENT.
std::string ResolveProgram(const std::string& name)
{
    if (name.empty())
        throw SystemError("start program", name, ENOENT);
    if (name.find('/') != std::string::npos)
        return std::filesystem::absolute(name).string();
    const char* path = std::getenv("PATH");
    // An unset PATH falls back to a fixed list.
    std::string_view dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (true) {
        const size_t colon = dirs.find(':');
        std::string dir(dirs.substr(0, colon));
        if (dir.empty())
            dir = ".";
        std::string candidate = dir + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0)
            return std::filesystem::absolute(candidate).string();
        if (colon == std::string_view::npos)
            break;
        dirs.remove_prefix(colon + 1);
    }
    throw SystemError("start program", name, ENOENT);
}

Prepared Prepare(const ProcessStart& start)
{
    if (start.argv.empty())
        throw Error("start program: no program given");
    Prepared p;
    p.program = ResolveProgram(start.argv.front());
    p.argvText = start.argv;
    for (char** e = environ; e && *e; ++e)
        p.envText.emplace_back(*e);
    // Each override removes every entry that starts with "name=" and, when its value is set,
    // appends the new one; an unset value only removes the variable.
    for (const auto& [name, value] : start.environment) {
        const std::string prefix = name + "=";
        std::erase_if(p.envText, [&](const std::string& e) { return e.compare(0, prefix.size(), prefix) == 0; });
        if (value)
            p.envText.push_back(prefix + *value);
    }
    for (std::string& a : p.argvText)
        p.argv.push_back(a.data());
    p.argv.push_back(nullptr);
    for (std::string& e : p.envText)
        p.envp.push_back(e.data());
    p.envp.push_back(nullptr);
    p.workingFolder = start.workingFolder.string();
    return p;
}

struct Pipe {
    detail::UniqueFd read;
    detail::UniqueFd write;
};

void OpenPipe(Pipe& p)
{
    int fds[2];
    // O_CLOEXEC keeps the parent's ends out of programs started later. The child's dup2 onto 0 to
    // 2 makes copies without the flag, and the exec pipe's write end closes by itself when execve
    // succeeds.
    if (::pipe2(fds, O_CLOEXEC) != 0)
        ThrowLastError("create pipe", "");
    p.read.Reset(fds[0]);
    p.write.Reset(fds[1]);
}

// Runs in the child after fork: only async-signal-safe calls.
[[noreturn]] void ExecChild(const Prepared& p, int in, int out, int err, int errorPipe)
{
    // The blocked-signal mask is inherited across fork and kept across exec, so it is emptied.
    // SIGPIPE gets its default action because an ignored signal would stay ignored in the new
    // program.
    sigset_t all;
    ::sigemptyset(&all);
    ::sigprocmask(SIG_SETMASK, &all, nullptr);
    ::signal(SIGPIPE, SIG_DFL);
    // A negative descriptor leaves that standard stream as inherited from the caller.
    if ((in >= 0 && ::dup2(in, 0) < 0) || (out >= 0 && ::dup2(out, 1) < 0) || (err >= 0 && ::dup2(err, 2) < 0))
        goto failed;
    // Descriptors the caller opened without close-on-exec (its locks among them) stay with the caller.
    ::syscall(SYS_close_range, 3U, ~0U, 4U /* CLOSE_RANGE_CLOEXEC */);
    if (!p.workingFolder.empty() && ::chdir(p.workingFolder.c_str()) != 0)
        goto failed;
    ::execve(p.program.c_str(), p.argv.data(), p.envp.data());
failed:
    // errno is read at once, before another call can change it. The child then ends with 127
    // without running the parent's exit handlers.
    const int code = errno;
    [[maybe_unused]] ssize_t n = ::write(errorPipe, &code, sizeof code);
    ::_exit(127);
}

// Reads the exec error code from the pipe: 0 when execve succeeded (the pipe closed empty).
int ReadExecError(int fd)
{
    // The read blocks until the code arrives or every write end is closed, by a successful execve
    // or by the child's exit. End of file or a short read gives 0.
    int code = 0;
    ssize_t n;
    do {
        n = ::read(fd, &code, sizeof code);
    } while (n < 0 && errno == EINTR);
    return n == static_cast<ssize_t>(sizeof code) ? code : 0;
}

// Children whose Process object went away while they ran: waited for in the background.
struct Reaper {
    std::mutex mutex;
    std::vector<pid_t> pids;
    bool running = false;
};

Reaper& TheReaper()
{
    static Reaper* reaper = new Reaper;  // never destroyed: its thread may outlive static destruction
    return *reaper;
}

void ReapLater(pid_t pid)
{
    // The list is shared under the mutex. At most one background thread runs; it is started by a
    // pid added while none runs.
    Reaper& r = TheReaper();
    std::lock_guard lock(r.mutex);
    r.pids.push_back(pid);
    if (r.running)
        return;
    r.running = true;
    std::thread([&r] {
        while (true) {
            {
                std::lock_guard lock(r.mutex);
                // waitpid returns the pid once the child has ended, and -1 when it can no longer
                // be waited for; both drop the entry. A return of 0 keeps it for the next round
                // 100 ms later.
                std::erase_if(r.pids, [](pid_t p) { return ::waitpid(p, nullptr, WNOHANG) != 0; });
                if (r.pids.empty()) {
                    // running is cleared under the same lock ReapLater takes, so a pid added
                    // meanwhile is either seen here or starts a new thread.
                    r.running = false;
                    return;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }).detach();
}

size_t BytesWaiting(int fd)
{
    int n = 0;
    // FIONREAD gives the bytes readable without blocking. No pipe, or a failing call, reports 0.
    if (fd < 0 || ::ioctl(fd, FIONREAD, &n) != 0)
        return 0;
    return static_cast<size_t>(n);
}

std::string ReadSome(int fd, size_t maxBytes)
{
    if (fd < 0)
        throw Error("read from a child: the output is not a pipe");
    std::string data(maxBytes, '\0');
    ssize_t n;
    do {
        // The read blocks until some data comes. The buffer is cut to what arrived, so an empty
        // result means the child closed its end.
        n = ::read(fd, data.data(), maxBytes);
    } while (n < 0 && errno == EINTR);
    if (n < 0)
        ThrowLastError("read from a child", "");
    data.resize(static_cast<size_t>(n));
    return data;
}

}  // namespace

Process::Process(const ProcessStart& start)
{
    // Everything is prepared before the fork, so the child only makes the calls in ExecChild.
    Prepared prepared = Prepare(start);
    Pipe in, out, err, exec;
    if (start.pipeStdin)
        OpenPipe(in);
    if (start.pipeStdout)
        OpenPipe(out);
    if (start.pipeStderr)
        OpenPipe(err);
    // The exec pipe is always made, because it is how a failing execve is reported.
    OpenPipe(exec);

    pid_ = ::fork();
    if (pid_ < 0)
        ThrowLastError("start program", prepared.program);
    if (pid_ == 0)
        ExecChild(prepared, in.read.Get(), out.write.Get(), err.write.Get(), exec.write.Get());

    // The parent's own write end must close first, or the read would never see end of file after a
    // successful execve.
    exec.write.Reset();
    if (const int code = ReadExecError(exec.read.Get())) {
        ::waitpid(pid_, nullptr, 0);
        throw SystemError("start program", prepared.program, code);
    }
    // pidfd_open may fail and leave -1; Wait then falls back to polling with waitpid.
    pidFd_ = static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0));
    // Release moves the parent's pipe ends into members that the destructor closes.
    stdinFd_ = in.write.Release();
    stdoutFd_ = out.read.Release();
    stderrFd_ = err.read.Release();
}

Process::~Process()
{
    for (int fd : {stdinFd_, stdoutFd_, stderrFd_, pidFd_})
        if (fd >= 0)
            ::close(fd);
    // A child that is still running is handed to the reaper, so it is waited for when it ends
    // instead of staying a zombie.
    if (!ended_ && !Reap(WNOHANG))
        ReapLater(pid_);
}

bool Process::Reap(int options)
{
    if (ended_)
        return true;
    pid_t r;
    do {
        r = ::waitpid(pid_, &status_, options);
    } while (r < 0 && errno == EINTR);
    // ECHILD means the pid can no longer be waited for, so it counts as ended although waitpid
    // filled in no status.
    if (r == pid_ || (r < 0 && errno == ECHILD))
        ended_ = true;
    return ended_;
}

bool Process::Wait(std::uint32_t milliseconds)
{
    if (Reap(WNOHANG))
        return true;
    // An infinite wait blocks in waitpid. Without a process descriptor the state is checked every
    // 2 ms until the deadline.
    if (milliseconds == kInfiniteWait || pidFd_ < 0) {
        if (milliseconds == kInfiniteWait)
            return Reap(0);
        // Without a process descriptor: poll the child's state in small steps.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            if (Reap(WNOHANG))
                return true;
        }
        return false;
    }
    // The pidfd becomes readable when the child ends. After an interrupted poll the time left is
    // recomputed: a 3000 ms wait interrupted after 1200 ms polls again for about 1800 ms.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd p{pidFd_, POLLIN, 0};
        const int r = ::poll(&p, 1, static_cast<int>(std::max<std::int64_t>(0, left.count())));
        // The child has ended, so the blocking Reap returns at once.
        if (r > 0)
            return Reap(0);
        // A timeout or another poll error ends in one last non-blocking check.
        if (r == 0 || errno != EINTR)
            return Reap(WNOHANG);
    }
}

std::uint32_t Process::GetExitCode()
{
    if (!Reap(WNOHANG))
        return kStillActive;
    // A normal exit gives its own code. Death by a signal gives 128 plus the signal number, e.g.
    // 15 gives 143, except SIGKILL after Terminate, which reports the code given there. 0xFFFFFFFF
    // covers any other status.
    if (WIFEXITED(status_))
        return static_cast<std::uint32_t>(WEXITSTATUS(status_));
    if (WIFSIGNALED(status_)) {
        if (terminateCode_ && WTERMSIG(status_) == SIGKILL)
            return *terminateCode_;
        return 128u + static_cast<std::uint32_t>(WTERMSIG(status_));
    }
    return 0xFFFFFFFF;
}

void Process::Terminate(std::uint32_t exitCode)
{
    if (ended_)
        return;
    // The code is stored before the signal, so GetExitCode finds it once the SIGKILL death is
    // seen. ESRCH means the process is already gone and is not an error.
    terminateCode_ = exitCode;
    if (::kill(pid_, SIGKILL) != 0 && errno != ESRCH)
        ThrowLastError("end program", std::to_string(pid_));
}

// The Peek calls never block, unlike the Read calls.
size_t Process::PeekStdout() const { return BytesWaiting(stdoutFd_); }
size_t Process::PeekStderr() const { return BytesWaiting(stderrFd_); }
std::string Process::ReadStdout(size_t maxBytes) { return ReadSome(stdoutFd_, maxBytes); }
std::string Process::ReadStderr(size_t maxBytes) { return ReadSome(stderrFd_, maxBytes); }

std::string Process::ReadAllStdout()
{
    // Reads in 4096-byte pieces until end of file, so it returns only after the child closes its
    // output, usually by ending.
    std::string all;
    while (true) {
        std::string part = ReadSome(stdoutFd_, 4096);
        if (part.empty())
            return all;
        all += part;
    }
}

void Process::WriteStdin(std::string_view data)
{
    if (stdinFd_ < 0)
        throw Error("write to a child: the input is not a pipe");
    // write may take only part of the data, so the rest goes in further rounds. EINTR retries, and
    // a full pipe blocks until the child reads.
    while (!data.empty()) {
        const ssize_t n = ::write(stdinFd_, data.data(), data.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            ThrowLastError("write to a child", std::to_string(pid_));
        data.remove_prefix(static_cast<size_t>(n));
    }
}

void Process::CloseStdin()
{
    if (stdinFd_ >= 0)
        ::close(stdinFd_);
    // Setting -1 keeps the destructor from closing the descriptor again; the child then reads end
    // of file.
    stdinFd_ = -1;
}

pid_t StartDetached(const ProcessStart& start)
{
    // A detached program gets the caller's standard streams, since no pipe to it is kept.
    if (start.pipeStdin || start.pipeStdout || start.pipeStderr)
        throw Error("start program: a detached program takes no pipes");
    Prepared prepared = Prepare(start);
    Pipe exec, pidPipe;
    OpenPipe(exec);
    OpenPipe(pidPipe);
    // The middle child starts the program and ends at once; the program is then a child of the system's
    // reaper and never becomes our zombie.
    const pid_t middle = ::fork();
    if (middle < 0)
        ThrowLastError("start program", prepared.program);
    // The middle child starts a new session, detaching the program from the caller's session and
    // terminal. It then forks the program and sends its pid, negative when the fork failed,
    // through pidPipe.
    if (middle == 0) {
        ::setsid();
        const pid_t child = ::fork();
        if (child == 0)
            ExecChild(prepared, -1, -1, -1, exec.write.Get());
        [[maybe_unused]] ssize_t n = ::write(pidPipe.write.Get(), &child, sizeof child);
        ::_exit(child < 0 ? 1 : 0);
    }
    // Both write ends are closed here, so the reads below end once the middle child and the
    // program let go of theirs.
    exec.write.Reset();
    pidPipe.write.Reset();
    ::waitpid(middle, nullptr, 0);
    pid_t child = -1;
    // A missing pid, from a middle child that ended early or a failed fork, is reported as EAGAIN.
    if (::read(pidPipe.read.Get(), &child, sizeof child) != static_cast<ssize_t>(sizeof child) || child < 0)
        throw SystemError("start program", prepared.program, EAGAIN);
    // This waits only until the program's execve succeeds or fails; the program's exit is never
    // waited for here.
    if (const int code = ReadExecError(exec.read.Get()))
        throw SystemError("start program", prepared.program, code);
    return child;
}

bool OpenWithShell(const std::string& target)
{
    // CORVANT_SHELL_OPEN, when set and non-empty, replaces xdg-open as the launcher.
    const char* launcher = std::getenv("CORVANT_SHELL_OPEN");
    // A target that starts with '-' would be taken for an option of the launcher.
    std::string safeTarget = (!target.empty() && target.front() == '-') ? "./" + target : target;
    // true only means the launcher started, not that it opened the target. An Error from starting
    // gives false.
    try {
        StartDetached({.argv = {launcher && *launcher ? launcher : "xdg-open", safeTarget}});
        return true;
    } catch (const Error&) {
        return false;
    }
}

std::string FileUri(const std::filesystem::path& path)
{
    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    std::string uri = "file://";
    for (const unsigned char c : path.string()) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHexDigits[c >> 4];
            uri += kHexDigits[c & 0x0F];
        }
    }
    return uri;
}

bool ShowInFileManager(const std::filesystem::path& file)
{
    const std::filesystem::path absolute = std::filesystem::absolute(file);
    const char* sender = std::getenv("CORVANT_DBUS_SEND");
    // The address is one array item: its commas are percent-encoded, so dbus-send cannot split it.
    ProcessStart ask{.argv = {sender && *sender ? sender : "dbus-send", "--session", "--print-reply",
                              "--reply-timeout=2000", "--dest=org.freedesktop.FileManager1", "--type=method_call",
                              "/org/freedesktop/FileManager1", "org.freedesktop.FileManager1.ShowItems",
                              "array:string:" + FileUri(absolute), "string:"}};
    try {
        Process process(ask);
        // The 2000 ms reply timeout lies within the 3000 ms wait. A non-zero exit or an unfinished
        // wait kills the client and falls back.
        if (process.Wait(3000) && process.GetExitCode() == 0) return true;
        process.Terminate();
    } catch (const Error&) {
        // No bus client here: the folder is opened instead.
    }
    // The fallback opens the file's folder without selecting the file.
    return OpenWithShell(absolute.parent_path().string());
}

pid_t CurrentProcessId() { return ::getpid(); }

// This overload of read_symlink throws filesystem_error when the link cannot be read.
std::filesystem::path ExecutablePath() { return std::filesystem::read_symlink("/proc/self/exe"); }

std::vector<ProcessEntry> FindProcessesByName(const std::string& executableName)
{
    std::vector<ProcessEntry> found;
    DIR* dir = ::opendir("/proc");
    if (!dir)
        ThrowLastError("list processes", "/proc");
    while (const dirent* entry = ::readdir(dir)) {
        char* end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        // Only all-digit names in /proc are processes; "self" and the like fail the end check.
        if (*end != '\0' || pid <= 0)
            continue;
        std::error_code ec;
        // Only this user's processes show their program path.
        std::filesystem::path exe = std::filesystem::read_symlink("/proc/" + std::string(entry->d_name) + "/exe", ec);
        // Links that cannot be read, such as those of other users' processes, kernel threads or
        // processes that just ended, are skipped. The name is compared exactly, case included, and
        // this process is listed too when it matches.
        if (!ec && exe.filename() == executableName)
            found.push_back({static_cast<pid_t>(pid), std::move(exe)});
    }
    ::closedir(dir);
    return found;
}

// pid must be positive because kill with 0 or a negative pid signals a whole process group.
bool TerminateProcessById(pid_t pid) { return pid > 0 && ::kill(pid, SIGKILL) == 0; }

}  // namespace plat
