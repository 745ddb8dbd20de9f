// Disk files as byte streams for archives, opened with the sharing that documents need: a file kept
// open for writing while other writers are denied, read while others may write, or created only when
// absent. Sharing is carried by open-file-description locks (advisory, per open file, released by
// close or by the end of the process, even a crash), so it holds between the programs of the suite.
#pragma once

#include <cstdint>
#include <filesystem>

#include "platform/base/archive.h"

namespace plat {

// An open that another holder's sharing refuses.
class SharingViolation : public SystemError {
public:
    explicit SharingViolation(const std::string& path);
};

class File : public ByteStream {
public:
    enum class OpenMode {
        kRead,             // existing file, read only
        kReadWrite,        // existing file, read and write
        kCreate,           // read and write, created or truncated
        kCreateExclusive,  // read and write, fails when the file (or a link of that name) exists
    };
    enum class Share {
        kAll,        // no lock: others may read and write
        kDenyWrite,  // readers take a shared lock, writers an exclusive one; a conflict is refused
    };

    File() = default;
    File(const std::filesystem::path& path, OpenMode mode, Share share = Share::kAll);
    ~File() override;  // closes; errors of the close are dropped
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;

    // Raises SystemError, or SharingViolation when the sharing of an earlier holder refuses the open.
    void Open(const std::filesystem::path& path, OpenMode mode, Share share = Share::kAll);
    void Close();  // raises SystemError when the close reports a failure (a late write error)
    void Abort();  // closes, ignoring every failure
    bool IsOpen() const { return fd_ >= 0; }
    int Descriptor() const { return fd_; }
    const std::filesystem::path& Path() const { return path_; }

    std::size_t Read(void* buffer, std::size_t size) override;
    void Write(const void* data, std::size_t size) override;  // a full disk raises SystemError (ENOSPC)
    std::uint64_t GetPosition() const override;
    void Seek(std::uint64_t position) override;
    std::uint64_t GetLength() const override;
    void SetLength(std::uint64_t length);  // truncates or extends in place; the lock stays held
    void Sync();                           // forces the written bytes to the disk

private:
    int fd_ = -1;
    std::filesystem::path path_;
};

// Writes a file's new content beside it and puts it in place in one step. Until Commit the old file
// stays as it was; an object that ends uncommitted removes its temporary file, so a failed save leaves
// the old file or the new one, never neither and never half of one.
class ReplacingFile {
public:
    // Creates the temporary file exclusively in the target's folder. Raises SystemError.
    explicit ReplacingFile(const std::filesystem::path& target);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    File& GetFile() { return file_; }
    // Forces the bytes to disk, closes, gives the new file the old one's permissions (0644 for a new
    // file), renames it over the target and forces the folder to disk. Raises SystemError; a failure
    // before the rename leaves the old file untouched.
    void Commit();

private:
    std::filesystem::path target_;
    std::filesystem::path temporary_;
    File file_;
    bool committed_ = false;
};

// Locks on a whole open file, owned by its open file description.
enum class LockKind { kShared, kExclusive };
// False when another open file holds a conflicting lock; other failures raise SystemError.
bool TryLockFile(int fd, LockKind kind);
void UnlockFile(int fd);
// True when some open file (of any process, or another open of this one) holds a lock on the file.
// A missing file is not locked.
bool IsFileLocked(const std::filesystem::path& path);

}  // namespace plat
