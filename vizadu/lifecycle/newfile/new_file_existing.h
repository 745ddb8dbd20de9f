// A new accounting file based on an existing one: the chosen file is read, kept whole or emptied
// down to its chart, and left without a name, so that its first save asks for one.
#pragma once

#include <string>

class CVedrinDoc;

namespace newfile {

// Reads the base file into doc; with keepEverything false, empties it down to its chart. The file
// gets new identifiers and no longer refers to the base file's attachments. False when the file
// cannot be read (doc then holds nothing to save).
bool NewFileFromExisting(CVedrinDoc& doc, const std::string& basePath, bool keepEverything);

}  // namespace newfile
