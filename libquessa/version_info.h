// The program's version numbers, compiled into the suite and shared by every instance.
#pragma once

#include <string>

class CVersionInfo {
public:
    CVersionInfo() = default;
    virtual ~CVersionInfo() = default;

    int GetMajor() const;
    int GetMinor() const;
    int GetRevision() const;
    // "%d.%d.%03d" of major, minor and revision: 14.2.007 for the version 14.2.0.7.
    std::string GetShortVersion() const;
};

namespace quessa {
// The short text of any version: "%d.%d.%03d".
std::string FormatShortVersion(int major, int minor, int revision);
}
