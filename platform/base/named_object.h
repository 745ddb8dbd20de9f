// Named objects shared between the processes of one user: mutexes, manual- and auto-reset events,
// semaphores and small shared blocks. Each lives as a file in the user's private runtime folder; the file
// is only a meeting point, the object's life is held by locks:
// - every open handle holds a read lock (open-file-description lock) on byte 0 of the file; the object
//   exists while any such lock is held, and the kernel drops the lock when its holder ends, even by a
//   crash. The first opener takes a write lock on byte 0 instead, sets the object up, then turns it into
//   a read lock in one step, so a second opener waits until the object is ready;
// - a mutex's owner holds a write lock on byte 1; a byte at offset 8 is 1 while it is owned, so the next
//   owner sees a mutex whose owner ended without releasing it as abandoned;
// - events and semaphores keep their state in the mapped file and wait on it with futexes, which keep no
//   record of their waiters and so survive a waiter that is killed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/process_wait.h"

namespace plat {

namespace detail {
struct MutexState;
class ObjectFile;
}  // namespace detail

// The folder for this user's named objects and sockets: CORVANT_RUNTIME_DIR when set, else
// $XDG_RUNTIME_DIR/corvant, else /tmp/corvant-<uid>. Created with mode 0700; throws SystemError when it
// cannot be made, or Error when it is a link, someone else's, or open to others.
std::filesystem::path RuntimeFolder();

// The path in the runtime folder for an object of a kind ("mutex", "instance", ...) and name: bytes other
// than letters, digits, '.', '_' and '-' are written as %XX. Throws Error for an empty or too long name.
std::filesystem::path RuntimePath(const char* kind, const std::string& name);

enum class WaitResult {
    Signaled,   // the object was signalled (the mutex is now owned)
    Abandoned,  // the mutex is now owned, but its last owner ended without releasing it
    Timeout,
};

class NamedMutex {
public:
    // Creates the mutex or opens the one that exists (AlreadyExisted then says so). initialOwner makes
    // the calling thread its owner when it is created here.
    static NamedMutex Create(const std::string& name, bool initialOwner = false);
    // Opens an existing mutex; nullopt when none exists.
    static std::optional<NamedMutex> Open(const std::string& name);
    // True when some process holds the mutex open; creates nothing.
    static bool Exists(const std::string& name);

    bool AlreadyExisted() const { return existed_; }
    // Waits until the calling thread owns the mutex (recursively when it already does).
    WaitResult Wait(std::uint32_t milliseconds);
    // Gives up one level of ownership; false when the calling thread does not own the mutex.
    bool Release();

private:
    NamedMutex(std::shared_ptr<detail::MutexState> state, bool existed);
    std::shared_ptr<detail::MutexState> state_;
    bool existed_;
};

class NamedEvent {
public:
    // Creates the event or opens the existing one; an existing event keeps its reset mode and state.
    static NamedEvent Create(const std::string& name, bool manualReset, bool initialState);
    static std::optional<NamedEvent> Open(const std::string& name);
    static bool Exists(const std::string& name);

    bool AlreadyExisted() const;
    // Signals the event: wakes every waiter of a manual-reset event, one waiter of an auto-reset event.
    void Set();
    void Reset();
    // True when signalled within the time (0 polls); an auto-reset event is reset by the waiter it wakes.
    bool Wait(std::uint32_t milliseconds);

private:
    explicit NamedEvent(std::shared_ptr<detail::ObjectFile> file);
    std::shared_ptr<detail::ObjectFile> file_;
};

class NamedSemaphore {
public:
    // Creates the semaphore with its count and maximum, or opens the existing one (its counts kept).
    static NamedSemaphore Create(const std::string& name, std::int32_t initialCount, std::int32_t maximumCount);
    static std::optional<NamedSemaphore> Open(const std::string& name);
    static bool Exists(const std::string& name);

    bool AlreadyExisted() const;
    // Takes one from the count, waiting while it is 0; true when taken within the time.
    bool Wait(std::uint32_t milliseconds);
    // Adds to the count; false (nothing added) when that would pass the maximum.
    bool Release(std::int32_t count = 1);

private:
    explicit NamedSemaphore(std::shared_ptr<detail::ObjectFile> file);
    std::shared_ptr<detail::ObjectFile> file_;
};

// A named block of shared bytes, zero-filled when created.
class NamedSharedMemory {
public:
    static NamedSharedMemory Create(const std::string& name, std::size_t size);
    static std::optional<NamedSharedMemory> Open(const std::string& name);
    static bool Exists(const std::string& name);

    bool AlreadyExisted() const;
    std::uint8_t* Data() const;
    std::size_t Size() const;

private:
    explicit NamedSharedMemory(std::shared_ptr<detail::ObjectFile> file);
    std::shared_ptr<detail::ObjectFile> file_;
};

}  // namespace plat
