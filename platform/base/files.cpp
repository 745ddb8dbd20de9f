// Listing, copying, moving, deleting and probing files on a POSIX file system.
#include "platform/base/files.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/paths.h"

namespace plat {
namespace {

// Whole seconds go through FileTimeFromTime and the nanoseconds are added in 100 ns steps,
// truncated: a tv_nsec of 250 adds 2, and a tv_nsec of 99 adds nothing.
std::int64_t FileTimeOf(const struct timespec& t) {
    return FileTimeFromTime(t.tv_sec) + t.tv_nsec / 100;
}

std::error_code LastError() { return std::error_code(errno, std::generic_category()); }

// ListKind values are bits, so kBoth (3) admits either kind while kFiles (1) or kFolders (2)
// admits only its own.
bool Wanted(bool isFolder, ListKind kind) {
    return (static_cast<int>(kind) & static_cast<int>(isFolder ? ListKind::kFolders : ListKind::kFiles)) != 0;
}

// Fills the entry from the object the path names (a link is described by its target); false when it
// vanished meanwhile.
bool Describe(const std::filesystem::path& path, FileEntry& entry) {
    struct stat st {};
    // stat rather than lstat, so a dangling link fails here and its entry is dropped like one that
    // vanished.
    if (::stat(path.c_str(), &st) != 0) return false;
    entry.isFolder = S_ISDIR(st.st_mode);
    entry.size = entry.isFolder ? 0 : static_cast<std::uint64_t>(st.st_size);
    entry.lastWrite = FileTimeOf(st.st_mtim);
    // Only the owner's write bit counts, the same test IsReadOnly makes.
    entry.readOnly = (st.st_mode & S_IWUSR) == 0;
    entry.hidden = path.filename().string().starts_with('.');
    return true;
}

void SortByName(std::vector<FileEntry>& entries) {
    // Names compare byte by byte, so the order is case sensitive and uppercase ASCII sorts before
    // lowercase.
    std::sort(entries.begin(), entries.end(), [](const FileEntry& a, const FileEntry& b) { return a.name < b.name; });
}

}  // namespace

std::vector<FileEntry> ListFolder(const std::filesystem::path& folder, std::string_view pattern, ListKind kind,
                                  std::error_code* error) {
    std::vector<FileEntry> entries;
    std::error_code ec;
    // The loop stops at the first error from opening or stepping the iterator; entries found
    // before it are still sorted and returned along with the error.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        FileEntry entry;
        entry.name = it->path().filename().string();
        // The name is matched first so that stat runs only for wanted names; an entry that
        // vanished between listing and stat is skipped without an error.
        if (!MatchesWildcard(entry.name, pattern) || !Describe(it->path(), entry)) continue;
        if (Wanted(entry.isFolder, kind)) entries.push_back(std::move(entry));
    }
    if (error) *error = ec;
    SortByName(entries);
    return entries;
}

std::vector<FileEntry> ListFolderRecursive(const std::filesystem::path& folder, std::string_view pattern,
                                           ListKind kind, std::error_code* error) {
    std::vector<FileEntry> entries;
    std::error_code ec;
    // The pattern applies to the last component only, so "*.txt" finds "a/b/c.txt", and folders
    // whose names do not match are still descended into.
    for (std::filesystem::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        FileEntry entry;
        if (!MatchesWildcard(it->path().filename().string(), pattern) || !Describe(it->path(), entry)) continue;
        // The name is set after Describe because the relative path, not the leaf, becomes the
        // name; generic_string gives '/' separators.
        entry.name = it->path().lexically_relative(folder).generic_string();
        if (Wanted(entry.isFolder, kind)) entries.push_back(std::move(entry));
    }
    if (error) *error = ec;
    SortByName(entries);
    return entries;
}

std::error_code CopyFileTo(const std::filesystem::path& from, const std::filesystem::path& to, bool failIfExists) {
    std::error_code ec;
    const auto option = failIfExists ? std::filesystem::copy_options::none
                                     : std::filesystem::copy_options::overwrite_existing;
    // A false result that carries no error code becomes file_exists, so the caller never sees
    // success for a copy that did not happen.
    if (!std::filesystem::copy_file(from, to, option, ec) && !ec) ec = std::make_error_code(std::errc::file_exists);
    if (ec) return ec;
    struct stat st {};
    if (::stat(from.c_str(), &st) != 0) return LastError();
    // Both the access and the modification time are taken from the source; the permissions come
    // from copy_file itself.
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    if (::utimensat(AT_FDCWD, to.c_str(), times, 0) != 0) return LastError();
    return {};
}

std::error_code MoveFileTo(const std::filesystem::path& from, const std::filesystem::path& to, bool replaceExisting) {
    // renameat2 with RENAME_NOREPLACE fails with EEXIST instead of replacing, while rename
    // replaces the target in one step.
    const int result = replaceExisting ? ::rename(from.c_str(), to.c_str())
                                       : ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
    if (result == 0) return {};
    // errno is read before any other call can change it; only a move across file systems (EXDEV)
    // falls back to copying.
    if (errno != EXDEV) return LastError();
    // The copy keeps the same replace rule; if the unlink after it fails, that error is returned
    // and both files remain.
    if (std::error_code ec = CopyFileTo(from, to, !replaceExisting)) return ec;
    if (::unlink(from.c_str()) != 0) return LastError();
    return {};
}

std::error_code DeleteFileRetrying(const std::filesystem::path& path, int attempts, std::chrono::milliseconds delay) {
    for (int attempt = 1;; ++attempt) {
        if (::unlink(path.c_str()) == 0) return {};
        // A missing file is reported at once. With attempts 3, unlink is tried three times with
        // two sleeps between them, and attempts of 0 or less still try once.
        if (errno == ENOENT || attempt >= attempts) return LastError();
        std::this_thread::sleep_for(delay);
    }
}

std::uint32_t FreeSpaceKiB(const std::filesystem::path& folder) {
    struct statvfs vfs {};
    if (::statvfs(folder.c_str(), &vfs) != 0) ThrowLastError("free space of", folder.string());
    // f_bavail counts the blocks free to unprivileged users, and widening before the multiply
    // keeps large volumes from overflowing: 1,000,000 blocks of 4096 bytes give 4,000,000 KiB.
    const unsigned long long kib = static_cast<unsigned long long>(vfs.f_bavail) * vfs.f_frsize / 1024;
    return static_cast<std::uint32_t>(std::min<unsigned long long>(kib, 0x7FFFFFFF));
}

std::uint32_t FreeSpaceMiB(const std::filesystem::path& folder) {
    struct statvfs vfs {};
    if (::statvfs(folder.c_str(), &vfs) != 0) ThrowLastError("free space of", folder.string());
    // With the same volume, 1,000,000 blocks of 4096 bytes give 3906 MiB, truncated.
    const unsigned long long mib = static_cast<unsigned long long>(vfs.f_bavail) * vfs.f_frsize / (1024 * 1024);
    return static_cast<std::uint32_t>(std::min<unsigned long long>(mib, 0x7FFFFFFF));
}

bool IsFolderWritable(const std::filesystem::path& folder) {
    try {
        const std::filesystem::path probe = CreateTempFile(folder, "wrt");
        const int fd = ::open(probe.c_str(), O_WRONLY | O_CLOEXEC);
        // Each step's result is stored rather than returned at once, so the descriptor is closed
        // and the probe removed even when the write fails.
        const bool written = fd >= 0 && ::write(fd, "x", 1) == 1;
        const bool closed = fd >= 0 && ::close(fd) == 0;
        const bool removed = ::unlink(probe.c_str()) == 0;
        if (!written || !closed || !removed) return false;
        std::filesystem::path subfolder = probe;
        // The subfolder takes the removed probe's name, with its extension replaced by ".dir".
        subfolder.replace_extension(".dir");
        if (::mkdir(subfolder.c_str(), 0700) != 0) return false;
        return ::rmdir(subfolder.c_str()) == 0;
    } catch (const Error&) {
        // An Error raised anywhere in the probe means not writable.
        return false;
    }
}

bool IsReadOnly(const std::filesystem::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) ThrowLastError("attributes of", path.string());
    return (st.st_mode & S_IWUSR) == 0;
}

void SetReadOnly(const std::filesystem::path& path, bool readOnly) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) ThrowLastError("attributes of", path.string());
    // Setting clears the owner, group and other write bits, but clearing adds back only the
    // owner's, so a file made read-only and then writable again has lost its group and other write
    // access.
    const mode_t mode = readOnly ? (st.st_mode & ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH))
                                 : (st.st_mode | S_IWUSR);
    // The mask keeps the permission, setuid, setgid and sticky bits and drops the file-type bits
    // that st_mode also carries.
    if (::chmod(path.c_str(), mode & 07777) != 0) ThrowLastError("set attributes of", path.string());
}

std::int64_t GetLastWriteTime(const std::filesystem::path& path) {
    struct stat st {};
    // stat follows links, so a link reports its target's time.
    if (::stat(path.c_str(), &st) != 0) ThrowLastError("time of", path.string());
    return FileTimeOf(st.st_mtim);
}

void SetLastWriteTime(const std::filesystem::path& path, std::int64_t fileTime) {
    const std::int64_t since1970 = fileTime - kFileTimeUnixEpoch;
    std::int64_t seconds = since1970 / kFileTimePerSecond;
    std::int64_t rest = since1970 % kFileTimePerSecond;
    // Division truncates toward zero, so a time before 1970 leaves a negative remainder; borrowing
    // one second moves it into range, so -5 units become seconds -1 and rest kFileTimePerSecond -
    // 5.
    if (rest < 0) rest += kFileTimePerSecond, --seconds;
    struct timespec times[2];
    times[0].tv_sec = 0;
    // UTIME_OMIT leaves the access time unchanged, and its tv_sec is ignored.
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = static_cast<time_t>(seconds);
    // One file-time unit is 100 ns, so rest * 100 gives the nanosecond field.
    times[1].tv_nsec = static_cast<long>(rest * 100);
    if (::utimensat(AT_FDCWD, path.c_str(), times, 0) != 0) ThrowLastError("set time of", path.string());
}

}  // namespace plat
