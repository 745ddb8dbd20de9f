// Files and folders as the program handles them: listing with wildcards, copy, move and delete with a
// result, free space, a writability probe, the read-only attribute and last-write times.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace plat {

// One entry of a listing. Names and relative paths are UTF-8 with '/'.
struct FileEntry {
    std::string name;           // the name, or for a recursive listing the path below the folder
    bool isFolder = false;
    std::uint64_t size = 0;     // bytes; 0 for a folder
    std::int64_t lastWrite = 0; // file time: 100 ns since 1.1.1601 UTC
    bool readOnly = false;      // the owner may not write
    bool hidden = false;        // the name begins with '.'
};

enum class ListKind { kFiles = 1, kFolders = 2, kBoth = 3 };

// The entries of the folder whose names match the wildcard pattern (MatchesWildcard), sorted by name;
// "." and ".." never appear. A missing or unreadable folder gives no entries and sets *error.
std::vector<FileEntry> ListFolder(const std::filesystem::path& folder, std::string_view pattern,
                                  ListKind kind = ListKind::kBoth, std::error_code* error = nullptr);
// The same through every subfolder (links to folders are not followed); names are relative paths.
std::vector<FileEntry> ListFolderRecursive(const std::filesystem::path& folder, std::string_view pattern,
                                           ListKind kind = ListKind::kFiles, std::error_code* error = nullptr);

// Copies contents, permissions and last-write time. With failIfExists an existing target is an error
// (file_exists); otherwise it is replaced.
std::error_code CopyFileTo(const std::filesystem::path& from, const std::filesystem::path& to,
                           bool failIfExists);
// Renames, replacing an existing target when asked; between file systems, copies and deletes.
std::error_code MoveFileTo(const std::filesystem::path& from, const std::filesystem::path& to,
                           bool replaceExisting);
// Deletes a file, trying again after the delay while it fails (a missing file fails at once).
std::error_code DeleteFileRetrying(const std::filesystem::path& path, int attempts = 1,
                                   std::chrono::milliseconds delay = std::chrono::milliseconds(0));

// Free space for this user on the folder's volume, capped at 2^31-1. Raises SystemError.
std::uint32_t FreeSpaceKiB(const std::filesystem::path& folder);
std::uint32_t FreeSpaceMiB(const std::filesystem::path& folder);

// True when a file and a folder can be created, written and removed in the folder.
bool IsFolderWritable(const std::filesystem::path& folder);

// The read-only attribute is the owner's write permission. Setting it removes every write permission;
// clearing it gives the owner write permission. Raise SystemError.
bool IsReadOnly(const std::filesystem::path& path);
void SetReadOnly(const std::filesystem::path& path, bool readOnly);

// Last-write time as a file time. Raise SystemError.
std::int64_t GetLastWriteTime(const std::filesystem::path& path);
void SetLastWriteTime(const std::filesystem::path& path, std::int64_t fileTime);

}  // namespace plat
