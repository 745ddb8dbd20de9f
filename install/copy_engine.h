// The file copy engine: one [FILES] line "source, destination, flags, attributes, size" becomes one
// installed file. The new content is written to a temporary file beside the destination and renamed
// over it only when complete, so a copy that fails leaves the installed file as it was.
//
// Flags: V version test, S date test, F font test, N only when missing, D replace a busy file, L
// shortcut in the samples folder, C shared file (counted), P open to all users, U not in the
// uninstall list.
#pragma once

#include <cstdint>
#include <string>

namespace inst {

class InstallApp;

struct FileLine {
    std::string source;             // full path on the installation medium
    std::string destinationFolder;  // with a trailing separator
    std::string destinationFile;
    std::string fileName;           // the installed name
    bool version = false, date = false, font = false, noOverwrite = false, delayed = false;
    bool link = false, common = false, publicAccess = false, noUninstall = false;
    std::string attributes;         // R, H, S
    std::uint64_t size = 0;
};

FileLine ParseFileLine(InstallApp& app, const std::string& line);

// Result codes of CopyOneFile.
constexpr int kCopyDone = 0;        // copied, or skipped by a flag
constexpr int kCopyShown = 1;       // failed; the message was shown
constexpr int kCopyWriteFailed = 41004;  // writing failed (string id)
constexpr int kCopySourceGone = 41001;   // the source vanished since the source check (string id)

int CopyOneFile(InstallApp& app, const std::string& line);
// -1, 0, 1 as the source's last write is earlier, equal, later; -2 when one cannot be read.
int CompareWriteTimes(const std::string& source, const std::string& destination);
// The shared-file count under HKLM\...\SharedDLLs.
void CountSharedFile(InstallApp& app, const std::string& path, bool existedBefore);
// Opens a data file or folder to all users: read and write for group and others, no execute bit
// added. The installation folder itself, and programs, are refused. False when refused or failed.
bool OpenToAllUsers(InstallApp& app, const std::string& path);

}  // namespace inst
