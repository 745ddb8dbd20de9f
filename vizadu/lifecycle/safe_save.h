// The save of an accounting file: the rotating archive of the state before, the previous-version
// copy, the new file put in place under the file's lock, then "Autosave.bak" and the end of the
// autosave copy. The file is never rewritten in place: at every moment it holds the old books or the
// new ones.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/base/archive.h"
#include "vizadu/lifecycle/backup_archives.h"
#include "vizadu/lifecycle/books_file.h"
#include "vizadu/res/resource.h"

namespace lifecycle {

inline constexpr int kSaveFailed = 61698;

struct SaveSettings {
    ArchiveSettings archives;
    std::filesystem::path backupFolder;  // the file's backup folder ("firm.vdqbk")
    char modeLetter = 'q';               // last letter of the mode's document extension
    bool noTildaFile = false;            // NoTildaFile: the "~" copy is deleted after the save
    std::int64_t nowFileTime = 0;
};

// 0 when saved; 41391 when the file is read-only; 41372 when another program holds it (a second
// opener); IDS_CANNOT_WRITE_FILE (41355) when the previous-version copy cannot be made; 61698 when the write
// failed. On any failure the file holds the books it held before. errorText receives the cause.
int SafeSave(BooksFile& books, const std::function<void(plat::Archive&)>& write, const SaveSettings& settings,
             std::string* errorText = nullptr);

}  // namespace lifecycle
