// Query values of a request target: whatever a value holds, it stays one value.
#pragma once

#include <string>

namespace plat::net {

// Percent-escapes every byte of a query value other than letters, digits and "-._~".
std::string EscapeQueryValue(const std::string& value);

}  // namespace plat::net
