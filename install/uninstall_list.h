// The uninstall list: a text file in the installation folder, one entry per line, "." + a kind letter
// + its payload, that says what an uninstallation must undo. The writer collects the entries of one
// installation and writes the file at the end of the run, keeping the old file's ".D" lines (or, for
// an add-on, every old line after the new ones). The same line is never written twice.
//
//   .D file to delete          .E/.K shared file          .X/.Q registry key to remove
//   .C/.M uninstall message    .P command                 .R product name
//   .F installation folder     .H value                   .G service       .Z folder to remove
#pragma once

#include <string>
#include <vector>

#include "install/text_utils.h"

namespace inst {

class InstallApp;

class UninstallList {
public:
    // Reads the old lines from the list file (the name, or folder + name for a bare name); unless
    // keepOld, the list file itself is the first entry.
    UninstallList(const std::string& name, const std::string& installFolder, bool keepOld);

    const std::string& Path() const { return path_; }
    const std::vector<std::string>& OldLines() const { return oldLines_; }
    const std::vector<std::string>& NewEntries() const { return entries_; }

    void RecordFile(const std::string& path) { Add(".D" + NativeSeparators(path)); }
    void RecordSharedFile(const std::string& path, bool sixtyFourBit) { Add((sixtyFourBit ? ".K" : ".E") + NativeSeparators(path)); }
    void RecordRegistryKey(const std::string& line, bool sixtyFourBit) { Add((sixtyFourBit ? ".Q" : ".X") + line); }
    void RecordMessage(const std::string& condition, const std::string& message);
    void RecordCommand(const std::string& text) { Add(".P[" + text + "]"); }
    void RecordProductName(const std::string& text) { Add(".R" + text); }
    void RecordInstallFolder(const std::string& path) { Add(".F" + NativeSeparators(path)); }
    void RecordValue(const std::string& text) { Add(".H" + text); }
    void RecordService(const std::string& name) { Add(".G" + name); }
    void RecordFolder(const std::string& path) { folders_.push_back(NativeSeparators(path)); }

    // Writes the file through a temporary file; false when it cannot be written.
    bool Write() const;

    // Deletes the old ".lnk"/".desktop" files and the empty old folders; true when one lay on the desktop.
    bool RemovePreviousShortcuts(const std::string& desktopFolder) const;
    // Deletes the old files (not installation logs, not "*.eui", nothing outside the allowed folders)
    // and the empty folders below the old ".Z" folders; true when a deleted file lay on the desktop.
    bool RemovePreviousInstallation(const std::string& desktopFolder, const std::vector<std::string>& allowedFolders) const;

private:
    void Add(std::string entry) { entries_.push_back(std::move(entry)); }

    std::string path_;
    bool keepOld_;
    std::vector<std::string> oldLines_;
    std::vector<std::string> entries_;
    std::vector<std::string> folders_;
};

// The uninstall-list pass over the script after the copy: files, forced deletes, registry keys,
// message, product, commands, old and new menu entries, installation folder.
void RecordInstallation(InstallApp& app);

// Undoes what an uninstall list records: deletes its files and desktop entries, removes its registry
// keys and the empty folders it names, then the list itself. Answers the number of entries it could
// not undo. Refreshes the MIME database of the data folder when given.
int RemoveInstalled(const std::string& listPath, const std::string& mimeDataFolder = {});

}  // namespace inst
