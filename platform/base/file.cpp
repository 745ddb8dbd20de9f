// Disk files over POSIX descriptors with open-file-description locks.
#include "platform/base/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

#include "platform/base/paths.h"

namespace plat {
namespace {

// Describes a lock over the whole file, of the given type, for fcntl.
struct flock WholeFile(short type) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;  // to the end, however far the file grows
    return lock;
}

}  // namespace

// Carries EWOULDBLOCK, so a caller that catches SystemError sees a refused lock as that error
// number.
SharingViolation::SharingViolation(const std::string& path) : SystemError("open shared", path, EWOULDBLOCK) {}

File::File(const std::filesystem::path& path, OpenMode mode, Share share) { Open(path, mode, share); }

// Abort never throws and ignores close errors; a caller that must know whether close failed calls
// Close first.
File::~File() { Abort(); }

// The moved-from object gets -1, so its destructor closes nothing.
File::File(File&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}

File& File::operator=(File&& other) noexcept {
    if (this != &other) {
        Abort();
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
    }
    return *this;
}

void File::Open(const std::filesystem::path& path, OpenMode mode, Share share) {
    // An already open descriptor is closed first, so a failed Open leaves the File closed rather
    // than on the old file.
    Abort();
    // O_CLOEXEC keeps the descriptor out of child processes started with exec.
    int flags = O_CLOEXEC;
    switch (mode) {
    case OpenMode::kRead: flags |= O_RDONLY; break;
    case OpenMode::kReadWrite: flags |= O_RDWR; break;
    // kCreate has no O_TRUNC: truncation waits until the lock is taken.
    case OpenMode::kCreate: flags |= O_RDWR | O_CREAT; break;
    case OpenMode::kCreateExclusive: flags |= O_RDWR | O_CREAT | O_EXCL; break;
    }
    const int fd = ::open(path.c_str(), flags, 0666);
    if (fd < 0) ThrowLastError("open", path.string());
    if (share == Share::kDenyWrite) {
        // A write lock needs a descriptor open for writing, so read-only opens take a shared lock;
        // several readers may then share a file that no writer holds.
        const LockKind kind = mode == OpenMode::kRead ? LockKind::kShared : LockKind::kExclusive;
        bool locked = false;
        try {
            // TryLockFile throws on unexpected errors; catching here closes the descriptor before
            // passing the error on.
            locked = TryLockFile(fd, kind);
        } catch (...) {
            ::close(fd);
            throw;
        }
        if (!locked) {
            ::close(fd);
            throw SharingViolation(path.string());
        }
    }
    // Truncate only once the lock is ours, so that a refused open leaves the holder's file intact.
    if (mode == OpenMode::kCreate && ::ftruncate(fd, 0) != 0) {
        // errno is saved because close may change it.
        const int error = errno;
        ::close(fd);
        throw SystemError("truncate", path.string(), error);
    }
    // The members are set only after every check has passed, so any throw above leaves the File
    // closed.
    fd_ = fd;
    path_ = path;
}

void File::Close() {
    if (fd_ < 0) return;
    // fd_ is cleared before close, so a failing close is neither retried nor repeated by the
    // destructor. EINTR is ignored because on Linux the descriptor is released even then.
    const int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0 && errno != EINTR) ThrowLastError("close", path_.string());
}

void File::Abort() {
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
}

// Loops until size bytes are read or end of file, so it returns less than size only at the end.
// Asking for 100 with 60 left gives 60.
std::size_t File::Read(void* buffer, std::size_t size) {
    auto dst = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd_, dst + done, size - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowLastError("read", path_.string());
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

void File::Write(const void* data, std::size_t size) {
    auto src = static_cast<const char*>(data);
    while (size > 0) {
        // write may take only part of the buffer; the loop resends the rest.
        const ssize_t n = ::write(fd_, src, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowLastError("write", path_.string());
        }
        src += n;
        size -= static_cast<std::size_t>(n);
    }
}

std::uint64_t File::GetPosition() const {
    const off_t position = ::lseek(fd_, 0, SEEK_CUR);
    if (position < 0) ThrowLastError("seek", path_.string());
    return static_cast<std::uint64_t>(position);
}

void File::Seek(std::uint64_t position) {
    if (::lseek(fd_, static_cast<off_t>(position), SEEK_SET) < 0) ThrowLastError("seek", path_.string());
}

std::uint64_t File::GetLength() const {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) ThrowLastError("stat", path_.string());
    // The length comes from fstat and does not depend on the current position.
    return static_cast<std::uint64_t>(st.st_size);
}

void File::SetLength(std::uint64_t length) {
    if (::ftruncate(fd_, static_cast<off_t>(length)) != 0) ThrowLastError("truncate", path_.string());
}

void File::Sync() {
    if (::fsync(fd_) != 0) ThrowLastError("sync", path_.string());
}

ReplacingFile::ReplacingFile(const std::filesystem::path& target)
    : target_(target), temporary_(CreateTempFile(target.parent_path().empty() ? "." : target.parent_path(), "~sv")) {
    try {
        file_.Open(temporary_, File::OpenMode::kReadWrite);
    } catch (...) {
        ::unlink(temporary_.c_str());
        throw;
    }
}

ReplacingFile::~ReplacingFile() {
    // After a commit the temporary's name belongs to the target, so it must not be unlinked.
    if (committed_) return;
    file_.Abort();
    ::unlink(temporary_.c_str());
}

void ReplacingFile::Commit() {
    // Syncing before the rename puts the new content on disk before the name points to it.
    file_.Sync();
    file_.Close();
    struct stat st {};
    // Keeps the target's permission bits, setuid, setgid and sticky included; a new target gets
    // 0644.
    const mode_t mode = ::stat(target_.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
    if (::chmod(temporary_.c_str(), mode) != 0) ThrowLastError("set permissions of", temporary_.string());
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) ThrowLastError("replace", target_.string());
    // Set right after the rename, so a failing folder sync below cannot make the destructor unlink
    // the new file under its old name.
    committed_ = true;
    // The rename itself lives in the folder: until the folder is on disk, a power cut may bring back
    // the old name or neither.
    const std::filesystem::path folder = target_.has_parent_path() ? target_.parent_path() : ".";
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) ThrowLastError("open folder", folder.string());
    const int synced = ::fsync(dirFd);
    // errno is saved before close and restored, so ThrowLastError reports the fsync failure.
    const int error = errno;
    ::close(dirFd);
    if (synced != 0) {
        errno = error;
        ThrowLastError("sync folder", folder.string());
    }
}

bool TryLockFile(int fd, LockKind kind) {
    struct flock lock = WholeFile(kind == LockKind::kShared ? F_RDLCK : F_WRLCK);
    // F_OFD_SETLK does not wait. The lock belongs to the open file description, so two opens in
    // the same process exclude each other, unlike process-wide fcntl locks.
    if (::fcntl(fd, F_OFD_SETLK, &lock) == 0) return true;
    // EAGAIN or EACCES mean another holder has a conflicting lock, which is an answer, not an
    // error.
    if (errno == EAGAIN || errno == EACCES) return false;
    ThrowLastError("lock", "descriptor " + std::to_string(fd));
}

void UnlockFile(int fd) {
    struct flock lock = WholeFile(F_UNLCK);
    if (::fcntl(fd, F_OFD_SETLK, &lock) != 0) ThrowLastError("unlock", "descriptor " + std::to_string(fd));
}

bool IsFileLocked(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // A file that does not exist counts as unlocked.
        if (errno == ENOENT) return false;
        ThrowLastError("open", path.string());
    }
    // F_OFD_GETLK leaves l_type as F_UNLCK when no lock would conflict. A write request conflicts
    // with both read and write locks, so any lock held through another open counts.
    struct flock lock = WholeFile(F_WRLCK);  // conflicts with any lock of another holder
    const int result = ::fcntl(fd, F_OFD_GETLK, &lock);
    const int error = errno;
    ::close(fd);
    if (result != 0) throw SystemError("test lock", path.string(), error);
    return lock.l_type != F_UNLCK;
}

}  // namespace plat
