// The file copy engine.
#include "install/copy_engine.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

#include "install/desktop_entries.h"
#include "install/font_reader.h"
#include "install/install_app.h"
#include "install/placeholders.h"
#include "install/split_fields.h"
#include "install/system_ops.h"
#include "install/text_utils.h"
#include "install/uninstall_list.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/base/registry.h"
#include "platform/ui/messages.h"
#include "platform/ui/services.h"

namespace inst {

namespace {

// Bytes read per block; progress is updated once per block.
constexpr std::size_t kBlock = 65535;
constexpr const char* kSharedDlls = "Software\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";

// Uses the error-code form, so a failed test reports the path as missing instead of throwing.
bool Exists(const std::string& path)
{
    std::error_code error;
    return std::filesystem::exists(DiskPath(path), error);
}

// Owns a descriptor and closes it on every return, so each early exit of CopyOneFile closes the
// source file.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() { if (fd_ >= 0) ::close(fd_); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int Get() const { return fd_; }
    int Release() { const int fd = fd_; fd_ = -1; return fd; }
private:
    int fd_;
};

// The temporary file beside the destination: removed unless it was renamed into place.
class TempFile {
public:
    explicit TempFile(const std::filesystem::path& destination)
    {
        // The name begins with a dot and ends in six X characters that mkstemp replaces. Keeping
        // it in the destination's folder keeps the later rename on one file system, where rename
        // replaces the destination in one step.
        std::string pattern = (destination.parent_path() / ("." + destination.filename().string() + ".XXXXXX")).string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        // mkstemp needs a writable buffer, hence the char vector. On failure fd_ stays negative
        // and path_ stays empty, so the destructor removes nothing.
        fd_ = ::mkstemp(name.data());
        if (fd_ >= 0)
            path_ = name.data();
    }
    ~TempFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
        // Every path other than a successful Commit removes the partial file, including a write
        // failure in CopyOneFile. The destination is then left as it was.
        if (!path_.empty() && !renamed_)
            ::unlink(path_.c_str());
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    int Fd() const { return fd_; }
    // The data is synced to disk before the rename, so the destination name never points at
    // unwritten content. fd_ becomes -1 on both branches, so the destructor never closes it a
    // second time.
    bool Commit(const std::filesystem::path& destination, mode_t mode)
    {
        ::fchmod(fd_, mode);
        if (::fsync(fd_) != 0 || ::close(fd_) != 0) {
            fd_ = -1;
            return false;
        }
        fd_ = -1;
        renamed_ = ::rename(path_.c_str(), destination.c_str()) == 0;
        return renamed_;
    }
private:
    int fd_ = -1;
    std::string path_;
    bool renamed_ = false;
};

}  // namespace

FileLine ParseFileLine(InstallApp& app, const std::string& line)
{
    // Padding to five fields lets a short line leave the destination, flags, attributes and size
    // empty.
    auto fields = SplitFields(line, ",");
    fields.resize(std::max<std::size_t>(fields.size(), 5));
    FileLine result;
    std::string name = fields[0];
    if (!name.empty() && IsSeparator(name.front()))
        name.erase(0, 1);
    result.source = app.sourceFolder + name;
    const std::size_t lastSeparator = name.find_last_of("\\/");
    std::string ownName = lastSeparator == std::string::npos ? name : name.substr(lastSeparator + 1);
    if (const std::size_t at = ownName.rfind('@'); at != std::string::npos)
        ownName.erase(0, at + 1);
    std::string subFolder;
    // Each '$' splits off one subfolder. "a$b$c.txt" gives the subfolder "a\b\" and the name
    // "c.txt". The subfolder is appended to the destination field before expansion.
    for (std::size_t dollar; (dollar = ownName.find('$')) != std::string::npos;) {
        subFolder += ownName.substr(0, dollar) + "\\";
        ownName.erase(0, dollar + 1);
    }
    result.fileName = ownName;
    for (char flag : fields[2]) {
        switch (flag) {
        case 'V': result.version = true; break;
        case 'S': result.date = true; break;
        case 'F': result.font = true; break;
        case 'N': result.noOverwrite = true; break;
        case 'D': result.delayed = true; break;
        case 'L': result.link = true; break;
        case 'C': result.common = true; break;
        case 'P': result.publicAccess = true; break;
        case 'U': result.noUninstall = true; break;
        default: break;
        }
    }
    result.attributes = fields[3];
    // A negative size is clamped to 0.
    result.size = static_cast<std::uint64_t>(std::max(0L, ParseLeadingInt(fields[4])));

    // Destination rules: an empty field means the installation folder. The C flag places it under
    // the common files folder and keeps any trailing separator. A relative path, with no drive
    // letter and no leading separator, goes under the installation folder. Anything else is used
    // as given.
    std::string destination = app.Expand(fields[1] + subFolder);
    if (destination.empty())
        destination = EnsureTrailingBackslash(app.destination);
    else if (result.common)
        destination = JoinPath(app.folders.commonFiles, destination) + (IsSeparator(destination.back()) ? "/" : "");
    else if (!(destination.size() > 1 && destination[1] == ':') && !IsSeparator(destination.front()))
        destination = EnsureTrailingBackslash(app.destination) + destination;
    // A trailing separator means the destination is a folder, so the file name is appended.
    // Otherwise the text is the file itself, and its folder is everything up to the last
    // separator, or empty when there is none.
    if (IsSeparator(destination.back())) {
        result.destinationFolder = destination;
        result.destinationFile = destination + result.fileName;
    } else {
        result.destinationFile = destination;
        const std::size_t last = destination.find_last_of("\\/");
        result.destinationFolder = last == std::string::npos ? std::string() : destination.substr(0, last + 1);
    }
    result.source = app.Expand(result.source);
    result.destinationFile = NativeSeparators(app.Expand(result.destinationFile));
    result.destinationFolder = NativeSeparators(result.destinationFolder);
    result.fileName = app.Expand(result.fileName);
    return result;
}

int CompareWriteTimes(const std::string& source, const std::string& destination)
{
    try {
        // An exception on either time gives -2. The date test skips only on -1, so unreadable
        // times let the copy go ahead, just as equal times do.
        const std::int64_t a = plat::GetLastWriteTime(DiskPath(source));
        const std::int64_t b = plat::GetLastWriteTime(DiskPath(destination));
        return a < b ? -1 : a > b ? 1 : 0;
    } catch (const std::exception&) {
        return -2;
    }
}

void CountSharedFile(InstallApp& app, const std::string& path, bool existedBefore)
{
    try {
        const plat::RegKey key = plat::Registry::Create(plat::Hive::LocalMachine, kSharedDlls);
        const std::string name = plat::AnsiFromPath(DiskPath(path));
        const auto current = key.QueryValue(name);
        std::uint32_t count = 1;
        // Outcomes: a file that existed, with a previous installation and an existing value, keeps
        // its count. A file that existed with no previous installation gets the old count plus
        // one. Any other case, such as a new file or a missing value, gets 1.
        if (existedBefore && app.previousFound && current)
            return;
        if (existedBefore && !app.previousFound)
            count = key.GetDword(name, 0) + 1;
        key.SetDword(name, count);
    } catch (const std::exception&) {
    }
}

bool OpenToAllUsers(InstallApp& app, const std::string& path)
{
    const std::filesystem::path disk = DiskPath(path);
    std::error_code error;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(disk, error);
    const std::filesystem::path programFolder = std::filesystem::weakly_canonical(DiskPath(app.destination), error);
    struct stat info{};
    // lstat checks the path itself, so a symbolic link is refused instead of followed. Any error
    // from weakly_canonical is not checked.
    if (::lstat(disk.c_str(), &info) != 0 || S_ISLNK(info.st_mode))
        return false;
    const bool folder = S_ISDIR(info.st_mode);
    // Any execute bit on a file makes it count as a program.
    const bool program = !folder && (info.st_mode & 0111) != 0;
    if (canonical == programFolder || program) {
        app.log.Print("Access for all users refused: %s\n", path.c_str());
        return false;
    }
    // Read and write for everyone; never the right to change the permissions or the owner.
    return ::chmod(disk.c_str(), (info.st_mode & 07777) | 0066) == 0;
}

int CopyOneFile(InstallApp& app, const std::string& line)
{
    const FileLine file = ParseFileLine(app, line);
    const std::filesystem::path source = DiskPath(file.source);
    const std::filesystem::path destination = DiskPath(file.destinationFile);
    // This system's programs carry no version resource: the version test finds none on the installed
    // file and copies, as it does for any file without one.
    if (file.date && CompareWriteTimes(file.source, file.destinationFile) == -1)
        return kCopyDone;
    if (file.font) {
        const auto installed = FindFontName(file.destinationFile);
        const auto offered = FindFontName(file.source);
        // When both font names can be read and are equal, the copy is skipped and the name after
        // any '@' is added to skippedFonts. If either name cannot be read, the file is copied.
        if (installed && offered && *installed == *offered) {
            std::string name = file.fileName;
            if (const std::size_t at = name.find('@'); at != std::string::npos)
                name.erase(0, at + 1);
            app.skippedFonts.push_back(name);
            return kCopyDone;
        }
    }
    // N flag: an existing destination is kept.
    if (file.noOverwrite && Exists(file.destinationFile))
        return kCopyDone;
    // A file of a working folder that cannot be written is left out; its folder is not made either (a
    // folder named after the mark would be made here).
    if (file.destinationFile.find("<IGNOREFILE>") != std::string::npos) {
        app.log.Print("Can't write to working directory %s, %s ignored\n", app.unwritableWorkingFolder.c_str(),
                      file.source.c_str());
        return kCopyDone;
    }
    if (!file.destinationFolder.empty()) {
        // Existence is checked before CreateFolderPath, so that only a folder made by this copy is
        // recorded for uninstall, and only without the U flag.
        const bool existed = Exists(file.destinationFolder);
        CreateFolderPath(file.destinationFolder);
        if (!existed && app.uninstall && !file.noUninstall)
            app.uninstall->RecordFolder(StripTrailingBackslash(file.destinationFolder));
    }
    app.log.Print("source = %s, dest = %s\n", file.source.c_str(), file.destinationFile.c_str());
    // O_CLOEXEC keeps the descriptor out of any program this process starts.
    Fd in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.Get() < 0) {
        // Gone since the source check (a virus scanner, say): the copy cannot be complete.
        app.missingSources.push_back(file.source);
        // Here currentDestination holds the missing source path instead of a destination.
        app.currentDestination = file.source;
        return kCopySourceGone;
    }
    app.currentDestination = file.destinationFile;
    // Taken before the temporary file exists; CountSharedFile uses it to tell whether the file was
    // already installed.
    const bool existed = Exists(file.destinationFile);
    TempFile temp(destination);
    if (temp.Fd() < 0) {
        const int error = errno;
        app.lastErrno = error;
        // The same errno fills both numeric slots of the log line.
        app.log.Print("\nError creating : %s, errno = %d, GetLastError() = %d\n", file.destinationFile.c_str(), error, error);
        app.MessageBox(app.FormatString(41002, {file.destinationFile}) + "\n" +
                           app.FormatString(41059, {std::strerror(error)}),
                       ui::MB_OK | ui::MB_ICONERROR);
        // No temporary file exists, so the destination is untouched.
        return kCopyShown;
    }
    std::vector<char> buffer(kBlock);
    // The divisor scales both totals so the multiplication by 100 stays small. With totalBytes 5e9
    // the divisor is 5000, and 2.5e9 bytes written give 500000 * 100 / 1000000 = 50 %. Below one
    // million bytes the divisor is 1.
    const std::uint64_t divisor = std::max<std::uint64_t>(app.totalBytes / 1000000, 1);
    while (true) {
        const ssize_t got = ::read(in.Get(), buffer.data(), buffer.size());
        if (got <= 0)
            break;
        ssize_t written = 0;
        // write may write fewer bytes than asked, so the loop runs until the whole block is out.
        // On failure the return leaves cleanup to TempFile's destructor.
        while (written < got) {
            const ssize_t now = ::write(temp.Fd(), buffer.data() + written, static_cast<std::size_t>(got - written));
            if (now <= 0) {
                app.lastErrno = errno;
                app.log.Print("Write failed, errno = %d: %s\n", errno, file.destinationFile.c_str());
                return kCopyWriteFailed;
            }
            written += now;
        }
        app.bytesWritten += static_cast<std::uint64_t>(written);
        // totalBytes / divisor is zero only when totalBytes is zero; this guard skips the division
        // then.
        if (app.totalBytes / divisor != 0)
            app.SetProgress(static_cast<int>((app.bytesWritten / divisor) * 100 / (app.totalBytes / divisor)));
    }
    struct stat info{};
    ::fstat(in.Get(), &info);
    // A file marked read-only loses every write permission; the others keep the medium's modes.
    mode_t mode = info.st_mode & 0777;
    // A source mode of 0755 with R gives 0555. Without R, 0200 is added, so a source of 0444 is
    // installed as 0644.
    if (file.attributes.find('R') != std::string::npos)
        mode &= ~0222;
    // Sync, close or rename failed. The temporary file is removed and the destination stays as it
    // was.
    if (!temp.Commit(destination, mode | (file.attributes.find('R') != std::string::npos ? 0 : 0200))) {
        app.lastErrno = errno;
        app.log.Print("Replace failed, errno = %d: %s\n", errno, file.destinationFile.c_str());
        return kCopyWriteFailed;
    }
    try {
        // The installed file takes the medium's modification time. A failure to read or set it
        // leaves the copy in place.
        plat::SetLastWriteTime(destination, plat::GetLastWriteTime(source));
    } catch (const std::exception&) {
    }
    // The result is ignored; a refusal only appears in the log.
    if (file.publicAccess)
        OpenToAllUsers(app, file.destinationFile);
    if (file.link) {
        // The samples folder is made first, and the shortcut there is named after the installed
        // file.
        const std::string samples = app.Expand("%EXEMPLEPATH%\\");
        CreateFolderPath(samples);
        ShortcutRequest request;
        request.target = file.destinationFile;
        request.linkName = samples + file.fileName;
        CreateLink(app, request);
    }
    // The count depends on whether the destination existed before this copy.
    if (file.common)
        CountSharedFile(app, file.destinationFile, existed);
    return kCopyDone;
}

}  // namespace inst
