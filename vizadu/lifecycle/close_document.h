// The questions before a modified document closes: save or not, and, for a user who declined, a
// second question with the time spent without saving. A document closed without saving leaves its
// unsaved state in the backup folder ("Autosav.bak"), so the work is not lost.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/base/archive.h"

namespace lifecycle {

enum class SaveAnswer { kYes, kNo, kCancel };
enum class SaveAgainAnswer { kCancel, kCloseWithoutSaving, kClosedByItself };

inline constexpr int kEventSaveCancelled = 37;
inline constexpr int kEventSaveCancelledTwice = 38;

// How long the user worked without saving, as the second question says it.
struct UnsavedDuration {
    enum class Unit { kNone, kMinutes, kOneHour, kHours };
    Unit unit = Unit::kNone;  // kNone: under two minutes, the question closes by itself unseen
    std::int64_t count = 0;   // minutes or whole hours
};
UnsavedDuration DurationSinceSave(std::int64_t lastSaveFileTime, std::int64_t nowFileTime);

struct CloseState {
    bool readOnly = false;
    bool mustSaveAs = false;  // no name of its own yet: the question leads to Save As
    bool askTwice = true;     // OnCloseAskTwice
    std::int64_t lastSaveFileTime = 0;
    std::int64_t nowFileTime = 0;
};

struct CloseHooks {
    std::function<bool()> isModified;
    std::function<SaveAnswer()> askSave;  // the save question; Yes saves (or asks a name)
    std::function<bool()> save;           // false when the save failed or its name prompt was cancelled
    std::function<SaveAgainAnswer(const UnsavedDuration&)> askAgain;  // not called under two minutes
    std::function<void(int event)> logEvent;
    std::function<void()> writeUnsavedState;
};

// True when the document may close. noSecondQuestion is set by callers that asked already.
bool SaveModified(const CloseState& state, const CloseHooks& hooks, bool noSecondQuestion = false);

// Writes the unsaved state to "Autosav.bak" in the backup folder (created when missing), complete or
// not at all. False when it could not be written.
bool WriteUnsavedStateArchive(const std::filesystem::path& backupFolder,
                              const std::function<void(plat::Archive&)>& write);

}  // namespace lifecycle
