// The C++ source the resource compiler writes: one function that returns the module's tables.
#pragma once

#include <string>

#include "platform/rc/resources.h"

namespace rc::detail {

// Source text defining `extern "C" const rc::Tables* <symbol>()`, exported from a shared library, that
// returns `tables` as compiled.
std::string WriteTablesSource(const Tables& tables, const std::string& symbol);

}  // namespace rc::detail
