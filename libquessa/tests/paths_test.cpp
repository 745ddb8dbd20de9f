/*
 * Exercises the path helpers and directory listing. It covers CSplitPath on UNC, drive, Unix and
 * bare names, and the string helpers that pick out or join path parts. It checks existence,
 * writability and delete behaviour against a real temporary folder. It also tests IO::Directory
 * wildcard listing and iteration. Failures from DeleteFileChecked and GetFiles arrive as thrown
 * std::uint32_t errno values, which the tests catch and compare.
 */
#include "libquessa/directory.h"
#include "libquessa/paths.h"
#include "libquessa/tests/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>

namespace {

// Each row lists every piece CSplitPath reports, with an empty string for an absent piece. For a
// UNC path the drive is empty and the root is server plus share. In every row that has a
// directory, fullDir ends in a separator.
TEST(Paths, SplitPathTable) {
    struct Case {
        const char* name;
        const char* path;
        const char* drive;
        const char* dir;
        const char* fname;
        const char* ext;
        const char* server;
        const char* share;
        const char* fullDir;
        const char* root;
    } cases[] = {
        {"unc_deep", "\\\\srv\\shr\\a\\b\\file.txt", "", "a\\b", "file", ".txt", "srv", "shr", "\\\\srv\\shr\\a\\b\\", "\\\\srv\\shr"},
        {"unc_share_only", "\\\\srv\\shr\\file.txt", "", "", "file", ".txt", "srv", "shr", "\\\\srv\\shr\\", "\\\\srv\\shr"},
        {"drive", "C:\\a\\file.txt", "C:", "\\a\\", "file", ".txt", "", "", "C:\\a\\", "C:"},
        {"unix", "/home/u/books.vdq", "", "/home/u/", "books", ".vdq", "", "", "/home/u/", ""},
        {"name_only", "file", "", "", "file", "", "", "", "", ""},
    };
    for (const auto& c : cases) {
        const CSplitPath split(c.path);
        EXPECT_EQ(split.GetDrive(), c.drive) << c.name;
        EXPECT_EQ(split.GetDir(), c.dir) << c.name;
        EXPECT_EQ(split.GetFName(), c.fname) << c.name;
        EXPECT_EQ(split.GetExt(), c.ext) << c.name;
        EXPECT_EQ(split.GetServer(), c.server) << c.name;
        EXPECT_EQ(split.GetShare(), c.share) << c.name;
        EXPECT_EQ(split.GetFullDir(), c.fullDir) << c.name;
        EXPECT_EQ(split.GetRoot(), c.root) << c.name;
    }
}

// Pins edge behaviour of the string helpers. The extension starts at the last dot even when that
// dot lies in a folder name. Null and empty input give a lone slash from WithTrailingBackslash,
// and both separators are recognised. GetFileTitlePart drops only the last extension. CombinePath
// resolves .., lets an absolute second part win, and turns backslashes into slashes.
TEST(Paths, PartsAndJoining) {
    EXPECT_EQ(GetExtensionPart("C:\\a.b\\file"), ".b\\file");
    EXPECT_EQ(GetExtensionPart(nullptr), "");
    EXPECT_EQ(WithTrailingBackslash(""), "/");
    EXPECT_EQ(WithTrailingBackslash(nullptr), "/");
    EXPECT_EQ(WithTrailingBackslash("C:\\x\\"), "C:\\x\\");
    EXPECT_EQ(WithTrailingBackslash("/x"), "/x/");
    EXPECT_EQ(GetDirectoryPart("a\\b/c.txt"), "a\\b/");
    EXPECT_EQ(GetDirectoryPart("c.txt"), "");
    EXPECT_EQ(GetFileNamePart("a/b\\c.txt"), "c.txt");
    EXPECT_EQ(GetFileTitlePart("/a/c.tar.gz"), "c.tar");
    EXPECT_EQ(GetFileTitlePart("/a/readme"), "readme");
    EXPECT_EQ(CombinePath("/a/b/", "../c"), "/a/c");
    EXPECT_EQ(CombinePath("/a", "/abs/x"), "/abs/x");
    EXPECT_EQ(CombinePath("/a\\b", "c"), "/a/b/c");
}

TEST(Paths, FilesFoldersAndDeletes) {
    quessa::test::TempDir dir;
    const auto file = dir.write("f.txt", "x");
    EXPECT_TRUE(FileExists(file.string()));
    EXPECT_FALSE(FolderExists(file.string()));
    EXPECT_TRUE(FolderExists(dir.str()));
    EXPECT_FALSE(FileExists(dir.str()));
    EXPECT_TRUE(IsFileWritable(file.string()));
    // After this the file is owner-read only, which must read as not writable; a missing file is
    // not writable either, and deleting it with false as second argument throws nothing.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    EXPECT_FALSE(IsFileWritable(file.string()));
    EXPECT_FALSE(IsFileWritable(dir.str("missing")));
    EXPECT_NO_THROW(DeleteFileChecked(dir.str("missing"), false));
    EXPECT_NO_THROW(DeleteFileChecked(file.string(), true));
    EXPECT_FALSE(FileExists(file.string()));
    // A folder with content; DeleteFileChecked with true must throw EISDIR for it rather than
    // remove it.
    dir.write("sub/inner", "");
    try {
        DeleteFileChecked(dir.str("sub"), true);
        ADD_FAILURE() << "a folder is no file";
    } catch (std::uint32_t error) {
        EXPECT_EQ(error, static_cast<std::uint32_t>(EISDIR));
    }
}

TEST(Directory, ListsByWildcardWithFilter) {
    quessa::test::TempDir dir;
    // Four five-byte files plus a folder whose name also ends in .vdq. Matching ignores case, as
    // B.VDQ and Autosav1.bak show. Folders are listed unless the filter drops them, and *.* lists
    // all five entries.
    for (const char* name : {"a.vdq", "B.VDQ", "c.txt", "Autosav1.bak"})
        dir.write(name, "12345");
    dir.write("folder.vdq/x", "");
    // Sorting removes any dependence on the order the folder is read in.
    auto names = [](const std::vector<IO::Directory::FileInfo>& files) {
        std::vector<std::string> out;
        for (const auto& f : files)
            out.push_back(f.name);
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(names(IO::Directory::GetFiles(dir.str("*.vdq"))),
              (std::vector<std::string>{"B.VDQ", "a.vdq", "folder.vdq"}));
    EXPECT_EQ(names(IO::Directory::GetFiles(dir.str("*.vdq"), [](const auto& f) { return !f.isFolder; })),
              (std::vector<std::string>{"B.VDQ", "a.vdq"}));
    EXPECT_EQ(IO::Directory::GetFiles(dir.str("*.*")).size(), 5u);
    EXPECT_TRUE(IO::Directory::GetFiles(dir.str("*.none")).empty());
    const auto one = IO::Directory::GetFiles(dir.str("autosav?.bak"));
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].size, 5u);

    // A missing folder in the pattern is reported by throwing ENOENT, not by an empty list.
    try {
        IO::Directory::GetFiles(dir.str("missing/*.vdq"));
        ADD_FAILURE() << "no error for a missing folder";
    } catch (std::uint32_t error) {
        EXPECT_EQ(error, static_cast<std::uint32_t>(ENOENT));
    }

    // The iterator starts on the first match; once Next runs past the last one, it compares equal
    // to a default-constructed iterator, which serves as the end marker.
    IO::Directory::Iterator it(dir.str("*.txt"));
    ASSERT_NE(it.Get(), nullptr);
    EXPECT_EQ(it.Get()->name, "c.txt");
    EXPECT_FALSE(it == IO::Directory::Iterator());
    it.Next();
    EXPECT_EQ(it.Get(), nullptr);
    EXPECT_TRUE(it == IO::Directory::Iterator());
}

}  // namespace
