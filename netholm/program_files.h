// Where a remote-assistance program lives on this computer and how it is started: a folder of the
// user's alone, the local file named after the download path, the published digest that the file must
// match, and the start line, which may only add arguments to the checked local file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "netholm/launch_config.h"

namespace netholm {

// <local application data>/Corvant/Tolmera, created when missing with mode 0700; the folder found must
// be a real folder of the user's alone (it is narrowed to 0700). Throws plat::SystemError (with the
// system's error number) when it cannot be made or used; there is no fallback to a shared folder.
std::filesystem::path LocalProgramFolder();

// The part of the download path after its last '/', or all of it.
std::string DownloadFileName(std::string_view downloadFile);

// The local copy: the folder followed by "destfile", or by the download file's name. Nothing when that
// name would leave the folder (absolute, "..") or is empty.
std::optional<std::filesystem::path> LocalProgramPath(const std::filesystem::path& folder, const CProgEntry& program);

struct StartLine {
    std::vector<std::string> argv;         // the local copy first, then the arguments
    std::filesystem::path workingFolder;   // the local folder with a command; empty without
};

// What starts the program. Without a command: the local copy alone. With one: the command is split by
// the Windows rules, each part has "%TEMP_PATH%" replaced by the local folder and "%APP_PATH%" by the
// launcher's folder (each with its trailing '/'); the first part must then name the local copy. Nothing
// when it names another program.
std::optional<StartLine> BuildStartLine(const CProgEntry& program, const std::filesystem::path& localFolder,
                                        const std::filesystem::path& programFolder,
                                        const std::filesystem::path& localPath);

// The MD5 of a file as 32 lower-case hexadecimal digits; empty when it cannot be read.
std::string FileMd5Hex(const std::filesystem::path& path);
// The MD5 of bytes in the same form.
std::string Md5Hex(std::string_view bytes);

// The request for the published digest of a program's file, its path escaped as a query value.
std::string DigestTarget(const std::string& downloadFile);

}  // namespace netholm
