// What the backup and restore commands hand the backup library: the list of the files of
// one accounting file ("firm|%1.vdq|%1.vdp/N|...") and the folder they lie in.
#pragma once

#include <string>
#include <vector>

#include "vizadu/lifecycle/attachment_folder.h"

namespace lifecycle {

inline constexpr int kEventBackup = 31;      // "Sauvegarde"
inline constexpr int kEventRestoreNote = 36; // "Restitution"

// The file's folder with its final separator.
std::string FolderOfBooks(const std::string& path);

// The backup's file list: the name without extension, the file, its companion files, the local
// rate table when the books use it, then the attachments' title and one item per stored file.
// Empty when the file name has no point.
std::string BackupFileList(const std::string& path, bool localRateTable,
                                const std::vector<std::string>& attachmentItems, const std::string& attachmentsTitle);

// "-r|<folder>|<name>|%1<extension>|%1.ecc|%1.vdp"; empty when the file name has no point.
std::string RestoreFileList(const std::string& path, const std::string& documentExtension);

// The items of the stored attachments: "firm.vdqatt/<path in the folder>/1", for every listed file
// that has a safe path.
std::vector<std::string> BackupAttachmentItems(const AttachmentFolder& folder);

}  // namespace lifecycle
