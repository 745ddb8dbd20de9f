/*
 * Drives the whole installation. InitInstance titles message boxes with Quillon's own name, and
 * ReadConfig loads five required keys from the .ini beside the module. RunDialog copies the
 * dialog's choices into members before each Install. Install derives every path from the module's
 * folder and the chosen folder, then copies the three files, marks the launcher executable, writes
 * the registry value and creates the chosen entries. Each failure shows an error box, and
 * Install's result tells RunDialog whether to show the dialog again.
 */
#include "quillon/launcher_app.h"

#include <filesystem>
#include <sys/stat.h>

#include "libquessa/desktop_entry.h"
#include "platform/base/cformat.h"
#include "platform/base/paths.h"
#include "platform/base/registry.h"
#include "platform/ui/messages.h"
#include "platform/ui/services.h"
#include "quillon/file_copy.h"
#include "quillon/ini_file.h"
#include "quillon/launcher_dlg.h"
#include "quillon/system_folders.h"

namespace fs = std::filesystem;

namespace {

// The path with the extension of its file name replaced by `extension` (with its dot), or added.
std::string WithExtension(const std::string& path, const std::string& extension) {
    const std::string_view name = plat::FileNamePart(path);
    const std::size_t dot = name.rfind('.');
    // Only a dot inside the file name counts. For "/s/quillon.bin" the name is 11 characters with
    // its dot at 7, so cut = 14 - 11 + 7 = 10, which keeps "/s/quillon".
    const std::size_t cut = dot == std::string_view::npos ? path.size() : path.size() - name.size() + dot;
    return path.substr(0, cut) + extension;
}

std::string Trimmed(const std::string& text) {
    // Only spaces are trimmed, not tabs; text made only of spaces becomes empty.
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void Fail(const std::string& text) { ui::AfxMessageBox(text, ui::MB_OK | ui::MB_ICONERROR); }

}  // namespace

CLauncherApp::CLauncherApp(std::string modulePath) : m_strModulePath(std::move(modulePath)) {}

bool CLauncherApp::InitInstance() {
    // For a module "<share>/quillon" every box is captioned "quillon".
    ui::SetMessageBoxCaption(WithExtension(std::string(plat::FileNamePart(m_strModulePath)), ""));
    if (!ReadConfig())
        return false;
    RunDialog();
    return false;
}

bool CLauncherApp::ReadConfig() {
    m_strIniPath = WithExtension(m_strModulePath, ".ini");
    CIniFile ini;
    if (!ini.Read(m_strIniPath)) {
        Fail(plat::FormatC("Le fichier %s\nne peut pas \xEAtre lu.", m_strIniPath.c_str()));
        return false;
    }
    // Keys are checked in this order and the first missing one stops the read. An empty value such
    // as "RegistryKey=" counts as present.
    const std::pair<const char*, std::string*> keys[] = {
        {"DefaultInstallDir", &m_strDefaultInstallDir},   {"FriendlySoftwareName", &m_strFriendlySoftwareName},
        {"EXESoftwareName", &m_strExeSoftwareName},       {"RegistryKey", &m_strRegistryKey},
        {"DefaultStartMenuDir", &m_strDefaultStartMenuDir}};
    for (const auto& [key, value] : keys) {
        const std::string* found = ini.Find(key);
        if (!found) {
            Fail(plat::FormatC("Erreur fatale dans le fichier de configuration\n%s\n\nLa valeur %s n'a pas \xE9t\xE9 sp\xE9" "cifi\xE9" "e.",
                               m_strIniPath.c_str(), key));
            return false;
        }
        *value = *found;
    }
    // Both become file names in folders of this computer: a name that leaves its folder is refused.
    for (const auto& [key, value] : {std::pair{"EXESoftwareName", &m_strExeSoftwareName},
                                     std::pair{"FriendlySoftwareName", &m_strFriendlySoftwareName}}) {
        if (!plat::IsPlainFileName(*value)) {
            Fail(plat::FormatC("Erreur fatale dans le fichier de configuration\n%s\n\nLa valeur %s n'est pas un nom de fichier.",
                               m_strIniPath.c_str(), key));
            return false;
        }
    }
    return true;
}

void CLauncherApp::RunDialog() {
    CLauncherDlg dialog;
    dialog.m_strProgramFiles = GetProgramFilesFolder();
    dialog.m_strFolder = dialog.m_strProgramFiles + "/" + m_strDefaultInstallDir;
    dialog.m_strSoftwareName = m_strFriendlySoftwareName;
    dialog.m_strStartMenuFolder = m_strDefaultStartMenuDir;
    // The same dialog object is reused, so after a result of 1 it reopens with the user's entries
    // kept. Cancel, 0 or 2 ends the loop.
    while (dialog.DoModal() == ui::IDOK) {
        m_bDesktop = dialog.m_bDesktop;
        m_bStartMenuTop = dialog.m_bStartMenuTop;
        m_bStartMenuSubfolder = dialog.m_bStartMenuSubfolder;
        m_strStartMenuFolder = Trimmed(dialog.m_strStartMenuFolder);
        m_strFolder = dialog.m_strFolder;
        if (Install() != 1)
            return;
    }
}

int CLauncherApp::Install() {
    std::error_code ec;
    // create_directory makes only the last level and answers false for a folder that already
    // exists. An existing folder the process can enter therefore passes, while a missing parent
    // fails here.
    if (!fs::create_directory(m_strFolder, ec) && !CanEnterFolder(m_strFolder)) {
        Fail(plat::FormatC("Le dossier\n%s\nne peut pas \xEAtre cr\xE9\xE9.", m_strFolder.c_str()));
        return 1;
    }
    std::string share(plat::FolderPart(m_strModulePath));
    // Dropping a trailing "/" keeps the paths joined below from doubling the separator.
    if (!share.empty() && share.back() == '/')
        share.pop_back();
    m_strTarget = share + "/" + m_strExeSoftwareName;
    m_strLauncherName = WithExtension(std::string(plat::FileNamePart(m_strModulePath)), ".bin");
    m_strLauncherSource = share + "/" + m_strLauncherName;
    // Programs here carry no extension; the launcher finds its configuration by its own name.
    m_strLauncherTarget = m_strFolder + "/" + WithExtension(m_strLauncherName, "");
    const std::string localIni = m_strLauncherTarget + ".ini";
    // The program's local copy keeps its name from the share and serves only as the entries' icon.
    m_strIconFile = m_strFolder + "/" + m_strExeSoftwareName;

    // The copies stop at the first failure, so later files are not attempted; files already copied
    // stay in place. The result 2 ends the dialog loop.
    if (!CopyFileChecked(m_strLauncherSource, m_strLauncherTarget) || !CopyFileChecked(m_strIniPath, localIni) ||
        !CopyFileChecked(m_strTarget, m_strIconFile))
        return 2;
    ::chmod(m_strLauncherTarget.c_str(), 0755);
    // Last, so that a launcher finds the value only once everything it needs is in place.
    if (!WriteTarget()) {
        Fail(plat::FormatC("La valeur \"Target\" n'a pas pu \xEAtre \xE9" "crite dans la base de registre :\n%s",
                           m_strTarget.c_str()));
        return 2;
    }
    CreateShortcuts();
    return 0;
}

bool CLauncherApp::WriteTarget() {
    // A plat::Error thrown while creating the key or setting the value becomes false.
    try {
        plat::Registry::Create(plat::Hive::LocalMachine, "Software\\Corvant\\" + m_strRegistryKey + "\\Settings")
            .SetString("Target", m_strTarget);
        return true;
    } catch (const plat::Error&) {
        return false;
    }
}

void CLauncherApp::CreateShortcuts() {
    DesktopEntry entry;
    entry.name = m_strFriendlySoftwareName;
    entry.program = m_strLauncherTarget;
    entry.icon = m_strIconFile;
    // Each entry is named after the friendly name. A failed write shows its own box, and the
    // remaining entries are still attempted.
    const auto create = [&entry](const std::string& folder) {
        if (!WriteDesktopEntry(fs::path(folder) / entry.name, entry)) {
            ui::MessageBoxRequest box;
            box.text = "IPersistFile->Save() Error";
            box.caption = "Error";
            ui::CurrentServices().MessageBox(nullptr, box);
        }
    };
    if (m_bDesktop)
        create(GetDesktopFolder());
    std::error_code ec;
    if (m_bStartMenuTop) {
        fs::create_directories(GetProgramsFolder(), ec);
        create(GetProgramsFolder());
    }
    if (m_bStartMenuSubfolder) {
        const std::string subfolder = GetProgramsFolder() + "/" + m_strStartMenuFolder;
        fs::create_directories(subfolder, ec);
        // When create_directories could not leave an enterable folder, the sub-folder entry is
        // skipped without a message.
        if (CanEnterFolder(subfolder))
            create(subfolder);
    }
}
