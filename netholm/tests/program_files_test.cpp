// Where program copies live, how they are named and started, and their digest.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "netholm/program_files.h"
#include "netholm/tests/test_folder.h"
#include "platform/base/error.h"

namespace netholm::testing {
namespace {

// Builds a program entry with only the download path, destination and start command set; most
// cases leave the last two empty.
CProgEntry Program(const char* download, const char* dest = "", const char* command = "")
{
    CProgEntry program;
    program.m_downloadFile = download;
    program.m_destFile = dest;
    program.m_command = command;
    return program;
}

TEST(ProgramFiles, LocalFolderIsTheUsersAlone)
{
    TestFolder folder;
    std::filesystem::path local = LocalProgramFolder();
    // With a TestFolder alive, the local folder resolves inside it and is created with mode 0700.
    EXPECT_EQ(local, folder.ProgramFolder());
    struct stat st {};
    ASSERT_EQ(::stat(local.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // A folder opened to others is narrowed again; one that is a link is refused.
    std::filesystem::permissions(local, std::filesystem::perms::all);
    // A second call returns the same path and narrows the mode back to 0700.
    EXPECT_EQ(LocalProgramFolder(), local);
    ASSERT_EQ(::stat(local.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    std::filesystem::remove(local);
    std::filesystem::create_directory(folder.Path() / "elsewhere");
    std::filesystem::create_directory_symlink(folder.Path() / "elsewhere", local);
    // A symbolic link in the folder's place makes the lookup throw plat::SystemError rather than
    // follow the link.
    EXPECT_THROW(LocalProgramFolder(), plat::SystemError);
}

TEST(ProgramFiles, LocalPathStaysInTheFolder)
{
    const std::filesystem::path folder = "/home/anna/.local/share/Corvant/Tolmera";
    // With no destination, the file name of the download path is used, whether or not folders come
    // before it.
    EXPECT_EQ(*LocalProgramPath(folder, Program("/tools/remote.exe")), folder / "remote.exe");
    EXPECT_EQ(*LocalProgramPath(folder, Program("remote.exe")), folder / "remote.exe");
    // Backslashes in the destination become folder separators.
    EXPECT_EQ(*LocalProgramPath(folder, Program("/tools/remote.exe", "sub\\x.exe")), folder / "sub/x.exe");
    // No path is given for a destination that climbs out with .. or is absolute, nor for a
    // download path that ends in a slash and so has no file name.
    EXPECT_FALSE(LocalProgramPath(folder, Program("/tools/remote.exe", "../x.exe")));
    EXPECT_FALSE(LocalProgramPath(folder, Program("/tools/remote.exe", "/usr/bin/x")));
    EXPECT_FALSE(LocalProgramPath(folder, Program("/tools/")));
}

TEST(ProgramFiles, StartLineRunsOnlyTheCheckedCopy)
{
    const std::filesystem::path folder = "/data/Corvant/Tolmera";
    const std::filesystem::path own = "/opt/corvant";
    const std::filesystem::path copy = folder / "remote.sh";

    // With no command, the copy runs alone, with no arguments and no working folder.
    auto plain = BuildStartLine(Program("/t/remote.sh"), folder, own, copy);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->argv, (std::vector<std::string>{copy.string()}));
    EXPECT_TRUE(plain->workingFolder.empty());

    // Quoted words keep their spaces, so "a b" is one argument. %TEMP_PATH% expands to the program
    // folder in the program name and in later arguments, and a command also sets the working
    // folder to that folder.
    auto withArguments =
        BuildStartLine(Program("/t/remote.sh", "", "\"%TEMP_PATH%remote.sh\" --id \"a b\" --log %TEMP_PATH%log"),
                       folder, own, copy);
    ASSERT_TRUE(withArguments);
    EXPECT_EQ(withArguments->argv,
              (std::vector<std::string>{copy.string(), "--id", "a b", "--log", "/data/Corvant/Tolmera/log"}));
    EXPECT_EQ(withArguments->workingFolder, folder);

    // Each of these is refused: a program under %APP_PATH%, another program entirely, and a
    // different file in the folder than the checked copy.
    EXPECT_FALSE(BuildStartLine(Program("/t/remote.sh", "", "%APP_PATH%remote.sh"), folder, own, copy));
    EXPECT_FALSE(BuildStartLine(Program("/t/remote.sh", "", "/bin/sh -c \"rm -rf ~\""), folder, own, copy));
    EXPECT_FALSE(BuildStartLine(Program("/t/remote.sh", "", "%TEMP_PATH%other.sh"), folder, own, copy));
}

TEST(ProgramFiles, Md5OfAFile)
{
    TestFolder folder;
    WriteFile(folder.Path() / "abc", "abc");
    EXPECT_EQ(FileMd5Hex(folder.Path() / "abc"), "900150983cd24fb0d6963f7d28e17f72");
    // Larger than one block of 65536 bytes.
    WriteFile(folder.Path() / "big", std::string(100000, 'a'));
    EXPECT_EQ(FileMd5Hex(folder.Path() / "big"), "1af6d6f2f682f76f80e606aeaaee1680");
    // A missing file gives an empty string rather than an error.
    EXPECT_EQ(FileMd5Hex(folder.Path() / "missing"), "");
    // Md5Hex of the bytes in memory gives the same value as FileMd5Hex of the file.
    EXPECT_EQ(Md5Hex(std::string(100000, 'a')), "1af6d6f2f682f76f80e606aeaaee1680");
    EXPECT_EQ(Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(ProgramFiles, DigestRequestEscapesThePath)
{
    // The path goes into the f parameter with /, & and = percent-encoded, so a path holding "&f="
    // cannot add a second parameter.
    EXPECT_EQ(DigestTarget("/tools/remote.exe"), "/Rovanconfig/sig.php?f=%2Ftools%2Fremote.exe");
    EXPECT_EQ(DigestTarget("a.exe&f=b.exe"), "/Rovanconfig/sig.php?f=a.exe%26f%3Db.exe");
}

}  // namespace
}  // namespace netholm::testing
