// An accounting file as the document holds it between open and close. A writable holder keeps the
// file open with the suite's exclusive lock, so that no other program of the suite writes it; a
// second opener finds the lock and reads the file without holding it, and its saves are refused.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "platform/base/archive.h"
#include "platform/base/file.h"

namespace lifecycle {

// Removes from the folder the unfinished new files of saves that were killed before they could put
// them in place: files of the save's temporary name that no save holds and that nothing wrote for a
// minute. The writable open of a file of the folder calls it. Answers how many were removed.
int RemoveAbandonedSaves(const std::filesystem::path& folder);

class BooksFile {
public:
    BooksFile() = default;
    // Takes the file with the exclusive lock when it can; when another holder has it, or the file
    // cannot be written, the file is opened for reading only. Raises plat::SystemError when it cannot
    // be opened at all.
    static BooksFile Open(const std::filesystem::path& path);
    // Takes a path that is to be written for the first time (Save As): held when free or absent
    // (an absent file is created empty and removed again when its first write fails). False when
    // another holder has it.
    bool Hold(const std::filesystem::path& path);
    // The held file was created by Hold and holds no books yet.
    bool IsNewFile() const { return created_; }

    bool IsReadOnly() const { return !held_.IsOpen(); }
    const std::filesystem::path& Path() const { return path_; }
    // The held file, for reading the books it holds from the start.
    plat::File& Held() { return held_; }
    void Release();

    // Writes the books into a new file beside the held one and puts it in place; the lock passes to
    // the new file before the rename, so no other program finds the path free in between. 0; 41372
    // when this holder does not hold the file; 61698 when the write failed (the old file is then
    // untouched, a file that Hold created is removed). errorText receives the cause.
    int Replace(const std::function<void(plat::Archive&)>& write, std::string* errorText = nullptr);
    // The same with the new file's bytes written by the caller; what the caller raises passes
    // through, the old file then untouched. Raises plat::SharingViolation when not held.
    void ReplaceBytes(const std::function<void(plat::File&)>& write);

private:
    std::filesystem::path path_;
    plat::File held_;
    bool created_ = false;
};

}  // namespace lifecycle
