/*
 * Packs named files of a folder into a zip archive and restores an archive into a folder, using
 * minizip. WriteArchive builds the whole archive under the archive's name plus ".new" and renames
 * it over the target only when every entry was written; otherwise it removes the partial file.
 * RestoreArchive walks the entries in order and refuses names that IsSafeEntryName rejects. Each
 * other file goes through a replacing file that is committed only after its data was read and the
 * entry closed without error. The walk stops at the first damaged entry, and the report lists what
 * was restored and refused and whether damage was seen.
 */
#include "libquessa/selvaro/selvaro_archive.h"

#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <fstream>

#include "platform/base/error.h"
#include "platform/base/file.h"

namespace selvaro {

namespace {

constexpr std::size_t kArchiveBlock = 65536;

// Gives false when the file cannot be opened or its size read; otherwise bytes is resized to the
// size and filled by one read.
bool ReadWholeFile(const std::filesystem::path& path, std::vector<char>& bytes)
{
    std::ifstream in(path, std::ios::binary);
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (!in || error) return false;
    bytes.resize(size);
    return static_cast<bool>(in.read(bytes.data(), static_cast<std::streamsize>(size)));
}

// Copies the current entry of an open archive into a new file beside the target, then into place.
bool ExtractCurrentEntry(unzFile zip, const std::filesystem::path& target)
{
    if (unzOpenCurrentFile(zip) != UNZ_OK) return false;
    bool complete = true;
    try {
        std::filesystem::create_directories(target.parent_path());
        plat::ReplacingFile replacing(target);
        std::vector<char> buffer(kArchiveBlock);
        for (;;) {
            const int got = unzReadCurrentFile(zip, buffer.data(), static_cast<unsigned>(buffer.size()));
            if (got < 0) {
                complete = false;
                break;
            }
            if (got == 0) break;
            replacing.GetFile().Write(buffer.data(), static_cast<std::size_t>(got));
        }
        // The close checks the entry's CRC against what was read.
        if (unzCloseCurrentFile(zip) != UNZ_OK) complete = false;
        // Commit is reached only when every read succeeded and the close reported no error.
        if (complete) replacing.Commit();
        return complete;
    } catch (const std::exception&) {
        // On a throw from making folders or writing, the entry is still closed before false is
        // returned.
        unzCloseCurrentFile(zip);
        return false;
    }
}

}  // namespace

// Rejects empty, absolute and drive names, any backslash and any ".." part; e.g. "a/b.txt" passes
// and "a/../b" fails.
bool IsSafeEntryName(const std::string& name)
{
    if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
    if (name.size() >= 2 && name[1] == ':') return false;
    if (name.find('\\') != std::string::npos) return false;
    for (const auto& part : std::filesystem::path(name))
        if (part == "..") return false;
    return true;
}

bool WriteArchive(const std::filesystem::path& archive, const std::filesystem::path& folder,
                  const std::vector<std::string>& names)
{
    std::filesystem::path temporary = archive;
    temporary += ".new";
    zipFile zip = zipOpen(temporary.c_str(), APPEND_STATUS_CREATE);
    if (zip == nullptr) return false;
    bool ok = true;
    std::vector<char> bytes;
    for (const auto& name : names) {
        // An unsafe name or an unreadable file ends the loop like a zip error, so no partial
        // archive is kept.
        ok = IsSafeEntryName(name) && ReadWholeFile(folder / name, bytes) &&
             zipOpenNewFileInZip(zip, name.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                 Z_BEST_COMPRESSION) == ZIP_OK;
        if (ok) ok = zipWriteInFileInZip(zip, bytes.data(), static_cast<unsigned>(bytes.size())) == ZIP_OK;
        if (ok) ok = zipCloseFileInZip(zip) == ZIP_OK;
        if (!ok) break;
    }
    // zipClose runs even after a failure, and its own failure also counts.
    if (zipClose(zip, nullptr) != ZIP_OK) ok = false;
    std::error_code error;
    // The rename happens only when everything succeeded; a failed rename also removes the
    // temporary file.
    if (ok) std::filesystem::rename(temporary, archive, error);
    if (!ok || error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

RestoreReport RestoreArchive(const std::filesystem::path& archive, const std::filesystem::path& folder)
{
    RestoreReport report;
    // An archive that cannot be opened is reported damaged, with nothing restored.
    unzFile zip = unzOpen(archive.c_str());
    if (zip == nullptr) {
        report.damaged = true;
        return report;
    }
    for (int status = unzGoToFirstFile(zip); status == UNZ_OK; status = unzGoToNextFile(zip)) {
        char name[1024];
        unz_file_info info{};
        if (unzGetCurrentFileInfo(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) {
            report.damaged = true;
            break;
        }
        const std::string entry = name;
        // A refused entry is skipped and the walk goes on.
        if (!IsSafeEntryName(entry)) {
            report.refused.push_back(entry);
            continue;
        }
        if (entry.back() == '/') continue;  // a folder entry: its files make their folders
        // The first failure ends the walk; entries restored before it stay in place and are
        // listed.
        if (!ExtractCurrentEntry(zip, folder / entry)) {
            report.damaged = true;
            break;
        }
        report.restored.push_back(entry);
    }
    unzClose(zip);
    return report;
}

}  // namespace selvaro
