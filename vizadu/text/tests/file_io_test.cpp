/*
 * File helpers are tested in a temporary folder fixture, with TMPDIR pointed at that folder. The
 * tests cover unique temp file names, whole-file reading and writing, line reading in pieces, name
 * validity, shell launching through an environment variable, and descriptor closing. The last test
 * checks that copying a file list item drops its wide path.
 */
#include "vizadu/text/file_io.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <set>

#include "vizadu/text/tests/temp_folder.h"

namespace vizui {
namespace {

class FileIo : public testing::TempFolderTest {
protected:
    // TMPDIR is set after the base SetUp so that root_ already exists. GetTempDir then returns it
    // with a trailing '/'.
    void SetUp() override {
        TempFolderTest::SetUp();
        ::setenv("TMPDIR", root_.c_str(), 1);
    }
    // TMPDIR is cleared before the base TearDown removes the folder, so later tests never see a
    // folder that no longer exists.
    void TearDown() override {
        ::unsetenv("TMPDIR");
        TempFolderTest::TearDown();
    }
};

// A nonzero result means the file was created in the temp folder under a name beginning with the
// prefix. With a subfolder and an extension, the file lies in that subfolder and ends in the
// extension, with no ".tmp" twin left behind.
TEST_F(FileIo, TempFileNames) {
    EXPECT_EQ(GetTempDir(), root_.string() + "/");
    std::string name = "unchanged";
    const unsigned n = MakeTempFileName(name, "Vedrin", nullptr, nullptr);
    ASSERT_NE(n, 0u);
    EXPECT_EQ(name.rfind(root_.string() + "/Ved", 0), 0u) << name;
    EXPECT_TRUE(name.ends_with(".tmp"));
    EXPECT_TRUE(std::filesystem::exists(name));

    std::string xlsm;
    ASSERT_NE(MakeTempFileName(xlsm, "Xl", "export", ".xlsm"), 0u);
    EXPECT_TRUE(xlsm.ends_with(".xlsm")) << xlsm;
    EXPECT_EQ(xlsm.rfind(root_.string() + "/export/Xl", 0), 0u) << xlsm;
    EXPECT_TRUE(std::filesystem::exists(xlsm));
    std::string tmpTwin = xlsm;
    tmpTwin.replace(tmpTwin.size() - 5, 5, ".tmp");
    EXPECT_FALSE(std::filesystem::exists(tmpTwin));

    // Many names in a row never reuse one.
    std::set<std::string> names;
    for (int i = 0; i < 200; ++i) {
        std::string t;
        ASSERT_NE(MakeTempFileName(t, "abc"), 0u);
        names.insert(t);
    }
    EXPECT_EQ(names.size(), 200u);

    // When the folder is missing the call returns 0 and leaves the name as it was.
    std::string failed = "unchanged";
    ::setenv("TMPDIR", Path("missing").c_str(), 1);
    EXPECT_EQ(MakeTempFileName(failed, "abc"), 0u);
    EXPECT_EQ(failed, "unchanged");
}

// A failed read, including a folder that opens but cannot be read, leaves the text unchanged.
// Reading stops at the first NUL, so 5 bytes written read back as "ab". Writing empties an
// existing file before it writes.
TEST_F(FileIo, WholeFilesAndLines) {
    std::string text = "kept";
    EXPECT_FALSE(ReadWholeFile(text, Path("missing")));
    EXPECT_EQ(text, "kept");
    std::filesystem::create_directory(Path("folder"));
    EXPECT_FALSE(ReadWholeFile(text, Path("folder")));  // it opens, but its reading fails
    EXPECT_EQ(text, "kept");
    EXPECT_TRUE(WriteWholeFile(std::string("ab\0cd", 5), Path("zero")));
    EXPECT_EQ(std::filesystem::file_size(Path("zero")), 5u);
    EXPECT_TRUE(ReadWholeFile(text, Path("zero")));
    EXPECT_EQ(text, "ab");
    EXPECT_TRUE(WriteWholeFile("x", Path("zero")));  // an existing file is emptied first
    EXPECT_TRUE(ReadWholeFile(text, Path("zero")));
    EXPECT_EQ(text, "x");
    EXPECT_FALSE(WriteWholeFile("x", Path("missing/file")));

    // Each ReadLine call gives at most 4999 characters, so the 6000-'y' line comes back as 4999
    // and then 6000 - 4999 = 1001. The '\n' is dropped but a '\r' stays, a final line without a
    // line end is still returned, and at the end the line is empty.
    WriteWholeFile("first\r\n" + std::string(6000, 'y') + "\nlast", Path("lines"));
    std::FILE* f = std::fopen(Path("lines").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::vector<std::string> lines;
    std::string line;
    while (ReadLine(f, line)) lines.push_back(line);
    std::fclose(f);
    EXPECT_EQ(line, "");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "first\r");
    EXPECT_EQ(lines[1].size(), 4999u);  // an overlong line comes in pieces
    EXPECT_EQ(lines[2].size(), 1001u);
    EXPECT_EQ(lines[3], "last");
}

// Names with '<', '?', control characters, a 300-character part or no text at all are rejected. A
// colon inside a folder part is allowed, and a missing file can still be a valid name.
TEST_F(FileIo, FolderAndNameTests) {
    EXPECT_TRUE(DirectoryExists(root_.string()));
    EXPECT_FALSE(DirectoryExists(Path("missing")));
    EXPECT_FALSE(GetCurrentDir().empty());
    struct Row {
        const char* name;
        std::string path;
        bool valid;
    } rows[] = {
        {"missing_file_in_folder", Path("missing.vdq"), true},
        {"forbidden_character", Path("a<b.vdq"), false},
        {"question_mark", Path("a?.vdq"), false},
        {"control_character", Path("a\tb"), false},
        {"overlong_part", Path(std::string(300, 'n')), false},
        {"colon_in_folder_kept", "/d:x/file", true},
        {"empty", "", false},
    };
    for (const Row& r : rows) EXPECT_EQ(IsValidFileName(r.path), r.valid) << r.name;
    // Exactly one trailing separator, '/' or '\\', is removed.
    EXPECT_EQ(RemoveTrailingBackslash("/a/"), "/a");
    EXPECT_EQ(RemoveTrailingBackslash("C:\\a\\"), "C:\\a");
    EXPECT_EQ(RemoveTrailingBackslash("/a"), "/a");
}

// The launcher is the program named in CORVANT_SHELL_OPEN. A value above 32 means it started; a
// launcher that cannot be run gives 0.
TEST_F(FileIo, ShellOpenAndSystem) {
    ::setenv("CORVANT_SHELL_OPEN", "/bin/true", 1);
    EXPECT_GT(ShellOpenPath(Path("x")), 32);
    ::setenv("CORVANT_SHELL_OPEN", Path("no-such-launcher").c_str(), 1);
    EXPECT_EQ(ShellOpenFile(Path("x")), 0);
    ::unsetenv("CORVANT_SHELL_OPEN");

    EXPECT_FALSE(GetUserLoginName().empty());
    // CloseHandleSafe closes any descriptor >= 0, returns 1 and sets it to -1. For -1 it returns 0
    // without closing, which makes a second call harmless.
    int fd = ::open(Path("").c_str(), O_RDONLY);
    ASSERT_GT(fd, 0);
    EXPECT_EQ(CloseHandleSafe(fd), 1);
    EXPECT_EQ(fd, -1);
    EXPECT_EQ(CloseHandleSafe(fd), 0);  // closed once only
    int none = -1;
    EXPECT_EQ(CloseHandleSafe(none), 0);
    EXPECT_EQ(none, -1);
    // Descriptor 0 is a real descriptor, never taken for "none": a copy of the test's file placed there
    // is closed.
    const int saved = ::dup(0);
    ASSERT_GE(saved, 0);
    const int opened = ::open(Path("").c_str(), O_RDONLY);
    ASSERT_EQ(::dup2(opened, 0), 0);
    ::close(opened);
    int zero = 0;
    EXPECT_EQ(CloseHandleSafe(zero), 1);
    EXPECT_EQ(zero, -1);
    ASSERT_EQ(::dup2(saved, 0), 0);
    ::close(saved);
}

// A null first text gives an empty string. The copy carries name, texts and flag but not widePath,
// and the source keeps its own path.
TEST(FileListItem, CopyLeavesTheDroppedPath) {
    CFileListItem item("a.pdf", nullptr, "second", u"/home/a/a.pdf");
    item.flag = 3;
    EXPECT_EQ(item.firstText, "");
    const CFileListItem copy(item);
    EXPECT_EQ(copy.name, "a.pdf");
    EXPECT_EQ(copy.secondText, "second");
    EXPECT_EQ(copy.flag, 3);
    EXPECT_TRUE(copy.widePath.empty());
    EXPECT_EQ(item.widePath, u"/home/a/a.pdf");
}

}  // namespace
}  // namespace vizui
