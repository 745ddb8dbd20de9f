// The backup folder of an accounting file: "Autosave.bak" (the state of the last save), the rotating
// gzip archives "Autosave<i>.bak" of earlier saved states (0 the oldest) and their restore. Every file
// is written under a temporary name, checked and renamed into place, so a failing disk leaves the
// earlier copies as they were.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "vizadu/lifecycle/books_file.h"
#include "vizadu/res/resource.h"

namespace lifecycle {

struct ArchiveSettings {
    bool enabled = true;      // AutoArchive
    int count = 20;           // AutoArchiveNb
    int intervalMinutes = 10; // AutoArchiveInt
};

// name(i) of the backup folder: "<folder>/Autosave<i>.bak".
std::filesystem::path ArchiveName(const std::filesystem::path& folder, int index);

// A byte copy that replaces the target only once it is complete; the source's last-write time goes
// with it. False when a read, a write or the rename failed (the target is then as it was).
bool CopyCompletely(const std::filesystem::path& source, const std::filesystem::path& target);

// The gzip copy of source at target (level 9), dated like the source. 0, IDS_CANNOT_READ_FILE (source) or
// IDS_CANNOT_WRITE_FILE (target); on failure an earlier target stays as it was.
int GzipCopy(const std::filesystem::path& source, const std::filesystem::path& target);

// Keeps the newest `count` archives, renumbered 0 .. count-1; archives count .. 99 are deleted.
void TrimArchives(const std::filesystem::path& folder, int count);

// The archives of the backup folder around a save of `path`: before the save (afterSave false) a
// new archive of the file's current state when the newest one is at least the interval old (or when
// forced), rotating out the oldest; after the save "Autosave.bak" receives the file. Nothing when the
// volume has less than three times the file's size free. nowFileTime is the current file time.
void MyAutoSavebackup(const std::filesystem::path& path, const std::filesystem::path& folder,
                      const ArchiveSettings& settings, bool force, bool afterSave, std::int64_t nowFileTime);

// The restorable copies of the backup folder, newest first (by last-write time).
std::vector<std::filesystem::path> ListArchivesNewestFirst(const std::filesystem::path& folder);

// Decompresses an archive (a gzip archive, or the plain "Autosave.bak" / "Autosav.bak") into a new
// file beside the held accounting file and replaces it once complete. 0; IDS_CANNOT_READ_FILE when the archive
// cannot be read or is damaged (short, bad checksum); IDS_CANNOT_WRITE_FILE when the new file cannot be
// written or the file is not held. On failure the file is untouched.
int RestoreArchive(const std::filesystem::path& archive, BooksFile& books);

}  // namespace lifecycle
