/*
 * Reads the server host, port and extra CA file from the user's registry key, using the default
 * host and port 443 for missing values.
 */
#include "netholm/server_settings.h"

#include "platform/base/registry.h"

namespace netholm {

ServerSettings LoadServerSettings()
{
    plat::RegKey key = plat::Registry::Open(plat::Hive::CurrentUser, "Software\\Corvant\\Netholm");
    ServerSettings settings;
    settings.host = key.GetString("DistributionServerHost", kDefaultServerHost);
    std::uint32_t port = key.GetDword("DistributionServerPort", 443);
    // A port of 0 or above 65535 also gives 443.
    settings.port = port > 0 && port <= 65535 ? static_cast<std::uint16_t>(port) : 443;
    settings.trustedCaFile = key.GetString("TrustedCaFile");
    return settings;
}

}  // namespace netholm
