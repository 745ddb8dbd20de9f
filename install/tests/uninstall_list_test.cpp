// The uninstall list: what a new list keeps of the old one, lines written once, and what the removal
// of a previous installation deletes and refuses.
#include <gtest/gtest.h>

#include "install/tests/install_fixture.h"
#include "install/uninstall_list.h"

namespace inst {
namespace {

namespace fs = std::filesystem;

// Reads the whole file through TempRoot::Read and splits it on newlines. A final newline therefore
// adds no empty last entry.
std::vector<std::string> LinesOf(const fs::path& file)
{
    std::vector<std::string> lines;
    std::istringstream in(test::TempRoot::Read(file));
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class UninstallListTest : public ::testing::Test {
protected:
    std::string Folder() const { return (root_ / "app").string(); }
    // The list file lies inside Folder(), so it is itself one of the installed files that the list
    // can name.
    std::string List() const { return (root_ / "app/u.eui").string(); }

    test::TempRoot root_;
};

TEST_F(UninstallListTest, FullPackageKeepsOnlyTheOldFileLines)
{
    // The old list mixes file lines (.D) with a registry line (.X) and a .R line, so the test can
    // see which kinds a new full list keeps.
    test::TempRoot::Write(List(), ".D/old/a\n.XHKLM,Old\n.RProduct\n.D/old/b\n");
    // The last argument false makes this a full package, the case that keeps only the old file
    // lines.
    UninstallList list("u.eui", Folder() + "/", false);
    list.RecordFile("/old/a");
    list.RecordFile("/new/c");
    list.RecordFile("/new/c");
    list.RecordRegistryKey("HKLM,New", false);
    list.RecordFolder(Folder());
    ASSERT_TRUE(list.Write());
    // The old .X and .R lines are dropped, and the old .D lines come first in their order. /old/a,
    // recorded again, and /new/c, recorded twice, each appear once. The list's own path follows
    // the kept lines. The recorded key and folder close the list as .X and .Z lines.
    EXPECT_EQ(LinesOf(List()), (std::vector<std::string>{".D/old/a", ".D/old/b", ".D" + List(), ".D/new/c",
                                                         ".XHKLM,New", ".Z" + Folder()}));
}

TEST_F(UninstallListTest, AddOnKeepsEveryOldLineAfterItsOwn)
{
    test::TempRoot::Write(List(), ".D/old/a\n.XHKLM,Old\n");
    // With true as the last argument, the new lines come first and every old line follows
    // unchanged, registry line included.
    UninstallList list("u.eui", Folder() + "/", true);
    list.RecordFile("/addon/x");
    ASSERT_TRUE(list.Write());
    EXPECT_EQ(LinesOf(List()), (std::vector<std::string>{".D/addon/x", ".D/old/a", ".XHKLM,Old"}));
}

TEST_F(UninstallListTest, RemovingThePreviousInstallation)
{
    const fs::path app = root_ / "app";
    const fs::path elsewhere = root_ / "elsewhere";
    test::TempRoot::Write(app / "prog", "p");
    test::TempRoot::Write(app / "install 2024-01-01.log", "log");
    test::TempRoot::Write(app / "u.eui", "");
    test::TempRoot::Write(elsewhere / "precious", "keep");
    fs::create_directories(app / "empty" / "deeper");
    // The list also names a file outside app. The removal below must leave that file in place.
    test::TempRoot::Write(List(), ".D" + (app / "prog").string() + "\n.D" + (app / "install 2024-01-01.log").string() +
                                      "\n.D" + (elsewhere / "precious").string() + "\n.Z" + app.string() + "\n");
    UninstallList list("u.eui", Folder() + "/", false);
    // The desktop folder passed here is never created under the temporary root. The call is
    // expected to return false while still deleting what the checks below show.
    EXPECT_FALSE(list.RemovePreviousInstallation((root_ / "home/Desktop").string(), {app.string()}));
    EXPECT_FALSE(fs::exists(app / "prog"));
    EXPECT_TRUE(fs::exists(app / "install 2024-01-01.log")) << "installation logs stay";
    EXPECT_TRUE(fs::exists(elsewhere / "precious")) << "nothing outside the installation's folders";
    // The empty nested folders under app are removed. app itself stays, since it still holds the
    // log and the list.
    EXPECT_FALSE(fs::exists(app / "empty"));
    EXPECT_TRUE(fs::exists(app));
}

TEST_F(UninstallListTest, RemoveInstalledUndoesFilesKeysAndFolders)
{
    const fs::path app = root_ / "app";
    test::TempRoot::Write(app / "sub" / "f", "x");
    test::TempRoot::Write(root_ / "keep" / "other", "y");
    // The list names itself with .D, two folders with .Z and app with .F. keep is named as a .Z
    // folder even though it holds a file the list never mentions.
    test::TempRoot::Write(List(), ".D" + (app / "sub/f").string() + "\n.D" + List() + "\n.Z" + (app / "sub").string() +
                                      "\n.Z" + (root_ / "keep").string() + "\n.F" + app.string() + "\n");
    // A result of 0 goes with app being removed completely, list included, while the .Z folder
    // that still holds other files survives.
    EXPECT_EQ(RemoveInstalled(List()), 0);
    EXPECT_FALSE(fs::exists(app));
    EXPECT_TRUE(fs::exists(root_ / "keep" / "other")) << "a folder that holds other files stays";
}

}  // namespace
}  // namespace inst
