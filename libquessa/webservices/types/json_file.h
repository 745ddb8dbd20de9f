// JSON documents kept in files (settings): read with the JSON reader, written by the quoting writer.
#pragma once

#include <filesystem>

#include "libquessa/webservices/types/json_reader.h"

namespace Corvant::WebServices::Types {

// Reads the file into the tree. json_parser_error with "cannot open file" when it cannot be read, or
// the reader's error with the file's name; the tree is then unchanged.
void ReadJsonFile(const std::filesystem::path& path, ptree& tree);

// Writes the tree with every scalar quoted, pretty or compact, into a new file that replaces path only
// once it is complete on disk. json_parser_error with "cannot open file" when the file cannot be
// written, or the writer's error; the old file is then as it was.
void WriteJsonFile(const std::filesystem::path& path, const ptree& tree, bool pretty);

}  // namespace Corvant::WebServices::Types
