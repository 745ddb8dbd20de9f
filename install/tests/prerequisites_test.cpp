// Prerequisites: the component test against the package database, the installers started in record
// order with the meaning of their exit codes, and the start checks of the group.
#include <gtest/gtest.h>

#include "install/install_app.h"
#include "install/prerequisites.h"
#include "install/registry_lines.h"
#include "install/tests/install_fixture.h"
#include "platform/base/registry.h"

namespace inst {
namespace {

namespace fs = std::filesystem;

// sourceFolder ends in a separator so the installer file of a record can be found inside the
// medium folder.
class PrerequisiteTest : public ::testing::Test {
protected:
    void SetUp() override { app_.sourceFolder = (root_ / "medium").string() + "/"; }
    // A stand-in installer that notes its arguments and ends with the code.
    void Installer(const std::string& name, int code)
    {
        // The script appends its arguments as one line per run to ran.txt in the root, so Log
        // shows which installers ran and in what order; owner_all makes it executable.
        const fs::path path = root_ / "medium" / name;
        test::TempRoot::Write(path, "#!/bin/sh\necho \"$@\" >> \"" + (root_ / "ran.txt").string() + "\"\nexit " +
                                        std::to_string(code) + "\n");
        fs::permissions(path, fs::perms::owner_all);
    }
    std::string Log() { return test::TempRoot::Read(root_ / "ran.txt"); }

    test::TempRoot root_;
    test::DefaultAnswers answers_;
    InstallApp app_;
};

TEST_F(PrerequisiteTest, ComponentTestReadsThePackageDatabase)
{
    // A package counts as present only when its installed version reaches the minimum, and an
    // unknown package never does.
    EXPECT_TRUE(CheckComponentInstalled(app_, "PACKAGE coreutils", "1.0.0"));
    EXPECT_FALSE(CheckComponentInstalled(app_, "PACKAGE coreutils", "999.0.0"));
    EXPECT_FALSE(CheckComponentInstalled(app_, "PACKAGE no-such-package-of-the-suite", "0.0.1"));
    EXPECT_TRUE(CheckComponentInstalled(app_, "VCREDIST", "0.0.0"));
    EXPECT_FALSE(CheckComponentInstalled(app_, "VCREDIST", "1.0.0"));
    EXPECT_FALSE(CheckComponentInstalled(app_, "DOTNET", "4.8")) << "no .NET runtime here";
    // The registry-line kind of test reads the version from the line written here: 5.1.0 reaches
    // 5.0.9.
    WriteRegistryLine("HKLM,Software\\Old,Version,,5.1.0");
    EXPECT_TRUE(CheckComponentInstalled(app_, "VEDRININSTALLER HKLM,Software\\Old,Version", "5.0.9"));
}

TEST_F(PrerequisiteTest, InstalledComponentsStartNothing)
{
    // [DOTNETFILES] holds records of five lines: the test, the minimum version, the display name,
    // the installer file and its arguments; this component is present, so ran.txt is never
    // created.
    app_.script.List("[DOTNETFILES]") = {"PACKAGE coreutils", "1.0.0", "Core", "setup.sh", ""};
    Installer("setup.sh", 0);
    EXPECT_TRUE(InstallPrerequisites(app_));
    EXPECT_FALSE(fs::exists(root_ / "ran.txt"));
}

TEST_F(PrerequisiteTest, InstallersRunInOrderUntilOneFails)
{
    // One runs with its arguments and ends with 0; two logs an empty line and ends with 7, which
    // fails the group, so three never starts.
    app_.script.List("[DOTNETFILES]") = {"VCREDIST", "1.0.0", "First", "one.sh", "/quiet \"a b\"",
                                         "VCREDIST", "1.0.0", "Second", "two.sh", "",
                                         "VCREDIST", "1.0.0", "Third", "three.sh", ""};
    Installer("one.sh", 0);
    Installer("two.sh", 7);
    Installer("three.sh", 0);
    EXPECT_FALSE(InstallPrerequisites(app_));
    EXPECT_FALSE(app_.prerequisitesOk);
    EXPECT_EQ(Log(), "/quiet a b\n\n") << "the third installer is not started";
    // The last message names the failed component in quotes and its exit code in hex, 7 as 0x7.
    ASSERT_FALSE(answers_.texts.empty());
    EXPECT_NE(answers_.texts.back().find("\"Second\" a \xE9" "chou\xE9"), std::string::npos);
    EXPECT_NE(answers_.texts.back().find("0x7"), std::string::npos);
}

TEST_F(PrerequisiteTest, InstallerThatCannotStart)
{
    // An installer under a folder that does not exist cannot start, and exactly one message names
    // the component.
    app_.script.List("[DOTNETFILES]") = {"VCREDIST", "1.0.0", "Missing", "sub/none.sh", ""};
    EXPECT_FALSE(InstallPrerequisites(app_));
    ASSERT_EQ(answers_.texts.size(), 1u);
    EXPECT_NE(answers_.texts[0].find("compl\xE9ment\"Missing\""), std::string::npos);
}

TEST_F(PrerequisiteTest, ExitCodesOfTheOtherPlatform)
{
    // The last argument tells whether the run is already a retry: DOTNET's 5100 first asks for a
    // retry, then fails and reports 0x13ec, which is 5100 in hex; VCREDIST13 treats 5100 as done,
    // and 1602 fails with a cancellation message.
    EXPECT_EQ(HandleInstallerExit(app_, "VCREDIST", "C", "f", 3010, false), InstallerEnd::Done);
    EXPECT_TRUE(app_.rebootNeeded) << "3010 asks for a restart";
    EXPECT_EQ(HandleInstallerExit(app_, "DOTNET", "N", "f", 5100, false), InstallerEnd::Retry);
    EXPECT_EQ(HandleInstallerExit(app_, "DOTNET", "N", "f", 5100, true), InstallerEnd::Failed);
    EXPECT_NE(answers_.texts.back().find("0x13ec"), std::string::npos);
    EXPECT_EQ(HandleInstallerExit(app_, "VCREDIST13", "V", "f", 5100, false), InstallerEnd::Done);
    EXPECT_EQ(HandleInstallerExit(app_, "VCREDIST", "V", "f", 1602, false), InstallerEnd::Failed);
    EXPECT_NE(answers_.texts.back().find("Vous avez annul\xE9 l'installation du composant\n\"V\""), std::string::npos);
}

TEST_F(PrerequisiteTest, StartChecksOfTheGroup)
{
    // With none of the group's sections the checks pass.
    EXPECT_TRUE(RunPrerequisiteStartChecks(app_));
    // A version the checks do not know in [DOTNETPARTIALINSTALL] stops the start.
    app_.script.List("[DOTNETPARTIALINSTALL]") = {"4.0"};
    EXPECT_FALSE(RunPrerequisiteStartChecks(app_));
    EXPECT_NE(answers_.texts.back().find("Unknown .net version 4.0 in .ini file"), std::string::npos);

    // With a known version, the following lines are joined with \r\n into one question.
    app_.script.List("[DOTNETPARTIALINSTALL]") = {"4.8", "Sans .NET 4.8 ?", "Continuer ?"};
    EXPECT_TRUE(RunPrerequisiteStartChecks(app_)) << "Yes, the first button, goes on";
    EXPECT_EQ(answers_.texts.back(), "Sans .NET 4.8 ?\r\nContinuer ?");

    app_.script.List("[DOTNETPARTIALINSTALL]").clear();
    // With 4.2.10 and 5.0.0 in [UNINSTALLFIRST] the start stops, and the [UNINSTALLFIRSTREG] line
    // is found written to the registry; with 5.0.1 first the checks pass.
    app_.script.List("[UNINSTALLFIRSTREG]") = {"HKLM,Software\\Mark,Uninstall,,1"};
    app_.script.List("[UNINSTALLFIRST]") = {"4.2.10", "5.0.0"};
    app_.script.List("[UNINSTALLFIRSTTEXT]") = {"Uninstall first"};
    EXPECT_FALSE(RunPrerequisiteStartChecks(app_));
    EXPECT_EQ(plat::Registry::Open(plat::Hive::LocalMachine, "Software\\Mark").GetString("Uninstall"), "1");
    app_.script.List("[UNINSTALLFIRST]") = {"5.0.1", "5.0.0"};
    EXPECT_TRUE(RunPrerequisiteStartChecks(app_));
}

}  // namespace
}  // namespace inst
