#include "vizadu/lifecycle/books_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "platform/base/cformat.h"
#include "platform/base/error.h"
#include "vizadu/res/resource.h"

namespace lifecycle {

namespace {

constexpr int kWriteFailed = 61698;

// A second open file description of the file behind a descriptor: its lock is its own.
plat::File ReopenForLock(const plat::File& file)
{
    const std::filesystem::path self = plat::FormatC("/proc/self/fd/%d", file.Descriptor());
    return plat::File(self, plat::File::OpenMode::kReadWrite, plat::File::Share::kDenyWrite);
}

}  // namespace

BooksFile BooksFile::Open(const std::filesystem::path& path)
{
    BooksFile books;
    books.path_ = path;
    try {
        books.held_.Open(path, plat::File::OpenMode::kReadWrite, plat::File::Share::kDenyWrite);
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
    write(replacing.GetFile());
    plat::File next = ReopenForLock(replacing.GetFile());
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
