// Programs that the script starts at fixed moments, programs it closes, and the desktop icons.
#pragma once

#include <string>
#include <vector>

namespace inst {

class InstallApp;

// [SPECIAL] (none or three lines) and the group counts of [EXECUTE] and [EXECUTEEND].
bool CheckProgramSections(InstallApp& app);
// Groups of four lines: program or address, arguments, show mode, seconds to wait (-1 no limit).
void RunProgramGroups(InstallApp& app, const std::vector<std::string>& lines);
// Command lines "command, folder, W, arguments, flags"; with a restart pending, [REGRESTART] instead.
void RunCommandList(InstallApp& app, const std::vector<std::string>& lines);
void RunFinalCommands(InstallApp& app);
// [STOPPROGRAM]: windows told to close by command; this system has no such windows to reach.
void StopPrograms(InstallApp& app);
void MakeDesktopIcons(InstallApp& app);

}  // namespace inst
