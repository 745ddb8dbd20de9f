// The installation folder and the install-files step.
#include "install/install_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <system_error>
#include <vector>

#include "install/copy_engine.h"
#include "install/install_app.h"
#include "install/placeholders.h"
#include "install/registry_lines.h"
#include "install/split_fields.h"
#include "install/system_ops.h"
#include "install/text_utils.h"
#include "install/uninstall_list.h"
#include "platform/base/file.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/ui/messages.h"
#include "platform/ui/services.h"

namespace inst {

namespace {

// Full path: two leading separators, a drive letter followed by a colon, or a leading '/';
// anything else is taken relative to the installation folder.
bool IsFullPath(const std::string& line)
{
    return (line.size() > 1 && IsSeparator(line[0]) && IsSeparator(line[1])) || (line.size() > 1 && line[1] == ':') ||
           (!line.empty() && line[0] == '/');
}

std::string SizeText(InstallApp& app, std::uint64_t bytes)
{
    // FormatSize takes 32 bits, so sizes above 0xFFFFFFFF bytes are shown as that maximum; the
    // four unit texts come from the string table.
    const std::uint32_t capped = static_cast<std::uint32_t>(std::min<std::uint64_t>(bytes, 0xFFFFFFFFu));
    return FormatSize(capped, app.String(30003), app.String(30002), app.String(30001), app.String(30000));
}

std::string RootOf(const std::string& path)
{
    // A path of more than 4 characters starting with two separators is its own root; "D:" followed
    // by anything gives "D:\".
    if (path.size() > 4 && IsSeparator(path[0]) && IsSeparator(path[1]))
        return path;
    if (path.size() > 1 && path[1] == ':')
        return path.substr(0, 2) + "\\";
    return path;  // this system's folders: free space is asked for the folder itself
}

}  // namespace

bool FolderWasCreated(const InstallApp& app, const std::string& path)
{
    // Keys go through StripTrailingBackslash and ToUpperAscii, so names differing only in ASCII
    // case are one entry.
    return app.createdFolders.count(ToUpperAscii(StripTrailingBackslash(path))) != 0;
}

void RememberCreatedFolder(InstallApp& app, const std::string& path)
{
    app.createdFolders.insert(ToUpperAscii(StripTrailingBackslash(path)));
}

bool ValidateInstallFolder(InstallApp& app, std::string& path, bool askNetwork)
{
    // diskRoot is set before any check, so it stays set even when the folder is refused.
    app.diskRoot = RootOf(path);
    int result = CheckPathSyntax(path);
    bool confirmed = false;
    // Only a 0 from CheckPathSyntax goes on to the network, space, warning and creation checks;
    // any other value goes straight to the result handling below.
    if (result == 0) {
        // A Yes to the network question makes the check fail.
        if (askNetwork && IsNetworkPath(app.diskRoot) &&
            app.MessageBox(app.FormatString(41072, {app.diskRoot}), ui::MB_YESNO) == ui::IDYES)
            return false;
        std::uint32_t freeMb = 0;
        if (!GetFreeSpaceMB(app.diskRoot, freeMb)) {
            app.MessageBox(app.FormatString(41032, {ToUpperAscii(path.substr(0, 1))}), ui::MB_OK);
            return false;
        }
        // [SIZE] is scaled by 5/3 and divided by 1048576, negatives taken as 0: 3145728 gives 5.
        const std::uint64_t neededMb = static_cast<std::uint64_t>(std::max(0, app.script.Number("[SIZE]"))) * 5 / 3145728;
        if (freeMb < neededMb) {
            app.MessageBox(app.String(41008), ui::MB_OK);
            return false;
        }
        path = StripTrailingBackslash(path);
        // When [WARNDIRCOND] holds, [WARNDIR] is asked with No as default; a Yes counts as
        // confirmation and spares the later question.
        if (CompareCondition(app, app.script.Text("[WARNDIRCOND]"))) {
            if (app.MessageBox(app.script.Text("[WARNDIR]"), ui::MB_YESNO | ui::MB_DEFBUTTON2) != ui::IDYES)
                return false;
            confirmed = true;
        }
        result = CheckOrCreateFolder(path);
        if (result == 0)
            RememberCreatedFolder(app, path);
    }
    // Result 1 asks for confirmation with No as default, except for the previous installation's
    // folder, a folder confirmed through [WARNDIR], or one remembered as created.
    if (result == 1) {
        const bool previous = app.previousFound && StripTrailingBackslash(app.previousFolder) == StripTrailingBackslash(path);
        if (!previous && !confirmed && !FolderWasCreated(app, path)) {
            if (app.MessageBox(app.FormatString(41007, {path}), ui::MB_YESNO | ui::MB_DEFBUTTON2) != ui::IDYES)
                return false;
            RememberCreatedFolder(app, path);
        }
    } else if (result != 0) {
        // Each other failing result picks a message: 2 and 3 their own, 5 and 6 a shared one,
        // anything else a general one.
        const unsigned id = result == 2 ? 41030 : result == 3 ? 41031 : result == 5 ? 41054 : result == 6 ? 41054 : 41045;
        app.MessageBox(app.FormatString(id, {path}), ui::MB_OK);
        return false;
    }
    // Both successful paths end here, so path ends with a separator and is remembered, and
    // checking it again skips the question.
    path = EnsureTrailingBackslash(path);
    RememberCreatedFolder(app, path);
    return true;
}

void FindPreviousInstallation(InstallApp& app)
{
    app.log.Write("Look for previous installation\n");
    // The search runs only for an update package, [SEARCHINSTALL], [CHKSOFT] lines or an add-on.
    if (!app.script.updatePackage && !app.script.Flag("[SEARCHINSTALL]") && !app.script.HasLines("[CHKSOFT]") &&
        !app.IsAddon())
        return;
    // A previous folder already known becomes the destination without the registry lookup;
    // previousFound is left as it is.
    if (!app.previousFolder.empty()) {
        app.destination = StripTrailingBackslash(app.previousFolder);
        return;
    }
    // The registry key comes from the %INSTALLDIR% definition of [SYSSTRINGS], expanded before
    // use; with no definition there is no search.
    std::string spec = LookupDefinition(app.script.List("[SYSSTRINGS]"), "%INSTALLDIR%");
    if (spec.empty())
        return;
    spec = app.Expand(spec);
    app.log.Print("  Look in previous install dir from registry key %s\n", spec.c_str());
    std::string folder;
    // A failed read or an empty value leaves destination and previousFound untouched.
    if (!GetRegistryKey(app, spec, folder, app.script.Flag("[REGISTRYINSTALL64]"), false) || folder.empty())
        return;
    app.previousFolder = StripTrailingBackslash(folder);
    app.destination = app.previousFolder;
    app.previousFound = true;
    std::string version;
    // previousVersion takes version as ReadRegistryLine leaves it, starting from empty.
    ReadRegistryLine(app.Expand("HKLM, \"%VEDRINREG%\\Setup\",         Version "), version, false, false);
    app.previousVersion = version;
    app.log.Print("  Found previous install dir %s\n", app.previousFolder.c_str());
    app.log.Print("  Previous version = %s\n", app.previousVersion.c_str());
}

bool IsPreviousInstallationFolder(const InstallApp& app)
{
    // Compared exactly, case included, unlike the upper-cased keys of createdFolders.
    return app.previousFound && StripTrailingBackslash(app.previousFolder) == StripTrailingBackslash(app.destination);
}

void RemoveOlderFiles(InstallApp& app)
{
    // Both counters restart; bytesDeleted, summed over [DELETE], is later subtracted from the
    // space InstallFiles needs, so running this first lowers that need.
    app.bytesWritten = app.bytesDeleted = 0;
    for (std::string line : app.script.List("[DELETE]")) {
        line = app.Expand(line);
        const std::string path = IsFullPath(line) ? line : JoinPath(app.destination, line);
        DeleteFiles(app, path, &app.bytesDeleted);
    }
    // [KILLDIRS] lines are used unexpanded and always under the installation folder.
    for (const std::string& line : app.script.List("[KILLDIRS]"))
        DeleteFolderTree(app, JoinPath(app.destination, line));
}

void ListSourceFiles(InstallApp& app, const std::string& folder)
{
    app.log.Write("Packaged files:\n");
    for (const plat::FileEntry& entry : plat::ListFolder(DiskPath(folder), "*"))
        app.log.Print("%s\n", plat::Utf8ToAnsi(entry.name).c_str());
}

bool CheckSources(InstallApp& app)
{
    app.SetProgressText(app.String(40025));
    app.totalBytes = 0;
    for (const std::string& line : app.script.List("[FILES]")) {
        const FileLine file = ParseFileLine(app, line);
        std::uint64_t size = file.size;
        // The file is opened only to prove it exists and can be read; the descriptor is closed at
        // once.
        const int fd = ::open(DiskPath(file.source).c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            app.MessageBox("Fatal error:\nSource file \"" + file.source + "\" does not exist", ui::MB_OK | ui::MB_ICONERROR);
            return false;
        }
        ::close(fd);
        // A size of 0 on the line means the file's size on disk is used.
        if (size == 0)
            size = FileSizeOf(file.source);
        app.totalBytes += size;
    }
    app.SetProgressText("");
    return true;
}

int InstallFiles(InstallApp& app)
{
    const auto& files = app.script.List("[FILES]");
    // linesRead is set to the whole [FILES] count before anything is copied.
    app.script.linesRead = files.size();
    if (!CheckSources(app))
        return kFilesSourceMissing;
    std::int64_t needed = 0;
    if (app.script.Flag("[CHECKFREEDISKSPACE]")) {
        app.SetProgressText(app.String(40028));
        for (const std::string& line : files) {
            if (!line.empty() && line[0] == '#')
                continue;
            const FileLine file = ParseFileLine(app, line);
            // Each line adds its size minus what its destination already holds, clamped at 0 after
            // every step: from a need of 0, a file 500 bytes smaller than its old copy leaves 0,
            // not -500.
            needed = std::max<std::int64_t>(0, needed + static_cast<std::int64_t>(file.size) -
                                                   static_cast<std::int64_t>(FileSizeOf(file.destinationFile)));
        }
        needed = std::max<std::int64_t>(0, needed - static_cast<std::int64_t>(app.bytesDeleted));
        app.SetProgressText("");
        for (const std::string& line : app.script.List("[CREATEFILES]")) {
            const auto fields = SplitFields(line, ",");
            if (fields.size() != 3)
                return kFilesFailed;  // a malformed line is a failure, not a success
            const std::string path = JoinPath(JoinPath(app.destination, fields[1]), fields[0]);
            // [CREATEFILES] sizes are in thousands of bytes: "log.dat,data,50" needs 50000 bytes
            // less that file's present size.
            needed = std::max<std::int64_t>(0, needed + ParseLeadingInt(fields[2]) * 1000 -
                                                   static_cast<std::int64_t>(FileSizeOf(path)));
        }
    }
    // Without [CHECKFREEDISKSPACE] the need stays 0 and no space check is made.
    if (needed > 0) {
        // Bytes are scaled by 5/3 into kilobytes, so 3072 bytes need 5; the free-space answer is
        // not checked, so a failed query leaves freeMb at 0 and any need of 1024 KB or more fails.
        const std::uint64_t neededKb = static_cast<std::uint64_t>(needed) * 5 / 3072;
        std::uint32_t freeMb = 0;
        GetFreeSpaceMB(app.diskRoot.empty() ? app.destination : app.diskRoot, freeMb);
        if (neededKb / 1024 > freeMb) {
            app.log.Print("Space needed: %d Mb, Remaining space on %s reported by GetDiskFreeSpace: %d Mb\n",
                          static_cast<int>(neededKb / 1024), app.diskRoot.c_str(), static_cast<int>(freeMb));
            app.MessageBox(app.FormatString(41037, {app.diskRoot, SizeText(app, neededKb * 1024)}), ui::MB_OK);
            return kFilesFailed;
        }
    }
    // The uninstall list exists only when [UNINSTALLFILE] is set, which is why CreateReservedFiles
    // tests it for null.
    const std::string& listName = app.script.Text("[UNINSTALLFILE]");
    if (!listName.empty()) {
        app.uninstall = std::make_unique<UninstallList>(DisplayText(app.Expand(listName)),
                                                        EnsureTrailingBackslash(app.destination), app.IsAddon());
        if (!app.IsAddon() && !app.script.Text("[DEFAULTDIR]").empty())
            app.uninstall->RecordFolder(StripTrailingBackslash(app.Expand(app.script.Text("[DEFAULTDIR]"))));
        if (app.script.Flag("[UNINSTALLBEFOREINSTALL]")) {
            app.SetProgressText(app.String(40030));
            // The folders passed to RemovePreviousInstallation: the destination, three system
            // folders and each [FILES] line's destination folder.
            std::vector<std::string> allowed = {app.destination, app.folders.desktop, app.folders.programsMenu,
                                                app.folders.dataHome};
            for (const std::string& line : files)
                allowed.push_back(ParseFileLine(app, line).destinationFolder);
            // The call stands before ||, so it always runs, and a true left by an earlier step is
            // kept.
            app.hadDesktopShortcut = app.uninstall->RemovePreviousInstallation(app.folders.desktop, allowed) ||
                                     app.hadDesktopShortcut;
        }
    }
    app.SetProgressText(app.String(40029));
    for (const std::string& line : files) {
        if (!line.empty() && line[0] == '#')
            continue;
        // The first line that does not copy ends the step with kFilesFailed.
        const int result = CopyOneFile(app, line);
        if (result == kCopyDone)
            continue;
        app.SetProgress(100);
        const std::string reason = app.FormatString(41026, {app.currentDestination});
        // lastErrno is tested first, whatever the result: access denied, and a full disk or too
        // large file, get their own text after the common one; otherwise a result other than
        // kCopyShown is itself the message id.
        if (app.lastErrno == EACCES)
            app.MessageBox(reason + app.String(41027), ui::MB_OK | ui::MB_ICONERROR);
        else if (app.lastErrno == ENOSPC || app.lastErrno == EFBIG)
            app.MessageBox(reason + app.String(41029), ui::MB_OK | ui::MB_ICONERROR);
        else if (result != kCopyShown)
            app.MessageBox(app.FormatString(static_cast<unsigned>(result), {app.currentDestination}),
                           ui::MB_OK | ui::MB_ICONERROR);
        return kFilesFailed;
    }
    app.SetProgress(100);
    return kFilesDone;
}

bool CreateReservedFiles(InstallApp& app)
{
    for (const std::string& line : app.script.List("[CREATEFILES]")) {
        const auto fields = SplitFields(line, ",");
        if (fields.size() != 3)
            return false;
        // An empty folder field or "\" means the installation folder itself.
        const std::string folder = fields[1].empty() || fields[1] == "\\" ? app.destination : JoinPath(app.destination, fields[1]);
        const std::string path = JoinPath(folder, fields[0]);
        std::error_code error;
        // An existing file is left as it is and not added to the uninstall list.
        if (std::filesystem::exists(DiskPath(path), error))
            continue;
        CreateFolderPath(folder);
        // O_EXCL makes creation fail if the file appeared since the check, which fails the step.
        const int fd = ::open(DiskPath(path).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0)
            return false;
        // Size in thousands of bytes, negatives as 0: 100 gives 100000 bytes, written as one
        // 65536-byte block and one of 34464.
        std::uint64_t remaining = static_cast<std::uint64_t>(std::max(0L, ParseLeadingInt(fields[2]))) * 1000;
        const std::vector<char> zeros(65536, 0);
        bool ok = true;
        while (remaining > 0 && ok) {
            const std::size_t now = static_cast<std::size_t>(std::min<std::uint64_t>(remaining, zeros.size()));
            ok = ::write(fd, zeros.data(), now) == static_cast<ssize_t>(now);
            remaining -= now;
        }
        // close is checked too, so a failure reported only there also fails the step.
        ok = ::close(fd) == 0 && ok;
        if (!ok)
            return false;
        if (app.uninstall)
            app.uninstall->RecordFile(path);
    }
    app.SetProgress(100);
    return true;
}

int CopyPlain(const std::string& source, const std::string& destination, std::string* failedName)
{
    std::error_code error;
    std::string from = source;
    if (!std::filesystem::is_regular_file(DiskPath(from), error) && !from.empty())
        from.pop_back();  // a name cut one character short on the medium
    if (!std::filesystem::is_regular_file(DiskPath(from), error)) {
        // The failing name is the source as given, not the shortened one.
        if (failedName)
            *failedName = source;
        return 41001;
    }
    // A true answer from CopyFileTo gives 41033 with the destination as the failing name.
    if (plat::CopyFileTo(DiskPath(from), DiskPath(destination), false)) {
        if (failedName)
            *failedName = destination;
        return 41033;
    }
    return 0;
}

bool NetworkCopy(InstallApp& app)
{
    // Every file under the installer's folder, at any depth, is copied, and their sizes are summed
    // for the space check and progress.
    const std::filesystem::path medium = DiskPath(app.sourceFolder);
    const auto files = plat::ListFolderRecursive(medium, "*", plat::ListKind::kFiles);
    app.totalBytes = 0;
    for (const plat::FileEntry& file : files)
        app.totalBytes += file.size;
    // Here the uninstall list is always made, and the expanded [DEFAULTDIR] folder is always
    // recorded.
    app.uninstall = std::make_unique<UninstallList>(DisplayText(app.Expand(app.script.Text("[UNINSTALLFILE]"))),
                                                    EnsureTrailingBackslash(app.destination), app.IsAddon());
    app.uninstall->RecordFolder(StripTrailingBackslash(app.Expand(app.script.Text("[DEFAULTDIR]"))));
    if (app.totalBytes != 0) {
        // A margin of 5/4: 4096 bytes need 5 kilobytes; as in InstallFiles, the free-space answer
        // is not checked.
        const std::uint64_t neededKb = app.totalBytes * 5 / 4096;
        std::uint32_t freeMb = 0;
        GetFreeSpaceMB(app.destination, freeMb);
        if (neededKb / 1024 > freeMb) {
            app.MessageBox(app.FormatString(41037, {app.diskRoot, SizeText(app, neededKb * 1024)}), ui::MB_OK);
            return false;
        }
    }
    std::uint64_t copied = 0;
    for (const plat::FileEntry& file : files) {
        const std::string relative = plat::Utf8ToAnsi(file.name);
        const std::string destination = JoinPath(app.destination, relative);
        // The parent folder is cut at the last '/' of the destination.
        CreateFolderPath(destination.substr(0, destination.find_last_of('/')));
        std::vector<std::string> targets = {destination};
        // An "Instmain.exe" anywhere on the medium, matched without case, is also copied as
        // "Install.exe" at the top of the installation folder.
        if (EqualsNoCase(plat::FileNamePart(relative), "Instmain.exe"))
            targets.push_back(JoinPath(app.destination, "Install.exe"));
        for (const std::string& target : targets) {
            std::string failed;
            const int result = CopyPlain(app.sourceFolder + relative, target, &failed);
            // The target is recorded before the result is checked, so a target whose copy failed
            // is listed too.
            app.uninstall->RecordFile(target);
            if (result != 0) {
                // A server folder with a file missing would give broken workstation installations.
                app.MessageBox(app.FormatString(static_cast<unsigned>(result), {failed}), ui::MB_OK | ui::MB_ICONERROR);
                return false;
            }
        }
        copied += file.size;
        // Progress is the share of bytes copied: 30 of 120 bytes gives 25.
        if (app.totalBytes != 0)
            app.SetProgress(static_cast<int>(copied * 100 / app.totalBytes));
    }
    // The workstations install from the server folder as an ordinary installation.
    const std::filesystem::path script = DiskPath(JoinPath(app.destination, "install.ini"));
    // The lower-case "install.ini" is preferred; "Install.ini" is used only when it is absent.
    const std::filesystem::path found = std::filesystem::exists(script) ? script : DiskPath(JoinPath(app.destination, "Install.ini"));
    std::ifstream in(found, std::ios::binary);
    std::string content;
    // Every line beginning with "[NETINSTALL]" is dropped; the others are kept, each ended with
    // "\n".
    for (std::string line; std::getline(in, line);)
        if (line.rfind("[NETINSTALL]", 0) != 0)
            content += line + "\n";
    in.close();
    try {
        // The rewrite goes through ReplacingFile and is committed only after the whole content is
        // written; any exception gives the 41033 message.
        plat::ReplacingFile rewritten(found);
        rewritten.GetFile().Write(content.data(), content.size());
        rewritten.Commit();
    } catch (const std::exception&) {
        app.MessageBox(app.FormatString(41033, {plat::AnsiFromPath(found)}), ui::MB_OK | ui::MB_ICONERROR);
        return false;
    }
    return true;
}

}  // namespace inst
