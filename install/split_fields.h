// The field splitter with which every step cuts a script line into fields.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace inst {

// Cuts the text at any of the delimiter characters that stands outside quotes ('"' or '\'' runs). Each
// field is trimmed of blanks and tabs; quotes only protect delimiters and blanks and never reach the
// field. A rest after the last delimiter is a field only when it is not empty ("a,b," gives two fields,
// "a,b, " three); an empty text gives none.
std::vector<std::string> SplitFields(std::string_view text, std::string_view delimiters);

}  // namespace inst
