// Accounting file names by program mode and path helpers.
#include "vizadu/text/file_names.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "platform/base/clock.h"
#include "platform/base/paths.h"
#include "vizadu/text/path_internal.h"

namespace vizui {
namespace {

// Compares the last tail.size() bytes and lowers only A to Z, so accented letters must match
// exactly. A tail longer than the text never matches, and an empty tail always does.
bool EndsWithNoCase(std::string_view text, std::string_view tail) {
    if (tail.size() > text.size()) return false;
    const std::string_view end = text.substr(text.size() - tail.size());
    for (std::size_t i = 0; i < tail.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(end[i]) != lower(tail[i])) return false;
    }
    return true;
}

// The error_code overload keeps a missing or undeletable file from throwing, so the caller's later
// removals still run.
void RemoveQuietly(const std::string& path) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
}

}  // namespace

std::string GetDocExt(ProgramMode mode) { return mode == ProgramMode::kMunicipal ? ".nmc" : ".vdq"; }

std::string GetBackupExt(ProgramMode mode) { return mode == ProgramMode::kMunicipal ? ".nk1" : ".ck1"; }

std::string GetDocPathExt(ProgramMode mode) {
    switch (mode) {
        case ProgramMode::kMunicipal: return ".nmc";
        case ProgramMode::kQM: return ".vdq-qm";
        case ProgramMode::kNormal: break;
    }
    return ".vdq";
}

std::string BuildDocPath(ProgramMode mode, std::string_view folder, std::string_view name,
                         std::string_view extension) {
    std::string path;
    // Example: folder "/data/", name "Firm", normal mode and extension ".vdq" give
    // "/data/Firm.vdq". The name "Firm.VDQ" gives "/data/Firm.VDQ", and the name "old/Firm" drops
    // the folder. The folder is joined as given, so it needs its own final separator.
    if (detail::LastSeparator(name) == std::string_view::npos) path = folder;
    path += name;
    if (!EndsWithNoCase(path, GetDocPathExt(mode))) path += extension;
    return path;
}

bool DeleteDocumentFiles(const std::string& path) {
    const std::size_t dot = detail::ExtensionDot(path);
    if (dot == std::string::npos) return false;
    // The given file goes first under its own extension. The companions are then built from the
    // text before its dot, so "a/b.vdq" also removes "a/b.vdp", "a/b.vd~" and "a/b.ecc".
    RemoveQuietly(path);
    const std::string base = path.substr(0, dot);
    for (const char* ext : {".vdp", ".vd~", ".ecc"}) RemoveQuietly(base + ext);
    return true;
}

void IncrementFileNumber(std::string& path, int step) {
    const std::size_t dot = detail::ExtensionDot(path);
    const std::string extension = dot == std::string::npos ? std::string() : path.substr(dot);
    std::string stem = path.substr(0, dot);
    if (stem.empty()) return;
    // digits ends as the index where the trailing run of decimal digits starts. With no digits it
    // stays at the stem's end, and n below stays 0.
    std::size_t digits = stem.size();
    while (digits > 0 && stem[digits - 1] >= '0' && stem[digits - 1] <= '9') --digits;
    // A run too long to be a counter is left alone rather than read wrapped.
    if (stem.size() - digits > 18) return;
    long long n = 0;
    for (std::size_t i = digits; i < stem.size(); ++i) n = n * 10 + (stem[i] - '0');
    char number[32];
    // Examples: "Jan09.vdq" with step 1 gives "Jan10.vdq" and "Jan99" gives "Jan00". "X00" with
    // step -1 gives "X99", "A" gives "A01" and "R150" gives "R151". The double modulo keeps a
    // negative sum within 0 to 99. Leading zeros are dropped, so "R007" becomes "R08".
    if (n <= 99) {
        std::snprintf(number, sizeof number, "%02lld", ((n + step) % 100 + 100) % 100);
    } else {
        std::snprintf(number, sizeof number, "%lld", n + step);
    }
    stem.resize(digits);
    path = stem + number + extension;
}

void SetFileExtension(std::string& path, std::string_view extension) {
    const std::size_t dot = detail::ExtensionDot(path);
    if (dot != std::string::npos) path.resize(dot);
    path += extension;
}

std::string GetFileNameWithExt(std::string_view path) {
    const std::size_t sep = detail::LastSeparator(path);
    return std::string(sep == std::string_view::npos ? path : path.substr(sep + 1));
}

bool HasInvalidFileChar(std::string_view text) { return text.find_first_of(detail::kInvalidFileChars) != std::string_view::npos; }

void AddBackslash(std::string& path) {
    if (!path.empty()) AppendBackslash(path);
}

void AppendBackslash(std::string& path) {
    if (path.empty() || !detail::IsPathSeparator(path.back())) path += '/';
}

bool CreateDirectoryTree(const std::string& path, bool hidden) {
    std::string folder = path;
    // One final separator is dropped so that LastSeparator finds the parent: "/a/b/" recurses on
    // "/a" and then creates "/a/b".
    if (!folder.empty() && detail::IsPathSeparator(folder.back())) folder.pop_back();
    if (folder.empty()) return true;
    const std::size_t sep = detail::LastSeparator(folder);
    // Recursion stops at a separator at index 0 or right after ':', so the root and a drive prefix
    // such as "C:\" are never passed to create_directory.
    if (sep != std::string::npos && sep > 0 && folder[sep - 1] != ':') {
        CreateDirectoryTree(folder.substr(0, sep), hidden);  // its own result is not needed
    }
    std::error_code ec;
    std::filesystem::create_directory(folder, ec);
    // The answer comes from is_directory, not from create_directory. A folder that already existed
    // gives true, and a plain file of that name gives false.
    return std::filesystem::is_directory(folder, ec);
}

bool CanReadFile(const std::string& path) { return ::access(path.c_str(), R_OK) == 0; }

bool IsPlainTextFile(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    // Only the first fread result is examined. Bytes from 0x20 up, including 0x7F and all high
    // bytes, count as text, and an empty file is text.
    if (f == nullptr) return true;
    unsigned char buf[4096];
    const std::size_t n = std::fread(buf, 1, sizeof buf, f);
    std::fclose(f);
    for (std::size_t i = 0; i < n; ++i) {
        if (buf[i] < 0x20 && buf[i] != '\t' && buf[i] != '\n' && buf[i] != '\r') return false;
    }
    return true;
}

std::uint64_t GetCurrentFileTime() {
    return static_cast<std::uint64_t>(plat::FileTimeFromTime(plat::CurrentTime()));
}

std::int32_t GetSpecialFolder(int csidl, std::string& out) {
    out.clear();
    switch (csidl & 0xFF) {
        case CSIDL_PERSONAL: out = plat::AnsiFromPath(plat::DocumentsFolder()); break;
        case CSIDL_APPDATA:
        case CSIDL_LOCAL_APPDATA: out = plat::AnsiFromPath(plat::LocalAppDataFolder()); break;
        default: return kFolderUnknown;
    }
    return kFolderFound;
}

}  // namespace vizui
