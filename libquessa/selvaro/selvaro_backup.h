// The backup library's archive calls as the accounting program makes them: a file list names
// the files of one backup ("base|%1.vdq|%1.vdp/N|..."), the library asks the user where the archive
// goes or which archive to restore (through the chooser the program installs), and makes or restores
// the zip archive. A restore writes only inside its target folder.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace selvaro {

// What the user chose for an archive: its path, or empty when cancelled. save: a new archive is made
// (proposed is its suggested path); otherwise an existing archive is opened (proposed: the folder).
using ArchiveChooser = std::function<std::string(bool save, const std::string& proposed)>;
// Installs the program's chooser; none: every call that needs one answers as cancelled.
void SetArchiveChooser(ArchiveChooser chooser);

// One backup's files, from a file list: the base name and the files relative to the folder.
struct BackupFileList {
    std::string base;                 // the first field
    std::string mainFile;             // the first field without suffix, "%1" replaced
    std::vector<std::string> required;   // files without suffix
    std::vector<std::string> optional;   // companions ("/N") and attachment items ("/1")
    std::string targetFolder;         // a restore list's folder ("-r|folder|...")
    bool restore = false;
};
BackupFileList ParseFileList(const std::string& fileList);

}  // namespace selvaro

// The library's exports, with the results their callers rely on. Texts are copied into the callers'
// buffers of 256 (BackupSave2, BackupRestore) or 260 (BackupAutoRestore) characters, cut to fit.
int BackupSave2(const char* fileList, const char* folder, char* outText, int* sentByMail);
int BackupSave(const char* fileList, const char* folder);
int BackupRestore(const char* fileList, const char* folder, char* outText, int options);
int BackupRestoreToFile(const char* fileList, const char* workingDir, const char* target, const char* archive);
int BackupAutoSave(const char* archive, const char* fileList, const char* folder);
int BackupAutoRestore(const char* archive, const char* password, const char* target, char* outFolder);
