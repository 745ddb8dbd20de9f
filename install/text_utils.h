// Small text and path helpers that the script reader, the file steps and the run sequence share.
// Texts are cp1252 strings; paths are texts as the installation script writes them, in which '\' and
// '/' both separate folders (what the installer builds itself uses '/').
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace inst {

inline bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Paths.
std::string EnsureTrailingBackslash(std::string_view text);  // empty text gives "\"
std::string StripTrailingBackslash(std::string_view text);   // one separator only
std::string TrimBackslashes(std::string_view text);          // one leading, then one trailing
std::string JoinPath(std::string_view first, std::string_view second);
// Keeps the first character; after it every doubled separator becomes one.
std::string CollapseBackslashes(std::string_view text);
// A path of this system (one that begins with '/') with every '\' made '/'; other texts unchanged.
std::string NativeSeparators(std::string_view text);
// A script path on this system: '\' becomes '/'; cp1252 becomes UTF-8.
std::filesystem::path DiskPath(std::string_view text);
// Removes every empty folder tree below the folder, and the folder itself when it ends up empty.
// Files are never deleted.
void RemoveFolderTree(const std::filesystem::path& folder);
void RemoveSubfolders(const std::filesystem::path& folder);

// Texts.
bool StartsWith(std::string_view text, std::string_view prefix);
std::string StripVersionWord(std::string_view text);  // without a leading "Version "
std::string StripQuotes(std::string_view text);       // one leading, then one trailing '"'
std::string CollapseSpaces(std::string_view text);    // runs of blanks become one blank
std::string ExpandNewlines(std::string_view text);    // each "\n" pair becomes a line feed
std::string ToUpperAscii(std::string_view text);
std::string ToLowerAscii(std::string_view text);
bool EqualsNoCase(std::string_view a, std::string_view b);
// The first "%" + capital letters and digits + "%" (or the end of the text); nothing when none.
std::optional<std::string> FindPlaceholder(std::string_view text);
// Compares major, minor and build, each read as a decimal number after one separator character;
// answers the signed difference of the first part that differs and the index of that part in *level
// (2 when all three are equal).
int CompareVersions(std::string_view first, std::string_view second, int* level = nullptr);
// "%d %s" below 1 KiB, else one truncated decimal with the unit of the range.
std::string FormatSize(std::uint32_t bytes, const std::string& gigaUnit, const std::string& megaUnit,
                       const std::string& kiloUnit, const std::string& byteUnit);
// True when the text holds four equal characters in a row out of = + - * ^ ~ ! ' ` (acute accent) " \ /.
bool IsSeparatorLine(std::string_view text);
// The integer at the start of a text as C's atoi reads it (blanks, sign, digits); 0 for none.
long ParseLeadingInt(std::string_view text);
// A number in C notation: decimal, 0x hexadecimal or leading-0 octal; 0 for none.
unsigned long ParseCNumber(std::string_view text);

}  // namespace inst
