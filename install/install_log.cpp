// The installation log.
#include "install/install_log.h"

#include <cstdarg>
#include <system_error>

#include "install/text_utils.h"

namespace inst {

namespace {

// Local time of the call. localtime_r fills the caller's own struct, so concurrent calls do not
// share a static buffer.
std::tm LocalNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

// An empty path gives nullptr, which WriteTo and CloseFiles treat as no file. For example,
// sharedPath_ stays empty while no common application data folder is set.
std::FILE* CreateFile(const std::string& path)
{
    return path.empty() ? nullptr : std::fopen(DiskPath(path).c_str(), "wb");
}

}  // namespace

// Finish guards itself with finished_, so an explicit Finish before destruction is not repeated
// here.
InstallLog::~InstallLog()
{
    Finish();
}

void InstallLog::Begin(const std::string& runName, bool quiet)
{
    runName_ = runName;
    const std::tm now = LocalNow();
    char stamp[64];
    // The leading blank separates the run name from the stamp, and the time uses hyphens, so the
    // name holds no colon.
    std::strftime(stamp, sizeof stamp, " %Y-%m-%d %H-%M-%S.log", &now);
    name_ = runName + stamp;
    sharedPath_.clear();
    if (!commonAppData_.empty()) {
        const std::string folder = JoinPath(JoinPath(commonAppData_, "Corvant"), "Installations");
        std::error_code error;
        // A failure is only recorded in error. The open in Open then fails, and shared_ stays
        // null.
        std::filesystem::create_directories(DiskPath(folder), error);
        sharedPath_ = JoinPath(folder, name_);
    }
    // Before Open these header lines land in pending_ and reach the files first once they exist.
    if (!quiet) {
        Separator();
        char when[128];
        std::strftime(when, sizeof when, "%x, %X\n", &now);
        Write(when);
        Separator();
    }
}

void InstallLog::Open(const std::string& destinationFolder)
{
    std::lock_guard lock(mutex_);
    // The previous pair is closed first, so a second Open moves the log; lines already written
    // stay in the old files.
    CloseFiles();
    destinationPath_ = JoinPath(destinationFolder, name_);
    destination_ = CreateFile(destinationPath_);
    shared_ = CreateFile(sharedPath_);
}

void InstallLog::WriteTo(std::FILE* file, std::string_view text)
{
    if (!file)
        return;
    // Text files of the suite end their lines with CR LF.
    for (char c : text) {
        if (c == '\n')
            std::fputc('\r', file);
        std::fputc(c, file);
    }
    std::fflush(file);
}

void InstallLog::Write(std::string_view text)
{
    std::lock_guard lock(mutex_);
    // Until a destination file exists, text is kept in order in pending_. The first write after
    // that flushes the backlog to both files before the new text.
    if (!destination_) {
        pending_.emplace_back(text);
        return;
    }
    for (const std::string& line : pending_) {
        WriteTo(destination_, line);
        WriteTo(shared_, line);
    }
    pending_.clear();
    WriteTo(destination_, text);
    WriteTo(shared_, text);
}

void InstallLog::Print(const char* format, ...)
{
    char buffer[1024];
    va_list args;
    va_start(args, format);
    // vsnprintf cuts output beyond 1023 characters and still terminates the buffer, so a long
    // message is truncated rather than overrun.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    Write(buffer);
}

void InstallLog::Separator()
{
    Write(std::string(123, '-') + "\n");
}

void InstallLog::CloseFiles()
{
    if (destination_)
        std::fclose(destination_);
    if (shared_)
        std::fclose(shared_);
    // Both are reset so later writes go back to pending_ rather than to closed handles.
    destination_ = shared_ = nullptr;
}

void InstallLog::Finish()
{
    if (finished_)
        return;
    finished_ = true;
    CloseFiles();
    // Pending lines at this point mean no destination file was ever opened.
    if (pending_.empty())
        return;
    // Begin runs again quietly: the name takes the end time, sharedPath_ is rebuilt, and no header
    // is added to pending_.
    Begin("Install", true);
    if (std::FILE* file = CreateFile(sharedPath_)) {
        for (const std::string& line : pending_)
            WriteTo(file, line);
        std::fclose(file);
    }
    pending_.clear();
}

}  // namespace inst
