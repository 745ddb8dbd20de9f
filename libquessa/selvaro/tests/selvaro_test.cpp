#include "libquessa/selvaro/selvaro.h"

#include <gtest/gtest.h>

#include "libquessa/tests/env_guard.h"
#include "libquessa/tests/temp_dir.h"
#include "platform/base/registry.h"

namespace {

// The installation value is found by the "HIVE,path,name" text; a missing value, a value that is no
// text, an unknown hive or a text without both commas answer false and leave the out text alone.
TEST(Selvaro, RegistryKeyTextFindsTextValuesOnly)
{
    quessa::test::TempDir dir;
    quessa::test::EnvGuard registry("CORVANT_REGISTRY_DIR", dir.str().c_str());
    const plat::RegKey setup = plat::Registry::Create(plat::Hive::LocalMachine, "Software\\Corvant\\Vedrin\\Setup");
    setup.SetString("WorkingDir", "/srv/books");
    setup.SetDword("Counter", 3);

    CDllString out("kept");
    EXPECT_TRUE(GetRegistryKey("HKLM,Software\\Corvant\\Vedrin\\Setup,WorkingDir", out));
    EXPECT_STREQ(out.c_str(), "/srv/books");

    struct Row {
        const char* name;
        const char* text;
    };
    const Row rows[] = {
        {"missing_value", "HKLM,Software\\Corvant\\Vedrin\\Setup,ExcelModelDir"},
        {"missing_key", "HKLM,Software\\Corvant\\VedrinNMC\\Setup,WorkingDir"},
        {"not_a_text", "HKLM,Software\\Corvant\\Vedrin\\Setup,Counter"},
        {"other_hive", "HKCU,Software\\Corvant\\Vedrin\\Setup,WorkingDir"},
        {"unknown_hive", "HKXX,Software\\Corvant\\Vedrin\\Setup,WorkingDir"},
        {"one_comma", "HKLM,WorkingDir"},
    };
    for (const Row& row : rows) {
        CDllString kept("kept");
        EXPECT_FALSE(GetRegistryKey(row.text, kept)) << row.name;
        EXPECT_STREQ(kept.c_str(), "kept") << row.name;
    }
}

// The session: the language letter stays French for anything but D and E; initialising keeps the
// main window, releasing forgets it.
TEST(Selvaro, SessionKeepsWindowAndLanguage)
{
    SelvaroSetLang('D');
    EXPECT_EQ(GetSelvaroLang(), 'D');
    SelvaroSetLang('X');
    EXPECT_EQ(GetSelvaroLang(), 'F');
    InitializeSelvaro(0x1234, nullptr);
    EXPECT_TRUE(IsSelvaroInitialized());
    EXPECT_EQ(GetSelvaroMainWindow(), 0x1234u);
    UnInitializeSelvaro();
    EXPECT_FALSE(IsSelvaroInitialized());
    EXPECT_EQ(GetSelvaroMainWindow(), 0u);
}

}  // namespace
