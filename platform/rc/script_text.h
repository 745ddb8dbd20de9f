// Decoding of string literals in resource scripts: escapes, UTF-8 source text, code page 1252 output.
#pragma once

#include <string>

namespace rc::detail {

// The cp1252 text of a literal's raw content (between the quotes). Throws ScriptError naming file and
// line for a bad escape, malformed UTF-8, or a character code page 1252 cannot hold.
std::string DecodeText(const std::string& raw, const std::string& file, int line);

// The file name of a literal: escapes resolved, UTF-8 kept, '\' turned into '/'.
std::string DecodePath(const std::string& raw, const std::string& file, int line);

}  // namespace rc::detail
