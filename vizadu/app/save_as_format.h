// What Save As asks before the name: the file format it writes (the user picks the current format or
// an older one in the save-format dialog; a format the books cannot be written in cannot be confirmed
// there; the municipal mode always writes its current format), then, for a format that carries the
// attachments, whether to duplicate them when they are large.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

class CVedrinDoc;

namespace vapp {

// The format version of the next Save As, 0 for the file's own; none when the user cancelled.
std::optional<std::uint16_t> ChooseSaveAsFormat(CVedrinDoc& doc, bool municipal);

// The new file gets a copy of every attached file: written in `version` (0 for the file's own), from
// the books at path, attachments of more than 1,000,000 bytes ask first (message 43086 with their
// number and total size). False when the user answered no.
bool ConfirmAttachmentsDuplicated(CVedrinDoc& doc, const std::string& path, std::uint16_t version);

}  // namespace vapp
