// Registry lines in the file-backed registry of a temporary root.
#include <gtest/gtest.h>

#include "install/install_app.h"
#include "install/registry_lines.h"
#include "install/tests/install_fixture.h"
#include "platform/base/registry.h"

namespace inst {
namespace {

// A missing key gives nullopt without a query, so a missing key and a missing value read the same.
class RegistryLineTest : public ::testing::Test {
protected:
    std::optional<plat::RegValue> Value(const std::string& key, const std::string& name)
    {
        const plat::RegKey k = plat::Registry::Open(plat::Hive::LocalMachine, key);
        return k.IsValid() ? k.QueryValue(name) : std::nullopt;
    }

    test::TempRoot root_;
};

TEST_F(RegistryLineTest, TypesOfAWriteLine)
{
    // A line is hive, key, value name, type and data; an empty type writes a string, and only
    // upper-case DWORD gives a number, so dword writes a string.
    WriteRegistryLine("HKLM,Soft\\A,Number,DWORD,42");
    WriteRegistryLine("HKLM,Soft\\A,Text,,42");
    WriteRegistryLine("HKLM,Soft\\A,Lower,dword,42");
    WriteRegistryLine("HKLM,Soft\\A,Hex,hex,0a0b0c0d0e");
    WriteRegistryLine("HKLM,Soft\\A,BadHex,hex,0A0B0C0D");
    // The sz type stores a multi-string with the data as its one entry.
    WriteRegistryLine("HKLM,Soft\\A,Multi,sz,one");
    EXPECT_EQ(Value("Soft\\A", "Number")->type, plat::REG_DWORD);
    EXPECT_EQ(plat::Registry::Open(plat::Hive::LocalMachine, "Soft\\A").GetDword("Number", 0), 42u);
    EXPECT_EQ(Value("Soft\\A", "Text")->type, plat::REG_SZ);
    EXPECT_EQ(Value("Soft\\A", "Lower")->type, plat::REG_SZ);
    EXPECT_EQ(Value("Soft\\A", "Hex")->data, (std::vector<std::uint8_t>{0x0A, 0x0B, 0x0C, 0x0D}));
    EXPECT_FALSE(Value("Soft\\A", "BadHex"));
    EXPECT_EQ(plat::Registry::Open(plat::Hive::LocalMachine, "Soft\\A").GetMultiString("Multi"),
              (std::vector<std::string>{"one"}));
}

TEST_F(RegistryLineTest, CountersCreateOnlyAndIgnoredLines)
{
    // inc adds its number to the stored value, starting from 0: two lines of 1 give 2.
    WriteRegistryLine("HKLM,Soft\\B,Runs,inc,1");
    WriteRegistryLine("HKLM,Soft\\B,Runs,inc,1");
    EXPECT_EQ(plat::Registry::Open(plat::Hive::LocalMachine, "Soft\\B").GetDword("Runs", 0), 2u);
    // _CREATE_ONLY writes only while the value is missing, so the second line leaves FRA.
    WriteRegistryLine("HKLM_CREATE_ONLY,Soft\\B,Lang,,FRA");
    WriteRegistryLine("HKLM_CREATE_ONLY,Soft\\B,Lang,,DEU");
    EXPECT_EQ(plat::Registry::Open(plat::Hive::LocalMachine, "Soft\\B").GetString("Lang"), "FRA");
    // Data holding <IGNOREFILE> drops the whole line.
    WriteRegistryLine("HKLM,Soft\\C,Doc,,/home/<IGNOREFILE>/x");
    EXPECT_FALSE(plat::Registry::Open(plat::Hive::LocalMachine, "Soft\\C").IsValid()) << "not even the key";
    // An unknown hive or a line with only three fields writes nothing.
    WriteRegistryLine("HKXX,Soft\\D,V,,1");
    WriteRegistryLine("HKLM,Soft\\D,V");
    EXPECT_FALSE(plat::Registry::Open(plat::Hive::LocalMachine, "Soft\\D").IsValid());
}

TEST_F(RegistryLineTest, GuidComponentsGetBraces)
{
    // Only a component of the full 8-4-4-4-12 form gets braces; one digit short it stays as
    // written.
    EXPECT_EQ(NormalizeKeyPath("A\\12345678-1234-1234-1234-123456789abc\\B"), "A\\{12345678-1234-1234-1234-123456789abc}\\B");
    EXPECT_EQ(NormalizeKeyPath("A\\12345678-1234-1234-1234-123456789ab"), "A\\12345678-1234-1234-1234-123456789ab");
}

TEST_F(RegistryLineTest, ReadAndDelete)
{
    WriteRegistryLine("HKCU,Soft\\E,Dir,,/opt/e");
    std::string value;
    // Blanks and quotes around a field are taken off before the key is opened.
    EXPECT_TRUE(ReadRegistryLine("HKCU, \"Soft\\E\" , Dir", value, false, false));
    EXPECT_EQ(value, "/opt/e");
    // After the value is deleted reading fails, and a line without a value name fails too.
    DeleteRegistryValueLine("HKCU,Soft\\E,Dir");
    EXPECT_FALSE(ReadRegistryLine("HKCU,Soft\\E,Dir", value, false, false));
    EXPECT_FALSE(ReadRegistryLine("HKCU,Soft\\E", value, false, false));
}

TEST_F(RegistryLineTest, KeyCopyIntoItselfStopsAtTheCopy)
{
    // A\Copy lies inside A, so copying A into it meets the copy while walking A's subkeys; the
    // checks show the walk does not copy Copy into itself.
    WriteRegistryLine("HKCU,Software\\A,V,,source");
    WriteRegistryLine("HKCU,Software\\A\\Sub,W,,sub");
    WriteRegistryLine("HKCU,Software\\A\\Copy,V,,kept");
    TransferKey("HKCU,Software\\A", "HKCU,Software\\A\\Copy");
    const plat::RegKey copy = plat::Registry::Open(plat::Hive::CurrentUser, "Software\\A\\Copy");
    EXPECT_EQ(copy.GetString("V"), "kept") << "values already there keep their data";
    EXPECT_EQ(copy.OpenSubKey("Sub").GetString("W"), "sub");
    EXPECT_FALSE(copy.OpenSubKey("Copy").IsValid());
}

}  // namespace
}  // namespace inst
