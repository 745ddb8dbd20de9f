// The file format Save As writes: the user picks the current format or an older one in the
// save-format dialog; a format the books cannot be written in cannot be confirmed there. The
// municipal mode always writes its current format.
#pragma once

#include <cstdint>
#include <optional>

class CVedrinDoc;

namespace vapp {

// The format version of the next Save As, 0 for the file's own; none when the user cancelled.
std::optional<std::uint16_t> ChooseSaveAsFormat(CVedrinDoc& doc, bool municipal);

}  // namespace vapp
