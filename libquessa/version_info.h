// The program's version numbers, read once per process from the version data compiled into the
// running program's file and shared by every instance. A program file without version data gives 0
// for each number.
#pragma once

#include <array>
#include <cstdint>
#include <string>

class CVersionInfo {
public:
    CVersionInfo();
    virtual ~CVersionInfo() = default;

    int GetMajor() const;     // first part of the file version
    int GetMinor() const;     // second part
    int GetRevision() const;  // fourth part
    // "%d.%d.%03d" of major, minor and revision: 14.2.007 for the version 14.2.0.7.
    std::string GetShortVersion() const;
    // The four parts of the file version, most significant first.
    const std::array<std::uint16_t, 4>& GetFileVersion() const;
};

namespace quessa {
// The short text of any version: "%d.%d.%03d".
std::string FormatShortVersion(int major, int minor, int revision);
}
