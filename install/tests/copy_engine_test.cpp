// The copy engine on a medium and an installation folder of a temporary root: the line's names and
// folders, the flags, the attributes and the old file kept when a copy cannot complete.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "install/copy_engine.h"
#include "install/install_app.h"
#include "install/tests/install_fixture.h"
#include "install/uninstall_list.h"
#include "platform/base/files.h"
#include "platform/base/registry.h"

namespace inst {
namespace {

namespace fs = std::filesystem;

class CopyEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app_.sourceFolder = (root_ / "medium").string() + "/";
        app_.destination = (root_ / "dest").string();
        // Only the destination exists up front; Medium files appear when TempRoot::Write creates
        // their parent folders, so a test that writes nothing to the medium has no medium folder
        // at all.
        fs::create_directories(root_ / "dest");
    }
    fs::path Medium(const std::string& name) const { return root_ / "medium" / name; }
    fs::path Dest(const std::string& name) const { return root_ / "dest" / name; }

    // Members are built in declaration order, so the environment already points into the root when
    // answers_ and app_ are built, and it is restored only after they are destroyed.
    test::TempRoot root_;
    test::DefaultAnswers answers_;
    InstallApp app_;
};

TEST_F(CopyEngineTest, NamesAndFoldersOfALine)
{
    struct Row { const char* name; const char* line; const char* file; };
    // A "$" in the source name becomes a sub-folder. The part up to "@" is dropped. A second field
    // ending in a backslash is a folder below the destination, and one without it names the file.
    // A source with a leading backslash is installed by its last name only.
    const Row rows[] = {
        {"plain", "a.txt,,,,", "a.txt"},
        {"dollar_sub_folders", "doc$help$guide.chm,,,,", "doc/help/guide.chm"},
        {"at_prefix_dropped", "x@tool.bin,bin\\,,,", "bin/tool.bin"},
        {"destination_file", "a.ini,conf\\b.ini,,,", "conf/b.ini"},
        {"source_sub_folder", "\\sub\\c.dat,,,,", "c.dat"},
    };
    for (const Row& row : rows) {
        const FileLine line = ParseFileLine(app_, row.line);
        // Streaming row.name makes a failure say which row broke.
        EXPECT_EQ(line.destinationFile, (root_ / "dest" / row.file).string()) << row.name;
    }
    // The source keeps its sub-folder below the medium: only the leading backslash goes, and the
    // inner one stays as written.
    EXPECT_EQ(ParseFileLine(app_, "\\sub\\c.dat,,,,").source, (root_ / "medium").string() + "/sub\\c.dat");
    // An absolute destination file is used as given, not placed below app_.destination.
    EXPECT_EQ(ParseFileLine(app_, "a.ini,/etc/x/b.ini,,,").destinationFile, "/etc/x/b.ini");
}

TEST_F(CopyEngineTest, FlagsDecideWhetherToCopy)
{
    test::TempRoot::Write(Medium("n.dat"), "new");
    test::TempRoot::Write(Dest("n.dat"), "old");
    // N still reports kCopyDone although nothing was written.
    EXPECT_EQ(CopyOneFile(app_, "n.dat,,N,,"), kCopyDone);
    EXPECT_EQ(test::TempRoot::Read(Dest("n.dat")), "old") << "N keeps an existing file";

    test::TempRoot::Write(Medium("s.dat"), "older source");
    test::TempRoot::Write(Dest("s.dat"), "newer installed");
    // This moves the source's time earlier than the installed file's, so S must leave the newer
    // installed copy.
    plat::SetLastWriteTime(Medium("s.dat"), plat::GetLastWriteTime(Dest("s.dat")) - 10000000);
    EXPECT_EQ(CopyOneFile(app_, "s.dat,,S,,"), kCopyDone);
    EXPECT_EQ(test::TempRoot::Read(Dest("s.dat")), "newer installed") << "S skips an older source";
    // With equal times S copies: only a strictly older source is skipped.
    plat::SetLastWriteTime(Medium("s.dat"), plat::GetLastWriteTime(Dest("s.dat")));
    EXPECT_EQ(CopyOneFile(app_, "s.dat,,S,,"), kCopyDone);
    EXPECT_EQ(test::TempRoot::Read(Dest("s.dat")), "older source") << "equal times copy";
}

TEST_F(CopyEngineTest, ReadOnlyFileIsReplacedAndGetsItsAttributes)
{
    test::TempRoot::Write(Medium("r.dat"), "new");
    test::TempRoot::Write(Dest("r.dat"), "old");
    // The old file is read-only, yet R's copy must still replace it.
    plat::SetReadOnly(Dest("r.dat"), true);
    EXPECT_EQ(CopyOneFile(app_, "r.dat,,,R,"), kCopyDone);
    EXPECT_EQ(test::TempRoot::Read(Dest("r.dat")), "new");
    EXPECT_TRUE(plat::IsReadOnly(Dest("r.dat")));
    // The copy carries the medium's last-write time, not the time of the write.
    EXPECT_EQ(plat::GetLastWriteTime(Dest("r.dat")), plat::GetLastWriteTime(Medium("r.dat")));
}

TEST_F(CopyEngineTest, SourceGoneSinceTheCheckFailsTheCopy)
{
    // No medium file is written, so the source is missing. It is recorded once in missingSources
    // and the installed file is left alone.
    test::TempRoot::Write(Dest("gone.dat"), "old");
    EXPECT_EQ(CopyOneFile(app_, "gone.dat,,,,"), kCopySourceGone);
    EXPECT_EQ(app_.missingSources.size(), 1u);
    EXPECT_EQ(test::TempRoot::Read(Dest("gone.dat")), "old");
}

TEST_F(CopyEngineTest, DestinationThatCannotBeWrittenKeepsTheOldFile)
{
    test::TempRoot::Write(Medium("d.dat"), "new");
    fs::create_directories(Dest("d.dat"));  // a folder where the file should go: the rename fails
    EXPECT_EQ(CopyOneFile(app_, "d.dat,,,,"), kCopyWriteFailed);
    EXPECT_TRUE(fs::is_directory(Dest("d.dat")));
    // A temporary file would start with "." plus the name plus "."; none may remain after the
    // failed rename.
    for (const auto& entry : fs::directory_iterator(root_ / "dest"))
        EXPECT_EQ(entry.path().filename().string().rfind(".d.dat.", 0), std::string::npos) << "no temporary file stays";
}

TEST_F(CopyEngineTest, WorkingFolderThatCannotBeWrittenIsSkipped)
{
    test::TempRoot::Write(Medium("w.dat"), "x");
    // With the working folder set to this value, a line aimed at %WRKPATH% counts as done, and
    // nothing of that name is created in the destination.
    app_.workingFolder = "<IGNOREFILE>";
    EXPECT_EQ(CopyOneFile(app_, "w.dat,%WRKPATH%\\,,,"), kCopyDone);
    EXPECT_FALSE(fs::exists(root_ / "dest" / "<IGNOREFILE>"));
}

TEST_F(CopyEngineTest, SharedFilesAreCounted)
{
    test::TempRoot::Write(Medium("shared.so"), "x");
    EXPECT_EQ(CopyOneFile(app_, "shared.so,lib\\,C,,"), kCopyDone);
    // C installs below app_.folders.commonFiles rather than the destination, and the SharedDLLs
    // count is keyed by that full path.
    const std::string installed = app_.folders.commonFiles + "/lib/shared.so";
    EXPECT_TRUE(fs::exists(installed));
    const plat::RegKey counts =
        plat::Registry::Open(plat::Hive::LocalMachine, "Software\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs");
    // GetDword returns the given 0 when the value is absent.
    EXPECT_EQ(counts.GetDword(installed, 0), 1u);
    EXPECT_EQ(CopyOneFile(app_, "shared.so,lib\\,C,,"), kCopyDone);
    EXPECT_EQ(counts.GetDword(installed, 0), 2u) << "another installation's copy counts once more";
    // Once previousFound is set, the copy is treated as an update and the count stays at 2.
    app_.previousFound = true;
    EXPECT_EQ(CopyOneFile(app_, "shared.so,lib\\,C,,"), kCopyDone);
    EXPECT_EQ(counts.GetDword(installed, 0), 2u) << "an update of the same installation does not";
}

TEST_F(CopyEngineTest, AccessForAllUsersNeverOpensProgramsOrTheProgramFolder)
{
    test::TempRoot::Write(Medium("data.db"), "x");
    test::TempRoot::Write(Medium("tool"), "#!/bin/sh\n");
    // Owner execute marks this file as a program, which P must not open to others' writes.
    fs::permissions(Medium("tool"), fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(CopyOneFile(app_, "data.db,,P,,"), kCopyDone);
    EXPECT_EQ(CopyOneFile(app_, "tool,,P,,"), kCopyDone);
    const auto dataMode = fs::status(Dest("data.db")).permissions();
    EXPECT_NE(dataMode & fs::perms::others_write, fs::perms::none);
    EXPECT_EQ(dataMode & fs::perms::others_exec, fs::perms::none);
    EXPECT_EQ(fs::status(Dest("tool")).permissions() & fs::perms::others_write, fs::perms::none);
    EXPECT_FALSE(OpenToAllUsers(app_, app_.destination));
    EXPECT_EQ(fs::status(root_ / "dest").permissions() & fs::perms::others_write, fs::perms::none);
}

TEST_F(CopyEngineTest, UninstallListFollowsTheFlags)
{
    app_.uninstall = std::make_unique<UninstallList>("u.eui", app_.destination + "/", false);
    // U and a leading "#" keep a file out of the list, while L adds its shortcut below the working
    // folder, in the folder named by [EXEMPLES].
    app_.script.List("[FILES]") = {"a.dat,,,,", "b.dat,,U,,", "#c.dat,,,,", "d.dat,,L,,"};
    app_.workingFolder = (root_ / "docs").string() + "/";
    app_.script.Text("[EXEMPLES]") = "Exemples";
    RecordInstallation(app_);
    const auto& entries = app_.uninstall->NewEntries();
    // Counting rather than finding makes a duplicate entry show up as 2.
    auto has = [&](const std::string& entry) { return std::count(entries.begin(), entries.end(), entry); };
    EXPECT_EQ(has(".D" + Dest("a.dat").string()), 1);
    EXPECT_EQ(has(".D" + Dest("b.dat").string()), 0) << "U";
    EXPECT_EQ(has(".D" + Dest("c.dat").string()), 0) << "#";
    EXPECT_EQ(has(".D" + (root_ / "docs/Exemples/d.dat.desktop").string()), 1) << "L's shortcut";
}

}  // namespace
}  // namespace inst
