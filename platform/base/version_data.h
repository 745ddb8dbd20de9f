// Version data compiled into a program: the four parts of the file and product versions and the
// version texts ("FileDescription", "LegalCopyright", ...). The resource compiler writes them as one
// record into the program's "vedrin_version" section; the reader finds that section in a program
// file on disk, so a program reads its own version, and the installer another program's, from the
// file itself.
//
// Record layout (little-endian):
//   offset  size  meaning
//   0       4     signature 0xFEEF04BD
//   4       8     file version: four 16-bit parts, most significant first (14.2.3.7 = 14, 2, 3, 7)
//   12      8     product version, the same way
//   20      2     number n of version texts
//   22      ...   n times: 16-bit key length, key bytes, 16-bit value length, value bytes (cp1252)
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace plat {

inline constexpr std::uint32_t kVersionSignature = 0xFEEF04BD;
// The name of the section that holds the record in a program file.
inline constexpr char kVersionSectionName[] = "vedrin_version";

struct VersionData {
    std::array<std::uint16_t, 4> fileVersion{};     // major, minor, third, fourth
    std::array<std::uint16_t, 4> productVersion{};  // the same parts of the product's version
    std::map<std::string, std::string> texts;       // key -> cp1252 value

    bool operator==(const VersionData&) const = default;
};

// The record's bytes.
std::string EncodeVersionData(const VersionData& data);
// The record at the start of `bytes`; none when the signature is wrong or the record is cut short.
std::optional<VersionData> DecodeVersionData(std::string_view bytes);

// The version data of a program file (a 64-bit little-endian ELF file); none when the file cannot be
// read, is no such program, or carries no version record.
std::optional<VersionData> ReadVersionData(const std::filesystem::path& program);

}  // namespace plat
