// Version numbers of the suite; see version_info.h.
#include "libquessa/version_info.h"

#include <cstdio>

namespace quessa {

std::string FormatShortVersion(int major, int minor, int revision) {
    char text[40];
    std::snprintf(text, sizeof text, "%d.%d.%03d", major, minor, revision);
    return text;
}

}  // namespace quessa

int CVersionInfo::GetMajor() const { return VEDRIN_VERSION_MAJOR; }

int CVersionInfo::GetMinor() const { return VEDRIN_VERSION_MINOR; }

// The fourth component of the version: the suite's patch number stands in its place.
int CVersionInfo::GetRevision() const { return VEDRIN_VERSION_PATCH; }

std::string CVersionInfo::GetShortVersion() const {
    return quessa::FormatShortVersion(GetMajor(), GetMinor(), GetRevision());
}
