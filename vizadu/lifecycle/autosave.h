// The hidden autosave copy beside an accounting file, written while the document has unsaved
// changes, and its lock marker, which exists only while the copy is written or taken over: a marker
// found at open means the copy is incomplete.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "platform/base/archive.h"
#include "vizadu/lifecycle/books_file.h"

namespace lifecycle {

// "/books/firm.vdq" gives "/books/$~firm.vd_" (the last 26 characters of the name without extension).
std::filesystem::path MakeTmpName(const std::filesystem::path& path);
// "/books/firm.vdq" gives "/books/firm.lock".
std::filesystem::path MakeLockName(const std::filesystem::path& path);

// Writes the autosave copy of the file at `path` between the creation and the deletion of the lock
// marker. A write that fails keeps the marker, so the next open discards the copy. True when written.
bool WriteAutosave(const std::filesystem::path& path, const std::function<void(plat::Archive&)>& write);

enum class AutosaveFound {
    kNone,       // no copy, or the file is held by another program, or the copy is another file's
    kDiscarded,  // the copy was incomplete (marker) or older than the file: deleted
    kTakeOver,   // a complete copy of this file, newer than the file
};

// What the open does with an autosave copy. sameFile tells whether the copy holds this file's books
// (its file identifier equals the file's), as names of several files of a folder can meet.
AutosaveFound ExamineAutosave(const std::filesystem::path& path, bool heldElsewhere,
                              const std::function<bool(const std::filesystem::path& copy)>& sameFile);

// Takes the copy over: loadCopy reads it into the document under its own name (the marker exists
// meanwhile); only when it loaded does the copy replace the file, and only for a writable holder. 40905
// when taken over; 0 when the load failed (the file untouched, the marker left for the next open).
int TakeOverAutosave(BooksFile& books, const std::function<bool(const std::filesystem::path& copy)>& loadCopy);

}  // namespace lifecycle
