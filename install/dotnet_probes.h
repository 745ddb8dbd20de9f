// The .NET Framework versions a script may name. This system has no .NET runtime: every known
// version answers "absent", so a script that needs one installs its prerequisite.
#pragma once

#include <string>

namespace inst {

// False when the name is no known version; otherwise true with present set by the probe.
bool IsDotNetVersionPresent(const std::string& name, bool& present);
// The valid names, quoted, wrapped after 40 characters, for messages.
std::string DotNetVersionList();

}  // namespace inst
