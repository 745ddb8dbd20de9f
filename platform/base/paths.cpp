// Path texts, case-insensitive lookup and the program's folders.
#include "platform/base/paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "platform/base/error.h"
#include "platform/base/process.h"
#include "platform/base/text.h"

namespace plat {
namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

std::optional<std::filesystem::path> AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value || value[0] != '/') return std::nullopt;
    return std::filesystem::path(value);
}

// The characters of a name, case folded; bytes that are not UTF-8 stand for themselves.
std::u32string FoldName(std::string_view utf8) {
    // Valid UTF-8 goes through UTF-16, and each surrogate pair is joined back into one code point:
    // 0xD83D then 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A high surrogate at the
    // very end is kept as it is.
    std::u32string out;
    if (IsValidUtf8(utf8)) {
        const std::u16string wide = Utf8ToWide(utf8);
        for (std::size_t i = 0; i < wide.size(); ++i) {
            char32_t c = wide[i];
            if (c >= 0xD800 && c < 0xDC00 && i + 1 < wide.size()) c = 0x10000 + ((c - 0xD800) << 10) + (wide[++i] - 0xDC00);
            out += c;
        }
    } else {
        // For text that is not valid UTF-8, each byte becomes one character of the same value, so
        // bytes 0xE0 to 0xFE are folded below like Latin-1 letters.
        for (char c : utf8) out += static_cast<unsigned char>(c);
    }
    // Only ASCII a to z and Latin-1 letters are upper-cased. 0xE0 to 0xFE move down by 0x20 (0xE9
    // becomes 0xC9), and 0xF7, the division sign, is skipped. 0xFF has its upper case at 0x178,
    // outside Latin-1. Characters of other scripts compare exactly.
    for (char32_t& c : out) {
        if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) {
            c -= 0x20;
        } else if (c == 0xFF) {
            c = 0x178;
        }
    }
    return out;
}

// Pattern characters after the Windows rewriting: the rules of '?', '.' and '*' near a dot.
constexpr char32_t kDosStar = 0xFFFF0001;  // any run that leaves out the name's last '.'
constexpr char32_t kDosQm = 0xFFFF0002;    // one character, or none at a '.' or the end
constexpr char32_t kDosDot = 0xFFFF0003;   // a '.', or the end of the name

// Matches the pattern from p against the name from n, recursing only at stars. lastDot is the
// index of the name's last '.', or the name's length when it has none, so a kDosStar then acts
// like '*'.
bool Match(const std::u32string& pattern, std::size_t p, const std::u32string& name, std::size_t n,
           std::size_t lastDot) {
    for (; p < pattern.size(); ++p) {
        const char32_t c = pattern[p];
        if (c == '*' || c == kDosStar) {
            // Each end of the run is tried, shortest first, with the rest of the pattern. A
            // kDosStar stops at the last dot, so its run ends at or before it and the '.' that
            // follows in the pattern meets that dot.
            for (std::size_t k = n; k <= name.size(); ++k) {
                if (c == kDosStar && k > lastDot) break;
                if (Match(pattern, p + 1, name, k, lastDot)) return true;
            }
            return false;
        }
        if (c == kDosQm) {
            // kDosQm never fails: it takes one character other than '.', and otherwise takes
            // nothing.
            if (n < name.size() && name[n] != '.') ++n;
        } else if (c == kDosDot) {
            // At the end of the name kDosDot matches nothing; anywhere else it must meet a '.'.
            if (n < name.size()) {
                if (name[n] != '.') return false;
                ++n;
            }
        } else {
            if (n >= name.size() || name[n] != c) return false;
            ++n;
        }
    }
    // Once the pattern is used up, the match holds only if the whole name was consumed.
    return n == name.size();
}

std::filesystem::path HomeFolder() {
    if (auto home = AbsoluteFromEnvironment("HOME")) return *home;
    // With no usable HOME, the folders below end up under the root, e.g. "/.config".
    return "/";
}

}  // namespace

std::string ToSlashPath(std::string_view path) {
    std::string out(path);
    for (char& c : out) {
        if (c == '\\') c = '/';
    }
    return out;
}

std::filesystem::path PathFromAnsi(std::string_view ansiPath) {
    // Separators are rewritten before the cp1252 conversion; '\' is the same byte in both
    // encodings.
    return std::filesystem::path(AnsiToUtf8(ToSlashPath(ansiPath)));
}

std::string AnsiFromPath(const std::filesystem::path& path) {
    const std::string utf8 = path.string();
    if (!IsValidUtf8(utf8)) return utf8;  // a name made outside the suite: its bytes as they are
    return Utf8ToAnsi(utf8);
}

std::string_view FileNamePart(std::string_view path) {
    std::size_t start = path.size();
    while (start > 0 && !IsSeparator(path[start - 1])) --start;
    // The walk back stops after the last separator. When there is none and the second character is
    // ':', the drive prefix is cut, so "C:name" gives "name".
    if (start == 0 && path.size() >= 2 && path[1] == ':') start = 2;  // "C:name"
    return path.substr(start);
}

std::string_view FolderPart(std::string_view path) {
    // The folder part keeps its trailing separator, so FolderPart followed by FileNamePart is the
    // whole path again.
    return path.substr(0, path.size() - FileNamePart(path).size());
}

std::string_view ExtensionPart(std::string_view path) {
    const std::string_view name = FileNamePart(path);
    const std::size_t dot = name.rfind('.');
    // Only the file name is searched, so a dot in a folder never counts: "a.b\c" has no extension,
    // and "x.tar.gz" gives ".gz".
    return dot == std::string_view::npos ? std::string_view() : name.substr(dot);
}

// The folder's trailing separators are trimmed, a lone "/" excepted, and the name's leading ones
// are dropped. So "a//" and "\b" give "a/b", "/" and "x" give "/x", and an empty folder gives just
// the name.
std::string CombinePath(std::string_view folder, std::string_view name) {
    while (!folder.empty() && IsSeparator(folder.back()) && folder.size() > 1) folder.remove_suffix(1);
    while (!name.empty() && IsSeparator(name.front())) name.remove_prefix(1);
    if (folder.empty()) return std::string(name);
    std::string out(folder);
    if (!IsSeparator(out.back())) out += '/';
    out += name;
    return out;
}

bool IsAbsoluteWindowsPath(std::string_view path) {
    if (!path.empty() && IsSeparator(path[0])) return true;  // "/x", "\\server\share"
    // OR-ing 0x20 lower-cases an ASCII letter, so 'C' and 'c' both pass the range test.
    const bool letter = path.size() >= 3 && ((path[0] | 0x20) >= 'a' && (path[0] | 0x20) <= 'z');
    return letter && path[1] == ':' && IsSeparator(path[2]);
}

bool IsPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name) {
        // Control bytes and DEL are refused. Bytes of 0x80 and above pass, so UTF-8 and cp1252
        // names are plain.
        if (IsSeparator(c) || c == ':' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    }
    return true;
}

std::optional<std::filesystem::path> ConfinedPath(const std::filesystem::path& folder, std::string_view relative) {
    // A ':' anywhere is refused, which also rules out "C:x", a form IsAbsoluteWindowsPath does not
    // count as absolute.
    if (relative.empty() || IsAbsoluteWindowsPath(relative) || relative.find(':') != std::string_view::npos) {
        return std::nullopt;
    }
    std::filesystem::path path = folder;
    std::size_t start = 0;
    // Using start <= size lets the loop see an empty final part after a trailing separator. Empty
    // and "." parts are skipped, so "a\\.\b/" gives folder/a/b. A ".." part fails IsPlainFileName
    // and rejects the whole path.
    while (start <= relative.size()) {
        std::size_t end = start;
        while (end < relative.size() && !IsSeparator(relative[end])) ++end;
        const std::string_view part = relative.substr(start, end - start);
        start = end + 1;
        if (part.empty() || part == ".") continue;
        if (!IsPlainFileName(part)) return std::nullopt;
        path /= std::string(part);
    }
    return path;
}

bool SameFileName(std::string_view utf8A, std::string_view utf8B) {
    return FoldName(utf8A) == FoldName(utf8B);
}

bool MatchesWildcard(std::string_view utf8Name, std::string_view utf8Pattern) {
    // These two patterns match every name, even one without a dot, before any rewriting.
    if (utf8Pattern == "*.*" || utf8Pattern == "*") return true;
    const std::u32string raw = FoldName(utf8Pattern);
    std::u32string pattern;
    // Each pattern character is read together with the next, where 0 stands for the end. Every '?'
    // becomes kDosQm; a '.' before the end, '?' or '*' becomes kDosDot; a '*' before '.' becomes
    // kDosStar. For "*.vdq?" against "a.vdq", kDosStar stops at index 1, ".VDQ" matches literally
    // and kDosQm takes nothing at the end.
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const char32_t next = i + 1 < raw.size() ? raw[i + 1] : 0;
        if (raw[i] == '?') {
            pattern += kDosQm;
        } else if (raw[i] == '.' && (next == 0 || next == '?' || next == '*')) {
            pattern += kDosDot;
        } else if (raw[i] == '*' && next == '.') {
            pattern += kDosStar;
        } else {
            pattern += raw[i];
        }
    }
    const std::u32string name = FoldName(utf8Name);
    // With no dot, the name's length is passed. So "*." (kDosStar, kDosDot) matches "abc": the
    // star takes all three characters and the dot meets the end.
    const std::size_t dot = name.rfind(U'.');
    return Match(pattern, 0, name, 0, dot == std::u32string::npos ? name.size() : dot);
}

std::optional<std::filesystem::path> FindCaseInsensitive(const std::filesystem::path& folder,
                                                         std::string_view relative) {
    std::filesystem::path found = folder;
    const std::string parts = ToSlashPath(relative);
    std::size_t start = 0;
    while (start <= parts.size()) {
        std::size_t end = parts.find('/', start);
        if (end == std::string::npos) end = parts.size();
        const std::string part = parts.substr(start, end - start);
        start = end + 1;
        if (part.empty() || part == ".") continue;
        std::error_code error;
        // An exact name is taken without reading the folder, so an exact match wins over a
        // case-folded one.
        if (std::filesystem::exists(found / part, error)) {
            found /= part;
            continue;
        }
        std::optional<std::filesystem::path> match;
        // Otherwise the first entry in the folder's listing order whose name folds equal is taken.
        // A folder that cannot be read leaves the loop empty and gives nothing.
        for (const auto& entry : std::filesystem::directory_iterator(found, error)) {
            if (SameFileName(entry.path().filename().string(), part)) {
                match = entry.path();
                break;
            }
        }
        if (!match) return std::nullopt;
        found = *match;
    }
    return found;
}

std::filesystem::path ProgramFolder() { return ExecutablePath().parent_path(); }

std::filesystem::path LocalAppDataFolder() {
    return AbsoluteFromEnvironment("XDG_DATA_HOME").value_or(HomeFolder() / ".local/share");
}

std::filesystem::path ConfigFolder() {
    return AbsoluteFromEnvironment("XDG_CONFIG_HOME").value_or(HomeFolder() / ".config");
}

std::filesystem::path DocumentsFolder() {
    return AbsoluteFromEnvironment("XDG_DOCUMENTS_DIR").value_or(HomeFolder());
}

std::filesystem::path TempFolder() { return AbsoluteFromEnvironment("TMPDIR").value_or("/tmp"); }

std::filesystem::path PrivateTempFolder(std::string_view program) {
    // '/' becomes '_' so the name is one path part; a name meaning the folder itself or its parent
    // becomes "program".
    std::string name(program.empty() ? ExecutablePath().filename().string() : std::string(program));
    for (char& c : name) {
        if (c == '/') c = '_';
    }
    if (name.empty() || name == "." || name == "..") name = "program";
    const uid_t uid = ::getuid();
    std::filesystem::path folder;
    if (auto runtime = AbsoluteFromEnvironment("XDG_RUNTIME_DIR")) {
        folder = *runtime / name;
    } else {
        folder = TempFolder() / (name + "-" + std::to_string(uid));
    }
    // An entry that already exists is accepted here and checked below.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) ThrowLastError("create folder", folder.string());
    // Whether just made or found, check what is there now: another user may have planted it.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    // With O_NOFOLLOW and O_DIRECTORY the open fails on a link or a non-folder. The checks then go
    // through this descriptor, so they see the same entry.
    if (fd < 0) throw Error("private temporary folder is not a folder of its own: " + folder.string());
    struct stat st {};
    // The owner must be this user. Group or other bits, such as 0755 after a umask, are narrowed
    // to 0700 through the descriptor, and a failing chmod counts as not the user's alone.
    const bool ok = ::fstat(fd, &st) == 0 && st.st_uid == uid &&
                    ((st.st_mode & 077) == 0 || ::fchmod(fd, 0700) == 0);
    ::close(fd);
    if (!ok) throw Error("private temporary folder is not the user's alone: " + folder.string());
    return folder;
}

std::filesystem::path CreateTempFile(const std::filesystem::path& folder, std::string_view prefix) {
    // Each thread gets one generator, seeded once, so no lock is needed.
    static thread_local std::minstd_rand random(std::random_device{}());
    const std::string head(prefix.substr(0, 3));
    // Names start at a random value and count up with wrap-around, always from 1 to 0xFFFF in four
    // hex digits. For example, first 0xFFFE gives "FFFF", then "0001".
    const unsigned first = random() % 0xFFFF;
    for (unsigned k = 0; k < 0xFFFF; ++k) {
        char unique[8];
        std::snprintf(unique, sizeof unique, "%04X", (first + k) % 0xFFFF + 1);
        const std::filesystem::path path = folder / (head + unique + ".tmp");
        // O_EXCL makes creation fail when the name exists, so no file is ever reused. Any error
        // other than EEXIST throws at once.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            return path;
        }
        if (errno != EEXIST) ThrowLastError("create", path.string());
    }
    // This is reached only when all 0xFFFF names in the folder are taken.
    throw SystemError("create temporary file in", folder.string(), EEXIST);
}

}  // namespace plat
