/*
 * Packs files into a ZIP with minizip and reads one back to prove it whole. ZipWriter holds the
 * open zip handle: the constructor creates the archive, each Add streams one file into its own
 * deflated entry dated with the file's local modification time, and Close writes the central
 * directory once and drops the handle; the destructor calls Close. ReadBackEntries reopens the
 * finished archive with unzip, reads every entry to its end and stops at the first that does not
 * read back whole.
 */
#include "faultpost/zip_archive.h"

#include <cstdio>
#include <ctime>
#include <memory>
#include <sys/stat.h>
#include <unzip.h>
#include <zip.h>

namespace {

// The file's modification time as the archive's DOS date.
zip_fileinfo FileInfo(const std::string& source) {
    // Zeroed first: when stat fails, the entry keeps an all-zero date.
    zip_fileinfo info{};
    struct stat st {};
    if (::stat(source.c_str(), &st) == 0) {
        std::tm local{};
        // struct tm counts years from 1900, so the year is turned into the full year; the month
        // stays 0-based as struct tm gives it.
        localtime_r(&st.st_mtime, &local);
        info.tmz_date.tm_sec = static_cast<uInt>(local.tm_sec);
        info.tmz_date.tm_min = static_cast<uInt>(local.tm_min);
        info.tmz_date.tm_hour = static_cast<uInt>(local.tm_hour);
        info.tmz_date.tm_mday = static_cast<uInt>(local.tm_mday);
        info.tmz_date.tm_mon = static_cast<uInt>(local.tm_mon);
        info.tmz_date.tm_year = static_cast<uInt>(local.tm_year + 1900);
    }
    return info;
}

}  // namespace

// A failed create leaves m_zip null; Add then returns false and Close returns true.
ZipWriter::ZipWriter(const std::string& path) : m_zip(zipOpen64(path.c_str(), APPEND_STATUS_CREATE)) {}

ZipWriter::~ZipWriter() { Close(); }

bool ZipWriter::Add(const std::string& source, const std::string& name) {
    if (!m_zip)
        return false;
    // fclose runs on every return below, including the failing ones.
    std::unique_ptr<FILE, int (*)(FILE*)> in(std::fopen(source.c_str(), "rb"), std::fclose);
    if (!in)
        return false;
    const zip_fileinfo info = FileInfo(source);
    if (zipOpenNewFileInZip64(m_zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                              Z_DEFAULT_COMPRESSION, 0) != ZIP_OK)
        return false;
    bool whole = true;
    char buffer[65536];
    // Reads in 64 KiB chunks until fread returns 0, which happens both at end of file and on a
    // read error.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, in.get())) > 0;) {
        if (zipWriteInFileInZip(m_zip, buffer, static_cast<unsigned>(n)) != ZIP_OK) {
            whole = false;
            break;
        }
    }
    // ferror tells a read error apart from end of file, since both end the loop.
    if (std::ferror(in.get()))
        whole = false;
    // The entry is closed before `whole` is tested, so even a partly written entry is finished and
    // the archive stays usable.
    return zipCloseFileInZip(m_zip) == ZIP_OK && whole;
}

bool ZipWriter::Close() {
    if (!m_zip)
        return true;
    // The handle is dropped whatever zipClose returns, so the destructor and later calls never
    // close it twice.
    const bool closed = zipClose(m_zip, nullptr) == ZIP_OK;
    m_zip = nullptr;
    return closed;
}

std::vector<ZipEntry> ReadBackEntries(const std::string& path) {
    std::vector<ZipEntry> entries;
    unzFile zip = unzOpen64(path.c_str());
    if (!zip)
        return entries;
    for (int at = unzGoToFirstFile(zip); at == UNZ_OK; at = unzGoToNextFile(zip)) {
        unz_file_info64 info{};
        char name[1024];
        if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK ||
            unzOpenCurrentFile(zip) != UNZ_OK)
            break;
        std::uint64_t size = 0;
        char buffer[65536];
        int n;
        // n keeps the last return of unzReadCurrentFile: 0 at the end, negative on an error, which
        // the check below catches.
        while ((n = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0)
            size += static_cast<std::uint64_t>(n);
        // Closing checks the CRC of what was read.
        if (unzCloseCurrentFile(zip) != UNZ_OK || n < 0 || size != info.uncompressed_size)
            break;
        entries.push_back({name, size});
    }
    unzClose(zip);
    return entries;
}
