// The watcher of attached files being edited in other programs.
#include "vizadu/lifecycle/external_edit_watcher.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <system_error>

namespace fs = std::filesystem;

namespace lifecycle {
namespace {

// The poll timeout: even without any inotify event, Run calls Scan about five times a second. This
// timeout is what ends a grace period and notices a file that was closed without an event.
constexpr int kPollMilliseconds = 200;

// Each byte is passed to tolower as unsigned char, so bytes above 127 are never handed over as
// negative values. Letters outside ASCII stay as they are.
std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// When weakly_canonical fails, the path is returned as given. Both the files_ keys and the target
// that IsOpenByAnotherProcess compares against are formed through this function.
fs::path Canonical(const fs::path& path)
{
    std::error_code ec;
    fs::path canonical = fs::weakly_canonical(path, ec);
    return ec ? path : canonical;
}

}  // namespace

// The extension keeps its dot and is lowered before the lookup. "Report.DOCX" gives ".docx" and
// matches. A file without an extension gives "" and matches nothing.
bool IsWatchedExtension(const fs::path& file)
{
    static const char* const kWatched[] = {".docx", ".doc", ".xlsx", ".xlsxm", ".xls", ".xlsm", ".txt", ".xyz"};
    const std::string extension = Lower(file.extension().string());
    return std::any_of(std::begin(kWatched), std::end(kWatched), [&](const char* e) { return extension == e; });
}

// Walks /proc and skips the entries that are not processes, this process itself, and processes
// whose /proc folder another user owns. For each remaining process it reads the fd links and
// returns true at the first one that equals the canonical file. A folder that cannot be read sets
// the error code and yields no entries instead of throwing.
bool IsOpenByAnotherProcess(const fs::path& file)
{
    const fs::path target = Canonical(file);
    const uid_t me = ::getuid();
    const std::string self = std::to_string(::getpid());
    std::error_code ec;
    for (const fs::directory_entry& process : fs::directory_iterator("/proc", ec)) {
        const std::string pid = process.path().filename().string();
        // all_of is true on an empty string, so the name's emptiness is tested separately.
        if (pid.empty() || !std::all_of(pid.begin(), pid.end(), ::isdigit) || pid == self) continue;
        struct stat info {};
        if (::stat(process.path().c_str(), &info) != 0 || info.st_uid != me) continue;
        std::error_code step;
        for (const fs::directory_entry& fd : fs::directory_iterator(process.path() / "fd", step)) {
            std::error_code link;
            if (fs::read_symlink(fd.path(), link) == target) return true;
        }
    }
    return false;
}

CExternalEditWatcher::CExternalEditWatcher(Launcher launcher, std::chrono::milliseconds grace)
    : launcher_(std::move(launcher)), grace_(grace)
{
}

// First adds owner write permission, so that the application can save into the stored file. The
// file is recorded under the lock before the launcher runs. When the launcher fails, the record
// and its inotify watch are taken out again.
bool CExternalEditWatcher::StartEdit(const fs::path& storedPath, const std::string& storedName)
{
    std::error_code ec;
    fs::permissions(storedPath, fs::perms::owner_write, fs::perm_options::add, ec);
    launching_ = true;
    const fs::path path = Canonical(storedPath);
    {
        // Recorded before the start, so that a quick application's close is not missed.
        const std::lock_guard<std::mutex> guard(lock_);
        // The inotify and eventfd descriptors are made at the first edit and reused after that.
        // Stop closes them and sets them back to -1, so the next StartEdit makes new ones.
        if (inotify_ < 0) {
            inotify_ = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
            wake_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        }
        Record record{storedName, std::chrono::steady_clock::now(), false, -1};
        // When inotify_add_watch fails, watch stays -1 and the file is still recorded. Scan's
        // timed rounds then notice the end of editing.
        if (inotify_ >= 0) record.watch = ::inotify_add_watch(inotify_, path.c_str(), IN_OPEN | IN_CLOSE);
        files_[path] = record;
    }
    // The launcher runs without the lock held, so a running watcher thread may scan in the
    // meantime. The grace period keeps a record that no program holds yet from being dropped.
    const bool started = launcher_ && launcher_(storedPath);
    {
        const std::lock_guard<std::mutex> guard(lock_);
        if (!started) {
            if (files_[path].watch >= 0) ::inotify_rm_watch(inotify_, files_[path].watch);
            files_.erase(path);
        } else if (!thread_.joinable()) {
            stop_ = false;
            thread_ = std::thread([this] { Run(); });
        }
    }
    launching_ = false;
    return started;
}

// A recorded file counts as open even while nothing holds it, during its grace period or after it
// was deleted. An unrecorded file is looked for in /proc.
bool CExternalEditWatcher::IsOpen(const fs::path& storedPath)
{
    {
        const std::lock_guard<std::mutex> guard(lock_);
        if (files_.count(Canonical(storedPath)) != 0) return true;
    }
    return IsOpenByAnotherProcess(storedPath);
}

std::vector<std::string> CExternalEditWatcher::OpenNames()
{
    const std::lock_guard<std::mutex> guard(lock_);
    std::vector<std::string> names;
    for (const auto& [path, record] : files_) names.push_back(record.name);
    return names;
}

// Set under lock_, because Scan reads notify_ under the same lock on the watcher thread.
void CExternalEditWatcher::SetNotified(Notify notify)
{
    const std::lock_guard<std::mutex> guard(lock_);
    notify_ = std::move(notify);
}

// Writing to the eventfd ends the poll at once. The descriptors are closed only after the join, so
// Run never polls a closed descriptor.
void CExternalEditWatcher::Stop()
{
    if (thread_.joinable()) {
        stop_ = true;
        const std::uint64_t one = 1;
        if (::write(wake_, &one, sizeof one) < 0) { /* the poll times out anyway */ }
        thread_.join();
    }
    if (inotify_ >= 0) ::close(inotify_);
    if (wake_ >= 0) ::close(wake_);
    inotify_ = wake_ = -1;
}

// Events are read only to empty the inotify queue. What they say is never used; each round ends in
// a full Scan.
void CExternalEditWatcher::Run()
{
    while (!stop_) {
        pollfd fds[2] = {{inotify_, POLLIN, 0}, {wake_, POLLIN, 0}};
        ::poll(fds, 2, kPollMilliseconds);
        if (stop_) break;
        char events[4096];
        while (inotify_ >= 0 && ::read(inotify_, events, sizeof events) > 0) {
            // Only the wake-up counts: every recorded file is looked at below.
        }
        Scan();
    }
}

// A record ends when no other process holds the file, the file still exists, and either a program
// was seen holding it or the grace period has passed. Example with 3000 ms: a launch at 0 s that
// is never seen held ends at the first scan after 3 s. A launch whose file is held from 1 s to 10
// s ends at the first scan after 10 s.
void CExternalEditWatcher::Scan()
{
    const std::lock_guard<std::mutex> guard(lock_);
    const auto now = std::chrono::steady_clock::now();
    for (auto it = files_.begin(); it != files_.end();) {
        Record& record = it->second;
        if (IsOpenByAnotherProcess(it->first)) {
            record.seenHeld = true;
            ++it;
            continue;
        }
        std::error_code ec;
        const bool gone = !fs::exists(it->first, ec);  // deleted or moved: kept until the document closes
        if (gone || (!record.seenHeld && now - record.started < grace_)) {
            ++it;
            continue;
        }
        if (record.watch >= 0) ::inotify_rm_watch(inotify_, record.watch);
        const std::string name = record.name;
        it = files_.erase(it);
        // notify_ runs with lock_ held, so a callback that calls this watcher's methods that take
        // lock_ would wait on that same lock.
        if (notify_) notify_(name);
    }
}

}  // namespace lifecycle
