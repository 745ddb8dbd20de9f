/*
 * Checks a file-backed registry of keys and typed values, each test redirecting the hive files
 * into its own temporary folder through an environment variable. The tests cover value types and
 * raw bytes, the exact text format of a hive with its closing line and .bak copy, and
 * case-insensitive names. They also cover creating, deleting and copying keys, counters that wrap,
 * concurrent writers in child processes, and recovery from a damaged hive.
 */
#include "platform/base/registry.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/base/process.h"
#include "platform/base/tests/process_test_support.h"

namespace plat {
namespace {

std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class RegistryTest : public ::testing::Test {
protected:
    testing::TempFolder folder_;
    // Must stay after folder_ and before hive_: members are initialised in declaration order, so
    // the folder exists and the variable is set before HiveFile computes the path.
    testing::ScopedEnv redirect_{"CORVANT_REGISTRY_DIR", folder_.Path().string()};
    std::filesystem::path hive_ = Registry::HiveFile(Hive::CurrentUser);
};

// Every value is written and then read back byte for byte with its type, including an empty
// binary, the unnamed default value, a name with blanks, a percent sign and a newline, and a name
// with a high byte. The typed getters read little-endian: the bytes 01 02 03 04 read as
// 0x04030201.
TEST_F(RegistryTest, ValuesKeepTypeAndBytes)
{
    const RegKey key = Registry::Create(Hive::CurrentUser, "Software\\Corvant\\Vedrin32\\Settings");
    const struct {
        const char* name;
        std::string valueName;
        RegValue value;
    } cases[] = {
        {"string", "Path", {REG_SZ, {'a', ' ', 'b', 0}}},
        {"expandable", "Home", {REG_EXPAND_SZ, {'%', 'H', '%', 0}}},
        {"dword", "Count", {REG_DWORD, {1, 2, 3, 4}}},
        {"qword", "Big", {REG_QWORD, {1, 2, 3, 4, 5, 6, 7, 8}}},
        {"binary_with_zeros", "Blob", {REG_BINARY, {0, 0xFF, 0x0A, 0x25, 0x20}}},
        {"empty_binary", "Nothing", {REG_BINARY, {}}},
        {"multi", "List", {REG_MULTI_SZ, {'a', 0, 'b', 0, 0}}},
        {"default_value_name", "", {REG_SZ, {'d', 0}}},
        {"name_with_blanks_and_escapes", "Dlg: 100% \n\\ x", {REG_DWORD, {9, 0, 0, 0}}},
        {"code_page_name", "Ann\xE9" "e", {REG_SZ, {0xE9, 0}}},
    };
    for (const auto& c : cases)
        key.SetValue(c.valueName, c.value);
    for (const auto& c : cases)
        EXPECT_EQ(key.QueryValue(c.valueName), c.value) << c.name;

    EXPECT_EQ(key.GetString("Path"), "a b");
    EXPECT_EQ(key.GetString("Home"), "%H%");
    EXPECT_EQ(key.GetDword("Count", 0), 0x04030201u);
    EXPECT_EQ(key.GetQword("Big", 0), 0x0807060504030201ull);
    EXPECT_EQ(key.GetMultiString("List"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(key.GetBinary("Blob"), (std::vector<std::uint8_t>{0, 0xFF, 0x0A, 0x25, 0x20}));
    // Missing values and values of another type answer the default.
    EXPECT_EQ(key.GetString("Count", "dflt"), "dflt");
    EXPECT_EQ(key.GetDword("Path", 77), 77u);
    EXPECT_EQ(key.GetDword("Missing", 5), 5u);
    EXPECT_FALSE(key.QueryValue("Missing"));

    key.SetString("S", "text");
    key.SetDword("D", 0xFFFFFFFF);
    key.SetQword("Q", 1ull << 40);
    key.SetBinary("B", {1, 2});
    key.SetMultiString("M", {"x y", "z"});
    EXPECT_EQ(key.QueryValue("S"), (RegValue{REG_SZ, {'t', 'e', 'x', 't', 0}}));
    EXPECT_EQ(key.GetDword("D", 0), 0xFFFFFFFFu);
    EXPECT_EQ(key.GetQword("Q", 0), 1ull << 40);
    EXPECT_EQ(key.QueryValue("B"), (RegValue{REG_BINARY, {1, 2}}));
    EXPECT_EQ(key.GetMultiString("M"), (std::vector<std::string>{"x y", "z"}));
    // An empty element cannot be stored, because its ending zero would look like the end of the
    // list, as in {'a', 0, 'b', 0, 0} above.
    EXPECT_THROW(key.SetMultiString("M", {"a", ""}), RegistryError);
}

// The hive is text: a header line, then a "k" line for every key from the empty-named root down,
// with the "v" lines of a key after it giving name, type number and hex bytes. A DWORD is type 4
// and a string type 1, and 5 is stored little-endian as 05000000. The closing "end" line counts
// the six lines above it and adds a check value.
TEST_F(RegistryTest, HiveFileBytesArePinned)
{
    const RegKey key = Registry::Create(Hive::CurrentUser, "Software\\Corvant");
    key.SetDword("Count", 5);
    key.SetString("Name", "a b%");
    EXPECT_EQ(ReadBytes(hive_),
              "corvant-registry 1\n"
              "k \n"
              "k Software\n"
              "k Software\\Corvant\n"
              "v Count 4 05000000\n"
              "v Name 1 61206225" "00\n"
              "end 6 04798bc8a76d581d\n");
    EXPECT_EQ(hive_.filename(), "HKEY_CURRENT_USER.hive");
    // After a save, the .bak copy holds the same bytes as the hive.
    EXPECT_EQ(ReadBytes(hive_.string() + ".bak"), ReadBytes(hive_));
}

// Names match case-insensitively, also for the high bytes in the third name. A later write under
// another case updates the same value without renaming it, so ValueNames keeps the first spelling.
// A trailing backslash in a key path is ignored.
TEST_F(RegistryTest, NamesIgnoreCaseAndKeepTheirFirstSpelling)
{
    const RegKey key = Registry::Create(Hive::CurrentUser, "Software\\Corvant\\Vedrin32\\Recent File List");
    key.SetString("File1", "a");
    key.SetString("FILE1", "b");
    key.SetString("\xC9t\xE9", "c");  // Été
    const RegKey again = Registry::Open(Hive::CurrentUser, "SOFTWARE\\corvant\\VEDRIN32\\recent file list\\");
    ASSERT_TRUE(again.IsValid());
    EXPECT_EQ(again.GetString("file1"), "b");
    EXPECT_EQ(again.GetString("\xE9T\xC9"), "c");
    EXPECT_EQ(again.ValueNames(), (std::vector<std::string>{"File1", "\xC9t\xE9"}));
    EXPECT_EQ(Registry::Open(Hive::CurrentUser, "software\\CORVANT").SubKeyNames(), (std::vector<std::string>{"Vedrin32"}));
}

TEST_F(RegistryTest, KeysAreCreatedDeletedAndEnumerated)
{
    // A missing key gives an invalid RegKey whose reads answer defaults and empty lists, while its
    // writes throw.
    const RegKey root = Registry::Root(Hive::CurrentUser);
    const RegKey app = root.CreateSubKey("Software\\Corvant\\Cambiol");
    app.CreateSubKey("Settings").SetDword("Lang", 1);
    app.CreateSubKey("WindowPos");
    EXPECT_EQ(app.SubKeyNames(), (std::vector<std::string>{"Settings", "WindowPos"}));

    const RegKey missing = root.OpenSubKey("Software\\Nobody");
    EXPECT_FALSE(missing.IsValid());
    EXPECT_EQ(missing.GetDword("x", 3), 3u);
    EXPECT_TRUE(missing.ValueNames().empty());
    EXPECT_THROW(missing.SetDword("x", 1), RegistryError);
    EXPECT_THROW(missing.CreateSubKey("y"), RegistryError);

    // DeleteValue and DeleteSubKeyTree answer false when nothing was there. Deleting a tree
    // ignores case, and a handle opened inside the tree beforehand then reports that it does not
    // exist and refuses writes rather than recreating the key. An empty path is refused rather
    // than deleting the root.
    EXPECT_TRUE(app.DeleteValue("Nothing") == false);
    EXPECT_TRUE(app.OpenSubKey("Settings").DeleteValue("lang"));
    EXPECT_TRUE(app.OpenSubKey("Settings").ValueNames().empty());

    const RegKey settings = app.OpenSubKey("Settings");
    EXPECT_TRUE(root.DeleteSubKeyTree("software\\corvant\\cambiol"));
    EXPECT_FALSE(root.DeleteSubKeyTree("Software\\Corvant\\Cambiol"));
    EXPECT_FALSE(settings.Exists());
    EXPECT_THROW(settings.SetDword("Lang", 2), RegistryError) << "a deleted key must not come back by a write";
    EXPECT_THROW(root.DeleteSubKeyTree(""), RegistryError);
    EXPECT_EQ(Registry::Open(Hive::CurrentUser, "Software\\Corvant").SubKeyNames(), std::vector<std::string>{});
}

// CopyTree overwrites values of the same name, keeps the destination's other values and adds the
// subkeys, leaving the source as it was; here the copy also crosses from one hive to another.
TEST_F(RegistryTest, CopyTreeMergesIntoTheDestination)
{
    const RegKey source = Registry::Create(Hive::CurrentUser, "Software\\Corvant\\ExchangeRates");
    source.SetDword("Version", 2);
    source.CreateSubKey("EUR\\2026").SetString("Rate", "1.0");
    const RegKey destination = Registry::Create(Hive::LocalMachine, "Software\\Corvant\\Copy");
    destination.SetDword("Version", 1);
    destination.SetDword("Kept", 7);

    source.CopyTree(destination);
    EXPECT_EQ(destination.GetDword("Version", 0), 2u);
    EXPECT_EQ(destination.GetDword("Kept", 0), 7u);
    EXPECT_EQ(destination.OpenSubKey("eur\\2026").GetString("Rate"), "1.0");
    EXPECT_EQ(source.OpenSubKey("EUR\\2026").GetString("Rate"), "1.0");

    // A copy into the key's own sub-tree copies what was there before it started.
    source.CopyTree(source.CreateSubKey("Backup"));
    EXPECT_EQ(source.OpenSubKey("Backup\\EUR\\2026").GetString("Rate"), "1.0");
    EXPECT_FALSE(source.OpenSubKey("Backup\\Backup\\EUR").IsValid());
    // Copying from a missing key throws.
    EXPECT_THROW(Registry::Root(Hive::CurrentUser).OpenSubKey("None").CopyTree(destination), RegistryError);
}

// A missing value counts from 0, the name matches in any case, and 0xFFFFFFFF plus one wraps to 0.
// A value of another type is replaced by a DWORD counting from 0.
TEST_F(RegistryTest, IncrementDwordCountsFromZeroAndWraps)
{
    const RegKey key = Registry::Create(Hive::CurrentUser, "Software\\Corvant\\Vedrin32\\Tip");
    EXPECT_EQ(key.IncrementDword("Start"), 1u);
    EXPECT_EQ(key.IncrementDword("START", 4), 5u);
    key.SetDword("Edge", 0xFFFFFFFF);
    EXPECT_EQ(key.IncrementDword("Edge"), 0u);
    key.SetString("Text", "x");
    EXPECT_EQ(key.IncrementDword("Text"), 1u);
    EXPECT_EQ(key.QueryValue("Text")->type, REG_DWORD);
}

// Three children write at the same time, each setting 60 values of its own and incrementing one
// shared counter 60 times. A total of 3 × 60 + 1 names and a counter of 180 show that no write or
// increment was lost; each wait allows two minutes.
TEST_F(RegistryTest, TwoProcessesWritingOneHiveLoseNothing)
{
    constexpr int kCount = 60;
    std::vector<std::unique_ptr<Process>> writers;
    for (const char* prefix : {"A", "B", "C"})
        writers.push_back(std::make_unique<Process>(
            ProcessStart{.argv = {testing::ChildProgram().string(), "registry-write", prefix, std::to_string(kCount)}}));
    for (auto& writer : writers) {
        ASSERT_TRUE(writer->Wait(120000));
        ASSERT_EQ(writer->GetExitCode(), 0u);
    }
    const RegKey key = Registry::Open(Hive::CurrentUser, "Software\\Corvant\\Race");
    EXPECT_EQ(key.ValueNames().size(), 3u * kCount + 1);
    EXPECT_EQ(key.GetDword("Counter", 0), 3u * kCount) << "an increment was lost";
    for (const char* prefix : {"A", "B", "C"})
        for (int i = 0; i < kCount; ++i)
            ASSERT_EQ(key.GetDword(prefix + std::to_string(i), 0xDEAD), static_cast<std::uint32_t>(i)) << prefix << i;
}

// Each kind of damage is written into the hive file directly. The next read must throw
// RegistryError, keep the damaged bytes in a .damaged file and put the last good bytes back, after
// which reads succeed again.
TEST_F(RegistryTest, DamagedHiveIsReportedAndTheLastGoodStateKept)
{
    const struct {
        const char* name;
        std::function<std::string(const std::string&)> damage;
    } cases[] = {
        {"cut_in_half", [](const std::string& s) { return s.substr(0, s.size() / 2); }},
        {"last_byte_lost", [](const std::string& s) { return s.substr(0, s.size() - 1); }},
        {"end_line_lost", [](const std::string& s) { return s.substr(0, s.rfind("end ")); }},
        {"byte_changed", [](const std::string& s) { std::string d = s; d[d.size() / 2] ^= 0x01; return d; }},
        {"empty_file", [](const std::string&) { return std::string(); }},
        {"header_only", [](const std::string&) { return std::string("corvant-registry 1\n"); }},
        {"other_content", [](const std::string&) { return std::string("[Settings]\nx=1\n"); }},
    };
    const RegKey key = Registry::Create(Hive::CurrentUser, "Software\\Corvant\\Vedrin32\\Settings");
    key.SetDword("Good", 1);
    key.SetString("Last", "written");
    const std::string good = ReadBytes(hive_);
    for (const auto& c : cases) {
        WriteBytes(hive_, c.damage(good));
        EXPECT_THROW(key.GetDword("Good", 0), RegistryError) << c.name;
        EXPECT_EQ(ReadBytes(hive_.string() + ".damaged"), c.damage(good)) << c.name;
        EXPECT_EQ(ReadBytes(hive_), good) << c.name;
        EXPECT_EQ(key.GetString("Last"), "written") << c.name;
    }

    // With the copy damaged too, nothing good is overwritten by a guess: the error stands.
    WriteBytes(hive_.string() + ".bak", good.substr(0, 10));
    WriteBytes(hive_, good.substr(0, 20));
    // The failed write leaves both files as the damage left them, except that the damaged hive is
    // also kept aside in .damaged.
    EXPECT_THROW(key.SetDword("New", 1), RegistryError);
    EXPECT_EQ(ReadBytes(hive_.string() + ".damaged"), good.substr(0, 20));
    EXPECT_EQ(ReadBytes(hive_.string() + ".bak"), good.substr(0, 10));
}

}  // namespace
}  // namespace plat
