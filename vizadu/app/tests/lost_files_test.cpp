// Recoverable accounting files of a fixture tree of backup folders.
#include <gtest/gtest.h>

#include <filesystem>

#include "app_test_sandbox.h"
#include "vizadu/app/lost_files.h"
#include "vizadu/res/res.h"

namespace {

class LostFiles : public ::testing::Test {
protected:
    void SetUp() override { vizadu::res::InstallProgramResources(); }
    void Folder(const std::string& name) { std::filesystem::create_directories(sandbox.Path() / "books" / name); }
    void File(const std::string& name) { sandbox.Write("books/" + name, "x"); }
    std::string Books() const { return sandbox.Str("books"); }
    apptest::Sandbox sandbox;
};

TEST_F(LostFiles, CountsBackupFoldersWhoseFileIsMissingInTheModesExtension)
{
    Folder("Books.vdqbk");  // its file is there
    File("Books.vdq");
    Folder("Lost.vdqbk");   // its file is gone
    Folder("Upper.VDQBK");  // the walk matches the extension in any case
    Folder("Commune.vdqbk");
    File("Commune.nmc");
    Folder("Other.bak");    // not a backup folder
    Folder("Folder.vdq");   // a folder where the file should be cannot be read as one
    Folder("Folder.vdqbk");

    EXPECT_EQ(vapp::RecoverableFiles(Books(), {}), (std::vector<std::string>{"Commune", "Folder", "Lost", "Upper"}));
    vapp::ProgramMode municipal;
    municipal.municipal = true;
    EXPECT_EQ(vapp::RecoverableFiles(Books(), municipal), (std::vector<std::string>{"Books", "Folder", "Lost", "Upper"}));
    vapp::ProgramMode qm;
    qm.qm = true;
    EXPECT_EQ(vapp::CountRecoverableFiles(Books(), qm), 5);
    EXPECT_EQ(vapp::CountRecoverableFiles(sandbox.Str("missing"), {}), 0);
}

// The picker's status line follows the folder under selection, and only a folder with a recoverable
// file can be chosen.
TEST_F(LostFiles, ThePickerAcceptsOnlyAFolderWithARecoverableFile)
{
    Folder("kept/Books.vdqbk");
    File("kept/Books.vdq");
    Folder("lost/Books.vdqbk");
    const ui::FolderRequest request = vapp::LostFilesFolderRequest(Books(), {});
    EXPECT_EQ(request.folder, Books());
    EXPECT_EQ(request.instruction,
              "Choisissez le dossier dans lequel vous d\xE9sirez r\xE9" "cup\xE9rer des fichiers de comptabilit\xE9 perdus.");
    ASSERT_TRUE(request.judge);
    const ui::FolderVerdict kept = request.judge(Books() + "/kept");
    EXPECT_FALSE(kept.acceptable);
    EXPECT_EQ(kept.status, vapp::RecoverableFilesStatus(0));
    const ui::FolderVerdict lost = request.judge(Books() + "/lost");
    EXPECT_TRUE(lost.acceptable);
    EXPECT_EQ(lost.status, vapp::RecoverableFilesStatus(1));
}

TEST_F(LostFiles, TheStatusLineNamesTheCount)
{
    EXPECT_EQ(vapp::RecoverableFilesStatus(0), "Ce dossier ne contient pas de fichiers de comptabilit\xE9 r\xE9" "cup\xE9rables.");
    EXPECT_EQ(vapp::RecoverableFilesStatus(1), "Ce dossier contient un fichier de comptabilit\xE9 r\xE9" "cup\xE9rable.");
    EXPECT_EQ(vapp::RecoverableFilesStatus(3), "Ce dossier contient 3 fichiers de comptabilit\xE9 r\xE9" "cup\xE9rables.");
}

}  // namespace
