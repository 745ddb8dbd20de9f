// The resource statements of a preprocessed script: STRINGTABLE, DIALOG(EX), MENU, ACCELERATORS,
// TOOLBAR, BITMAP, ICON and CURSOR, read into rc::Tables with their ids checked, and VERSIONINFO, the
// program's version data.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/base/version_data.h"
#include "platform/rc/resources.h"
#include "platform/rc/script_lexer.h"

namespace rc::detail {

// Adds the resources of `tokens` (a Preprocessor's output) to `tables`. Throws ScriptError with the
// file and line of the first syntax error, unknown name, text code page 1252 cannot hold, missing
// image file, or id given twice (a string id, a resource id of one type, a control id in one dialog).
// Returns the image files the statements name, as absolute paths. A VERSIONINFO statement fills
// `version` (the texts of its first language block); a second one in the module is an error.
std::vector<std::string> ParseScript(const std::vector<Token>& tokens, Tables& tables,
                                     std::optional<plat::VersionData>& version);

}  // namespace rc::detail
