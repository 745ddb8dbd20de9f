// The uninstall list and what undoes it.
#include "install/uninstall_list.h"

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <system_error>

#include "install/copy_engine.h"
#include "install/desktop_entries.h"
#include "install/install_app.h"
#include "install/placeholders.h"
#include "install/registry_lines.h"
#include "install/split_fields.h"
#include "install/text_utils.h"
#include "platform/base/file.h"
#include "platform/base/paths.h"
#include "platform/base/registry.h"

namespace inst {

namespace {

bool EndsWithNoCase(const std::string& text, const std::string& suffix)
{
    return text.size() >= suffix.size() && EqualsNoCase(text.substr(text.size() - suffix.size()), suffix);
}

bool IsShortcutFile(const std::string& path)
{
    return EndsWithNoCase(path, kShortcutExtension) || EndsWithNoCase(path, ".lnk");
}

bool BeginsWithFolder(const std::string& path, const std::string& folder)
{
    if (folder.empty())
        return false;
    const std::string a = DiskPath(path).lexically_normal().string();
    std::string b = DiskPath(folder).lexically_normal().string();
    // A trailing '/' is added so that only whole folder names match: under folder /a/b, the path
    // /a/b/c is inside while /a/bc is not. An empty folder never matches.
    if (!b.empty() && b.back() != '/')
        b += '/';
    return a.compare(0, b.size(), b) == 0;
}

bool RemoveFile(const std::string& path)
{
    const std::filesystem::path disk = DiskPath(path);
    ::chmod(disk.c_str(), 0644);
    std::error_code error;
    return std::filesystem::remove(disk, error);
}

// Drops the default associations that name a desktop entry that is gone.
void DropAssociations(const std::string& desktopId)
{
    const std::filesystem::path list = plat::ConfigFolder() / "mimeapps.list";
    std::ifstream in(list, std::ios::binary);
    if (!in)
        return;
    std::string content, line;
    bool changed = false;
    while (std::getline(in, line)) {
        const std::size_t equals = line.find('=');
        const std::string value = equals == std::string::npos ? std::string() : line.substr(equals + 1);
        // Only a line whose whole value is this entry, with or without one ';', is dropped. A line
        // that lists it among other entries is kept as it is.
        if (value == desktopId || value == desktopId + ";") {
            changed = true;
            continue;
        }
        content += line + "\n";
    }
    in.close();
    // Without a match the file is not rewritten; a failure to replace it is ignored.
    if (!changed)
        return;
    try {
        plat::ReplacingFile file(list);
        file.GetFile().Write(content.data(), content.size());
        file.Commit();
    } catch (const std::exception&) {
    }
}

}  // namespace

UninstallList::UninstallList(const std::string& name, const std::string& installFolder, bool keepOld)
    : path_(name.find_first_of("\\/") != std::string::npos ? name : EnsureTrailingBackslash(installFolder) + name),
      keepOld_(keepOld)
{
    std::ifstream in(DiskPath(path_), std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            oldLines_.push_back(line.substr(0, 254));
    }
    // Unless the old lines are kept, the list's own path goes to RecordFile like any installed
    // file.
    if (!keepOld_)
        RecordFile(path_);
}

void UninstallList::RecordMessage(const std::string& condition, const std::string& message)
{
    // The condition line is written right before its message line.
    Add(".C" + condition);
    Add(".M" + message);
}

bool UninstallList::Write() const
{
    std::string content;
    std::set<std::string> written;
    // Empty lines and lines already written are skipped, so each line appears once, in the order
    // of its first write.
    auto put = [&](const std::string& line) {
        if (line.empty() || !written.insert(line).second)
            return;
        content += line + "\n";
    };
    // Without keepOld_ only the old .D lines are carried, and they go ahead of the new entries.
    // With keepOld_ every old line follows the new ones. The .Z folder lines always come last.
    if (!keepOld_)
        for (const std::string& line : oldLines_)
            if (StartsWith(line, ".D"))
                put(line);
    for (const std::string& entry : entries_)
        put(entry);
    if (keepOld_)
        for (const std::string& line : oldLines_)
            put(line);
    for (const std::string& folder : folders_)
        put(".Z" + folder);
    // Any exception while writing or committing makes the result false.
    try {
        plat::ReplacingFile file(DiskPath(path_));
        file.GetFile().Write(content.data(), content.size());
        file.Commit();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool UninstallList::RemovePreviousShortcuts(const std::string& desktopFolder) const
{
    bool onDesktop = false;
    for (const std::string& line : oldLines_) {
        // onDesktop turns true only for a shortcut that was removed and lay under the desktop
        // folder. RemoveFile runs before the folder test, so every old shortcut is removed
        // wherever it lies.
        if (StartsWith(line, ".D") && IsShortcutFile(line) && RemoveFile(line.substr(2)) &&
            BeginsWithFolder(line.substr(2), desktopFolder))
            onDesktop = true;
    }
    // This pass runs after all shortcuts are gone, so a listed folder that they left empty is
    // removed. It goes one level only, and only when the folder is empty.
    for (const std::string& line : oldLines_) {
        if (StartsWith(line, ".Z")) {
            std::error_code error;
            if (std::filesystem::is_empty(DiskPath(line.substr(2)), error) && !error)
                std::filesystem::remove(DiskPath(line.substr(2)), error);
        }
    }
    return onDesktop;
}

bool UninstallList::RemovePreviousInstallation(const std::string& desktopFolder,
                                               const std::vector<std::string>& allowedFolders) const
{
    bool onDesktop = false;
    for (const std::string& line : oldLines_) {
        if (StartsWith(line, ".D")) {
            const std::string path = line.substr(2);
            // Any old file under the desktop folder sets onDesktop, whether or not it is removed
            // afterwards.
            if (BeginsWithFolder(path, desktopFolder))
                onDesktop = true;
            const std::string name = std::string(plat::FileNamePart(path));
            if (path.find('*') != std::string::npos || plat::MatchesWildcard(name, "install*.log") ||
                plat::MatchesWildcard(name, "*.eui"))
                continue;
            // An old list names only what an installation made: nothing outside the folders it uses.
            bool allowed = false;
            for (const std::string& folder : allowedFolders)
                allowed = allowed || BeginsWithFolder(path, folder);
            if (allowed)
                RemoveFile(path);
        } else if (StartsWith(line, ".Z")) {
            // The listed folder itself stays; only its empty subfolder trees go.
            RemoveSubfolders(DiskPath(line.substr(2)));
        }
    }
    return onDesktop;
}

void RecordInstallation(InstallApp& app)
{
    UninstallList* list = app.uninstall.get();
    // Without a list nothing is recorded, but the shortcut steps after this block still run.
    if (list) {
        // RemovePreviousShortcuts stands first in the ||, so the old shortcuts are removed even
        // when hadDesktopShortcut is already true.
        app.hadDesktopShortcut = list->RemovePreviousShortcuts(app.folders.desktop) || app.hadDesktopShortcut;
        const bool pure = app.IsPure64();
        for (const std::string& line : app.script.List("[FILES]")) {
            if (!line.empty() && line[0] == '#')
                continue;
            const FileLine file = ParseFileLine(app, line);
            if (file.noUninstall)
                continue;
            if (file.common)
                list->RecordSharedFile(file.destinationFile, pure);
            else
                list->RecordFile(file.destinationFile);
            // A file marked as link also has its shortcut recorded: the file's name plus the
            // shortcut extension, in the %EXEMPLEPATH% folder.
            if (file.link)
                list->RecordFile(app.Expand("%EXEMPLEPATH%\\") + file.fileName + kShortcutExtension);
        }
        for (const std::string& line : app.script.List("[FORCEDELETE]"))
            list->RecordFile(JoinPath(app.destination, app.Expand(line)));
        for (std::string line : app.script.List("[REGISTRYUNINSTALL]"))
            list->RecordRegistryKey(NormalizeKeyPath(app.Expand(line)), pure);
        // This list always records with true, where the plain list passes whatever IsPure64
        // answered.
        for (std::string line : app.script.List("[REGISTRYUNINSTALL64]"))
            list->RecordRegistryKey(NormalizeKeyPath(app.Expand(line)), true);
        if (!app.script.Text("[UNINSTALLMESSAGE]").empty()) {
            std::string condition;
            // CompareCondition writes the condition text into condition. The recorded line holds
            // it quoted, followed by the destination folder.
            CompareCondition(app, app.script.Text("[UNINSTALLMESSAGECOND]"), &condition);
            list->RecordMessage("\"" + condition + "\", " + app.destination, app.script.Text("[UNINSTALLMESSAGE]"));
        }
        if (!app.IsAddon())
            list->RecordProductName(DisplayText(app.script.Text("[PRODUCTNAME]")));
        for (const std::string& line : app.script.List("[UNINSTALLCOMMANDS]"))
            list->RecordCommand(line);
    }
    for (const std::string& line : app.script.List("[DELETEOLDITEMS]"))
        DeleteProgramsShortcut(app, line);
    for (const std::string& line : app.script.List("[DELETEOLDDESKTOPICONS]"))
        RenameOrDeleteDesktopShortcut(app, line);
    for (const std::string& line : app.script.List("[ICONS]"))
        CreateProgramsShortcut(app, app.Expand(line));
    // The install folder is recorded last and, like the product name, not for an add-on.
    if (list && !app.IsAddon())
        list->RecordInstallFolder(app.destination);
}

int RemoveInstalled(const std::string& listPath, const std::string& mimeDataFolder)
{
    std::ifstream in(DiskPath(listPath), std::ios::binary);
    // An unreadable list answers 1. Otherwise the result counts the files and registry keys that
    // could not be removed.
    if (!in)
        return 1;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    in.close();
    int failures = 0;
    std::vector<std::string> folders;
    std::string installFolder;
    for (const std::string& line : lines) {
        // Lines that are not a '.' followed by a letter are skipped. Letters without a case here,
        // such as C and M, fall to default.
        if (line.size() < 2 || line[0] != '.')
            continue;
        const std::string payload = line.substr(2);
        switch (line[1]) {
        case 'D':
        case 'E':
        case 'K': {
            std::error_code error;
            // A file that is already gone counts as no failure.
            if (!std::filesystem::exists(DiskPath(payload), error))
                break;
            if (!RemoveFile(payload))
                ++failures;
            else if (EndsWithNoCase(payload, kShortcutExtension))
                DropAssociations(std::string(plat::FileNamePart(payload)));
            // For E and K lines, the value named by the file's disk path is also deleted from the
            // SharedDLLs key; a failure there is ignored.
            if (line[1] != 'D') {
                // A shared file's count goes down with it.
                try {
                    plat::Registry::Root(plat::Hive::LocalMachine)
                        .OpenSubKey("Software\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs")
                        .DeleteValue(DiskPath(payload).string());
                } catch (const std::exception&) {
                }
            }
            break;
        }
        case 'X':
        case 'Q': {
            const auto fields = SplitFields(payload, ",");
            if (fields.size() < 2)
                break;
            // The first field names the hive, and any name other than HKCR, HKCU or HKU means the
            // local machine. Lines with fewer than two fields are skipped.
            const plat::Hive hive = fields[0] == "HKCR"   ? plat::Hive::ClassesRoot
                                    : fields[0] == "HKCU" ? plat::Hive::CurrentUser
                                    : fields[0] == "HKU"  ? plat::Hive::Users
                                                          : plat::Hive::LocalMachine;
            try {
                plat::Registry::Root(hive).DeleteSubKeyTree(fields[1]);
            } catch (const std::exception&) {
                ++failures;
            }
            break;
        }
        case 'Z':
            folders.push_back(payload);
            break;
        case 'F':
            installFolder = payload;
            break;
        default:
            break;
        }
    }
    // Folders last, deepest first; only empty ones go.
    std::sort(folders.begin(), folders.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    // Sorting by length puts /a/b/c (6 characters) before /a/b (4), so a child goes before its
    // parent.
    for (const std::string& folder : folders)
        RemoveFolderTree(DiskPath(folder));
    // The install folder comes after all listed folders, so it can only end up empty once they are
    // gone.
    if (!installFolder.empty())
        RemoveFolderTree(DiskPath(installFolder));
    if (!mimeDataFolder.empty())
        UpdateMimeDatabase(mimeDataFolder);
    return failures;
}

}  // namespace inst
