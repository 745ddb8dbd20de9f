// Path splitting, file and folder checks, wildcard listing and registry tree deletion.
#include "vizadu/text/file_utils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "platform/base/cmdline.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/base/process.h"
#include "platform/rc/module.h"
#include "libquessa/trace_file.h"
#include "vizadu/res/resource.h"
#include "vizadu/text/file_names.h"
#include "vizadu/text/path_internal.h"
#include "vizadu/text/text_functions.h"
#include "vizadu/text/text_words.h"

namespace vizui {
namespace {

// String-table ids of the two posting-source titles that SourceTitleFromPath loads.
constexpr int STR_SOURCE_PURCHASES_SALES = 56031;  // "Achats - Ventes"
constexpr int STR_SOURCE_SALARIES = 56030;         // "Salaires"

// Loads the string and passes the path as its only placeholder value.
std::string MessageWithPath(int id, const std::string& path) {
    std::string text = rc::LoadString(id);
    ReplacePlaceholders(text, {path});
    return text;
}

// One step of the write test: `ok` false gives its error number.
int Step(bool ok, int error) { return ok ? 0 : error; }

// The folder is taken by value so the separator can be added without touching the caller's text.
// Each failing step returns its own error number, and the later steps are skipped. O_EXCL turns an
// existing entry of the random name into a create error rather than overwriting it.
int RunWriteTest(std::string folder) {
    AppendBackslash(folder);
    const std::string name = RandomLetters(12);
    const std::string file = folder + name;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return ERR_FOLDER_CREATE_FILE;
    const char written = 'A';
    const bool wrote = ::write(fd, &written, 1) == 1;
    ::close(fd);
    if (!wrote) return ERR_FOLDER_WRITE_FILE;
    // Reopening read-only checks that the byte really reached the file and reads back as 'A'.
    fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    char read = 0;
    const bool readBack = fd >= 0 && ::read(fd, &read, 1) == 1 && read == written;
    if (fd >= 0) ::close(fd);
    if (!readBack) return ERR_FOLDER_READ_FILE;
    // The file must be gone before mkdir, because the sub-folder reuses the same name.
    if (int e = Step(::unlink(file.c_str()) == 0, ERR_FOLDER_DELETE_FILE)) return e;
    if (int e = Step(::mkdir(file.c_str(), 0700) == 0, ERR_FOLDER_CREATE_SUBDIR)) return e;
    const std::string inner = file + "/" + name;
    fd = ::open(inner.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return ERR_FOLDER_SUBDIR_FILE;
    ::close(fd);
    if (int e = Step(::unlink(inner.c_str()) == 0, ERR_FOLDER_SUBDIR_DELETE)) return e;
    return Step(::rmdir(file.c_str()) == 0, ERR_FOLDER_REMOVE_SUBDIR);
}

}  // namespace

// Example: "/a/b.tar.gz" gives "/a/", "b.tar" and ".gz". "/a/.cfg" gives an empty name and ".cfg".
// A name without a dot gets an empty extension, and the extension keeps its dot.
void SplitPath(std::string_view path, std::string& folder, std::string& name, std::string& extension) {
    folder.clear(), name.clear(), extension.clear();
    const std::size_t sep = detail::LastSeparator(path);
    if (sep == std::string_view::npos) return;
    folder = path.substr(0, sep + 1);
    name = path.substr(sep + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos) {
        extension = name.substr(dot);
        name.resize(dot);
    }
}

std::string GetFolderOfPath(std::string_view path) {
    const std::size_t sep = detail::LastSeparator(path);
    return std::string(sep == std::string_view::npos ? path : path.substr(0, sep + 1));
}

std::string GetFolderNoSlash(std::string_view path) {
    const std::size_t sep = detail::LastSeparator(path);
    return std::string(sep == std::string_view::npos ? path : path.substr(0, sep));
}

void RemoveExtension(std::string& path) {
    const std::size_t dot = detail::ExtensionDot(path);
    if (dot != std::string::npos) path.resize(dot);
}

// Unlike RemoveExtension, a dot in a folder name counts here: "/v1.2/file" becomes "/v1".
void CutAtLastDot(std::string& text) {
    const std::size_t dot = text.rfind('.');
    if (dot != std::string::npos) text.resize(dot);
}

// The endings are compared with case, so ".VDAV" keeps the path as the title. Example: "p.vdav"
// with the folder "/data/Firm/" gives "Achats - Ventes : Firm". A folder without a separator is
// used whole.
std::string SourceTitleFromPath(std::string_view path, std::string_view currentFolder) {
    std::string title;
    if (path.ends_with(".vdav")) {
        title = rc::LoadString(STR_SOURCE_PURCHASES_SALES);
    } else if (path.ends_with(".salx")) {
        title = rc::LoadString(STR_SOURCE_SALARIES);
    } else {
        title = path;
    }
    std::string folder(currentFolder);
    if (!folder.empty() && detail::IsPathSeparator(folder.back())) folder.pop_back();
    const std::size_t sep = detail::LastSeparator(folder);
    return title + " : " + (sep == std::string::npos ? folder : folder.substr(sep + 1));
}

void MakeValidFileName(std::string& text) {
    std::erase_if(text, [](char c) { return detail::kInvalidFileChars.find(c) != std::string_view::npos; });
}

void ReplaceInvalidFileChars(std::string& text, char replacement) {
    for (char& c : text)
        if (detail::kInvalidFileChars.find(c) != std::string_view::npos) c = replacement;
}

// Because the file must open for reading, an existing file without read permission also gives -1.
std::int64_t GetFileSizeByName(const std::string& name) {
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st {};
    const bool ok = ::fstat(fd, &st) == 0;
    ::close(fd);
    return ok ? static_cast<std::int64_t>(st.st_size) : -1;
}

// A line longer than size - 1 bytes comes back in pieces, and only the piece holding the line feed
// loses it. A CR before the line feed stays.
bool ReadTextLine(char* buffer, int size, std::FILE* file) {
    if (std::fgets(buffer, size, file) == nullptr) return false;
    const std::size_t len = std::strlen(buffer);
    if (len > 0 && buffer[len - 1] == '\n') buffer[len - 1] = '\0';
    return true;
}

bool SetFileAttributesMasked(const std::string& path, std::uint32_t add, std::uint32_t clearMask) {
    try {
        const std::uint32_t current = plat::IsReadOnly(path) ? FILE_ATTR_READONLY : 0;
        // Only the read-only bit takes part. Example: a read-only file with add 0 and clearMask
        // FILE_ATTR_READONLY gives wanted 0 and is made writable. With add FILE_ATTR_HIDDEN alone,
        // the file is left as it is.
        const std::uint32_t wanted = (add | (current & ~clearMask)) & FILE_ATTR_READONLY;
        if (wanted != current) plat::SetReadOnly(path, wanted != 0);
        return true;
    } catch (const plat::Error&) {
        return false;  // no such file, or its permissions cannot be changed
    }
}

// Restarting clears earlier results, so one finder can run several searches. The whole folder is
// listed at once, and FindNext only walks the stored names. A pattern without a separator searches
// ".".
int CFileFinder::FindFirst(const std::string& pattern) {
    names_.clear();
    next_ = 0;
    const std::size_t sep = detail::LastSeparator(pattern);
    const std::string folder = sep == std::string::npos ? "." : pattern.substr(0, sep + 1);
    const std::string mask = sep == std::string::npos ? pattern : pattern.substr(sep + 1);
    for (plat::FileEntry& entry : plat::ListFolder(plat::PathFromAnsi(folder), mask)) names_.push_back(std::move(entry.name));
    return names_.empty() ? 1 : 0;
}

int CFileFinder::FindNext(std::string& name) {
    // After the last name the list is emptied while next_ keeps its value, so further calls return
    // 1 until FindFirst runs again.
    if (next_ >= names_.size()) {
        names_.clear();  // the search is closed
        return 1;
    }
    name = names_[next_++];
    return 0;
}

bool CheckFolderExists(const std::string& path, std::string* message) {
    std::error_code ec;
    // A relative path fails even when such a folder exists. X_OK is the permission to enter the
    // folder.
    const bool ok = !path.empty() && path[0] == '/' && std::filesystem::is_directory(path, ec) &&
                    ::access(path.c_str(), X_OK) == 0;
    if (!ok && message != nullptr) *message = MessageWithPath(ERR_FOLDER_UNREACHABLE, path);
    return ok;
}

int CheckFolderWriteTest(const std::string& path, std::string* message) {
    const int error = RunWriteTest(path);
    if (error != 0 && message != nullptr) {
        *message = MessageWithPath(IDS_FOLDER_NOT_WRITABLE, path) + "\n" + rc::LoadString(error);
    }
    return error;
}

int CheckFolderWritable(const std::string& path, std::string* message) {
    // The write test runs only on a reachable folder. When the folder is unreachable, the message
    // comes from CheckFolderExists.
    if (!CheckFolderExists(path, message)) return ERR_FOLDER_UNREACHABLE;
    return CheckFolderWriteTest(path, message);
}

int ShellExecuteWait(std::string_view verb, std::string_view file, std::string_view parameters,
                     const std::string& folder, int flags) {
    std::string program(file), args(parameters);
    // Example: with empty parameters, the text "/opt/tool" -a b becomes the program /opt/tool with
    // the parameters -a b. An unclosed quote leaves the text as it is.
    if (args.empty() && program.size() > 1 && program[0] == '"') {
        const std::size_t close = program.find('"', 1);
        if (close != std::string::npos) {
            args = program.substr(close + 1);
            // When only blanks follow the quote, find_first_not_of gives npos, and min clamps the
            // count to the whole rest, leaving the parameters empty.
            args.erase(0, std::min(args.size(), args.find_first_not_of(' ')));
            program = program.substr(1, close - 1);
        }
    }
    constexpr int kStarted = 33;  // above 32 means started to every caller
    struct stat st {};
    // Only an existing regular file that the user may execute is started directly. Anything else,
    // including a folder or an address, goes to the user's default program.
    const bool isProgram = ::stat(program.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(program.c_str(), X_OK) == 0;
    try {
        if (!isProgram) {
            // Every verb opens a document here.
            if (plat::OpenWithShell(program)) return kStarted;
            TraceMessage("ShellExecuteWait: no program opens \"%s\"\n", program.c_str());
            return 0;
        }
        plat::ProcessStart start;
        start.argv.push_back(program);
        for (std::string& a : plat::SplitArguments(args)) start.argv.push_back(std::move(a));
        start.workingFolder = folder;
        // Without SHELL_WAIT the program is started detached and not tracked. With it, the call
        // blocks until the program ends, and the program's exit code is not part of the answer.
        if ((flags & SHELL_WAIT) == 0) {
            plat::StartDetached(start);
            return kStarted;
        }
        plat::Process process(start);
        process.Wait(plat::kInfiniteWait);
        return kStarted;
    } catch (const plat::Error& e) {
        TraceMessage("ShellExecuteWait: \"%s\" not started: %s\n", program.c_str(), e.what());
        return 0;
    }
}

// Only the direct sub-keys are listed, and DeleteSubKeyTree removes each one with its own
// sub-keys. The outcome of each deletion does not change the answer.
bool DeleteKeyTree(const plat::RegKey& root, std::string_view subKey) {
    const plat::RegKey key = root.OpenSubKey(subKey);
    if (!key.IsValid()) return false;
    for (const std::string& name : key.SubKeyNames()) key.DeleteSubKeyTree(name);
    return true;
}

bool DeleteRegistryKey(const plat::RegKey& root, std::string_view subKey) {
    // The && skips deleting the key itself when the key could not be opened.
    return DeleteKeyTree(root, subKey) && root.DeleteSubKeyTree(subKey);
}

}  // namespace vizui
