#include "vizadu/lifecycle/books_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "platform/base/cformat.h"
#include "platform/base/error.h"
#include "vizadu/res/resource.h"

namespace lifecycle {

namespace {

constexpr int kWriteFailed = 61698;
// A save's new file is written under this prefix beside the books (plat::ReplacingFile).
constexpr char kSaveTemporaryPrefix[] = "~sv";
constexpr auto kAbandonedAfter = std::chrono::minutes(1);

// A second open file description of the file behind a descriptor: its lock is its own.
plat::File ReopenForLock(const plat::File& file)
{
    const std::filesystem::path self = plat::FormatC("/proc/self/fd/%d", file.Descriptor());
    return plat::File(self, plat::File::OpenMode::kReadWrite, plat::File::Share::kDenyWrite);
}

}  // namespace

int RemoveAbandonedSaves(const std::filesystem::path& folder)
{
    int removed = 0;
    std::error_code error;
    const auto now = std::filesystem::file_time_type::clock::now();
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(kSaveTemporaryPrefix, 0) != 0 || name.size() < 4 || name.substr(name.size() - 4) != ".tmp") continue;
        std::error_code statError;
        if (!it->is_regular_file(statError) || it->is_symlink(statError)) continue;
        const auto written = std::filesystem::last_write_time(it->path(), statError);
        if (statError || now - written < kAbandonedAfter) continue;
        try {
            // Taking its lock shows that no save writes it any more.
            plat::File probe(it->path(), plat::File::OpenMode::kReadWrite, plat::File::Share::kDenyWrite);
            if (std::filesystem::remove(it->path(), statError)) ++removed;
        } catch (const plat::SystemError&) {
        }
    }
    return removed;
}

BooksFile BooksFile::Open(const std::filesystem::path& path)
{
    BooksFile books;
    books.path_ = path;
    try {
        books.held_.Open(path, plat::File::OpenMode::kReadWrite, plat::File::Share::kDenyWrite);
        RemoveAbandonedSaves(path.has_parent_path() ? path.parent_path() : std::filesystem::path("."));
        return books;
    } catch (const plat::SharingViolation&) {
    } catch (const plat::SystemError&) {
        // not writable (permissions, read-only medium): read below, or raise there
    }
    plat::File probe(path, plat::File::OpenMode::kRead);
    return books;
}

bool BooksFile::Hold(const std::filesystem::path& path)
{
    if (!IsReadOnly() && path == path_) return true;
    plat::File file;
    bool created = false;
    try {
        if (std::filesystem::exists(path)) {
            file.Open(path, plat::File::OpenMode::kReadWrite, plat::File::Share::kDenyWrite);
        } else {
            file.Open(path, plat::File::OpenMode::kCreateExclusive, plat::File::Share::kDenyWrite);
            created = true;
        }
    } catch (const plat::SystemError&) {
        return false;
    }
    held_ = std::move(file);
    path_ = path;
    created_ = created;
    return true;
}

void BooksFile::Release() { held_.Abort(); }

void BooksFile::ReplaceBytes(const std::function<void(plat::File&)>& write)
{
    if (IsReadOnly()) throw plat::SharingViolation(path_.string());
    plat::ReplacingFile replacing(path_);
    // Locked while it is written, so that an open of another file of the folder never takes it for
    // the leftover of a killed save; the lock passes with the file when it is put in place.
    plat::File next = ReopenForLock(replacing.GetFile());
    write(replacing.GetFile());
    replacing.Commit();
    held_ = std::move(next);
    created_ = false;
}

int BooksFile::Replace(const std::function<void(plat::Archive&)>& write, std::string* errorText)
{
    if (IsReadOnly()) return IDS_HELD_BY_ANOTHER;
    try {
        ReplaceBytes([&](plat::File& file) {
            plat::Archive ar(file, plat::Archive::Mode::kStore, plat::Archive::kBuffer1M);
            write(ar);
            ar.Close();
        });
        return 0;
    } catch (const std::exception& e) {
        if (errorText != nullptr) *errorText = e.what();
        if (created_) {
            std::error_code error;
            std::filesystem::remove(path_, error);
            held_.Abort();
            created_ = false;
        }
        return kWriteFailed;
    }
}

}  // namespace lifecycle
