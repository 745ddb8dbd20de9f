// .NET Framework version names.
#include "install/dotnet_probes.h"

namespace inst {

namespace {

// The accepted names, compared exactly as written, "4.0_c" and "4.0_f" included.
constexpr const char* kVersions[] = {"1.0", "1.1", "2.0", "3.0", "3.5", "4.0_c", "4.0_f",
                                     "4.5", "4.5.1", "4.5.2", "4.6", "4.6.1", "4.7.2", "4.8"};

}  // namespace

// A linear search; an unknown name leaves present untouched.
bool IsDotNetVersionPresent(const std::string& name, bool& present)
{
    for (const char* version : kVersions) {
        if (name == version) {
            present = false;  // no runtime loader on this system
            return true;
        }
    }
    return false;
}

std::string DotNetVersionList()
{
    std::string result, line;
    const std::size_t count = sizeof kVersions / sizeof kVersions[0];
    for (std::size_t i = 0; i < count; ++i) {
        line += std::string("\"") + kVersions[i] + "\"";
        if (i + 1 < count)
            line += ", ";
        // A line is broken once it passes 40 characters, and only when more names follow, so the
        // result has no trailing newline and each broken line keeps its ", ".
        if (line.size() > 40 && i + 1 < count) {
            result += line + "\n";
            line.clear();
        }
    }
    return result + line;
}

}  // namespace inst
