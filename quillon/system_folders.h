// The folders Quillon installs into, in their form on this platform, and the folder test it uses.
#pragma once

#include <string>

// Where programs are installed: "/opt" when this process may write there, else the user's data
// folder ($XDG_DATA_HOME, else ~/.local/share).
std::string GetProgramFilesFolder();
// The user's desktop: $XDG_DESKTOP_DIR, else ~/Desktop.
std::string GetDesktopFolder();
// The user's menu of programs: the "applications" folder of $XDG_DATA_HOME (else ~/.local/share).
std::string GetProgramsFolder();
// True when the process could make the folder its current folder.
bool CanEnterFolder(const std::string& folder);
