// Backup folders, the private temporary folder and the graph add-in.
#include "vizadu/app/backup_folder.h"

#include <atomic>

#include "platform/base/dynlib.h"
#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/base/registry.h"
#include "platform/ui/services.h"
#include "platform/rc/module.h"
#include "vizadu/app/app_settings.h"
#include "vizadu/res/resource.h"
#include "vizadu/text/file_utils.h"

namespace vapp {

namespace {

// The graph program's installation values; its product name is ours to choose.
constexpr char kPlotbridgeSetupKey[] = "Software\\Corvant\\Plotbridge\\Setup";
// The add-in's file name, loaded from the folder that the installation value "InstallDir" names.
constexpr char kPlotbridgeLibrary[] = "libplotbridge.so";

// Set by the first failed lookup or load and never cleared here, so every later LoadPlotbridge
// call answers null without reading the registry again.
std::atomic<bool> g_plotbridgeFailed{false};

bool IsBackupPathSeparator(char c) { return c == '/' || c == '\\'; }

}  // namespace

BackupFolder GetBackupFolder(const std::string& filePath, const CAppSettings& settings)
{
    BackupFolder out;
    // Walks back to just after the last '/' or '\'. For "C:\acc\shop.vdq", nameStart is 7, name is
    // "shop.vdq", and folder becomes "C:\acc\shop.vdqbk". A path with no separator gives nameStart
    // 0, and the whole path is the name.
    std::size_t nameStart = filePath.size();
    while (nameStart > 0 && !IsBackupPathSeparator(filePath[nameStart - 1])) --nameStart;
    std::string name = filePath.substr(nameStart);
    // Only the last extension goes: "a.b.vdq" gives "a.b", and a name without a dot is kept whole.
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.erase(dot);
    std::string folder = filePath.substr(0, nameStart) + name + ".vdqbk";

    // A drive path: the second character is ':', so the root is the first two characters, such as
    // "C:".
    if (filePath.size() >= 2 && filePath[1] == ':') {
        out.root = filePath.substr(0, 2);
    } else if (filePath.size() >= 2 && IsBackupPathSeparator(filePath[0]) && IsBackupPathSeparator(filePath[1])) {
        // Two separators, the server, one separator and the share.
        const std::size_t server = filePath.find_first_of("/\\", 2);
        // A network path such as "\\srv\share\x.vdq": server is the separator after "srv" (index
        // 5) and share is the one after "share" (index 11), so the root is "\\srv\share". When
        // either separator is missing, npos makes the root the whole path.
        const std::size_t share = server == std::string::npos ? server : filePath.find_first_of("/\\", server + 1);
        out.root = filePath.substr(0, share);
    } else if (!filePath.empty() && filePath[0] == '/') {
        // Any other path starting with '/' has root "/"; a relative path leaves root empty.
        out.root = "/";
    }

    if (settings.useAutosaveDir) {
        std::string autosave = settings.autosaveDir;
        // A final separator is added so that the mirrored path nests below the folder; an empty
        // autosave setting becomes just "\".
        if (autosave.empty() || !IsBackupPathSeparator(autosave.back())) autosave += '\\';
        // The file's path is mirrored: "C:\acc\shop.vdqbk" becomes "$C\acc\shop.vdqbk" and
        // "\\srv\share\..." becomes "$$srv\share\...". Drive and server paths therefore land in
        // different subfolders.
        if (folder.size() >= 2 && folder[1] == ':')
            folder = "$" + folder.substr(0, 1) + folder.substr(2);
        else if (folder.size() >= 2 && IsBackupPathSeparator(folder[0]) && IsBackupPathSeparator(folder[1]))
            folder = "$$" + folder.substr(2);
        else if (!folder.empty() && folder[0] == '/')
            folder.erase(0, 1);  // an absolute path of this system nests below the autosave folder
        // The root was taken from the file's own path, so it still names the file's drive or share
        // when the folder lies under the autosave folder.
        folder = autosave + folder;
    }
    out.folder = folder;
    return out;
}

bool AutoTestPath(CAppSettings& settings)
{
    if (!settings.useAutosaveDir) return false;
    std::string problem;
    // A result of 0 means the folder can be written and the option stays on; otherwise problem
    // holds the reason shown in the message.
    if (vizui::CheckFolderWritable(settings.autosaveDir, &problem) == 0) return true;
    ui::AfxMessageBox(rc::LoadString(IDS_AUTOSAVE_FOLDER_PROBLEM) + "\n\n" + problem + "\n\n" +
                          rc::LoadString(IDS_AUTOSAVE_OPTION_OFF),
                      ui::MB_OK | ui::MB_ICONWARNING);
    // This changes the caller's settings, so from now on GetBackupFolder puts backup folders
    // beside the files.
    settings.useAutosaveDir = 0;
    return false;
}

// The final '/' lets callers append a file name directly.
std::string GetAppTempFolder() { return plat::PrivateTempFolder().string() + "/"; }

std::unique_ptr<plat::DynLib> LoadPlotbridge()
{
    if (g_plotbridgeFailed) return nullptr;
    const plat::RegKey setup = plat::Registry::Open(plat::Hive::LocalMachine, kPlotbridgeSetupKey);
    // The install folder is cut to 260 characters. An empty value counts as not installed and sets
    // the failure flag.
    const std::string folder = setup.GetString("InstallDir").substr(0, 260);
    if (folder.empty()) {
        g_plotbridgeFailed = true;
        return nullptr;
    }
    try {
        // Only plat::Error from the load is caught and recorded as a failure; any other exception
        // reaches the caller.
        return std::make_unique<plat::DynLib>(plat::PathFromAnsi(folder), kPlotbridgeLibrary);
    } catch (const plat::Error&) {
        g_plotbridgeFailed = true;
        return nullptr;
    }
}

}  // namespace vapp
