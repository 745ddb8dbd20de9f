// The backup library's archives: a zip file of named files, made from a folder and restored into
// one. A restore writes only inside its target folder: an entry whose name is absolute, climbs out
// with "..", or names a folder by a drive or a backslash path is refused and reported, whoever made
// the archive. Each restored file is written under a temporary name and renamed into place once
// complete; the archive itself is made the same way.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace selvaro {

// True when the entry name may be restored below a folder: relative, no ".." part, no drive.
bool IsSafeEntryName(const std::string& name);

// Makes the zip archive of the named files of the folder (names relative to it). False when a file
// cannot be read or the archive cannot be written; an earlier archive then stays as it was.
bool WriteArchive(const std::filesystem::path& archive, const std::filesystem::path& folder,
                  const std::vector<std::string>& names);

struct RestoreReport {
    std::vector<std::string> restored;  // entry names written into the folder
    std::vector<std::string> refused;   // entry names that would leave the folder
    bool damaged = false;               // the archive could not be read through (nothing more written)
};

// Restores every safe entry of the archive into the folder.
RestoreReport RestoreArchive(const std::filesystem::path& archive, const std::filesystem::path& folder);

}  // namespace selvaro
