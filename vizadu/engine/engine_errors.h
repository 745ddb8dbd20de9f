// Error numbers of the accounting engine. Engine functions return 0 or one of these string-table
// numbers; the text is the string of that number in the program's string table.
#pragma once

namespace engine {

// The constant's name for an error number ("ERR_..."), or nullptr when the number is not an engine
// error. Log lines and failing tests print it beside the number.
const char* ErrorName(int error);

}  // namespace engine
