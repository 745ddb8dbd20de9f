// The C++ source the resource compiler writes: one function that returns the module's tables.
#pragma once

#include <optional>
#include <string>

#include "platform/base/version_data.h"
#include "platform/rc/resources.h"

namespace rc::detail {

// Source text defining `extern "C" const rc::Tables* <symbol>()`, exported from a shared library, that
// returns `tables` as compiled. With `version`, the source also puts its record into the version
// section of the program or library it is linked into, next to the tables so that both come along.
std::string WriteTablesSource(const Tables& tables, const std::string& symbol,
                              const std::optional<plat::VersionData>& version = std::nullopt);

}  // namespace rc::detail
