// The backup library's calls on a folder of books: the file list read field by field, a backup of
// the named files to the archive the user chose and its restore into the books' folder, the one-file
// restore, and the results when the user cancels or a file is missing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "libquessa/selvaro/selvaro_backup.h"

namespace {

// Each test gets its own folder with a books folder holding one backup's files, plus other.vdq,
// which no list names.
class SelvaroBackupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "vedrin-backup-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        books_ = dir_ / "books";
        Put(books_ / "firm.2024.vdq", "books");
        Put(books_ / "firm.2024.vdp", "description");
        Put(books_ / "firm.2024.vdqatt/1/Devis.pdf", "devis");
        Put(books_ / "other.vdq", "another file");
    }
    void TearDown() override
    {
        // Resetting the chooser keeps a lambda that captures one test's locals from being called
        // in the next test.
        selvaro::SetArchiveChooser({});
        std::filesystem::remove_all(dir_);
    }
    static void Put(const std::filesystem::path& path, const std::string& text)
    {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string Get(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The folder is passed with a trailing slash.
    std::string Folder() const { return books_.string() + "/"; }

    std::filesystem::path dir_;
    std::filesystem::path books_;
};

TEST_F(SelvaroBackupTest, FileListFields)
{
    // Covers "%1" fields, companions that exist and one (".ecc") that does not, a name without
    // "%1", a Latin-1 name and a backslash path.
    const selvaro::BackupFileList backup = selvaro::ParseFileList(
        "firm.2024|%1.vdq|%1.vdp/N|%1.ecc/N|local.tcc/N|Les pi\xE8" "ces jointes/1|%1.vdqatt\\1\\Devis.pdf/1");
    EXPECT_FALSE(backup.restore);
    EXPECT_EQ(backup.base, "firm.2024");
    EXPECT_EQ(backup.mainFile, "firm.2024.vdq");
    // Only "%1.vdq" has no suffix, so it is the one required file and the main file.
    EXPECT_EQ(backup.required, std::vector<std::string>{"firm.2024.vdq"});
    EXPECT_EQ(backup.optional, (std::vector<std::string>{"firm.2024.vdp", "firm.2024.ecc", "local.tcc",
                                                         "Les pi\xE8" "ces jointes", "firm.2024.vdqatt/1/Devis.pdf"}));
    const selvaro::BackupFileList restore = selvaro::ParseFileList("-r|C:\\Books\\|firm.2024|%1.nmc|%1.ecc|%1.vdp");
    EXPECT_TRUE(restore.restore);
    EXPECT_EQ(restore.targetFolder, "C:/Books/");
    EXPECT_EQ(restore.mainFile, "firm.2024.nmc");
}

TEST_F(SelvaroBackupTest, BackupToTheChosenArchiveAndRestoreIntoTheBooksFolder)
{
    std::string proposed;
    const std::string archive = (dir_ / "usb" / "firm.2024.ck1").string();
    std::filesystem::create_directories(dir_ / "usb");
    // The chooser records what it was offered, so the proposed path can be checked.
    selvaro::SetArchiveChooser([&](bool save, const std::string& offered) {
        proposed = offered;
        return save ? archive : archive;
    });
    char text[256] = "untouched";
    int mail = 7;
    const std::string spec = "firm.2024|%1.vdq|%1.vdp/N|%1.ecc/N|Les pi\xE8" "ces jointes/1|%1.vdqatt\\1\\Devis.pdf/1";
    // The list's ".ecc" file is absent, which must not fail the backup.
    ASSERT_EQ(BackupSave2(spec.c_str(), Folder().c_str(), text, &mail), 1);
    EXPECT_EQ(std::string(text), archive);
    EXPECT_EQ(mail, 0);
    // The proposal is the books folder, the base and ".ck1", since the main file ends in ".vdq".
    EXPECT_EQ(proposed, (books_ / "firm.2024.ck1").string());

    // Emptying the books folder proves that the restored files come from the archive.
    std::filesystem::remove_all(books_);
    std::filesystem::create_directories(books_);
    // The list names its own target, so dir_ only reaches the chooser.
    ASSERT_EQ(BackupRestore(("-r|" + Folder() + "|firm.2024|%1.vdq|%1.ecc|%1.vdp").c_str(), dir_.c_str(), text, 0), 1);
    EXPECT_EQ(std::string(text), Folder() + "firm.2024.vdq");
    EXPECT_EQ(Get(books_ / "firm.2024.vdq"), "books");
    EXPECT_EQ(Get(books_ / "firm.2024.vdp"), "description");
    EXPECT_EQ(Get(books_ / "firm.2024.vdqatt/1/Devis.pdf"), "devis");
    EXPECT_FALSE(std::filesystem::exists(books_ / "other.vdq")) << "only the named files were saved";

    // The application's own restore names no folder of its own: the files go to the folder given.
    const auto working = dir_ / "working";
    std::filesystem::create_directories(working);
    // Base "VEDRIN" gives main file "VEDRIN.vdq"; the result still names firm.2024.vdq, because
    // only the extension ".vdq" is matched against the restored entries.
    ASSERT_EQ(BackupRestore("VEDRIN|%1.vdq", working.c_str(), text, 0), 1);
    EXPECT_EQ(std::string(text), (working / "firm.2024.vdq").string());
    EXPECT_EQ(Get(working / "firm.2024.vdq"), "books");

    // The one-file restore of another caller, beside nothing else.
    const auto target = dir_ / "copy.vdq";
    // The archive path is given directly, so the chooser is not asked.
    EXPECT_EQ(BackupRestoreToFile("firm.2024|%1.vdq", dir_.c_str(), target.c_str(), archive.c_str()), 1);
    EXPECT_EQ(Get(target), "books");
    // rfind from position 0 tests for the "rst-" prefix.
    for (const auto& entry : std::filesystem::directory_iterator(dir_))
        EXPECT_NE(entry.path().filename().string().rfind("rst-", 0), 0u) << "its scratch folder is gone";
}

TEST_F(SelvaroBackupTest, CancelledMissingOrDamagedGiveZero)
{
    char text[256] = "untouched";
    int mail = 0;
    // No chooser installed: the user cancels.
    EXPECT_EQ(BackupSave2("firm.2024|%1.vdq", Folder().c_str(), text, &mail), 0);
    EXPECT_EQ(std::string(text), "untouched");
    const std::string archive = (dir_ / "a.ck1").string();
    selvaro::SetArchiveChooser([&](bool, const std::string&) { return archive; });
    EXPECT_EQ(BackupSave("gone|%1.vdq", Folder().c_str()), 0) << "the books themselves are missing";
    EXPECT_EQ(BackupSave("x|../outside.vdq", Folder().c_str()), 0) << "a name that leaves the folder";
    // Both saves stop before reaching the chooser, so no archive was made.
    EXPECT_FALSE(std::filesystem::exists(archive));
    Put(archive, "not an archive");
    // A file that is not a zip is damaged and restores nothing, so no entry matches, the call
    // gives 0 and the books stay as they were.
    EXPECT_EQ(BackupRestore(("-r|" + Folder() + "|firm.2024|%1.vdq").c_str(), dir_.c_str(), text, 0), 0);
    EXPECT_EQ(Get(books_ / "firm.2024.vdq"), "books");

    // The automatic pair of another caller: a list of files, restored with the folder named back.
    ASSERT_EQ(BackupAutoSave(archive.c_str(), "firm.2024.vdq|firm.2024.vdp", Folder().c_str()), 1);
    char folder[260];
    ASSERT_EQ(BackupAutoRestore(archive.c_str(), "", (dir_ / "out").c_str(), folder), 1);
    EXPECT_EQ(std::string(folder), (dir_ / "out").string() + "/");
    EXPECT_EQ(Get(dir_ / "out" / "firm.2024.vdp"), "description");
}

}  // namespace
