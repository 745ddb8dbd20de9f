// Readable texts for the system's error numbers (errno values), alone or after the folder or the
// files of the failed operation, as the messages after a failed file operation show them.
#pragma once

#include <string>
#include <string_view>

namespace vizui {

// The system's text up to its first line end, then "\r\n(<number>)"; string 41203 for a number the
// system has no text for.
std::string GetSystemErrorText(int error);
std::string FormatFolderError(int error, std::string_view folder);
std::string FormatCopyError(int error, std::string_view source, std::string_view destination);

}  // namespace vizui
