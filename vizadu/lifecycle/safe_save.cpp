/*
 * Saves books without rewriting the file in place. It refuses read-only or held files. For an
 * existing file, it archives the state and makes the previous-version copy before
 * BooksFile::Replace writes the new one; only then do the cleanup and the after-save backup run.
 */
#include "vizadu/lifecycle/safe_save.h"

#include "platform/base/error.h"
#include "platform/base/files.h"
#include "vizadu/lifecycle/autosave.h"
#include "vizadu/lifecycle/previous_copy.h"
#include "vizadu/res/resource.h"

namespace lifecycle {

namespace {

bool HasReadOnlyAttribute(const std::filesystem::path& path)
{
    try {
        std::error_code error;
        // An exception from the read-only check counts as not read-only.
        return std::filesystem::exists(path, error) && plat::IsReadOnly(path);
    } catch (const plat::Error&) {
        return false;
    }
}

}  // namespace

int SafeSave(BooksFile& books, const std::function<void(plat::Archive&)>& write, const SaveSettings& settings,
             std::string* errorText)
{
    const auto& path = books.Path();
    if (HasReadOnlyAttribute(path)) return IDS_FILE_READ_ONLY;
    if (books.IsReadOnly()) return IDS_HELD_BY_ANOTHER;

    // A file that this save creates has no earlier state to keep.
    const bool earlierState = !books.IsNewFile();
    if (earlierState)
        MyAutoSavebackup(path, settings.backupFolder, settings.archives, false, false, settings.nowFileTime);
    const std::string copy = earlierState ? PreviousVersionName(path.string(), settings.modeLetter) : std::string();
    // The copy is made before the write, so a failed write still leaves it.
    if (!copy.empty() && !MakePreviousCopy(path, copy)) {
        if (errorText != nullptr) *errorText = copy;
        return IDS_CANNOT_WRITE_FILE;
    }
    if (books.Replace(write, errorText) != 0) return kSaveFailed;

    std::error_code error;
    std::filesystem::remove(MakeTmpName(path), error);
    MyAutoSavebackup(path, settings.backupFolder, settings.archives, false, true, settings.nowFileTime);
    // Only a copy ending in "~" is removed; the alternate name used for a path already ending in
    // "~" is kept.
    if (settings.noTildaFile && !copy.empty() && copy.back() == '~') std::filesystem::remove(copy, error);
    return 0;
}

}  // namespace lifecycle
