// The distribution server's settings: their registry names and their defaults.
#include <gtest/gtest.h>

#include "netholm/server_settings.h"
#include "netholm/tests/test_folder.h"
#include "platform/base/registry.h"

namespace netholm::testing {
namespace {

TEST(ServerSettings, DefaultsAndStoredValues)
{
    TestFolder folder;
    // TestFolder redirects the registry folder, so nothing is stored yet and each default applies.
    ServerSettings defaults = LoadServerSettings();
    EXPECT_EQ(defaults.host, kDefaultServerHost);
    EXPECT_EQ(defaults.port, 443);
    EXPECT_EQ(defaults.trustedCaFile, "");

    // Values stored under the launcher's key replace each default.
    plat::RegKey key = plat::Registry::Create(plat::Hive::CurrentUser, "Software\\Corvant\\Netholm");
    key.SetString("DistributionServerHost", "mirror.example");
    key.SetDword("DistributionServerPort", 8443);
    key.SetString("TrustedCaFile", "/etc/corvant/test-ca.pem");
    ServerSettings stored = LoadServerSettings();
    EXPECT_EQ(stored.host, "mirror.example");
    EXPECT_EQ(stored.port, 8443);
    EXPECT_EQ(stored.trustedCaFile, "/etc/corvant/test-ca.pem");

    // 70000 is above the largest TCP port, 65535, so the default 443 is used again.
    key.SetDword("DistributionServerPort", 70000);
    EXPECT_EQ(LoadServerSettings().port, 443) << "a port out of range";
}

}  // namespace
}  // namespace netholm::testing
