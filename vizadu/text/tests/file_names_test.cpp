/*
 * Document path helpers are tested for each program mode. The tests cover the three extensions,
 * building a document path, stepping the number in a file name, small path edits, deleting a
 * document with its companion files, creating folder trees, telling plain text from binary, and
 * special folders taken from XDG variables. The tests that touch the disk run in a temporary
 * folder fixture.
 */
#include "vizadu/text/file_names.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "vizadu/text/tests/temp_folder.h"

namespace vizui {
namespace {

TEST(FileNames, ExtensionsByMode) {
    struct Row {
        const char* name;
        ProgramMode mode;
        const char* doc;
        const char* path;
        const char* backup;
    } rows[] = {
        {"normal", ProgramMode::kNormal, ".vdq", ".vdq", ".ck1"},
        {"municipal", ProgramMode::kMunicipal, ".nmc", ".nmc", ".nk1"},
        // The dialogs' default extension stays ".vdq" in QM mode while its files end in ".vdq-qm".
        {"qm", ProgramMode::kQM, ".vdq", ".vdq-qm", ".ck1"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(GetDocExt(r.mode), r.doc) << r.name;
        EXPECT_EQ(GetDocPathExt(r.mode), r.path) << r.name;
        EXPECT_EQ(GetBackupExt(r.mode), r.backup) << r.name;
    }
}

// A name that already has a folder keeps it; any other name gets the folder put in front. The
// extension is appended unless the name already ends in it, ignoring case ("Firma.VDQ" is kept).
// QM and municipal modes do not take ".vdq" as their own, so it gets their extension added.
TEST(FileNames, BuildDocPath) {
    struct Row {
        const char* name;
        ProgramMode mode;
        const char* folder;
        const char* file;
        const char* ext;
        const char* path;
    } rows[] = {
        {"appended", ProgramMode::kNormal, "C:\\Data\\", "Firma", ".vdq", "C:\\Data\\Firma.vdq"},
        {"upper_case_extension_kept", ProgramMode::kNormal, "C:\\Data\\", "Firma.VDQ", ".vdq", "C:\\Data\\Firma.VDQ"},
        {"name_with_folder", ProgramMode::kNormal, "C:\\Data\\", "D:\\x\\Firma", ".vdq", "D:\\x\\Firma.vdq"},
        {"unix_folder", ProgramMode::kNormal, "/home/a/", "Firma", ".vdq", "/home/a/Firma.vdq"},
        {"unix_name_with_folder", ProgramMode::kNormal, "/home/a/", "/srv/Firma.vdq", ".vdq", "/srv/Firma.vdq"},
        {"qm_extension_recognised", ProgramMode::kQM, "/d/", "Firma.vdq-qm", ".vdq-qm", "/d/Firma.vdq-qm"},
        {"qm_plain_vdq_gets_qm", ProgramMode::kQM, "/d/", "Firma.vdq", ".vdq-qm", "/d/Firma.vdq.vdq-qm"},
        {"municipal", ProgramMode::kMunicipal, "/d/", "Gemeinde", ".nmc", "/d/Gemeinde.nmc"},
        {"municipal_vdq_not_recognised", ProgramMode::kMunicipal, "/d/", "G.vdq", ".nmc", "/d/G.vdq.nmc"},
    };
    for (const Row& r : rows) EXPECT_EQ(BuildDocPath(r.mode, r.folder, r.file, r.ext), r.path) << r.name;
}

// The digit run just before the extension is stepped while its width is kept, with wrapping: 99+1
// gives 00, 00-1 gives 99 and 2019+1 gives 2020. A missing or single digit is widened to two
// ("Firma" gives 01, 5-1 gives 04). An empty stem or an overlong digit run is left unchanged.
TEST(FileNames, IncrementFileNumber) {
    struct Row {
        const char* name;
        const char* path;
        int step;
        const char* result;
    } rows[] = {
        {"year", "Vizadu2019.vdq", 1, "Vizadu2020.vdq"},
        {"wrap_up", "Firma99.vdq", 1, "Firma00.vdq"},
        {"no_number", "Firma.vdq", 1, "Firma01.vdq"},
        {"wrap_down", "Firma00.vdq", -1, "Firma99.vdq"},
        {"two_digits", "Firma5.vdq", -1, "Firma04.vdq"},
        {"no_extension", "/d/Firma7", 1, "/d/Firma08"},
        {"dot_in_folder_only", "/d/my.dir/Firma", 1, "/d/my.dir/Firma01"},
        {"empty_stem", ".vdq", 1, ".vdq"},
        {"overlong_digit_run", "F12345678901234567890.vdq", 1, "F12345678901234567890.vdq"},
    };
    for (const Row& r : rows) {
        std::string p = r.path;
        IncrementFileNumber(p, r.step);
        EXPECT_EQ(p, r.result) << r.name;
    }
}

// Only a dot in the last name part counts as an extension, so "C:\\a.b\\file" gets ".txt"
// appended.
TEST(FileNames, SmallPathOperations) {
    struct Row {
        const char* name;
        const char* path;
        const char* result;
    } extensions[] = {
        {"dot_in_folder", "C:\\a.b\\file", "C:\\a.b\\file.txt"},
        {"replaced", "/a/file.vdq", "/a/file.txt"},
        {"no_folder", "file.vdq", "file.txt"},
        {"unix_dot_in_folder", "/a.b/file", "/a.b/file.txt"},
    };
    for (const Row& r : extensions) {
        std::string p = r.path;
        SetFileExtension(p, ".txt");
        EXPECT_EQ(p, r.result) << r.name;
    }
    EXPECT_EQ(GetFileNameWithExt("C:\\Data\\Firma.vdq"), "Firma.vdq");
    EXPECT_EQ(GetFileNameWithExt("/d/Firma.vdq"), "Firma.vdq");
    EXPECT_EQ(GetFileNameWithExt("Firma.vdq"), "Firma.vdq");
    for (char c : std::string("<>|?*\\:/")) EXPECT_TRUE(HasInvalidFileChar(std::string("a") + c)) << c;
    EXPECT_FALSE(HasInvalidFileChar("Firma 2024.vdq"));

    // AddBackslash adds '/' to a non-empty path that does not end in a separator, and leaves an
    // empty path alone. AppendBackslash adds '/' even to an empty path.
    std::string empty, plain = "/a", ended = "C:\\a\\";
    AddBackslash(empty);
    AddBackslash(plain);
    AddBackslash(ended);
    EXPECT_EQ(empty, "");
    EXPECT_EQ(plain, "/a/");
    EXPECT_EQ(ended, "C:\\a\\");
    AppendBackslash(empty);
    EXPECT_EQ(empty, "/");
}

using FileNamesOnDisk = testing::TempFolderTest;

// The companions .vdp, .vd~ and .ecc share the document's stem. A path whose file name has no dot
// deletes nothing and returns false, so "my.vdp" beside the folder survives. Other extensions such
// as ".txt" are kept, and missing companions still give true.
TEST_F(FileNamesOnDisk, DeleteDocumentFilesLooksForTheDotInTheFileNameOnly) {
    std::filesystem::create_directory(Path("my.dir"));
    for (const char* name : {"my.vdp", "my.vd~", "my.ecc", "my.dir/file"}) Write(name, "x");
    // The path "…/my.dir/file" has no extension: nothing is deleted, above all not "…/my.vdp".
    EXPECT_FALSE(DeleteDocumentFiles(Path("my.dir/file")));
    for (const char* name : {"my.vdp", "my.vd~", "my.ecc", "my.dir/file"}) EXPECT_TRUE(Exists(name)) << name;

    for (const char* name : {"my.dir/Firma.vdq", "my.dir/Firma.vdp", "my.dir/Firma.vd~", "my.dir/Firma.ecc",
                             "my.dir/Firma.txt"})
        Write(name, "x");
    EXPECT_TRUE(DeleteDocumentFiles(Path("my.dir/Firma.vdq")));
    for (const char* name : {"my.dir/Firma.vdq", "my.dir/Firma.vdp", "my.dir/Firma.vd~", "my.dir/Firma.ecc"})
        EXPECT_FALSE(Exists(name)) << name;
    EXPECT_TRUE(Exists("my.dir/Firma.txt"));
    EXPECT_TRUE(Exists("my.vdp"));
    // Missing companions do not matter.
    EXPECT_TRUE(DeleteDocumentFiles(Path("none.vdq")));
}

// A trailing separator is accepted and an existing folder gives true. An existing plain file at
// that path gives false, and an empty path gives true.
TEST_F(FileNamesOnDisk, CreateDirectoryTreeAndTextTest) {
    EXPECT_TRUE(CreateDirectoryTree(Path("a/b/c/"), true));
    EXPECT_TRUE(std::filesystem::is_directory(Path("a/b/c")));
    EXPECT_TRUE(CreateDirectoryTree(Path("a/b"), false));  // already there
    Write("plain", "x");
    EXPECT_FALSE(CreateDirectoryTree(Path("plain"), false));  // a file is no folder
    EXPECT_TRUE(CreateDirectoryTree("", false));

    // A missing file counts as text, and high bytes are allowed. A NUL among the first bytes marks
    // the file binary, but a NUL after 4096 bytes is not seen.
    EXPECT_TRUE(IsPlainTextFile(Path("missing")));
    Write("text", "line\r\n\ttab \xE9\xFF");
    EXPECT_TRUE(IsPlainTextFile(Path("text")));
    Write("nul", std::string("ab\0c", 4));
    EXPECT_FALSE(IsPlainTextFile(Path("nul")));
    Write("late_nul", std::string(4096, 'a') + std::string(1, '\0'));
    EXPECT_TRUE(IsPlainTextFile(Path("late_nul")));

    EXPECT_TRUE(CanReadFile(Path("text")));
    EXPECT_FALSE(CanReadFile(Path("missing")));
    EXPECT_GT(GetCurrentFileTime(), 133000000000000000ULL);  // later than 2022
}

// CSIDL_LOCAL_APPDATA is read from XDG_DATA_HOME and CSIDL_PERSONAL from XDG_DOCUMENTS_DIR, and
// CSIDL_PERSONAL with the 0x8000 bit added still finds its folder. An unknown id gives
// kFolderUnknown and empties the folder.
TEST_F(FileNamesOnDisk, SpecialFolders) {
    ::setenv("XDG_DATA_HOME", Path("data").c_str(), 1);
    ::setenv("XDG_DOCUMENTS_DIR", Path("docs").c_str(), 1);
    std::string folder = "x";
    EXPECT_EQ(GetSpecialFolder(CSIDL_LOCAL_APPDATA, folder), kFolderFound);
    EXPECT_EQ(folder, Path("data"));
    EXPECT_EQ(GetSpecialFolder(CSIDL_PERSONAL | 0x8000, folder), kFolderFound);
    EXPECT_EQ(folder, Path("docs"));
    EXPECT_EQ(GetSpecialFolder(0x26, folder), kFolderUnknown);
    EXPECT_EQ(folder, "");
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("XDG_DOCUMENTS_DIR");
}

}  // namespace
}  // namespace vizui
