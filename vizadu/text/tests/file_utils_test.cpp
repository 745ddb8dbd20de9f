/*
 * Checks the path, file and folder helpers: splitting paths into folder, name and extension;
 * folder checks and their messages; wildcard listing and line reading; read-only attributes;
 * starting programs with argv-style parameters; and deleting registry key trees. The on-disk tests
 * derive from TempFolderTest, whose Write, Path and root_ place every file under one temporary
 * folder. Tests that compare localized texts call InstallProgramResources first. Tests that change
 * behaviour through environment variables set them before the calls and unset them afterwards, so
 * later tests see the default.
 */
#include "vizadu/text/file_utils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "vizadu/res/res.h"
#include "vizadu/text/tests/temp_folder.h"

namespace vizui {
namespace {

// Each row starts the three outputs as "x", so an expected empty value proves SplitPath clears
// that output instead of leaving it untouched. The no_folder row shows that a path with no
// separator yields all three parts empty, even though it contains a dot.
TEST(FileUtils, PathParts) {
    struct Row {
        const char* name;
        const char* path;
        const char* folder;
        const char* file;
        const char* ext;
    } rows[] = {
        {"windows_path", "C:\\Data\\Books.2024.vdq", "C:\\Data\\", "Books.2024", ".vdq"},
        {"no_folder", "Books.vdq", "", "", ""},
        {"unix_path", "/home/a/Books.vdq", "/home/a/", "Books", ".vdq"},
        {"no_extension", "/home/a.b/Books", "/home/a.b/", "Books", ""},
    };
    for (const Row& r : rows) {
        std::string folder = "x", file = "x", ext = "x";
        SplitPath(r.path, folder, file, ext);
        EXPECT_EQ(folder, r.folder) << r.name;
        EXPECT_EQ(file, r.file) << r.name;
        EXPECT_EQ(ext, r.ext) << r.name;
    }
    // GetFolderOfPath keeps the trailing separator and GetFolderNoSlash drops it. Both return the
    // whole input when it has no separator.
    EXPECT_EQ(GetFolderOfPath("/a/b.vdq"), "/a/");
    EXPECT_EQ(GetFolderOfPath("b.vdq"), "b.vdq");
    EXPECT_EQ(GetFolderNoSlash("C:\\a\\b.vdq"), "C:\\a");
    EXPECT_EQ(GetFolderNoSlash("b.vdq"), "b.vdq");
    // Here the only dot is in a folder name. RemoveExtension looks only after the last separator
    // and leaves the path as it is, while CutAtLastDot cuts at the last dot anywhere, giving
    // "C:\\my".
    std::string p = "C:\\my.dir\\file", q = p;
    RemoveExtension(p);
    CutAtLastDot(q);
    EXPECT_EQ(p, "C:\\my.dir\\file");
    EXPECT_EQ(q, "C:\\my");
    p = "/d/file.vdq";
    RemoveExtension(p);
    EXPECT_EQ(p, "/d/file");
    // The same eight reserved characters are dropped by MakeValidFileName but each replaced by the
    // given character in ReplaceInvalidFileChars, so the results are 9 and 17 bytes long.
    std::string n = "a<b>c|d?e*f\\g:h/i";
    std::string m = n;
    MakeValidFileName(n);
    ReplaceInvalidFileChars(m, '_');
    EXPECT_EQ(n, "abcdefghi");
    EXPECT_EQ(m, "a_b_c_d_e_f_g_h_i");
}

// The title is picked by the extension: known extensions give a resource text, while others keep
// the full path. The folder's last component follows " : " whether or not the folder ends with a
// separator.
TEST(FileUtils, SourceTitles) {
    vizadu::res::InstallProgramResources();
    EXPECT_EQ(SourceTitleFromPath("/d/x.vdav", "/home/a/Firma/"), "Achats - Ventes : Firma");
    EXPECT_EQ(SourceTitleFromPath("/d/x.salx", "/home/a/Firma"), "Salaires : Firma");
    EXPECT_EQ(SourceTitleFromPath("/d/x.txt", "/home/a/Firma"), "/d/x.txt : Firma");
}

using FileUtilsOnDisk = testing::TempFolderTest;

// A missing file reports -1 instead of a size.
TEST_F(FileUtilsOnDisk, FilesAndFinder) {
    Write("b.vdq", "12345");
    Write("a.vdq", "");
    Write("c", "x");
    EXPECT_EQ(GetFileSizeByName(Path("b.vdq")), 5);
    EXPECT_EQ(GetFileSizeByName(Path("missing")), -1);

    // FindFirst returns 0 when the pattern matches and 1 when nothing matches or the folder does
    // not exist. FindNext then yields one name per call, in name order here, and returns 1 once
    // the names run out.
    CFileFinder finder;
    ASSERT_EQ(finder.FindFirst(Path("*.vdq")), 0);
    std::string name;
    EXPECT_EQ(finder.FindNext(name), 0);
    EXPECT_EQ(name, "a.vdq");
    EXPECT_EQ(finder.FindNext(name), 0);
    EXPECT_EQ(name, "b.vdq");
    EXPECT_EQ(finder.FindNext(name), 1);
    EXPECT_EQ(finder.FindFirst(Path("*.XYZ")), 1);
    ASSERT_EQ(finder.FindFirst(Path("*.*")), 0);  // every name, the one without extension too
    int count = 0;
    while (finder.FindNext(name) == 0) ++count;
    EXPECT_EQ(count, 3);
    EXPECT_EQ(finder.FindFirst(Path("missing/*")), 1);

    // ReadTextLine drops "\n" but keeps a "\r" in front of it, and it still returns a last line
    // that has no terminating newline.
    Write("lines", "one\r\ntwo\nlast");
    std::FILE* f = std::fopen(Path("lines").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    char buf[64];
    std::vector<std::string> lines;
    while (ReadTextLine(buf, sizeof buf, f)) lines.push_back(buf);
    std::fclose(f);
    EXPECT_EQ(lines, (std::vector<std::string>{"one\r", "two", "last"}));
}

TEST_F(FileUtilsOnDisk, FolderChecks) {
    vizadu::res::InstallProgramResources();
    std::string message;
    // On the test's own folder both checks pass, and CheckFolderWritable returns 0 without leaving
    // its probe behind.
    EXPECT_TRUE(CheckFolderExists(root_.string(), &message));
    EXPECT_EQ(CheckFolderWritable(root_.string(), &message), 0);
    EXPECT_TRUE(std::filesystem::is_empty(root_));  // the test leaves nothing behind

    // Each path fails for a different reason: a bare drive, a relative path, a missing folder, and
    // a regular file. The message must quote the path, and CheckFolderWritable reports
    // ERR_FOLDER_UNREACHABLE even with a null message pointer.
    struct Row {
        const char* name;
        std::string path;
    } unreachable[] = {
        {"drive_only", "C:"},
        {"relative", "relative/folder"},
        {"missing", Path("missing")},
        {"a_file", Path("file")},
    };
    // The file is written after the rows are built but before the loop, so the a_file row names an
    // existing regular file.
    Write("file", "x");
    for (const Row& r : unreachable) {
        message.clear();
        EXPECT_FALSE(CheckFolderExists(r.path, &message)) << r.name;
        EXPECT_NE(message.find("\"" + r.path + "\""), std::string::npos) << r.name << ": " << message;
        EXPECT_EQ(CheckFolderWritable(r.path, nullptr), ERR_FOLDER_UNREACHABLE) << r.name;
    }

    // /proc takes no new files, whoever asks (a read-only folder would not stop the superuser).
    EXPECT_EQ(CheckFolderWriteTest("/proc", &message), ERR_FOLDER_CREATE_FILE);
    // The whole message is compared byte for byte, so any change to that resource text breaks this
    // expectation.
    EXPECT_EQ(message, "Vous n'avez pas les droits n\xE9" "cessaires\npour \xE9" "crire dans le dossier\n\"/proc\""
                       "\nIl est impossible de cr\xE9" "er des fichiers dans ce dossier.");
}

// SetFileAttributesMasked takes bits to set and bits to clear, and it returns false for a missing
// file. Setting read-only removes the owner's write permission, setting an unrelated bit leaves it
// removed, and clearing read-only restores it.
TEST_F(FileUtilsOnDisk, ReadOnlyAttribute) {
    Write("f", "x");
    EXPECT_FALSE(SetFileAttributesMasked(Path("missing"), FILE_ATTR_READONLY, 0));
    EXPECT_TRUE(SetFileAttributesMasked(Path("f"), FILE_ATTR_READONLY | FILE_ATTR_HIDDEN, 0));
    EXPECT_EQ(std::filesystem::status(Path("f")).permissions() & std::filesystem::perms::owner_write,
              std::filesystem::perms::none);
    EXPECT_TRUE(SetFileAttributesMasked(Path("f"), FILE_ATTR_ARCHIVE, 0));  // read-only stays
    EXPECT_EQ(std::filesystem::status(Path("f")).permissions() & std::filesystem::perms::owner_write,
              std::filesystem::perms::none);
    EXPECT_TRUE(SetFileAttributesMasked(Path("f"), 0, FILE_ATTR_READONLY));
    EXPECT_NE(std::filesystem::status(Path("f")).permissions() & std::filesystem::perms::owner_write,
              std::filesystem::perms::none);
}

// The test expects 33 from ShellExecuteWait when the program starts and 0 when it cannot. The
// script writes into its working folder, so finding out.txt under work proves the working folder
// was applied.
TEST_F(FileUtilsOnDisk, ShellExecuteStartsProgramsFromArgv) {
    // A script that records its arguments and working folder; the parameters never pass a shell.
    Write("record.sh", "#!/bin/sh\npwd > out.txt\nfor a in \"$@\"; do echo \"[$a]\" >> out.txt; done\n");
    std::filesystem::permissions(Path("record.sh"), std::filesystem::perms::owner_all);
    std::filesystem::create_directory(Path("work"));
    // The quotes group "b c" into one argument. The remaining text reaches the script as one
    // literal argument, so no pwned file is created.
    EXPECT_EQ(ShellExecuteWait("open", Path("record.sh"), "a \"b c\" ;touch${IFS}pwned", Path("work"), SHELL_WAIT), 33);
    std::ifstream out(Path("work/out.txt"));
    std::stringstream lines;
    lines << out.rdbuf();
    EXPECT_EQ(lines.str(), Path("work") + "\n[a]\n[b c]\n[;touch${IFS}pwned]\n");
    EXPECT_FALSE(Exists("work/pwned"));

    // The quoted program name carries its parameters.
    EXPECT_EQ(ShellExecuteWait("", "\"" + Path("record.sh") + "\"  x", "", Path("work"), SHELL_WAIT), 33);
    std::ifstream again(Path("work/out.txt"));
    std::stringstream second;
    second << again.rdbuf();
    EXPECT_EQ(second.str(), Path("work") + "\n[x]\n");

    // A program that cannot be started, or a document no launcher opens, is a failure, not success.
    Write("not-executable.sh", "#!/bin/sh\n");
    ::setenv("CORVANT_SHELL_OPEN", Path("no-such-launcher").c_str(), 1);
    // Two cases count as failure: a script without execute permission whose launcher variable
    // points nowhere, and a missing working folder.
    EXPECT_EQ(ShellExecuteWait("open", Path("not-executable.sh"), "", Path("work"), SHELL_WAIT), 0);
    ::unsetenv("CORVANT_SHELL_OPEN");
    EXPECT_EQ(ShellExecuteWait("open", Path("record.sh"), "", Path("no-such-folder"), SHELL_WAIT), 0);
}

// An environment variable redirects the registry to a folder under the temporary root.
// DeleteKeyTree removes only the subkeys of the named key and keeps the key and its values.
// DeleteRegistryKey removes the key itself, leaves its parent, and returns false for a key that
// does not exist.
TEST_F(FileUtilsOnDisk, RegistryTreeDeletion) {
    ::setenv("CORVANT_REGISTRY_DIR", Path("registry").c_str(), 1);
    const plat::RegKey root = plat::Registry::Create(plat::Hive::CurrentUser, "Software\\Test");
    root.CreateSubKey("Ext\\OpenWithList\\a\\b");
    root.CreateSubKey("Ext\\OpenWithList\\c");
    root.OpenSubKey("Ext\\OpenWithList").SetString("v", "kept");
    EXPECT_TRUE(DeleteKeyTree(root, "Ext\\OpenWithList"));
    EXPECT_TRUE(root.OpenSubKey("Ext\\OpenWithList").SubKeyNames().empty());
    EXPECT_EQ(root.OpenSubKey("Ext\\OpenWithList").GetString("v"), "kept");
    EXPECT_TRUE(DeleteRegistryKey(root, "Ext\\OpenWithList"));
    EXPECT_FALSE(root.OpenSubKey("Ext\\OpenWithList").IsValid());
    EXPECT_TRUE(root.OpenSubKey("Ext").IsValid());
    EXPECT_FALSE(DeleteRegistryKey(root, "Missing"));
    ::unsetenv("CORVANT_REGISTRY_DIR");
}

}  // namespace
}  // namespace vizui
