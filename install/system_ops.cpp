// Logged system operations and folder checks.
#include "install/system_ops.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "install/install_app.h"
#include "install/placeholders.h"
#include "install/text_utils.h"
#include "platform/base/cmdline.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/base/process.h"
#include "platform/ui/messages.h"
#include "platform/ui/services.h"

namespace inst {

void LogResult(InstallApp& app, bool ok, int error)
{
    if (ok)
        app.log.Write("  SUCCESS.\n");
    else
        app.log.Print("  ECHEC. GetLastError() == %d\n", error);
}

bool LoggedStart(InstallApp& app, const std::vector<std::string>& argv, const std::string& folder,
                 std::optional<std::uint32_t> wait, bool quiet)
{
    if (!quiet) {
        app.log.Write("CreateProcess: \n");
        // Logs the program, then the remaining arguments joined into one command-line text, then
        // the working folder; an empty argv logs an empty program and no arguments.
        app.log.Print("  %s\n  %s\n  %s\n", argv.empty() ? "" : argv[0].c_str(),
                      plat::JoinArguments({argv.begin() + (argv.empty() ? 0 : 1), argv.end()}).c_str(), folder.c_str());
    }
    // Logs the outcome unless quiet and hands ok back, so each exit below is one call.
    auto logResult = [&](bool ok, int error) {
        if (!quiet)
            LogResult(app, ok, error);
        return ok;
    };
    // An empty argv is reported as ENOENT without trying to start anything.
    if (argv.empty())
        return logResult(false, ENOENT);
    try {
        plat::ProcessStart start;
        // Every argument is converted to UTF-8 for the platform, then argv[0] is replaced by its
        // disk path so the program is looked up by that path.
        for (const std::string& arg : argv)
            start.argv.push_back(plat::AnsiToUtf8(arg));
        start.argv[0] = DiskPath(argv[0]).string();
        if (!folder.empty())
            start.workingFolder = DiskPath(folder);
        // Without a wait value the process is detached, and success only means that it started.
        if (!wait) {
            plat::StartDetached(start);
            return logResult(true, 0);
        }
        plat::Process process(start);
        logResult(true, 0);
        // A wait of 0 returns right after the start; any other value waits up to that long.
        if (*wait != 0)
            process.Wait(*wait);
        return true;
    } catch (const std::system_error& e) {
        return logResult(false, e.code().value());
    } catch (const std::exception&) {
        return logResult(false, ENOENT);
    }
}

bool LoggedShellOpen(InstallApp& app, const std::string& target)
{
    app.log.Print("ShellExecuteEx:\n  open,\n  %s\n", target.c_str());
    // The shell open reports only success or failure, so each failure is logged as ENOENT.
    const bool ok = plat::OpenWithShell(plat::AnsiToUtf8(target));
    LogResult(app, ok, ok ? 0 : ENOENT);
    return ok;
}

void DeleteFiles(InstallApp& app, const std::string& name, std::uint64_t* bytesDeleted)
{
    app.log.Print("Deleting: %s\n", name.c_str());
    std::uint64_t total = 0;
    std::error_code error;
    const std::filesystem::path path = DiskPath(name);
    // Without wildcards an absent name ends after the Deleting line, and a folder goes to
    // DeleteFolderTree, whose file sizes are not added to *bytesDeleted.
    if (name.find_first_of("*?") == std::string::npos) {
        if (!std::filesystem::exists(path, error))
            return;
        if (std::filesystem::is_directory(path, error)) {
            DeleteFolderTree(app, name);
            return;
        }
    }
    // A plain file name also reaches this point and is listed as a pattern of its own name in its
    // folder; a name without any separator deletes nothing.
    const std::size_t last = name.find_last_of("\\/");
    if (last == std::string::npos)
        return;
    const std::filesystem::path folder = DiskPath(name.substr(0, last));
    // Only files are listed, so matching subfolders stay; e.g. "App\*.tmp" with a.tmp (2 bytes)
    // and b.tmp (3 bytes) adds 5.
    for (const plat::FileEntry& entry : plat::ListFolder(folder, plat::AnsiToUtf8(name.substr(last + 1)), plat::ListKind::kFiles)) {
        const std::filesystem::path file = folder / entry.name;
        total += entry.size;
        ::chmod(file.c_str(), 0644);
        if (std::filesystem::remove(file, error))
            app.log.Print("Deleted: %s\n", plat::AnsiFromPath(file).c_str());
        else
            app.log.Print("Delete failed, err = %d: %s\n", error.value(), plat::AnsiFromPath(file).c_str());
    }
    // A null pointer skips the tally; otherwise the sizes are added to what the caller's counter
    // already holds.
    if (bytesDeleted)
        *bytesDeleted += total;
}

namespace {

bool DeleteTree(InstallApp& app, const std::filesystem::path& folder)
{
    std::error_code error;
    std::vector<std::filesystem::directory_entry> entries;
    // Entries are gathered before any is deleted, so removals do not disturb the iteration; a
    // listing error just ends the gathering early.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        entries.push_back(*it);
    for (const auto& entry : entries) {
        // Names starting with '.' are never touched, which keeps their folder non-empty so its
        // removal below fails.
        if (entry.path().filename().string().front() == '.')
            continue;
        std::error_code entryError;
        // A symbolic link to a folder is not followed; it falls to the branch below and is removed
        // as a link.
        if (entry.is_directory(entryError) && !entry.is_symlink(entryError)) {
            DeleteTree(app, entry.path());
        } else if (!plat::IsReadOnly(entry.path()) || entry.is_symlink(entryError)) {
            if (!std::filesystem::remove(entry.path(), entryError))
                app.log.Print("Deleted failed, err = %d: %s\n", entryError.value(), plat::AnsiFromPath(entry.path()).c_str());
        } else {
            // Read-only files stay, and their folder with them.
            app.log.Print("Deleted failed, err = %d: %s\n", EACCES, plat::AnsiFromPath(entry.path()).c_str());
        }
    }
    // remove returns false without an error code when the folder does not exist; that case is
    // logged with ENOTEMPTY.
    if (std::filesystem::remove(folder, error) && !error) {
        app.log.Print("Deleted folder: %s\n", plat::AnsiFromPath(folder).c_str());
        return true;
    }
    app.log.Print("Delete folder failed, err = %d: %s\n", error ? error.value() : ENOTEMPTY, plat::AnsiFromPath(folder).c_str());
    return false;
}

}  // namespace

bool DeleteFolderTree(InstallApp& app, const std::string& folder)
{
    return DeleteTree(app, DiskPath(folder));
}

bool IsFolderWritable(const std::string& folder)
{
    std::error_code error;
    const std::filesystem::path path = DiskPath(folder);
    // A missing path or a file is never a writable folder; the platform test runs only on existing
    // folders.
    if (!std::filesystem::is_directory(path, error))
        return false;
    return plat::IsFolderWritable(path);
}

int CheckPathSyntax(const std::string& path)
{
    if (path.size() < 2)
        return 6;
    // The start must be a separator or a drive form "X:"; e.g. "A\B" fails here, "C" on its
    // length, and "C:\A\\B" in the loop.
    if (!IsSeparator(path[0]) && path[1] != ':')
        return 6;
    // The scan starts at the second character, so a network path's two leading separators pass.
    for (std::size_t i = 1; i + 1 < path.size(); ++i)
        if (IsSeparator(path[i]) && IsSeparator(path[i + 1]))
            return 6;
    return 0;
}

int CheckOrCreateFolder(const std::string& path)
{
    if (CheckPathSyntax(path) != 0)
        return 6;
    std::error_code error;
    const std::filesystem::path disk = DiskPath(path);
    const auto status = std::filesystem::status(disk, error);
    // Existing entries are reported before any creation: a folder gives 1, anything else that
    // exists gives 2.
    if (std::filesystem::is_directory(status))
        return 1;
    if (std::filesystem::exists(status))
        return 2;
    // A status error other than absence stops here, with 5 for a name that is too long.
    if (error && error != std::errc::no_such_file_or_directory)
        return error == std::errc::filename_too_long ? 5 : 4;
    if (CreateFolderPath(path) == 0)
        return 0;
    // Otherwise errno from the failed creation picks 3 for a refused permission or a read-only
    // volume, 4 for anything else.
    return errno == EACCES || errno == EPERM || errno == EROFS ? 3 : 4;
}

int CreateFolderPath(const std::string& path)
{
    const std::string text = StripTrailingBackslash(path);
    std::filesystem::path current;
    std::size_t start = 0;
    int level = 0;
    const bool network = IsSeparator(text.size() > 1 ? text[0] : 'x') && IsSeparator(text[1]);
    while (start <= text.size()) {
        // Each pass takes the prefix up to the next separator, so "/a/b/c" tries "/a", "/a/b",
        // then "/a/b/c".
        std::size_t end = text.find_first_of("\\/", start);
        if (end == std::string::npos)
            end = text.size();
        const std::string part = text.substr(0, end);
        ++level;
        start = end + 1;
        // The root, a drive and a network path's server and share are never created.
        if (part.empty() || (part.size() == 2 && part[1] == ':') || (network && level <= 4))
            continue;
        current = DiskPath(part);
        struct stat info{};
        // An existing level must be a folder; a file anywhere on the way gives 2.
        if (::stat(current.c_str(), &info) == 0) {
            if (!S_ISDIR(info.st_mode))
                return 2;
            continue;
        }
        // EEXIST is accepted in case the level appeared between the stat and the mkdir.
        if (::mkdir(current.c_str(), 0755) != 0 && errno != EEXIST)
            return -1;
    }
    return 0;
}

int AskStartQuestion(InstallApp& app)
{
    const auto& lines = app.script.List("[INITTEXT]");
    // Unattended runs and scripts without the section never ask and count as a yes.
    if (lines.empty() || app.unattended)
        return ui::IDYES;
    std::string message;
    for (const std::string& line : lines) {
        // Separator lines are left out, a lone "$" becomes an empty line, and every other line has
        // its placeholders expanded.
        if (IsSeparatorLine(line))
            continue;
        if (line == "$") {
            message += "\n";
            continue;
        }
        message += app.Expand(line) + "\n";
    }
    // The box's answer is returned as is, so a caller sees IDNO when the user declines.
    return app.MessageBox(message, ui::MB_ICONINFORMATION | ui::MB_YESNO);
}

}  // namespace inst
