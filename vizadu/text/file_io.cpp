// Whole files, temporary names, folder and name tests, shell opening and the login name.
#include "vizadu/text/file_io.h"

#include <fcntl.h>
#include <limits.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "platform/base/cformat.h"
#include "platform/base/paths.h"
#include "platform/base/process.h"
#include "platform/rc/module.h"
#include "vizadu/text/file_names.h"
#include "vizadu/text/file_utils.h"
#include "vizadu/text/path_internal.h"

namespace vizui {
// The appended separator lets callers add a sub-folder or file name directly.
std::string GetTempDir() {
    std::string dir = plat::TempFolder().string();
    AppendBackslash(dir);
    return dir;
}

unsigned MakeTempFileName(std::string& out, std::string_view prefix, const char* subFolder,
                          const char* newExtension) {
    std::string folder = GetTempDir();
    if (subFolder != nullptr) {
        folder += subFolder;
        CreateDirectoryTree(folder, false);
    }
    // Further attempts happen only when the renamed target already exists. Every other failure,
    // including one from creating the temporary file, returns 0.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name;
        try {
            name = plat::CreateTempFile(folder, prefix).string();
        } catch (const plat::Error&) {
            return 0;
        }
        // The number is the hexadecimal part between the prefix and ".tmp".
        const std::string file = GetFileNameWithExt(name);
        // Skips as many leading characters as the prefix has, up to three. strtoul then stops at
        // the first non-hex character, such as the '.' before the extension.
        const std::size_t digits = std::min<std::size_t>(prefix.size(), 3);
        const unsigned number = static_cast<unsigned>(std::strtoul(file.substr(digits).c_str(), nullptr, 16));
        if (newExtension == nullptr) {
            out = name;
            return number;
        }
        std::string target = name;
        SetFileExtension(target, newExtension);
        // link() refuses an existing target, so no file of the folder is ever replaced.
        const bool moved = ::link(name.c_str(), target.c_str()) == 0;
        // errno is saved before unlink, which may overwrite it.
        const int linkError = errno;
        ::unlink(name.c_str());
        if (moved) {
            out = target;
            return number;
        }
        if (linkError != EEXIST) return 0;
    }
    return 0;
}

std::string GetCurrentDir() {
    std::error_code ec;
    return std::filesystem::current_path(ec).string();
}

bool DirectoryExists(const std::string& path) {
    std::error_code ec;
    // A folder also needs execute permission, so one that exists but cannot be entered counts as
    // missing.
    return std::filesystem::is_directory(path, ec) && ::access(path.c_str(), X_OK) == 0;
}

bool IsValidFileName(std::string_view path) {
    if (path.empty() || path.size() >= PATH_MAX) return false;
    std::size_t start = 0;
    // Each part between '/' or '\\' may have up to NAME_MAX characters. The condition start <=
    // size also checks the empty part after a trailing separator, and start = size + 1 ends the
    // loop.
    while (start <= path.size()) {
        std::size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = path.size();
        if (end - start > NAME_MAX) return false;
        start = end + 1;
    }
    const std::size_t sep = detail::LastSeparator(path);
    const std::string_view name = sep == std::string_view::npos ? path : path.substr(sep + 1);
    // Control characters and <>:"|?* are rejected in the last part only; earlier folder parts may
    // hold them.
    for (char c : name) {
        if (static_cast<unsigned char>(c) < 0x20 || std::string_view("<>:\"|?*").find(c) != std::string_view::npos) return false;
    }
    return true;
}

std::string RemoveTrailingBackslash(std::string_view path) {
    // Only one trailing separator goes: "a//" becomes "a/".
    if (!path.empty() && detail::IsPathSeparator(path.back())) path.remove_suffix(1);
    return std::string(path);
}

bool ReadWholeFile(std::string& text, const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return false;
    std::string bytes;
    char buf[65536];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) bytes.append(buf, n);
    // A read that stops on an error (a folder, a failing disk) is no whole file: the text stays.
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return false;
    // The text ends at the first zero byte: "ab\0cd" gives "ab". Without one, find returns npos
    // and the size stays.
    bytes.resize(std::min(bytes.size(), bytes.find('\0')));
    text = std::move(bytes);
    return true;
}

bool WriteWholeFile(std::string_view text, const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // fclose flushes buffered data, so a failure on close also makes the write fail.
    return std::fclose(f) == 0 && written;
}

bool ReadLine(std::FILE* stream, std::string& text) {
    char buf[5000];
    if (!ReadTextLine(buf, sizeof buf, stream)) {
        text.clear();
        return false;
    }
    text = buf;
    return true;
}

int ShellOpenPath(const std::string& path) {
    constexpr int kStarted = 33;  // above 32 means success to every caller
    // Callers test for a result above 32, so success is 33 and failure 0.
    return plat::OpenWithShell(path) ? kStarted : 0;
}

int ShellOpen(int stringId) { return ShellOpenPath(rc::LoadString(stringId)); }

int ShellOpenFile(const std::string& path) { return ShellOpenPath(path); }

std::string GetUserLoginName() {
    constexpr std::size_t kRoom = 250;  // characters including the terminator
    std::string name;
    char buf[4096];
    passwd pw{};
    passwd* result = nullptr;
    // The passwd entry of the effective user comes first, and the USER variable only when that
    // lookup fails.
    if (::getpwuid_r(::geteuid(), &pw, buf, sizeof buf, &result) == 0 && result != nullptr) {
        name = result->pw_name;
    } else if (const char* user = std::getenv("USER")) {
        name = user;
    }
    // A name of 250 or more characters gives an empty text instead of a cut one.
    return name.size() < kRoom ? name : std::string();
}

int CloseHandleSafe(int& fd) {
    if (fd < 0) return 0;
    // The descriptor is set to -1 even when close fails, so a second call returns 0 without
    // closing again.
    const int result = ::close(fd) == 0 ? 1 : 0;
    fd = -1;
    return result;
}

// Each null pointer becomes an empty text.
CFileListItem::CFileListItem(const char* n, const char* first, const char* second, const char16_t* wide)
    : name(n ? n : ""), firstText(first ? first : ""), secondText(second ? second : ""), widePath(wide ? wide : u"") {}

CFileListItem::CFileListItem(const CFileListItem& other)
    : name(other.name), firstText(other.firstText), secondText(other.secondText), flag(other.flag) {}

}  // namespace vizui
