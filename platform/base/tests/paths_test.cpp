/*
 * Checks the path helpers against Windows-style text: splitting a path into file name, folder and
 * extension with either separator, deciding whether a path is absolute, confining names that come
 * from outside under a base folder, and matching Windows wildcards. The PathFolders fixture saves
 * and clears the folder-related environment variables and fixes HOME before each test, then
 * restores them afterwards. Against that known environment, and with dir_ and Put from
 * ScratchFolderTest, it checks the known-folder functions, the private temp folder, temp file
 * creation and case-insensitive lookup.
 */
#include "platform/base/paths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/base/error.h"
#include "platform/base/process.h"
#include "platform/base/tests/scratch_folder.h"

namespace plat {
namespace {

// The folder part keeps its trailing separator, and the extension starts at the last dot of the
// file name only. So "x.vdq-qm.bak" gives ".bak", while "a.b\\name" has no extension because its
// only dot is in the folder. A drive prefix such as "C:" counts as folder text.
TEST(PathText, PartsAcceptBothSeparators) {
    const struct {
        const char* name;
        const char* path;
        const char* file;
        const char* folder;
        const char* extension;
    } rows[] = {
        {"windows_path", "C:\\Compta\\2026.vdq", "2026.vdq", "C:\\Compta\\", ".vdq"},
        {"mixed_separators", "data/VAT\\TVA2010.vdq", "TVA2010.vdq", "data/VAT\\", ".vdq"},
        {"drive_relative", "C:name.txt", "name.txt", "C:", ".txt"},
        {"dot_in_folder_only", "a.b\\name", "name", "a.b\\", ""},
        {"double_extension", "x.vdq-qm.bak", "x.vdq-qm.bak", "", ".bak"},
        {"folder_only", "dir/", "", "dir/", ""},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(FileNamePart(row.path), row.file) << row.name;
        EXPECT_EQ(FolderPart(row.path), row.folder) << row.name;
        EXPECT_EQ(ExtensionPart(row.path), row.extension) << row.name;
    }
    // ToSlashPath turns every backslash into a slash and keeps a trailing one. CombinePath drops
    // the doubled separator where the two parts meet, so "a\\" and "\\b" give "a/b", and an empty
    // first part leaves the second unchanged.
    EXPECT_EQ(ToSlashPath("a\\b/c\\"), "a/b/c/");
    EXPECT_EQ(CombinePath("a\\", "\\b"), "a/b");
    EXPECT_EQ(CombinePath("/", "b"), "/b");
    EXPECT_EQ(CombinePath("", "b"), "b");
    // PathFromAnsi converts the single-byte text to UTF-8 and the backslash to a slash, and
    // AnsiFromPath converts back; the last line shows that bytes which do not form UTF-8 pass
    // through as they are.
    EXPECT_EQ(PathFromAnsi("Dossier\\R\xE9sum\xE9.txt"), std::filesystem::path("Dossier/R\xC3\xA9sum\xC3\xA9.txt"));
    EXPECT_EQ(AnsiFromPath("R\xC3\xA9sum\xC3\xA9"), "R\xE9sum\xE9");
    EXPECT_EQ(AnsiFromPath("raw\xE9"), "raw\xE9");
}

// Absolute means a letter drive followed by a separator, a double-backslash share, or a leading
// slash. "C:x" is relative to the drive's current folder, "1:\\x" fails because the drive must be
// a letter, and an empty path is not absolute.
TEST(PathText, AbsolutePaths) {
    const struct {
        const char* path;
        bool absolute;
    } rows[] = {
        {"C:\\x", true}, {"c:/x", true}, {"\\\\server\\share", true}, {"/home/x", true},
        {"C:x", false},  {"x\\y", false}, {"", false},                {"1:\\x", false},
    };
    for (const auto& row : rows) EXPECT_EQ(IsAbsoluteWindowsPath(row.path), row.absolute) << row.path;
}

// ConfinedPath joins a name received from outside to the base folder, converting backslashes and
// skipping "." parts. It answers nullopt for anything that could leave the base or name something
// else: a ".." part, any absolute or drive form, a control character, or an empty name. A path
// such as "a\\..\\..\\etc\\passwd" is refused outright rather than resolved.
TEST(PathText, OutsideNamesAreConfined) {
    const struct {
        const char* name;
        const char* relative;
        std::optional<std::string> confined;
    } rows[] = {
        {"plain_name", "scan.pdf", "base/scan.pdf"},
        {"windows_subfolder", "att\\1\\scan.pdf", "base/att/1/scan.pdf"},
        {"dot_parts_skipped", "./a/./b", "base/a/b"},
        {"parent_part", "a\\..\\..\\etc\\passwd", std::nullopt},
        {"absolute_posix", "/etc/passwd", std::nullopt},
        {"absolute_drive", "C:\\x", std::nullopt},
        {"drive_relative", "C:x", std::nullopt},
        {"unc", "\\\\server\\share", std::nullopt},
        {"control_character", "a\nb", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const auto& row : rows) {
        const auto confined = ConfinedPath("base", row.relative);
        EXPECT_EQ(confined ? std::optional<std::string>(confined->generic_string()) : std::nullopt, row.confined)
            << row.name;
    }
    // IsPlainFileName accepts a single name with blanks and high bytes, but refuses empty, "." and
    // "..", either separator, a drive colon and a control character.
    EXPECT_TRUE(IsPlainFileName("R\xE9sum\xE9 2026.txt"));
    for (const char* bad : {"", ".", "..", "a/b", "a\\b", "c:", "tab\t"}) EXPECT_FALSE(IsPlainFileName(bad)) << bad;
}

// Matching follows Windows rules rather than plain glob: case is ignored, "*.*" also matches a
// name with no dot, and "*." matches only names without an extension. A trailing "?" may match
// nothing but never two characters ("vdqec" and "vdqec1" match, "vdqec12" does not), and an inner
// "?" matches neither a dot nor an empty place. The multi-byte row matches although the bytes of
// its second letter differ, so case folding is not limited to ASCII.
TEST(PathText, WindowsWildcards) {
    const struct {
        const char* pattern;
        const char* name;
        bool matches;
    } rows[] = {
        {"*.*", "noext", true},
        {"*.*", "a.b.c", true},
        {"*.vdq", "COMPTA.VDQ", true},
        {"*.vdq", "compta.vdqx", false},
        {"Autosav*.bak", "AUTOSAV12.bak", true},
        {"Autosav*.bak", "Autosav.bak.old", false},
        {"*.*ec?", "2026.vdqec1", true},
        {"*.*ec?", "2026.vdqec", true},
        {"*.*ec?", "2026.vdqec12", false},
        {"a?c", "abc", true},
        {"a?c", "a.c", false},
        {"a?c", "ac", false},
        {"*.", "noext", true},
        {"*.", "has.ext", false},
        {"a*.*", "abc", true},
        {"R\xC3\xA9*", "r\xC3\x89sum\xC3\xA9", true},
        {"*", "", true},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(MatchesWildcard(row.name, row.pattern), row.matches) << row.pattern << " ~ " << row.name;
    }
}

// Saves and unsets every environment variable the folder functions read, then sets HOME alone, so
// each test starts from the same defaults whatever the machine has. TearDown restores the saved
// values, unsetting those that were absent before.
class PathFolders : public ScratchFolderTest {
protected:
    void SetUp() override {
        ScratchFolderTest::SetUp();
        for (const char* name : {"HOME", "TMPDIR", "XDG_RUNTIME_DIR", "XDG_DATA_HOME", "XDG_CONFIG_HOME",
                                 "XDG_DOCUMENTS_DIR"}) {
            const char* value = std::getenv(name);
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
        setenv("HOME", "/home/user", 1);
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
        ScratchFolderTest::TearDown();
    }

    // Each variable's value before SetUp; nullopt marks one that was unset.
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// With only HOME set, the folders fall back to HOME-based defaults and /tmp. An XDG variable or
// TMPDIR then replaces its default when it holds an absolute path.
TEST_F(PathFolders, KnownFoldersFollowTheEnvironment) {
    EXPECT_EQ(LocalAppDataFolder(), "/home/user/.local/share");
    EXPECT_EQ(ConfigFolder(), "/home/user/.config");
    EXPECT_EQ(DocumentsFolder(), "/home/user");
    EXPECT_EQ(TempFolder(), "/tmp");
    setenv("XDG_DATA_HOME", "/data", 1);
    setenv("XDG_CONFIG_HOME", "relative/config", 1);  // not absolute: ignored
    setenv("XDG_DOCUMENTS_DIR", "/docs", 1);
    setenv("TMPDIR", "/scratch", 1);
    EXPECT_EQ(LocalAppDataFolder(), "/data");
    EXPECT_EQ(ConfigFolder(), "/home/user/.config");
    EXPECT_EQ(DocumentsFolder(), "/docs");
    EXPECT_EQ(TempFolder(), "/scratch");
    // ProgramFolder must be the folder of the running test program.
    EXPECT_TRUE(std::filesystem::is_regular_file(ExecutablePath()));
    EXPECT_EQ(ProgramFolder(), ExecutablePath().parent_path());
}

// The private folder is named from the prefix and the user id inside TMPDIR and must end up with
// mode 0700. A second call narrows a loosened mode back, and a symlink already standing at the
// name is refused with Error instead of being followed. With XDG_RUNTIME_DIR set, the folder goes
// there without the user id, and a slash in the prefix becomes an underscore.
TEST_F(PathFolders, PrivateTempFolderIsTheUsersAlone) {
    setenv("TMPDIR", dir_.c_str(), 1);
    const auto expected = dir_ / ("prog-" + std::to_string(::getuid()));
    EXPECT_EQ(PrivateTempFolder("prog"), expected);
    struct stat st {};
    ASSERT_EQ(::lstat(expected.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    ::chmod(expected.c_str(), 0755);  // loosened by someone: narrowed again
    EXPECT_EQ(PrivateTempFolder("prog"), expected);
    ASSERT_EQ(::lstat(expected.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    std::filesystem::create_directory(dir_ / "elsewhere");
    // The link takes the exact name a call with "planted" would create, and it points at another
    // folder.
    std::filesystem::create_directory_symlink(dir_ / "elsewhere", dir_ / ("planted-" + std::to_string(::getuid())));
    EXPECT_THROW(PrivateTempFolder("planted"), Error);

    setenv("XDG_RUNTIME_DIR", dir_.c_str(), 1);
    EXPECT_EQ(PrivateTempFolder("a/b"), dir_ / "a_b");
}

// Each call makes a new empty file readable and writable by the owner only. Its name is the first
// three characters of the prefix ("vdqx" gives "vdq"), followed by four hex digits and ".tmp", and
// two calls never return the same file. A missing folder throws SystemError.
TEST_F(PathFolders, TempFilesAreNewAndExclusive) {
    const auto first = CreateTempFile(dir_, "vdqx");
    const auto second = CreateTempFile(dir_, "vdqx");
    EXPECT_NE(first, second);
    for (const auto& path : {first, second}) {
        const std::string name = path.filename().string();
        EXPECT_EQ(name.size(), 11u) << name;  // 3 + 4 hex digits + ".tmp"
        EXPECT_EQ(name.substr(0, 3), "vdq");
        EXPECT_EQ(name.substr(7), ".tmp");
        EXPECT_EQ(std::filesystem::file_size(path), 0u);
        EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }
    EXPECT_THROW(CreateTempFile(dir_ / "missing", "x"), SystemError);
}

// FindCaseInsensitive walks the relative path part by part under the folder, accepting either
// separator and ignoring case, and returns the path as it is spelled on disk. A trailing separator
// still finds the folder, and any missing part gives nullopt.
TEST_F(PathFolders, CaseInsensitiveLookup) {
    Put("vat/Tva2010.VDQ", "x");
    Put("R\xC3\xA9sum\xC3\xA9.txt", "x");
    const struct {
        const char* name;
        const char* relative;
        std::optional<std::string> found;
    } rows[] = {
        {"windows_separators", "VAT\\TVA2010.vdq", "vat/Tva2010.VDQ"},
        {"exact", "vat/Tva2010.VDQ", "vat/Tva2010.VDQ"},
        {"latin1_letters", "R\xC3\x89SUM\xC3\x89.TXT", "R\xC3\xA9sum\xC3\xA9.txt"},
        {"trailing_separator", "Vat\\", "vat"},
        {"missing_folder", "Currencies\\x", std::nullopt},
        {"missing_file", "vat\\TVA2011.vdq", std::nullopt},
    };
    for (const auto& row : rows) {
        const auto found = FindCaseInsensitive(dir_, row.relative);
        ASSERT_EQ(found.has_value(), row.found.has_value()) << row.name;
        if (found) {
            EXPECT_EQ(found->lexically_relative(dir_).generic_string(), *row.found) << row.name;
        }
    }
}

}  // namespace
}  // namespace plat
