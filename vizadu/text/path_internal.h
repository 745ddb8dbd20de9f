// Path primitives shared by the file-name helpers of this folder. Paths written in the accounting
// files use '\', paths of this system use '/': both separate folders.
#pragma once

#include <string_view>

namespace vizui::detail {

// Characters that file names may not hold on the systems the accounting files travel to.
inline constexpr std::string_view kInvalidFileChars = "<>|?*\\:/";

inline bool IsPathSeparator(char c) { return c == '/' || c == '\\'; }

// Position of the last separator, or npos.
inline std::size_t LastSeparator(std::string_view path) { return path.find_last_of("/\\"); }

// Position of the extension's '.' in the file name (never in a folder name), or npos.
inline std::size_t ExtensionDot(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    const std::size_t sep = LastSeparator(path);
    if (dot == std::string_view::npos || (sep != std::string_view::npos && dot < sep)) return std::string_view::npos;
    return dot;
}

}  // namespace vizui::detail
