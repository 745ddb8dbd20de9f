// Named objects between processes of one user; the scheme is described at the head of the header.
#include "platform/base/named_object.h"

#include <fcntl.h>
#include <linux/futex.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/base/error.h"

namespace plat {

using Clock = std::chrono::steady_clock;

namespace {

constexpr off_t kPresenceByte = 0;  // read-locked by every open handle
constexpr off_t kOwnerByte = 1;     // write-locked by a mutex's owner
// For a mutex, whose block is empty, the pwrite of the mark grows the file to hold this byte.
constexpr off_t kOwnedMark = 8;     // mutex: 1 while owned

std::optional<Clock::time_point> DeadlineAfter(std::uint32_t milliseconds)
{
    // kInfiniteWait gives no deadline. Every other value, 0 included, gives a point on the steady
    // clock, which changes to the wall clock do not move.
    if (milliseconds == kInfiniteWait)
        return std::nullopt;
    return Clock::now() + std::chrono::milliseconds(milliseconds);
}

// Takes or changes a lock on one byte; false when wait is off and another handle holds a conflicting lock.
bool LockByte(int fd, off_t offset, short type, bool wait)
{
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = offset;
    fl.l_len = 1;
    // OFD locks belong to the open file description, so two handles in one process conflict just
    // as two processes would; an interrupted call is retried.
    while (::fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &fl) != 0) {
        if (errno == EINTR)
            continue;
        if (!wait && (errno == EAGAIN || errno == EACCES))
            return false;
        // Any error while waiting, or an error other than a conflict when not waiting, raises.
        ThrowLastError("lock a named object", std::to_string(fd));
    }
    return true;
}

// True when another handle holds any lock on the byte.
bool OthersHold(int fd, off_t offset)
{
    struct flock fl {};
    // Asking about a write lock finds any lock of another description, shared or exclusive. This
    // description's own locks never conflict with its query, so only other handles are reported.
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = offset;
    fl.l_len = 1;
    if (::fcntl(fd, F_OFD_GETLK, &fl) != 0)
        ThrowLastError("probe a named object", std::to_string(fd));
    return fl.l_type != F_UNLCK;
}

}  // namespace

std::filesystem::path RuntimePath(const char* kind, const std::string& name)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string file = std::string(kind) + ".";
    for (unsigned char c : name) {
        // Letters, digits, '.', '_' and '-' pass, and every other byte becomes '%' plus two
        // uppercase hex digits: for kind "mutex", "a b" becomes "mutex.a%20b", and a '/' never
        // reaches the path.
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (plain || c == '.' || c == '_' || c == '-') {
            file += static_cast<char>(c);
        } else {
            file += '%';
            file += hex[c >> 4];
            file += hex[c & 15];
        }
    }
    // The length is checked after encoding, with the kind prefix counted, so each escaped byte
    // counts three times.
    if (name.empty() || file.size() > 250)
        throw Error("bad name for a named object: \"" + name + "\"");
    return RuntimeFolder() / file;
}

namespace {

// Indexes count 32-bit words; the block comes from mmap at a page boundary, so each word is
// aligned for atomic_ref and the futex.
std::uint32_t* Word(std::uint8_t* block, size_t index) { return reinterpret_cast<std::uint32_t*>(block) + index; }

// Waits while *word == expected, at most until the deadline; returns at once when it differs.
void FutexWait(std::uint32_t* word, std::uint32_t expected, std::optional<Clock::time_point> deadline)
{
    // The futex call's result is not examined: a wake, a timeout, an interruption or an already
    // changed word all return, and every caller rechecks its condition in a loop. Without the
    // private flag, the call works across processes that map the same file.
    timespec relative{};
    timespec* timeout = nullptr;
    if (deadline) {
        // FUTEX_WAIT takes a relative timeout, so the remaining time is computed here; a deadline
        // already passed returns without a call.
        const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(*deadline - Clock::now());
        if (left.count() <= 0)
            return;
        relative.tv_sec = static_cast<time_t>(left.count() / 1'000'000'000);
        relative.tv_nsec = static_cast<long>(left.count() % 1'000'000'000);
        timeout = &relative;
    }
    ::syscall(SYS_futex, word, FUTEX_WAIT, expected, timeout, nullptr, 0);
}

// With a count of INT_MAX, every waiter is woken.
void FutexWake(std::uint32_t* word, int count) { ::syscall(SYS_futex, word, FUTEX_WAKE, count, nullptr, nullptr, 0); }

// Without a deadline, nothing expires.
bool Expired(const std::optional<Clock::time_point>& deadline) { return deadline && Clock::now() >= *deadline; }

}  // namespace

std::filesystem::path RuntimeFolder()
{
    std::filesystem::path dir;
    // The program's own variable wins, then a subfolder of XDG_RUNTIME_DIR, then a per-user folder
    // under /tmp named by the uid.
    if (const char* own = std::getenv("CORVANT_RUNTIME_DIR"); own && *own)
        dir = own;
    else if (const char* xdg = std::getenv("XDG_RUNTIME_DIR"); xdg && *xdg)
        dir = std::filesystem::path(xdg) / "corvant";
    else
        dir = "/tmp/corvant-" + std::to_string(::getuid());
    // Only the last component is created; an existing folder is accepted and then checked below.
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
        ThrowLastError("create the runtime folder", dir.string());
    struct stat st {};
    // lstat rather than stat, so a link in the folder's place is seen as a link and refused by the
    // check below.
    if (::lstat(dir.c_str(), &st) != 0)
        ThrowLastError("check the runtime folder", dir.string());
    // The folder must be a real folder owned by this user with no group or other permission bits,
    // or no object is placed in it.
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::getuid() || (st.st_mode & 077) != 0)
        throw Error("the runtime folder is not a private folder of this user: " + dir.string());
    return dir;
}

namespace detail {

// One open handle of a named object: the file, its presence lock and, for shared blocks, the mapping.
class ObjectFile {
public:
    using Setup = std::function<void(std::uint8_t* block)>;

    // create: make the object when none exists (setup then runs on the zero-filled block before anyone
    // else sees it); otherwise open an existing one only, answering null when there is none.
    static std::shared_ptr<ObjectFile> Acquire(const char* kind, const std::string& name, bool create,
                                               size_t blockSize, const Setup& setup)
    {
        const std::filesystem::path path = RuntimePath(kind, name);
        // O_NOFOLLOW makes the open fail when the object's name is a link; mode 0600 applies only
        // when the file is created.
        const int flags = O_RDWR | O_CLOEXEC | O_NOFOLLOW | (create ? O_CREAT : 0);
        const int fd = ::open(path.c_str(), flags, 0600);
        if (fd < 0) {
            if (!create && errno == ENOENT)
                return nullptr;
            ThrowLastError("open a named object", path.string());
        }
        // From here the shared_ptr owns the descriptor, so every return or throw below closes it
        // and drops its locks.
        auto file = std::shared_ptr<ObjectFile>(new ObjectFile(fd));
        // A non-blocking write lock on the presence byte succeeds only when no other handle holds
        // the byte, which makes this handle the first one and the one that sets the object up.
        bool first = create && LockByte(fd, kPresenceByte, F_WRLCK, false);
        if (!first) {
            LockByte(fd, kPresenceByte, F_RDLCK, true);  // waits while a creator sets the object up
            // Holding its read lock, this handle asks whether any other is present; none means the
            // file is stale. When create's upgrade to a write lock then fails, another handle
            // arrived meanwhile, and this one opens the object as it stands.
            if (!OthersHold(fd, kPresenceByte)) {
                if (!create)
                    return nullptr;  // a file left by holders that have all ended
                // The last holder left meanwhile: the object is made anew.
                first = LockByte(fd, kPresenceByte, F_WRLCK, false);
            }
        }
        if (first) {
            // Created() reports this later, and the wrappers answer AlreadyExisted from it.
            file->created_ = true;
            // Emptying the file clears what earlier holders left, a mutex's owned mark among it.
            if (::ftruncate(fd, 0) != 0 || ::ftruncate(fd, static_cast<off_t>(blockSize)) != 0)
                ThrowLastError("set up a named object", path.string());
            // Setup runs before the downgrade below, while every other opener is still blocked on
            // its read lock, so no one sees a half-made block.
            file->Map(path, blockSize);
            setup(file->block_);
            LockByte(fd, kPresenceByte, F_RDLCK, true);  // a lock changes type in one step
            return file;
        }
        struct stat st {};
        if (::fstat(fd, &st) != 0)
            ThrowLastError("open a named object", path.string());
        // A mutex (blockSize 0) maps nothing; any other kind maps the size the creator gave the
        // file, so an opener need not know it.
        file->Map(path, blockSize == 0 ? 0 : static_cast<size_t>(st.st_size));
        return file;
    }

    static bool Exists(const char* kind, const std::string& name)
    {
        const std::filesystem::path path = RuntimePath(kind, name);
        // Read-only is enough for the query, and no lock is taken.
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            return false;
        // A file left behind with no holder counts as absent.
        const bool held = OthersHold(fd, kPresenceByte);
        ::close(fd);
        return held;
    }

    // Closing drops the presence read lock; once the last handle closes or its process ends, the
    // file stays on disk but Acquire and Exists treat the object as gone.
    ~ObjectFile()
    {
        if (block_)
            ::munmap(block_, size_);
        ::close(fd_);  // drops this handle's locks
    }

    int Fd() const { return fd_; }
    bool Created() const { return created_; }
    std::uint8_t* Block() const { return block_; }
    size_t Size() const { return size_; }

private:
    explicit ObjectFile(int fd) : fd_(fd) {}

    void Map(const std::filesystem::path& path, size_t size)
    {
        if (size == 0)
            return;
        // MAP_SHARED makes stores visible to every process that maps the file, which the atomics
        // and futexes rely on.
        void* p = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, 0);
        if (p == MAP_FAILED)
            ThrowLastError("map a named object", path.string());
        block_ = static_cast<std::uint8_t*>(p);
        size_ = size;
    }

    int fd_;
    bool created_ = false;
    std::uint8_t* block_ = nullptr;
    size_t size_ = 0;
};

// Ownership inside this process: threads that share a handle exclude each other here; the file lock on
// the owner byte excludes other processes.
struct MutexState {
    std::shared_ptr<ObjectFile> file;
    std::mutex mutex;
    std::condition_variable released;
    // busy stays true from the moment a thread wins inside this process until its last Release,
    // including while it blocks on the file lock, so other threads wait on released instead of on
    // the file lock.
    bool busy = false;  // a thread of this handle owns the mutex or is taking it
    std::thread::id owner;
    unsigned count = 0;  // recursion depth of the owner
};

}  // namespace detail

// ---- mutex

namespace {

// For kinds whose zero-filled block is already their starting state.
const detail::ObjectFile::Setup kNoSetup = [](std::uint8_t*) {};

void WriteOwnedMark(int fd, std::uint8_t value)
{
    // The mark goes to the file through pwrite because a mutex has no mapping; it outlives a
    // process that ends while owning, so the next owner finds a 1.
    if (::pwrite(fd, &value, 1, kOwnedMark) != 1)
        ThrowLastError("mark a named mutex", std::to_string(fd));
}

bool TakeOwnerLock(int fd, std::optional<Clock::time_point> deadline)
{
    // F_OFD_SETLKW has no timeout, so a finite wait polls the lock instead.
    if (!deadline)
        return LockByte(fd, kOwnerByte, F_WRLCK, true);
    auto pause = std::chrono::milliseconds(1);
    while (!LockByte(fd, kOwnerByte, F_WRLCK, false)) {
        const auto now = Clock::now();
        if (now >= *deadline)
            return false;
        std::this_thread::sleep_for(std::min<Clock::duration>(pause, *deadline - now));
        // Pauses double from 1 ms up to 10 ms (1, 2, 4, 8, 10, 10, ...) and never sleep past the
        // deadline; a wait of 0 ms tries once.
        pause = std::min(pause * 2, std::chrono::milliseconds(10));
    }
    return true;
}

}  // namespace

NamedMutex::NamedMutex(std::shared_ptr<detail::MutexState> state, bool existed)
    : state_(std::move(state)), existed_(existed)
{
}

NamedMutex NamedMutex::Create(const std::string& name, bool initialOwner)
{
    auto state = std::make_shared<detail::MutexState>();
    state->file = detail::ObjectFile::Acquire("mutex", name, true, 0, kNoSetup);
    // existed_ is true when another handle already held the object.
    NamedMutex mutex(state, !state->file->Created());
    // Only the call that made the object takes initial ownership; a caller that found an existing
    // one does not own it.
    if (initialOwner && !mutex.existed_)
        mutex.Wait(kInfiniteWait);
    return mutex;
}

std::optional<NamedMutex> NamedMutex::Open(const std::string& name)
{
    auto file = detail::ObjectFile::Acquire("mutex", name, false, 0, kNoSetup);
    if (!file)
        return std::nullopt;
    auto state = std::make_shared<detail::MutexState>();
    state->file = std::move(file);
    // Open only finds an existing object, so existed_ is always true here.
    return NamedMutex(state, true);
}

bool NamedMutex::Exists(const std::string& name) { return detail::ObjectFile::Exists("mutex", name); }

WaitResult NamedMutex::Wait(std::uint32_t milliseconds)
{
    const auto deadline = DeadlineAfter(milliseconds);
    detail::MutexState& s = *state_;
    std::unique_lock lock(s.mutex);
    // Re-entry by the owning thread only deepens the count and never touches the file.
    if (s.count > 0 && s.owner == std::this_thread::get_id()) {
        ++s.count;
        return WaitResult::Signaled;
    }
    const auto free = [&] { return !s.busy; };
    if (!deadline)
        s.released.wait(lock, free);
    else if (!s.released.wait_until(lock, *deadline, free))
        return WaitResult::Timeout;
    // busy and owner are set before s.mutex is dropped, so other threads of this handle queue on
    // released while this one blocks on the file lock without holding s.mutex.
    s.busy = true;
    s.owner = std::this_thread::get_id();
    lock.unlock();
    bool taken = false;
    std::uint8_t mark = 0;
    try {
        taken = TakeOwnerLock(s.file->Fd(), deadline);
        if (taken) {
            // A mutex file that was never marked is shorter than the mark's offset, so pread
            // returns 0 and the mark counts as 0.
            if (::pread(s.file->Fd(), &mark, 1, kOwnedMark) != 1)
                mark = 0;
            // The old mark is read before 1 is written; a 1 left over means the previous owner
            // ended without Release.
            WriteOwnedMark(s.file->Fd(), 1);
        }
    } catch (...) {
        // On a failure the slot is freed and one waiting thread is woken before the error passes
        // on, so the others do not wait forever.
        lock.lock();
        s.busy = false;
        s.released.notify_one();
        throw;
    }
    lock.lock();
    if (!taken) {
        s.busy = false;
        // After a timeout owner still names this thread, but count stays 0, so Release refuses it.
        s.released.notify_one();
        return WaitResult::Timeout;
    }
    s.count = 1;
    return mark == 1 ? WaitResult::Abandoned : WaitResult::Signaled;
}

bool NamedMutex::Release()
{
    detail::MutexState& s = *state_;
    std::lock_guard lock(s.mutex);
    // Only the owning thread can release, and only while it owns the mutex.
    if (s.count == 0 || s.owner != std::this_thread::get_id())
        return false;
    if (--s.count > 0)
        return true;
    // The mark is cleared before the owner lock drops; the other order would let the next owner
    // read a 1 and report a clean release as Abandoned.
    WriteOwnedMark(s.file->Fd(), 0);
    LockByte(s.file->Fd(), kOwnerByte, F_UNLCK, false);
    s.busy = false;
    // One waiting thread of this handle is woken, and it then competes for the file lock with
    // other processes.
    s.released.notify_one();
    return true;
}

// ---- event: word 0 = signalled (0/1), word 1 = manual reset (0/1), word 2 = set counter (futex word)

namespace {
constexpr size_t kEventState = 0, kEventManual = 1, kEventSets = 2;
constexpr size_t kEventBlock = 3 * sizeof(std::uint32_t);
}  // namespace

NamedEvent::NamedEvent(std::shared_ptr<detail::ObjectFile> file) : file_(std::move(file)) {}

NamedEvent NamedEvent::Create(const std::string& name, bool manualReset, bool initialState)
{
    // The set counter, word 2, starts at 0 in the zero-filled block, so setup writes only the
    // other two words.
    return NamedEvent(detail::ObjectFile::Acquire("event", name, true, kEventBlock, [&](std::uint8_t* block) {
        *Word(block, kEventState) = initialState ? 1 : 0;
        *Word(block, kEventManual) = manualReset ? 1 : 0;
    }));
}

std::optional<NamedEvent> NamedEvent::Open(const std::string& name)
{
    auto file = detail::ObjectFile::Acquire("event", name, false, kEventBlock, kNoSetup);
    if (!file)
        return std::nullopt;
    return NamedEvent(std::move(file));
}

bool NamedEvent::Exists(const std::string& name) { return detail::ObjectFile::Exists("event", name); }
// True when another handle was present at open, whether this handle came through Create or Open.
bool NamedEvent::AlreadyExisted() const { return !file_->Created(); }

void NamedEvent::Set()
{
    std::uint8_t* block = file_->Block();
    // The state is stored before the counter moves, so a waiter woken by the counter finds the
    // event signalled.
    std::atomic_ref<std::uint32_t>(*Word(block, kEventState)).store(1);
    std::atomic_ref<std::uint32_t>(*Word(block, kEventSets)).fetch_add(1);
    // Every waiter is woken even for an auto-reset event; each one rechecks, and only a waiter
    // whose compare-exchange turns 1 into 0 returns true while the rest wait again.
    FutexWake(Word(block, kEventSets), INT_MAX);
}

// Only the state changes, and the counter is left alone, so sleeping waiters stay asleep.
void NamedEvent::Reset() { std::atomic_ref<std::uint32_t>(*Word(file_->Block(), kEventState)).store(0); }

bool NamedEvent::Wait(std::uint32_t milliseconds)
{
    const auto deadline = DeadlineAfter(milliseconds);
    std::uint8_t* block = file_->Block();
    std::atomic_ref<std::uint32_t> state(*Word(block, kEventState));
    std::atomic_ref<std::uint32_t> sets(*Word(block, kEventSets));
    const bool manual = std::atomic_ref<std::uint32_t>(*Word(block, kEventManual)).load() != 0;
    while (true) {
        const std::uint32_t seen = sets.load();  // read before the state, so a Set in between wakes us
        std::uint32_t signalled = 1;
        // A manual-reset event stays signalled for every waiter, while an auto-reset one is
        // consumed by the one waiter whose exchange of 1 for 0 succeeds.
        if (manual ? state.load() == 1 : state.compare_exchange_strong(signalled, 0))
            return true;
        // A wait of 0 ms only tests the state once.
        if (milliseconds == 0 || Expired(deadline))
            return false;
        // The kernel compares the counter with seen before sleeping, so a Set after the load makes
        // the call return at once instead of being missed.
        FutexWait(Word(block, kEventSets), seen, deadline);
    }
}

// ---- semaphore: word 0 = count (futex word), word 1 = maximum

namespace {
constexpr size_t kSemCount = 0, kSemMaximum = 1;
constexpr size_t kSemBlock = 2 * sizeof(std::uint32_t);
}  // namespace

NamedSemaphore::NamedSemaphore(std::shared_ptr<detail::ObjectFile> file) : file_(std::move(file)) {}

NamedSemaphore NamedSemaphore::Create(const std::string& name, std::int32_t initialCount, std::int32_t maximumCount)
{
    // Initial 0 with maximum 1 passes, while maximum 0, a negative initial count, or initial 3
    // over maximum 2 raises.
    if (maximumCount <= 0 || initialCount < 0 || initialCount > maximumCount)
        throw Error("bad counts for the semaphore \"" + name + "\"");
    return NamedSemaphore(detail::ObjectFile::Acquire("sem", name, true, kSemBlock, [&](std::uint8_t* block) {
        *Word(block, kSemCount) = static_cast<std::uint32_t>(initialCount);
        *Word(block, kSemMaximum) = static_cast<std::uint32_t>(maximumCount);
    }));
}

std::optional<NamedSemaphore> NamedSemaphore::Open(const std::string& name)
{
    auto file = detail::ObjectFile::Acquire("sem", name, false, kSemBlock, kNoSetup);
    if (!file)
        return std::nullopt;
    return NamedSemaphore(std::move(file));
}

bool NamedSemaphore::Exists(const std::string& name) { return detail::ObjectFile::Exists("sem", name); }
bool NamedSemaphore::AlreadyExisted() const { return !file_->Created(); }

bool NamedSemaphore::Wait(std::uint32_t milliseconds)
{
    const auto deadline = DeadlineAfter(milliseconds);
    std::atomic_ref<std::uint32_t> count(*Word(file_->Block(), kSemCount));
    while (true) {
        std::uint32_t c = count.load();
        if (c > 0) {
            // compare_exchange_weak may fail even when the count is unchanged; a failure reloads c
            // and the loop tries again, so a unit is taken only while the count stays above 0.
            if (count.compare_exchange_weak(c, c - 1))
                return true;
            continue;
        }
        if (milliseconds == 0 || Expired(deadline))
            return false;
        // The call sleeps only while the count is still 0; a Release between the load and this
        // call changes the word, and the call returns at once.
        FutexWait(Word(file_->Block(), kSemCount), 0, deadline);
    }
}

bool NamedSemaphore::Release(std::int32_t release)
{
    if (release <= 0)
        return false;
    std::atomic_ref<std::uint32_t> count(*Word(file_->Block(), kSemCount));
    const std::uint32_t maximum = std::atomic_ref<std::uint32_t>(*Word(file_->Block(), kSemMaximum)).load();
    std::uint32_t c = count.load();
    do {
        // c stays at most the maximum and both fit in 31 bits, so the sum cannot wrap. A release
        // that would pass the maximum is refused with the count unchanged: count 2, maximum 3 and
        // release 2 give false.
        if (c + static_cast<std::uint32_t>(release) > maximum)
            return false;
    } while (!count.compare_exchange_weak(c, c + static_cast<std::uint32_t>(release)));
    // Wakes at most as many waiters as units were added, and each one still has to win its own
    // decrement.
    FutexWake(Word(file_->Block(), kSemCount), release);
    return true;
}

// ---- shared memory

NamedSharedMemory::NamedSharedMemory(std::shared_ptr<detail::ObjectFile> file) : file_(std::move(file)) {}

NamedSharedMemory NamedSharedMemory::Create(const std::string& name, std::size_t size)
{
    // A size of 0 would make Acquire map nothing, so a shared block must have one.
    if (size == 0)
        throw Error("a shared block needs a size: \"" + name + "\"");
    return NamedSharedMemory(detail::ObjectFile::Acquire("shm", name, true, size, kNoSetup));
}

std::optional<NamedSharedMemory> NamedSharedMemory::Open(const std::string& name)
{
    // The 1 only asks Acquire to map; the mapping takes the size the creator gave the file.
    auto file = detail::ObjectFile::Acquire("shm", name, false, 1, kNoSetup);
    if (!file)
        return std::nullopt;
    return NamedSharedMemory(std::move(file));
}

bool NamedSharedMemory::Exists(const std::string& name) { return detail::ObjectFile::Exists("shm", name); }
bool NamedSharedMemory::AlreadyExisted() const { return !file_->Created(); }
std::uint8_t* NamedSharedMemory::Data() const { return file_->Block(); }
// The size of the mapping, which for an opened block is the file's size at the time it was opened.
std::size_t NamedSharedMemory::Size() const { return file_->Size(); }

}  // namespace plat
