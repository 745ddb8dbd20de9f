// The shared folders that the installer's placeholders and steps name, in their form on this system.
// A run as root installs for every user (system folders); any other run installs for its user alone
// (the user's XDG folders); CORVANT_INSTALL_SCOPE=user or =system chooses one outright. Every folder
// follows the XDG variables, so tests place them all under a temporary root.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace inst {

struct SystemFolders {
    bool systemScope = false;     // installing for every user (run as root)
    std::string commonAppData;    // %COMMONAPPDATA%: /var/lib, or $XDG_DATA_HOME
    std::string programFiles;     // %PROGFILES%: /opt, or $XDG_DATA_HOME
    std::string commonFiles;      // %COMFILESPATH%: <program files>/Common
    std::string windowsDir;       // %WINDOWS%, %WINDIR%: /usr
    std::string systemDir;        // %SYSTEM%, %SYSTEM32DIR%: /usr/lib
    std::string fontsDir;         // %FONTDIR%: /usr/local/share/fonts, or $XDG_DATA_HOME/fonts
    std::string dataHome;         // where desktop entries and MIME types go: /usr/local/share or $XDG_DATA_HOME
    std::string desktop;          // the desktop folder: $XDG_DESKTOP_DIR, else ~/Desktop
    std::string programsMenu;     // <data home>/applications
    std::string temp;             // the temporary folder
};

// The folders of this run, from the environment.
SystemFolders QuerySystemFolders();

// Free space for this user on the folder's volume in MiB, capped at 2147483647; false when unknown.
bool GetFreeSpaceMB(const std::string& folder, std::uint32_t& megabytes);
// The size of a file, 0 when it cannot be read.
std::uint64_t FileSizeOf(const std::string& path);
// A network folder: "\\server\share" or "//server/share".
bool IsNetworkPath(const std::string& path);

}  // namespace inst
