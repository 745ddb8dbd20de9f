// The resource statements of a preprocessed script: STRINGTABLE, DIALOG(EX), MENU, ACCELERATORS,
// TOOLBAR, BITMAP, ICON and CURSOR, read into rc::Tables with their ids checked.
#pragma once

#include <string>
#include <vector>

#include "platform/rc/resources.h"
#include "platform/rc/script_lexer.h"

namespace rc::detail {

// Adds the resources of `tokens` (a Preprocessor's output) to `tables`. Throws ScriptError with the
// file and line of the first syntax error, unknown name, text code page 1252 cannot hold, missing
// image file, or id given twice (a string id, a resource id of one type, a control id in one dialog).
// Returns the image files the statements name, as absolute paths.
std::vector<std::string> ParseScript(const std::vector<Token>& tokens, Tables& tables);

}  // namespace rc::detail
