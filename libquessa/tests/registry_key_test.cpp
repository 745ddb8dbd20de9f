/*
 * Tests Win32::RegistryKey against a registry that the fixture points at a temporary folder
 * through CORVANT_REGISTRY_DIR. SetUp writes values of several types with plat::Registry and opens
 * the same key writable through Win32::RegistryKey. The tests read with defaults and check type
 * errors, which arrive as RegistryException messages. They also write through writable, read-only
 * and invalid keys, and close keys.
 */
#include "libquessa/registry_key.h"
#include "libquessa/tests/env_guard.h"
#include "libquessa/tests/temp_dir.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class RegistryKeyTest : public ::testing::Test {
protected:
    // Declared before registry so the folder exists when EnvGuard reads dir.str(); members are
    // built in this order and destroyed in reverse.
    quessa::test::TempDir dir;
    quessa::test::EnvGuard registry{"CORVANT_REGISTRY_DIR", dir.str().c_str()};
    Win32::RegistryKey app;

    void SetUp() override {
        const plat::RegKey key = plat::Registry::Create(plat::Hive::CurrentUser, "Software\\Corvant\\Test");
        key.SetDword("Count", 7);
        key.SetString("Name", "Vedrin");
        // An expandable string and a type-0 value of two raw bytes, used to show that only plain
        // strings and DWORDs pass the typed getters.
        key.SetValue("Path", plat::RegValue{plat::REG_EXPAND_SZ, {'%', 'X', '%', 0}});
        key.SetValue("Odd", plat::RegValue{0, {1, 2}});
        plat::Registry::Create(plat::Hive::CurrentUser, "Software\\Corvant\\Test\\Sub");
        app = Win32::RegistryKey::Root(plat::Hive::CurrentUser, true).OpenSubKey("Software\\Corvant\\Test", true);
    }

    // Runs action and returns the RegistryException message, or an empty string if nothing was
    // thrown; other exception types pass through and fail the test.
    static std::string raised(const std::function<void()>& action) {
        try {
            action();
        } catch (const Win32::RegistryException& e) {
            return e.Message();
        }
        return "";
    }
};

TEST_F(RegistryKeyTest, ReadsWithDefaultsAndTypeChecks) {
    ASSERT_TRUE(app.IsValid());
    EXPECT_EQ(app.GetDword("Count", 1), 7u);
    EXPECT_EQ(app.GetDword("Missing", 42), 42u);
    EXPECT_EQ(app.GetString("Name", "x"), "Vedrin");
    EXPECT_EQ(app.GetString("Missing", nullptr), "");
    EXPECT_EQ(app.GetString("Missing", "dflt"), "dflt");
    // A missing value reads as type 0 from QueryRaw rather than throwing.
    EXPECT_EQ(app.QueryRaw("Missing").type, 0u);

    struct Case {
        const char* name;
        std::function<void()> action;
        const char* message;
    } cases[] = {
        {"dword_of_string", [&] { app.GetDword("Name", 0); }, "Registry value is not a DWORD"},
        {"string_of_dword", [&] { app.GetString("Count", ""); }, "Registry value is not a string"},
        {"string_of_expandable", [&] { app.GetString("Path", ""); }, "Registry value is not a string"},
        {"dword_of_typeless_bytes", [&] { app.GetDword("Odd", 0); }, "Registry value is not a DWORD"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(raised(c.action), c.message) << c.name;
}

TEST_F(RegistryKeyTest, WritesNeedAWritableKey) {
    EXPECT_TRUE(app.SetString("New", "value", false));
    EXPECT_EQ(app.GetString("New", ""), "value");
    EXPECT_EQ(app.QueryRaw("New").data.size(), 6u) << "text and its zero byte";
    EXPECT_TRUE(app.SetString("Exp", "%HOME%", true));
    // With true the text is stored as an expandable string, type 2.
    EXPECT_EQ(app.QueryRaw("Exp").type, 2u);
    const std::uint32_t five = 5;
    EXPECT_TRUE(app.SetValue("Five", plat::REG_DWORD, &five, 4));
    EXPECT_EQ(app.GetDword("Five", 0), 5u);

    Win32::RegistryKey readOnly = app.OpenSubKey("Sub", false);
    ASSERT_TRUE(readOnly.IsValid());
    EXPECT_EQ(raised([&] { readOnly.SetString("x", "y", false); }), "Registry key not writable.");

    // Opening a missing path does not throw; it gives an invalid key, and every later read, open
    // or write on it throws.
    Win32::RegistryKey missing = app.OpenSubKey("No\\Such\\Key", true);
    EXPECT_FALSE(missing.IsValid());
    EXPECT_EQ(raised([&] { missing.GetDword("x", 0); }), "Registry key not valid.");
    EXPECT_EQ(raised([&] { missing.OpenSubKey("x", false); }), "Registry key not valid.");
    EXPECT_EQ(raised([&] { missing.SetString("x", "y", false); }), "Registry key not valid.");
}

// Close has no effect on a root key, which stays valid and usable. Closing twice is allowed.
// Copies hold their own handles, so closing app leaves copy readable.
TEST_F(RegistryKeyTest, CloseLeavesRootsAndIsRepeatable) {
    Win32::RegistryKey root = Win32::RegistryKey::Root(plat::Hive::CurrentUser, false);
    root.Close();
    EXPECT_TRUE(root.IsValid());
    EXPECT_TRUE(root.OpenSubKey("Software\\Corvant\\Test", false).IsValid());

    Win32::RegistryKey copy = app;
    app.Close();
    app.Close();
    EXPECT_FALSE(app.IsValid());
    EXPECT_EQ(copy.GetDword("Count", 0), 7u) << "a copy keeps its own handle";
}

}  // namespace
