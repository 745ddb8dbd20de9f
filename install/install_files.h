// Where the software goes and how its files get there: the installation folder check, the search for
// a previous installation, the removal of older files, the source check, the install-files step over
// every [FILES] line, and the files of a fixed size of [CREATEFILES].
#pragma once

#include <string>

namespace inst {

class InstallApp;

// Results of InstallFiles.
constexpr int kFilesDone = 1;
constexpr int kFilesSourceMissing = 2;
constexpr int kFilesFailed = 3;

// The folder check of the folder page (and of an answer file's folder); true when the installation
// may go to path, which then ends with a separator.
bool ValidateInstallFolder(InstallApp& app, std::string& path, bool askNetwork);
bool FolderWasCreated(const InstallApp& app, const std::string& path);
void RememberCreatedFolder(InstallApp& app, const std::string& path);
void FindPreviousInstallation(InstallApp& app);
bool IsPreviousInstallationFolder(const InstallApp& app);
// [DELETE], then [KILLDIRS], below the installation folder unless a line is a full path.
void RemoveOlderFiles(InstallApp& app);
// Logs the entries of the source folder.
void ListSourceFiles(InstallApp& app, const std::string& folder);
// The sizes of the [FILES] lines; false (after the message) when a source file is missing.
bool CheckSources(InstallApp& app);
int InstallFiles(InstallApp& app);
bool CreateReservedFiles(InstallApp& app);
// Copies a whole file; 0, or 41001 (source missing) or 41033 (destination cannot be made) with the
// failing name in *failedName.
int CopyPlain(const std::string& source, const std::string& destination, std::string* failedName);
// A network installation: the whole medium copied to the installation folder for the workstations,
// its script rewritten without [NETINSTALL]. False (after the message) when a file could not be copied
// or the space is short.
bool NetworkCopy(InstallApp& app);

}  // namespace inst
