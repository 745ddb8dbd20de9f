/*
 * DurationSinceSave turns the file-time gap since the last save into the unit the second question
 * shows. SaveModified drives the close questions through the caller's hooks and calls
 * writeUnsavedState once the user has declined to save. WriteUnsavedStateArchive lets the caller's
 * write fill an archive before the backup file is committed.
 */
#include "vizadu/lifecycle/close_document.h"

#include "platform/base/clock.h"
#include "platform/base/file.h"

namespace lifecycle {

UnsavedDuration DurationSinceSave(std::int64_t lastSaveFileTime, std::int64_t nowFileTime)
{
    const std::int64_t minutes = (nowFileTime - lastSaveFileTime) / plat::kFileTimePerMinute;
    // Examples: 1 minute gives kNone, 60 minutes give kMinutes 60, 61 to 119 minutes give
    // kOneHour, and 125 minutes give kHours 2. A clock earlier than the last save also gives
    // kNone.
    if (minutes < 2) return {};
    if (minutes <= 60) return {UnsavedDuration::Unit::kMinutes, minutes};
    const std::int64_t hours = minutes / 60;
    if (hours == 1) return {UnsavedDuration::Unit::kOneHour, 1};
    return {UnsavedDuration::Unit::kHours, hours};
}

bool SaveModified(const CloseState& state, const CloseHooks& hooks, bool noSecondQuestion)
{
    if (state.readOnly || !hooks.isModified()) return true;
    bool result = true;
    switch (hooks.askSave()) {
    case SaveAnswer::kCancel:
        return false;
    case SaveAnswer::kYes:
        result = hooks.save();
        break;
    case SaveAnswer::kNo:
        break;
    }
    // A document without a name returns the save's result at once: no second question, no log line
    // and no unsaved state.
    if (state.mustSaveAs) return result;
    if (!result || !hooks.isModified()) return result;

    if (!noSecondQuestion && state.askTwice) {
        const UnsavedDuration duration = DurationSinceSave(state.lastSaveFileTime, state.nowFileTime);
        const SaveAgainAnswer again =
            duration.unit == UnsavedDuration::Unit::kNone ? SaveAgainAnswer::kClosedByItself : hooks.askAgain(duration);
        if (again == SaveAgainAnswer::kCancel) return false;
        hooks.logEvent(again == SaveAgainAnswer::kCloseWithoutSaving ? kEventSaveCancelledTwice : kEventSaveCancelled);
    } else {
        hooks.logEvent(kEventSaveCancelled);
    }
    hooks.writeUnsavedState();
    return true;
}

bool WriteUnsavedStateArchive(const std::filesystem::path& backupFolder,
                              const std::function<void(plat::Archive&)>& write)
{
    std::error_code error;
    std::filesystem::create_directories(backupFolder, error);
    if (error) return false;
    try {
        plat::ReplacingFile replacing(backupFolder / "Autosav.bak");
        {
            plat::Archive ar(replacing.GetFile(), plat::Archive::Mode::kStore, 4096);
            write(ar);
            // The archive is closed before Commit so that the committed file holds the whole
            // archive; an exception skips Commit and returns false.
            ar.Close();
        }
        replacing.Commit();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace lifecycle
