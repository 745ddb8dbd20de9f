// Settings files in sections of "key=value" lines (option files exchanged with other programs). Names
// of sections and keys compare without regard to ASCII case; values are cp1252 text. The file keeps
// its encoding, its comments and the order of its lines when a value is written.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace plat {

// The value, with blanks around it and one pair of enclosing quotes removed; the default when the file,
// the section or the key is missing.
std::string GetProfileString(const std::filesystem::path& file, std::string_view section,
                             std::string_view key, std::string_view defaultValue = {});
// The leading decimal number of the value (with its sign); the default when the key is missing and 0
// when the value does not begin with a number.
int GetProfileInt(const std::filesystem::path& file, std::string_view section, std::string_view key,
                  int defaultValue);

// Sets the value, adding the key, the section or the file as needed. The file is replaced whole
// (written beside it, then renamed), so a failure leaves the old one. Raises SystemError.
void WriteProfileString(const std::filesystem::path& file, std::string_view section, std::string_view key,
                        std::string_view value);
void DeleteProfileKey(const std::filesystem::path& file, std::string_view section, std::string_view key);
void DeleteProfileSection(const std::filesystem::path& file, std::string_view section);

}  // namespace plat
