// Lost accounting files: a folder holds a recoverable file for each backup folder "T.vdqbk" whose
// accounting file "T" + the mode's extension is missing or cannot be read.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/services.h"
#include "vizadu/app/program_mode.h"

namespace vapp {

// The names T of the folder's recoverable files, sorted.
std::vector<std::string> RecoverableFiles(const std::string& folder, ProgramMode mode);
// How many files of the folder can be recovered; 0 for a folder that cannot be read.
int CountRecoverableFiles(const std::string& folder, ProgramMode mode);
// The folder picker's status line for a count.
std::string RecoverableFilesStatus(int count);
// The folder picker of the recovery, opening on `startFolder`: its status line counts the recoverable
// files of the folder under selection, and only a folder that holds one can be chosen.
ui::FolderRequest LostFilesFolderRequest(const std::string& startFolder, ProgramMode mode);

}  // namespace vapp
