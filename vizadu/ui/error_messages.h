// Error numbers shown to the user. 0 is success, 1 to 9 are internal codes that are only traced, and
// every other number is a string-table id; a number without text shows 41200, or "Error !" when even
// that text is missing.
#pragma once

#include <string>

namespace vizui {

// The text of an error number.
std::string GetErrorText(unsigned error);
// Traces the number and shows its text in a message box with OK (the information icon when
// `information` is non-zero); 0 does nothing and 1 to 9 are traced only.
void ErrorDialog(unsigned error, int information = 0);
// The day text put into message 41340; empty until set.
void SetErrorPlaceholder(std::string text);

}  // namespace vizui
