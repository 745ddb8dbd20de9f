// The save statistics of a document: at every save the file's use (journals and their sizes, features,
// opening and transitional entries, VAT method, the programs that saved it, the files it was fed from)
// is described behind a fixed tag in the statistics text that block 29 carries.
#pragma once

#include <cstdint>
#include <string>

class CVedrinDoc;

namespace fileformat {

// The statistics text of the document as a save of the given format version writes it: the tag, then
// the XML of the file's history. The file-history id is created first when the document has none.
std::string BuildFileStatistics(CVedrinDoc& doc, std::uint16_t version);

}  // namespace fileformat
