// Taking the general (file-level) attachments over from another accounting file: the files of the
// general attachment set are copied out of that file's attachment folder into this file's own.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "vizadu/document/support/vat_attachments.h"

namespace fileformat {

// Hears of a copy that failed, with the text to show; not called in quiet mode.
using AttachmentCopyReport = std::function<void(const std::string& message)>;

// The attachment folder beside an accounting file: its name without extension, then ".vdqatt".
std::filesystem::path AttachmentFolder(const std::filesystem::path& accountingFile);

// True for a name of an attachment set that stays inside the attachment folder: relative, not empty,
// without a ".." step. A file may hold any name; the others are never copied.
bool IsSafeAttachmentName(const std::string& name);

// Copies the files of the general set that stand in the attachment folder of otherFile into the
// attachment folder of thisFile (made when missing), read-only attributes cleared. True when a file
// was copied; false without a general set, without a file to copy, when the folder cannot be made or
// when every copy failed.
bool ImportGeneralAttachments(CAttachmentSetMap& sets, std::uint32_t generalSet, const std::string& thisFile,
                              const std::string& otherFile, bool quiet, const AttachmentCopyReport& report);

// Copies the files of the general set that are missing from thisFile's attachment folder out of the
// folder of the previous year's file (the number at the end of the name one step lower). Nothing
// when none is missing or that file does not exist.
bool FetchMissingGeneralAttachments(CAttachmentSetMap& sets, std::uint32_t generalSet, const std::string& thisFile,
                                    bool quiet, const AttachmentCopyReport& report);

}  // namespace fileformat
