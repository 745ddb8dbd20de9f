// Where the launcher finds the maker's distribution server. The values live in the registry under
// HKEY_CURRENT_USER\Software\Corvant\Netholm; an absent value takes its default.
#pragma once

#include <cstdint>
#include <string>

namespace netholm {

struct ServerSettings {
    std::string host;         // "DistributionServerHost"
    std::uint16_t port = 443; // "DistributionServerPort"
    // "TrustedCaFile": a PEM file of one more CA to trust beside the system's store, for a test server;
    // empty in normal use. Certificate and host-name checks stay on in every case.
    std::string trustedCaFile;
};

inline constexpr char kDefaultServerHost[] = "distribution.corvant.ch";

ServerSettings LoadServerSettings();

}  // namespace netholm
