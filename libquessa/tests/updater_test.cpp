/*
 * Covers locating and launching the updater and formatting the short version text. It also reads
 * the program's own version numbers and tests the filesystem helpers for existence, regex listing
 * and removal of temporary files. The launcher runs with the registry redirected to a temporary
 * folder. A shell script serves as updater and records its arguments to a file that the test
 * polls.
 */
#include "libquessa/fs_utils.h"
#include "libquessa/tests/env_guard.h"
#include "libquessa/tests/temp_dir.h"
#include "libquessa/updater.h"
#include "libquessa/version_info.h"
#include "platform/base/registry.h"

#include <gtest/gtest.h>

#include <boost/filesystem/operations.hpp>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The sub-folder file wins, then the X-suffixed variant. Otherwise the plain name in the folder is
// returned even if no such file exists. A folder carrying the sub-folder file's name does not
// count.
TEST(UpdaterPath, SubFolderThenVariantThenDefault) {
    struct Case {
        const char* name;
        std::vector<const char*> files;
        const char* expected;
    } cases[] = {
        {"both_sub_folder_wins", {"vedrinupdater/VedrinUpdater.exe", "VedrinUpdater.exe"}, "vedrinupdater/VedrinUpdater.exe"},
        {"only_variant", {"VedrinUpdaterX.exe"}, "VedrinUpdaterX.exe"},
        {"folder_is_not_a_file", {"vedrinupdater/VedrinUpdater.exe/inner"}, "VedrinUpdater.exe"},
        {"none", {}, "VedrinUpdater.exe"},
    };
    for (const auto& c : cases) {
        quessa::test::TempDir dir;
        for (const char* file : c.files)
            dir.write(file, "x");
        EXPECT_EQ(quessa::FindUpdaterPathIn(dir.str()), dir.str(c.expected)) << c.name;
    }
}

// When nothing usable is found, LaunchUpdaterFrom returns 0, starts nothing and resets errno to 0.
TEST(UpdaterLaunch, StartsANativeUpdaterOrAFrameworkOneWhoseFrameworkIsRegistered) {
    quessa::test::TempDir dir;
    quessa::test::EnvGuard registry("CORVANT_REGISTRY_DIR", dir.str("registry").c_str());
    const std::string program = dir.str("Program Files");
    const std::string record = dir.str("updater-args.txt");
    pid_t pid = 0;
    errno = 5;
    EXPECT_EQ(quessa::LaunchUpdaterFrom(program, "fr", &pid), 0) << "no updater, no framework key";
    EXPECT_EQ(errno, 0);

    // A framework program is started only when the framework is registered.
    const auto framework = dir.write("Program Files/VedrinUpdater.exe", "MZ\x90");
    // A file beginning with MZ counts as a framework program; it is not started while the
    // framework key is missing.
    fs::permissions(framework, fs::perms::owner_all);
    errno = 5;
    EXPECT_EQ(quessa::LaunchUpdaterFrom(program, "fr", &pid), 0) << "no framework key";
    EXPECT_EQ(errno, 0);
    fs::remove(framework);
    // With the key present but the file gone there is still nothing to start; the key tree is
    // deleted afterwards so later steps run without it.
    plat::Registry::Create(plat::Hive::LocalMachine, "Software\\Microsoft\\NET Framework Setup\\NDP\\v4");
    EXPECT_EQ(quessa::LaunchUpdaterFrom(program, "fr", &pid), 0) << "no updater file";
    plat::Registry::Open(plat::Hive::LocalMachine, "Software").DeleteSubKeyTree("Microsoft");

    // An updater of this system runs without any framework key.
    const auto updater = dir.write("Program Files/VedrinUpdater.exe",
                                   "#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" > '" + record + ".part' && mv '" + record +
                                       ".part' '" + record + "'\n");
    // The script writes its path and arguments to a .part file and then renames it, so the record
    // appears complete or not at all, which the polling loop relies on.
    fs::permissions(updater, fs::perms::owner_all);
    ASSERT_EQ(quessa::LaunchUpdaterFrom(program, "fr", &pid), 1);
    EXPECT_GT(pid, 0);
    // Polls for up to about five seconds: 500 tries, 10 ms apart.
    for (int i = 0; i < 500 && quessa::test::readFile(record).empty(); ++i)
        usleep(10000);
    // The updater gets -relaunched and the language passed in as -language=fr.
    EXPECT_EQ(quessa::test::readFile(record), updater.string() + "\n-relaunched\n-language=fr\n");
}

TEST(VersionInfo, ShortVersionText) {
    // The revision is padded to three digits: 7 becomes 007.
    EXPECT_EQ(quessa::FormatShortVersion(14, 2, 7), "14.2.007");
    EXPECT_EQ(quessa::FormatShortVersion(0, 0, 0), "0.0.000");
}

// This program carries the file version 14.2.3.7 (version_fixture.rc): the third part is left out.
TEST(VersionInfo, NumbersComeFromTheProgramsOwnFile) {
    const CVersionInfo version;
    EXPECT_EQ(version.GetMajor(), 14);
    EXPECT_EQ(version.GetMinor(), 2);
    // GetRevision reads the fourth part of the file version, not the third.
    EXPECT_EQ(version.GetRevision(), 7);
    EXPECT_EQ(version.GetShortVersion(), "14.2.007");
    EXPECT_EQ(version.GetFileVersion(), (std::array<std::uint16_t, 4>{14, 2, 3, 7}));
}

TEST(FsUtils, ExistsListAndGuard) {
    quessa::test::TempDir dir;
    dir.write("app-1.2.3/x", "");
    dir.write("app-1.2.4-beta/x", "");
    dir.write("Update.exe", "");
    dir.write("xapp-1.2/x", "");
    const boost::filesystem::path root(dir.str());
    EXPECT_TRUE(PathExistsNoThrow(root / "app-1.2.3"));
    EXPECT_TRUE(PathExistsNoThrow(root / "Update.exe"));
    EXPECT_FALSE(PathExistsNoThrow(root / "missing"));

    // ListMatchingFiles appends without clearing, so the preset entry stays first and the sort
    // skips it.
    std::vector<boost::filesystem::path> found{"kept"};
    // xapp-1.2 and Update.exe are not listed, so the whole name must match the regex, not just
    // part of it.
    ListMatchingFiles(root, std::regex("app-[0-9a-z-.]+$"), found);
    std::sort(found.begin() + 1, found.end());
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0], "kept");
    EXPECT_EQ(found[1], root / "app-1.2.3");
    EXPECT_EQ(found[2], root / "app-1.2.4-beta");
    // A file or a missing path as root adds nothing and throws nothing.
    ListMatchingFiles(root / "Update.exe", std::regex(".*"), found);
    ListMatchingFiles(root / "missing", std::regex(".*"), found);
    EXPECT_EQ(found.size(), 3u);

    // The guard removes its file when it goes out of scope, even when the file is read-only, and
    // does nothing if the file is already gone.
    const auto readOnly = dir.write("copy.chm", "help");
    ::chmod(readOnly.c_str(), 0400);
    { TemporaryFileGuard guard(readOnly.string()); }
    EXPECT_FALSE(fs::exists(readOnly));
    { TemporaryFileGuard alreadyGone(readOnly.string()); }
    EXPECT_FALSE(fs::exists(readOnly));
}

}  // namespace
