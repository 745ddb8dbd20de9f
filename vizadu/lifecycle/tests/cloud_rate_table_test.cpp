// The rate-table adjustment of hosted installations on a registry and folders of the test: only with
// the installation's configuration asking for it and a shared table this user cannot write; files
// already in the working folder stay; a repeated run changes nothing. Which table the user cannot
// write the test says itself: the superuser that tests may run as writes every file.
#include "vizadu/lifecycle/cloud_rate_table.h"

#include "libquessa/tests/env_guard.h"
#include "platform/base/registry.h"
#include "vizadu/lifecycle/tests/lifecycle_fixture.h"

namespace {

// Every test starts from a fresh folder with the registry variable set and then Arrange's
// installation. Program() is passed to the adjustment, and only the user's table name and the
// working folder are read back.
class CloudRateTable : public LifecycleFolder {
protected:
    void SetUp() override
    {
        LifecycleFolder::SetUp();
        // Sets CORVANT_REGISTRY_DIR to a folder inside the test folder for as long as registry_
        // lives. SetUp sets it before Arrange writes registry values, and TearDown drops it before
        // the folder goes.
        registry_ = std::make_unique<quessa::test::EnvGuard>("CORVANT_REGISTRY_DIR", Path("registry").c_str());
        Arrange();
    }
    // The installation's files and settings, the user's table not yet redirected.
    void Arrange()
    {
        // Emptying the working folder first lets Arrange run again between cases without a table
        // copied earlier still being there.
        std::filesystem::remove_all(Path("working"));
        std::filesystem::create_directories(Path("program/CloudChangeTcc"));
        Put(Path("program/CloudChangeTcc/cloud_change.tcc"), "prepared table");
        Put(Path("program/CloudChangeTcc/change.ini"), "prepared settings");
        std::filesystem::create_directories(Path("working"));
        std::filesystem::create_directories(Path("shared"));
        Put(Path("shared/change.txt"), "rates");
        // WorkingDir ends in "/", so the name the first test expects is this string with
        // cloud_change.tcc appended directly.
        plat::Registry::Create(plat::Hive::LocalMachine, "Software\\Corvant\\Vedrin\\Setup")
            .SetString("WorkingDir", Path("working").string() + "/");
        plat::Registry::Create(plat::Hive::LocalMachine, "Software\\Corvant\\ExchangeRates\\Setup")
            .SetString("FileName", Path("shared/change.txt").string());
        // UseDefaultFileName is 0 and there is no FileName value, so UserTable() reads "" until an
        // adjustment writes a name.
        const plat::RegKey user = plat::Registry::Create(plat::Hive::CurrentUser, "Software\\Corvant\\ExchangeRates\\Settings");
        user.SetDword("UseDefaultFileName", 0);
        user.DeleteValue("FileName");
    }
    // Answers every table as not writable, so the outcome does not depend on whether the running
    // user can write the shared table.
    static bool NotWritable(const std::string&) { return false; }
    void TearDown() override
    {
        registry_.reset();
        LifecycleFolder::TearDown();
    }
    std::string UserTable() const
    {
        return plat::Registry::Open(plat::Hive::CurrentUser, "Software\\Corvant\\ExchangeRates\\Settings").GetString("FileName");
    }
    std::string Program() const { return Path("program").string(); }
    std::unique_ptr<quessa::test::EnvGuard> registry_;
};

TEST_F(CloudRateTable, OnlyWhenTheConfigurationAsksForIt)
{
    lifecycle::ApplyCloudRateTableTweak(Program(), NotWritable);
    EXPECT_EQ(UserTable(), "") << "no configuration file";
    // The key is read past a leading comment line. A value of 0 leaves both the registry and the
    // working folder as they were.
    Put(Path("program/CopyToUserfiles.cfg"), "// hosted\ntweakchangetccfile : 0\n");
    lifecycle::ApplyCloudRateTableTweak(Program(), NotWritable);
    EXPECT_EQ(UserTable(), "");
    EXPECT_FALSE(std::filesystem::exists(Path("working/cloud_change.tcc")));

    // With 1 the prepared table lands in the working folder and the user's FileName points at it.
    // change.ini is put first so the run finds a file already there.
    Put(Path("program/CopyToUserfiles.cfg"), "// hosted\ntweakchangetccfile : 1\n");
    Put(Path("working/change.ini"), "the user's own settings");
    lifecycle::ApplyCloudRateTableTweak(Program(), NotWritable);
    EXPECT_EQ(UserTable(), Path("working").string() + "/cloud_change.tcc");
    EXPECT_EQ(Get(Path("working/cloud_change.tcc")), "prepared table");
    EXPECT_EQ(Get(Path("working/change.ini")), "the user's own settings") << "an existing file is not overwritten";
    lifecycle::ApplyCloudRateTableTweak(Program(), NotWritable);
    EXPECT_EQ(UserTable(), Path("working").string() + "/cloud_change.tcc") << "a repeated run changes nothing";
}

TEST_F(CloudRateTable, NothingForAWritableOrMissingTableAnEmptyWorkingFolderOrTheDefaultName)
{
    // Each case changes one thing after Arrange. writable is what the predicate passed to the
    // adjustment answers for the table.
    const struct {
        const char* what;
        std::function<void()> arrange;
        bool writable;
    } cases[] = {
        {"a writable table", [] {}, true},
        {"a missing table", [this] { std::filesystem::remove(Path("shared/change.txt")); }, false},
        {"a read-only table", [this] { std::filesystem::permissions(Path("shared/change.txt"), std::filesystem::perms::owner_read); }, false},
        {"an empty working folder", [] {
             plat::Registry::Create(plat::Hive::LocalMachine, "Software\\Corvant\\Vedrin\\Setup").SetString("WorkingDir", "");
         }, false},
        {"the editor's default name", [] {
             plat::Registry::Create(plat::Hive::CurrentUser, "Software\\Corvant\\ExchangeRates\\Settings")
                 .SetDword("UseDefaultFileName", 1);
         }, false},
    };
    for (const auto& c : cases) {
        // Arranged again for every case, so a removed table, a permission or a registry value from
        // one case does not carry into the next.
        Arrange();
        c.arrange();
        // TweakCloudChangeTcc answers whether it changed anything. false must go with no copied
        // table and no user table name.
        EXPECT_FALSE(lifecycle::TweakCloudChangeTcc(Program(), [&c](const std::string&) { return c.writable; })) << c.what;
        EXPECT_FALSE(std::filesystem::exists(Path("working/cloud_change.tcc"))) << c.what;
        EXPECT_EQ(UserTable(), "") << c.what;
    }
}

}  // namespace
