/*
 * Keeps rotating gzip archives of a books file in a backup folder and restores from them.
 * MyAutoSavebackup is the entry point. Before a save it compresses the file into the first free
 * "Autosave<i>.bak"; when all slots are full it first builds the new archive and then shifts the
 * older ones down. After a save it copies the file plainly to "Autosave.bak". GzipCopy and
 * CopyCompletely write through plat::ReplacingFile, so a target changes only on commit. On the
 * restore side, ListArchivesNewestFirst lists the archives, and RestoreArchive uses IsGzip to pick
 * GunzipInto or CopyPlainInto; their ArchiveUnreadable becomes IDS_CANNOT_READ_FILE.
 */
#include "vizadu/lifecycle/backup_archives.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <unistd.h>

#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/base/file.h"
#include "platform/base/files.h"
#include "vizadu/res/resource.h"

namespace lifecycle {

namespace {

constexpr std::size_t kArchiveCopyBlock = 65536;
// Archive indices run from 0 to 99; every scan and deletion is bounded by this limit.
constexpr int kMaxArchives = 100;

bool ArchiveExists(const std::filesystem::path& path)
{
    std::error_code error;
    return std::filesystem::exists(path, error);
}

void DeleteQuietly(const std::filesystem::path& path)
{
    std::error_code error;
    std::filesystem::remove(path, error);
}

// A time of 0 sorts an archive last in the listing and makes it look very old in the interval
// check.
std::int64_t LastWriteOrZero(const std::filesystem::path& path)
{
    try {
        return plat::GetLastWriteTime(path);
    } catch (const plat::Error&) {
        return 0;
    }
}

// Reading the archive failed or it is damaged: the restore names the archive.
struct ArchiveUnreadable {};

// A file that cannot be opened, or is shorter than two bytes, counts as plain; CopyPlainInto then
// reports any failure to open it.
bool IsGzip(const std::filesystem::path& path)
{
    std::array<unsigned char, 2> magic{};
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return false;
    const bool gz = std::fread(magic.data(), 1, 2, f) == 2 && magic[0] == 0x1f && magic[1] == 0x8b;
    std::fclose(f);
    return gz;
}

// Copies a whole gzip stream into the file; raises ArchiveUnreadable for a short or damaged stream.
void GunzipInto(const std::filesystem::path& archive, plat::File& file)
{
    gzFile in = gzopen(archive.c_str(), "rb");
    if (in == nullptr) throw ArchiveUnreadable{};
    std::vector<char> buffer(kArchiveCopyBlock);
    for (;;) {
        // gzread returns a negative count on error and 0 at the end of the data.
        const int got = gzread(in, buffer.data(), static_cast<unsigned>(buffer.size()));
        if (got < 0) {
            gzclose(in);
            throw ArchiveUnreadable{};
        }
        if (got == 0) break;
        file.Write(buffer.data(), static_cast<std::size_t>(got));
    }
    // zlib checks the trailer's CRC and length at the end of the stream; a cut stream ends early
    // without reaching it.
    int state = Z_OK;
    // gzerror stores the stream's error state in state.
    gzerror(in, &state);
    const bool complete = gzeof(in) != 0 && state == Z_OK;
    // gzclose is always called, and the stream must both have reached its end and be error-free.
    if (gzclose(in) != Z_OK || !complete) throw ArchiveUnreadable{};
}

// Read failures become ArchiveUnreadable, while failures of file.Write are not caught here and
// reach the caller as they are.
void CopyPlainInto(const std::filesystem::path& source, plat::File& file)
{
    plat::File in;
    try {
        in.Open(source, plat::File::OpenMode::kRead);
    } catch (const plat::Error&) {
        throw ArchiveUnreadable{};
    }
    std::vector<char> buffer(kArchiveCopyBlock);
    for (;;) {
        std::size_t got = 0;
        try {
            got = in.Read(buffer.data(), buffer.size());
        } catch (const plat::Error&) {
            throw ArchiveUnreadable{};
        }
        if (got == 0) break;
        file.Write(buffer.data(), got);
    }
}

}  // namespace

std::filesystem::path ArchiveName(const std::filesystem::path& folder, int index)
{
    return folder / ("Autosave" + std::to_string(index) + ".bak");
}

bool CopyCompletely(const std::filesystem::path& source, const std::filesystem::path& target)
{
    try {
        plat::ReplacingFile replacing(target);
        CopyPlainInto(source, replacing.GetFile());
        replacing.Commit();
        // The date is copied only after the commit, so the target carries the source's last-write
        // time.
        plat::SetLastWriteTime(target, plat::GetLastWriteTime(source));
        return true;
    } catch (const plat::Error&) {
        return false;
    } catch (const ArchiveUnreadable&) {
        return false;
    }
}

int GzipCopy(const std::filesystem::path& source, const std::filesystem::path& target)
{
    plat::File in;
    try {
        in.Open(source, plat::File::OpenMode::kRead);
    } catch (const plat::Error&) {
        return IDS_CANNOT_READ_FILE;
    }
    // The temporary file is named by the replacing writer; zlib writes through its descriptor's copy
    // and every write and the close are checked before the rename.
    try {
        plat::ReplacingFile replacing(target);
        // zlib gets a duplicate descriptor, so gzclose closes only that one while the replacing
        // file keeps its own open until Commit.
        const int fd = ::dup(replacing.GetFile().Descriptor());
        gzFile out = fd < 0 ? nullptr : gzdopen(fd, "wb9");
        if (out == nullptr) {
            // gzdopen failed, so the duplicate is closed here; nothing has been committed.
            if (fd >= 0) ::close(fd);
            return IDS_CANNOT_WRITE_FILE;
        }
        std::vector<char> buffer(kArchiveCopyBlock);
        bool written = true;
        for (;;) {
            std::size_t got = 0;
            try {
                got = in.Read(buffer.data(), buffer.size());
            } catch (const plat::Error&) {
                // Returning without Commit leaves any earlier target as it was.
                gzclose(out);
                return IDS_CANNOT_READ_FILE;
            }
            if (got == 0) break;
            if (gzwrite(out, buffer.data(), static_cast<unsigned>(got)) != static_cast<int>(got)) {
                written = false;
                break;
            }
        }
        // gzclose flushes the last compressed block and the trailer, so its result must be checked
        // before the rename.
        if (gzclose(out) != Z_OK || !written) return IDS_CANNOT_WRITE_FILE;
        replacing.Commit();
    } catch (const plat::Error&) {
        return IDS_CANNOT_WRITE_FILE;
    }
    try {
        plat::SetLastWriteTime(target, plat::GetLastWriteTime(source));
    } catch (const plat::Error&) {
        // the date is a courtesy: the archive itself is complete
    }
    return 0;
}

// n ends one past the last archive found consecutively from index count. The newest count archives
// are then moved into slots 0 .. count-1. Example: count 2 with archives 0..3 gives n 4, so 3 goes
// to slot 1 and 2 goes to slot 0.
void TrimArchives(const std::filesystem::path& folder, int count)
{
    int n = count;
    while (n < kMaxArchives && ArchiveExists(ArchiveName(folder, n))) ++n;
    if (count > 0) {
        for (int k = count - 1; k >= 0; --k) {
            const int from = n - count + k;
            // from equals k only when no archive exists at index count, and that slot is already
            // in place.
            if (from == k) continue;
            DeleteQuietly(ArchiveName(folder, k));
            std::error_code error;
            std::filesystem::rename(ArchiveName(folder, from), ArchiveName(folder, k), error);
        }
    }
    // A negative count starts the deletion at 0, which empties the folder.
    for (int k = std::max(count, 0); k < kMaxArchives; ++k) DeleteQuietly(ArchiveName(folder, k));
}

void MyAutoSavebackup(const std::filesystem::path& path, const std::filesystem::path& folder,
                      const ArchiveSettings& settings, bool force, bool afterSave, std::int64_t nowFileTime)
{
    if (!settings.enabled) return;
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    // A file whose size cannot be read gets no archive.
    if (error) return;
    std::uint32_t freeKiB = 0;
    try {
        // Free space is measured on the backup folder's volume when the folder exists, or else on
        // the file's own folder; ".", the current directory, is used when that path is empty.
        const auto volume = ArchiveExists(folder) ? folder : path.parent_path();
        freeKiB = plat::FreeSpaceKiB(volume.empty() ? std::filesystem::path(".") : volume);
    } catch (const plat::Error&) {
        freeKiB = 0;
    }
    // A 10240 KiB file needs at least 30720 KiB free. A failed query gives 0, which blocks every
    // file of 1 KiB or more.
    if (freeKiB < 3 * (size / 1024)) return;

    if (afterSave) {
        // The plain copy is made only into an existing folder; the folder is never created for it.
        if (ArchiveExists(folder)) CopyCompletely(path, folder / "Autosave.bak");
        return;
    }
    std::filesystem::create_directories(folder, error);
    if (error) return;
    const int count = settings.count;
    if (count < 0) return;
    // The loop looks for the first free slot i. Slot j-1, where j is at least 1, holds the newest
    // archive.
    for (int i = 0; i <= count; ++i) {
        // Slot count is still occupied only when the setting was lowered, so the archives are
        // trimmed down to count first.
        if (i == count && ArchiveExists(ArchiveName(folder, count))) TrimArchives(folder, count);
        if (ArchiveExists(ArchiveName(folder, i))) continue;
        const int j = i >= 1 ? i : 1;
        const auto newest = ArchiveName(folder, j - 1);
        // No archive exists yet, and the first one goes to slot 0.
        if (!ArchiveExists(newest)) {
            GzipCopy(path, newest);
            return;
        }
        if (!ArchiveExists(path)) continue;
        // The age is in whole minutes; an unreadable time gives 0 and therefore a large age.
        const std::int64_t age = (nowFileTime - LastWriteOrZero(newest)) / plat::kFileTimePerMinute;
        if (age < settings.intervalMinutes && !force) return;
        auto target = ArchiveName(folder, j);
        // Every slot is full. Example with count 3: slot 0 is deleted, 1 becomes 0 and 2 becomes
        // 1; the rename of the absent slot 3 fails quietly; then the fresh archive becomes slot 2.
        if (j == count) {
            // The new archive is made first; the oldest goes only once it is complete.
            const auto fresh = folder / "Autosave.new";
            if (GzipCopy(path, fresh) != 0) {
                DeleteQuietly(fresh);
                return;
            }
            for (int k = 0; k < count; ++k) {
                DeleteQuietly(ArchiveName(folder, k));
                std::filesystem::rename(ArchiveName(folder, k + 1), ArchiveName(folder, k), error);
            }
            std::filesystem::rename(fresh, ArchiveName(folder, count - 1), error);
            return;
        }
        // The first free slot receives the new archive.
        GzipCopy(path, target);
        return;
    }
}

std::vector<std::filesystem::path> ListArchivesNewestFirst(const std::filesystem::path& folder)
{
    std::vector<std::pair<std::int64_t, std::filesystem::path>> found;
    const auto add = [&](const std::filesystem::path& p) {
        if (ArchiveExists(p)) found.emplace_back(LastWriteOrZero(p), p);
    };
    add(folder / "Autosave.bak");
    add(folder / "Autosav.bak");
    for (int i = 0; i < kMaxArchives; ++i) add(ArchiveName(folder, i));
    // The stable sort keeps the listing order, Autosave.bak first, among archives with equal
    // times.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::filesystem::path> result;
    for (auto& [time, p] : found) result.push_back(std::move(p));
    return result;
}

int RestoreArchive(const std::filesystem::path& archive, BooksFile& books)
{
    if (!ArchiveExists(archive)) return IDS_CANNOT_READ_FILE;
    try {
        // The format is decided from the archive's first two bytes before the held file is
        // touched.
        const bool gz = IsGzip(archive);
        books.ReplaceBytes([&](plat::File& file) {
            if (gz)
                GunzipInto(archive, file);
            else
                CopyPlainInto(archive, file);
        });
        return 0;
    } catch (const ArchiveUnreadable&) {
        return IDS_CANNOT_READ_FILE;
    } catch (const plat::Error&) {
        // A write failure, or a file that is not held, reaches this handler as a plat::Error.
        return IDS_CANNOT_WRITE_FILE;
    }
}

}  // namespace lifecycle
