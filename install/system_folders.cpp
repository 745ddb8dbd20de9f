// The shared folders of this system.
#include "install/system_folders.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "install/text_utils.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"

namespace inst {

namespace {

std::string Ansi(const std::filesystem::path& path)
{
    return plat::AnsiFromPath(path);
}

// An unset or empty HOME gives "/", so the desktop fallback below becomes "/Desktop" rather than a
// relative path.
std::filesystem::path HomeFolder()
{
    const char* home = std::getenv("HOME");
    return home && *home ? std::filesystem::path(home) : std::filesystem::path("/");
}

}  // namespace

SystemFolders QuerySystemFolders()
{
    SystemFolders folders;
    // The scope variable decides only when it is exactly "system" or "user"; any other value, or
    // none, leaves the choice to the effective user id, so a run with euid 0 takes the system
    // folders.
    const char* scope = std::getenv("CORVANT_INSTALL_SCOPE");
    folders.systemScope = scope && std::string(scope) == "system" ? true
                          : scope && std::string(scope) == "user" ? false
                                                                   : geteuid() == 0;
    const std::string dataHome = Ansi(plat::LocalAppDataFolder());
    if (folders.systemScope) {
        folders.commonAppData = "/var/lib";
        folders.programFiles = "/opt";
        folders.fontsDir = "/usr/local/share/fonts";
        folders.dataHome = "/usr/local/share";
    } else {
        // In user scope the application data, programs and data home all share the user's local
        // data folder, and fonts go one level below it in "fonts".
        folders.commonAppData = dataHome;
        folders.programFiles = dataHome;
        folders.fontsDir = dataHome + "/fonts";
        folders.dataHome = dataHome;
    }
    // Derived after the branch so it follows whichever program folder was chosen: "/opt/Common" as
    // root, "<data home>/Common" otherwise.
    folders.commonFiles = folders.programFiles + "/Common";
    folders.windowsDir = "/usr";
    folders.systemDir = "/usr/lib";
    folders.programsMenu = folders.dataHome + "/applications";
    const char* desktop = std::getenv("XDG_DESKTOP_DIR");
    // Only an absolute XDG_DESKTOP_DIR is taken; a relative or empty value falls back to the home
    // folder's Desktop.
    folders.desktop = desktop && *desktop == '/' ? std::string(desktop) : Ansi(HomeFolder() / "Desktop");
    folders.temp = Ansi(plat::TempFolder());
    return folders;
}

bool GetFreeSpaceMB(const std::string& folder, std::uint32_t& megabytes)
{
    // E.g. "/opt/New/App" with only "/opt" present is measured on "/opt"; the loop also stops at a
    // path whose parent is itself or that has no parent.
    std::filesystem::path path = DiskPath(folder);
    std::error_code error;
    // The folder may not exist yet: ask for the nearest folder above it that does.
    while (!std::filesystem::exists(path, error) && path.has_parent_path() && path != path.parent_path())
        path = path.parent_path();
    // Any exception from the platform query is turned into 0 MiB and false rather than passed on
    // to the caller.
    try {
        megabytes = plat::FreeSpaceMiB(path);
        return true;
    } catch (const std::exception&) {
        megabytes = 0;
        return false;
    }
}

std::uint64_t FileSizeOf(const std::string& path)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(DiskPath(path), error);
    // A missing path, a folder or any unreadable entry sets the error code and so reads as 0, the
    // same as an empty file.
    return error ? 0 : size;
}

bool IsNetworkPath(const std::string& path)
{
    // Only the first two characters are tested, with either separator kind, so "\\x" and "//"
    // alone both count.
    return path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1]);
}

}  // namespace inst
