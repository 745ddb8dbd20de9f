// Per-file backup folders (autosave copies and rotating archives beside the file, or under the
// user's autosave folder with the file's path mirrored), the start-up check of that autosave folder,
// the program's private temporary folder and the loader of the graph add-in.
#pragma once

#include <memory>
#include <string>

namespace plat {
class DynLib;
}

namespace vapp {

struct CAppSettings;

struct BackupFolder {
    std::string folder;  // "<folder of the file><name>.vdqbk", or its mirror under the autosave folder
    std::string root;    // "C:", "\\server\share", or "/" for a path of this system
};

// The backup folder of an accounting file; the file's path may use '/' or '\'.
BackupFolder GetBackupFolder(const std::string& filePath, const CAppSettings& settings);

// When the autosave folder is in use and cannot be written, the message names the problem and the
// option is switched off (it is written back at exit). Answers whether the option stays on.
bool AutoTestPath(CAppSettings& settings);

// The program's temporary folder with a final '/': a folder of this user's alone (mode 0700, not a
// link). Raises plat::Error when no such folder can be made.
std::string GetAppTempFolder();

// The graph program's add-in, from the folder its installation value "InstallDir" names. Null when
// the graph program is not installed or its add-in does not load; after one failure every later call
// answers null without looking again. Each success loads the library again.
std::unique_ptr<plat::DynLib> LoadPlotbridge();

}  // namespace vapp
