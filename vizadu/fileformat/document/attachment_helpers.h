// Small helpers of the open and save around attachments: the question before a save under another
// name duplicates many attachment files, the size text it shows, and the unescaping of texts that
// entries bring for their attachment sets.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace fileformat {

inline constexpr std::int64_t kSaveAsQuestionThreshold = 1000000;  // bytes; a total above it asks

// A byte count as the system writes it: below 1,024 in bytes, else in the largest unit of 1,024 that
// keeps the number at 1 or more, with three significant digits cut (not rounded): "976 Ko", "1,43 Mo".
std::string FormatByteSize(std::int64_t bytes);

// Before a save under another name: with attachment files totalling more than 1,000,000 bytes, asks
// (askYesNo, given message 43086 with the number of files and their size) whether to go on. 1 to go
// on, 0 to stop.
int ConfirmSaveAsAttachments(int files, std::int64_t totalBytes, const std::function<bool(const std::string&)>& askYesNo);

// "\n" becomes a line break, "\t" a tab, and a backslash before any other character that character;
// a backslash at the very end stays.
std::string UnescapeText(const std::string& escaped);

}  // namespace fileformat
