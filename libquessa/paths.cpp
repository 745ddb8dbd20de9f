// Path helpers over std::filesystem; see paths.h.
#include "libquessa/paths.h"

#include "platform/base/paths.h"

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <unistd.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

bool isSeparator(char c) { return c == '/' || c == '\\'; }

std::size_t lastSeparator(const std::string& path) { return path.find_last_of("/\\"); }

// Adds "/" only to a non-empty folder that does not already end in "/" or "\"; an empty folder
// stays empty, which is why WithTrailingBackslash handles empty on its own.
std::string withSlash(const std::string& folder) {
    return folder.empty() || isSeparator(folder.back()) ? folder : folder + "/";
}

}  // namespace

// Any exception from the platform look-up gives an empty string, so callers must read "" as an
// unknown folder.
std::string GetModuleDir() {
    try {
        return withSlash(plat::ProgramFolder().string());
    } catch (const std::exception&) {
        return {};
    }
}

// Only the three listed numbers are mapped; any other number gives "/".
std::string GetFolderPath(int csidl) {
    switch (csidl) {
    case CSIDL_PERSONAL:
        return withSlash(plat::DocumentsFolder().string());
    case CSIDL_APPDATA:
        return withSlash(plat::ConfigFolder().string());
    case CSIDL_LOCAL_APPDATA:
        return withSlash(plat::LocalAppDataFolder().string());
    default:
        return "/";
    }
}

std::string GetTempFolderPath() { return withSlash(plat::TempFolder().string()); }

// A failing look-up sets ec and gives an empty string instead of throwing.
std::string GetCurrentFolderPath() {
    std::error_code ec;
    const fs::path cwd = fs::current_path(ec);
    return ec ? std::string() : cwd.string();
}

// Both parts get "/" for "\" before joining, and fs::path's "/" lets an absolute name replace the
// folder; e.g. ("/data/books/", "../x.qsa") joins to "/data/books/../x.qsa" and normalises to
// "/data/x.qsa".
std::string CombinePath(const std::string& folder, const std::string& name) {
    std::string f = folder, n = name;
    for (auto* s : {&f, &n})
        for (char& c : *s)
            if (c == '\\')
                c = '/';
    // An empty name leaves the folder as it is, so "/data/" stays "/data/" with its final
    // separator.
    const fs::path joined = n.empty() ? fs::path(f) : fs::path(f) / n;
    std::string result = joined.lexically_normal().string();
    // A name that normalises to a folder form loses the final "/", e.g. ("/data", ".") gives
    // "/data/" and then "/data"; the size check keeps a lone root "/".
    if (result.size() > 1 && result.back() == '/' && !n.empty())
        result.pop_back();
    return result;
}

std::string WithTrailingBackslash(const char* text) {
    const std::string t = text ? text : "";
    return t.empty() ? "/" : withSlash(t);
}

std::string GetDirectoryPart(const char* path) {
    if (!path)
        return {};
    const std::string p = path;
    const std::size_t at = lastSeparator(p);
    return at == std::string::npos ? std::string() : p.substr(0, at + 1);
}

// The search runs over the whole path, so "/a.b/c" gives ".b/c".
std::string GetExtensionPart(const char* path) {
    if (!path)
        return {};
    const std::string p = path;
    const std::size_t at = p.rfind('.');
    return at == std::string::npos ? std::string() : p.substr(at);
}

std::string GetFileNamePart(const char* path) {
    if (!path)
        return {};
    const std::string p = path;
    const std::size_t at = lastSeparator(p);
    return at == std::string::npos ? p : p.substr(at + 1);
}

// Works on the file name only, so a dot in a folder is ignored: "/a.b/c" gives "c" and "x.tar.gz"
// gives "x.tar".
std::string GetFileTitlePart(const char* path) {
    const std::string name = GetFileNamePart(path);
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// Any error from status, such as a missing path or one that cannot be reached, reads as false, and
// so does a folder.
bool FileExists(const std::string& path) {
    std::error_code ec;
    const auto status = fs::status(path, ec);
    return !ec && fs::exists(status) && !fs::is_directory(status);
}

bool FolderExists(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

// Both the owner's write bit and access(W_OK) must pass; a path that stat cannot read gives false.
bool IsFileWritable(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || (st.st_mode & S_IWUSR) == 0)
        return false;
    return ::access(path.c_str(), W_OK) == 0;
}

// Success and ENOENT both return; every other failure throws errno as std::uint32_t, and force is
// ignored.
void DeleteFileChecked(const std::string& path, bool /*force*/) {
    // Unlinking depends on the folder's rights only, so a read-only file goes without a forced
    // attribute change.
    if (::unlink(path.c_str()) == 0 || errno == ENOENT)
        return;
    throw static_cast<std::uint32_t>(errno);
}

// Example: "C:\data\book.qsa" gives drive "C:", dir "\data\", name "book", ext ".qsa" and full dir
// "C:\data\".
CSplitPath::CSplitPath(const std::string& path) {
    std::string rest = path;
    if (rest.size() >= 2 && rest[1] == ':' && std::isalpha(static_cast<unsigned char>(rest[0]))) {
        m_drive = rest.substr(0, 2);
        rest.erase(0, 2);
    }
    const std::size_t slash = lastSeparator(rest);
    m_dir = slash == std::string::npos ? std::string() : rest.substr(0, slash + 1);
    const std::string file = slash == std::string::npos ? rest : rest.substr(slash + 1);
    const std::size_t dot = file.rfind('.');
    m_name = dot == std::string::npos ? file : file.substr(0, dot);
    m_ext = dot == std::string::npos ? std::string() : file.substr(dot);

    // Only a folder that starts with two separators is treated as UNC; any other path keeps its
    // dir as read.
    if (m_dir.size() < 2 || !isSeparator(m_dir[0]) || !isSeparator(m_dir[1])) {
        m_fullDir = m_drive + m_dir;
        return;
    }
    // A UNC folder: server and share come first, the folder below the share loses its outer separators.
    std::string unc = m_dir.substr(2);
    std::size_t end = unc.find_first_of("/\\");
    m_server = unc.substr(0, end);
    unc = end == std::string::npos ? std::string() : unc.substr(end + 1);
    end = unc.find_first_of("/\\");
    m_share = unc.substr(0, end);
    m_dir = end == std::string::npos ? std::string() : unc.substr(end + 1);
    if (!m_dir.empty() && isSeparator(m_dir.back()))
        m_dir.pop_back();
    // The UNC root and full dir are rebuilt with "\" whatever separators the input used.
    m_fullDir = "\\\\" + m_server + "\\" + m_share;
    m_root = m_fullDir;
    m_fullDir += "\\" + m_dir + (m_dir.empty() ? "" : "\\");
}
