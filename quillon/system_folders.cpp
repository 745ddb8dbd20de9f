/*
 * Maps the install, desktop and menu folders to their places on this platform, from environment
 * variables with home-based fallbacks. Folders are tested with access() for the calling process.
 */
#include "quillon/system_folders.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "platform/base/paths.h"

namespace {

std::string Home() {
    const char* home = std::getenv("HOME");
    // An unset or empty HOME falls back to "/".
    return home && *home ? home : "/";
}

}  // namespace

std::string GetProgramFilesFolder() {
    // /opt is chosen only when the process may both create entries there and enter it.
    if (::access("/opt", W_OK | X_OK) == 0)
        return "/opt";
    return plat::LocalAppDataFolder().string();
}

std::string GetDesktopFolder() {
    const char* desktop = std::getenv("XDG_DESKTOP_DIR");
    return desktop && *desktop ? desktop : Home() + "/Desktop";
}

std::string GetProgramsFolder() { return (plat::LocalAppDataFolder() / "applications").string(); }

bool CanEnterFolder(const std::string& folder) {
    std::error_code ec;
    return std::filesystem::is_directory(folder, ec) && ::access(folder.c_str(), X_OK) == 0;
}
