/*
 * Keeps a hidden autosave copy beside a books file, and a lock marker that marks the copy as
 * incomplete while it exists. WriteAutosave creates the marker, writes the copy through a
 * replacing file and removes the marker only after the commit, so a failed write leaves the marker
 * behind. ExamineAutosave runs at open and uses the marker and the two write times to decide
 * whether the copy is deleted, ignored or offered. TakeOverAutosave recreates the marker while the
 * copy is loaded and restored, and removes it only when both succeed.
 */
#include "vizadu/lifecycle/autosave.h"

#include "platform/base/error.h"
#include "platform/base/file.h"
#include "platform/base/files.h"
#include "vizadu/lifecycle/backup_archives.h"
#include "vizadu/res/resource.h"

namespace lifecycle {

namespace {

// Only the last 26 characters of the stem are kept in the copy's name.
constexpr std::size_t kKeptNameLength = 26;
constexpr std::size_t kAutosaveBuffer = 4096;

// Any old marker is removed first, with errors ignored, and then an empty file is created in its
// place; a plat::Error from the create gives false.
bool CreateMarker(const std::filesystem::path& marker)
{
    std::error_code error;
    std::filesystem::remove(marker, error);
    try {
        plat::File file(marker, plat::File::OpenMode::kCreate);
        file.Close();
        return true;
    } catch (const plat::Error&) {
        return false;
    }
}

// An unreadable time counts as 0. At the comparison in ExamineAutosave, a copy whose time cannot
// be read is therefore older than any file whose time can be.
std::int64_t WriteTimeOrZero(const std::filesystem::path& path)
{
    try {
        return plat::GetLastWriteTime(path);
    } catch (const plat::Error&) {
        return 0;
    }
}

}  // namespace

std::filesystem::path MakeTmpName(const std::filesystem::path& path)
{
    std::string stem = path.stem().string();
    // A 30-character stem keeps its last 26 characters and drops its first 4.
    if (stem.size() > kKeptNameLength) stem = stem.substr(stem.size() - kKeptNameLength);
    return path.parent_path() / ("$~" + stem + ".vd_");
}

std::filesystem::path MakeLockName(const std::filesystem::path& path)
{
    std::filesystem::path marker = path;
    // "firm.vdq" becomes "firm.lock", and a name without an extension gets ".lock" appended.
    return marker.replace_extension(".lock");
}

bool WriteAutosave(const std::filesystem::path& path, const std::function<void(plat::Archive&)>& write)
{
    const auto marker = MakeLockName(path);
    // When the marker cannot be created, nothing is written.
    if (!CreateMarker(marker)) return false;
    try {
        plat::ReplacingFile replacing(MakeTmpName(path));
        {
            // The inner scope closes the archive before Commit, so every buffered byte is in the
            // temporary file before it is renamed into place.
            plat::Archive ar(replacing.GetFile(), plat::Archive::Mode::kStore, kAutosaveBuffer);
            write(ar);
            ar.Close();
        }
        replacing.Commit();
    } catch (const std::exception&) {
        // The marker stays, so the next ExamineAutosave discards the copy.
        return false;
    }
    std::error_code error;
    std::filesystem::remove(marker, error);
    return true;
}

AutosaveFound ExamineAutosave(const std::filesystem::path& path, bool heldElsewhere,
                              const std::function<bool(const std::filesystem::path& copy)>& sameFile)
{
    const auto copy = MakeTmpName(path);
    std::error_code error;
    // A file held by another program is left alone before anything is deleted.
    if (heldElsewhere || !std::filesystem::exists(copy, error)) return AutosaveFound::kNone;
    const auto marker = MakeLockName(path);
    // A marker means a write or a takeover was cut short, so both the marker and the copy are
    // removed.
    if (std::filesystem::exists(marker, error)) {
        std::filesystem::remove(marker, error);
        std::filesystem::remove(copy, error);
        return AutosaveFound::kDiscarded;
    }
    // A copy of another file of the folder with the same short name is not this file's to judge.
    if (!sameFile(copy)) return AutosaveFound::kNone;
    // The comparison is strict: equal times keep the copy for takeover.
    if (WriteTimeOrZero(copy) < WriteTimeOrZero(path)) {
        std::filesystem::remove(copy, error);
        return AutosaveFound::kDiscarded;
    }
    return AutosaveFound::kTakeOver;
}

int TakeOverAutosave(BooksFile& books, const std::function<bool(const std::filesystem::path& copy)>& loadCopy)
{
    const auto copy = MakeTmpName(books.Path());
    const auto marker = MakeLockName(books.Path());
    CreateMarker(marker);
    // On a failed load the marker stays, so the next open discards the copy.
    if (!loadCopy(copy)) return 0;
    // A read-only holder skips the restore but still reports the recovery; a failed restore
    // returns 0 and leaves the marker.
    if (!books.IsReadOnly() && RestoreArchive(copy, books) != 0) return 0;
    std::error_code error;
    std::filesystem::remove(marker, error);
    return IDS_BOOKS_RECOVERED;
}

}  // namespace lifecycle
