// Logged system operations and folder checks: program starts, deletes and folder tests that write
// their request and outcome into the installation log, so that a failed installation can be
// diagnosed from the log alone.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace inst {

class InstallApp;

// "  SUCCESS.\n" or "  ECHEC. GetLastError() == %d\n" with the error number.
void LogResult(InstallApp& app, bool ok, int error);
// Starts a program from an argv vector (no shell) in a folder, logged unless quiet. With a wait time it
// waits that long for the program's end (plat::kInfiniteWait: no limit); without one the program runs
// on alone. False when it could not be started.
bool LoggedStart(InstallApp& app, const std::vector<std::string>& argv, const std::string& folder,
                 std::optional<std::uint32_t> wait = std::nullopt, bool quiet = false);
// Opens a file or address with the desktop's program (xdg-open), logged.
bool LoggedShellOpen(InstallApp& app, const std::string& target);

// Deletes a file, a folder tree, or the files a wildcard pattern matches in its folder; adds the
// sizes of the deleted files to *bytesDeleted.
void DeleteFiles(InstallApp& app, const std::string& name, std::uint64_t* bytesDeleted);
// Removes a folder with everything below it (names beginning with '.' stay, and so does their folder).
bool DeleteFolderTree(InstallApp& app, const std::string& folder);

bool IsFolderWritable(const std::string& folder);
// 6 for a path that is too short, not absolute, or holds two separators in a row after its start.
int CheckPathSyntax(const std::string& path);
// 6 bad syntax, 1 an existing folder, 2 an existing file, 0 created, 3 no right, 4 another failure,
// 5 a bad name.
int CheckOrCreateFolder(const std::string& path);
// Creates every missing level: 0 done, 2 a level is a file, -1 a level could not be made.
int CreateFolderPath(const std::string& path);

// The [INITTEXT] question; IDYES without one or in an unattended run.
int AskStartQuestion(InstallApp& app);

}  // namespace inst
