// The attachment sets as the books refer to them: entries and accounts name a set by id, the file its
// own set. Whether the file has attachments, the purge of emptied sets and the export of every
// attached file into one ZIP archive under readable names.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "vizadu/lifecycle/attachment_folder.h"

class CVedrinDoc;

namespace lifecycle {

// The document's attachments folder and sets.
AttachmentFolder AttachmentsOf(CVedrinDoc& doc, const std::filesystem::path& booksPath);

// An entry or the file names a set, or an account names one holding a file.
bool HaveAttachments(CVedrinDoc& doc);

// Deletes the sets of entries and accounts that are empty (every set with all) and clears their ids;
// with all the map is emptied too. The file's own set is never purged for being empty.
void PurgeAttachments(CVedrinDoc& doc, bool all);

// "2024.03.05 - A_12_b - Devis.pdf": the entry's date, its piece number with < > | ? * \ : / and then
// every blank made "_" (trimmed first), and the file name; without piece "2024.03.05 - Devis.pdf".
std::string MakeEntryZipName(std::int32_t date, const std::string& piece, const std::string& fileName);
// "Compte 1020 - Contrat.pdf".
std::string MakeAccountZipName(const std::string& number, const std::string& fileName);

// Writes every attached file of the entries, the accounts and the file's own set into the ZIP archive
// at zipPath (names in code page 850). progress receives 0 to 100. 0; otherwise the archive could not
// be made (error names it) or a file could not be added (the archive keeps those before).
enum class ZipResult { kDone, kCannotCreate, kAddFailed };
ZipResult ExportAttachmentsToZip(CVedrinDoc& doc, const AttachmentFolder& folder, const std::filesystem::path& zipPath,
                                 const std::function<void(int percent)>& progress, std::string* error);

}  // namespace lifecycle
