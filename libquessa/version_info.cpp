// Version numbers of the running program; see version_info.h.
#include "libquessa/version_info.h"

#include <cstdio>

#include "platform/base/process.h"
#include "platform/base/version_data.h"

namespace quessa {

std::string FormatShortVersion(int major, int minor, int revision) {
    char text[40];
    std::snprintf(text, sizeof text, "%d.%d.%03d", major, minor, revision);
    return text;
}

}  // namespace quessa

namespace {

// The file version of the running program, read on first use.
const std::array<std::uint16_t, 4>& ProgramFileVersion() {
    static const std::array<std::uint16_t, 4> parts = []() -> std::array<std::uint16_t, 4> {
        try {
            if (const std::optional<plat::VersionData> data = plat::ReadVersionData(plat::ExecutablePath()))
                return data->fileVersion;
        } catch (const std::exception&) {
            // The program's own path cannot be read: it counts as a program without version data.
        }
        return {};
    }();
    return parts;
}

}  // namespace

CVersionInfo::CVersionInfo() { ProgramFileVersion(); }

int CVersionInfo::GetMajor() const { return ProgramFileVersion()[0]; }

int CVersionInfo::GetMinor() const { return ProgramFileVersion()[1]; }

int CVersionInfo::GetRevision() const { return ProgramFileVersion()[3]; }

const std::array<std::uint16_t, 4>& CVersionInfo::GetFileVersion() const { return ProgramFileVersion(); }

std::string CVersionInfo::GetShortVersion() const {
    return quessa::FormatShortVersion(GetMajor(), GetMinor(), GetRevision());
}
