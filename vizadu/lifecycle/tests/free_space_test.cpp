// The room a writable open asks of the file's volume, and how the volume and its room are found.
#include <gtest/gtest.h>

#include <filesystem>

#include "lifecycle_fixture.h"
#include "vizadu/lifecycle/free_space.h"

namespace {

using lifecycle::FreeSpaceVerdict;

// For a 30 KiB file the cases place kEnough at 120 free KB (four times the file) and kLittle from
// 80 (twice the file plus a 20 KB margin). Below 80 is kTooLittle.
TEST(FreeSpace, VerdictsAroundFourTimesAndTwiceTheFilePlusTheMargin)
{
    struct Case {
        const char* name;
        std::uint64_t freeKB;
        std::uint64_t fileBytes;
        FreeSpaceVerdict verdict;
    };
    // The file is counted in whole KiB: 30 KiB plus 1023 bytes still judges as 30 KiB. A file
    // under 1 KiB counts as 0 and is enough even with 0 KB free, while 1 KiB on an empty volume is
    // too little.
    const Case cases[] = {
        {"hundred_free_for_thirty_warns", 100, 30 * 1024, FreeSpaceVerdict::kLittle},
        {"seventy_free_for_thirty_reads_only", 70, 30 * 1024, FreeSpaceVerdict::kTooLittle},
        {"exactly_four_times", 120, 30 * 1024, FreeSpaceVerdict::kEnough},
        {"exactly_twice_and_margin", 80, 30 * 1024, FreeSpaceVerdict::kLittle},
        {"one_under_twice_and_margin", 79, 30 * 1024, FreeSpaceVerdict::kTooLittle},
        {"size_counted_in_whole_kib", 120, 30 * 1024 + 1023, FreeSpaceVerdict::kEnough},
        {"file_under_one_kib_never_judged", 0, 1023, FreeSpaceVerdict::kEnough},
        {"empty_disk_one_kib_file", 0, 1024, FreeSpaceVerdict::kTooLittle},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lifecycle::JudgeFreeSpace(c.freeKB, c.fileBytes), c.verdict) << c.name;
    }
    // kEnough maps to 0, meaning no message; each of the other verdicts has a message id of its
    // own.
    EXPECT_EQ(lifecycle::FreeSpaceMessage(FreeSpaceVerdict::kEnough), 0);
    EXPECT_EQ(lifecycle::FreeSpaceMessage(FreeSpaceVerdict::kLittle), 43047);
    EXPECT_EQ(lifecycle::FreeSpaceMessage(FreeSpaceVerdict::kTooLittle), 43048);
}

class FreeSpaceVolume : public LifecycleFolder {};

TEST_F(FreeSpaceVolume, TheVolumeIsTheMountPointAboveTheFile)
{
    const std::filesystem::path missing = Path("absent") / "Firme.vdq";
    // The root found must be a prefix of the folder's own path. FreeSpaceKB answers an optional,
    // which is checked for a value before it is read.
    const std::filesystem::path root = lifecycle::VolumeRoot(dir_);
    ASSERT_FALSE(root.empty());
    EXPECT_EQ(dir_.string().rfind(root.string(), 0), 0u) << root;
    EXPECT_EQ(lifecycle::VolumeRoot(missing), root) << "a file not yet there lies on its folder's volume";
    ASSERT_TRUE(lifecycle::FreeSpaceKB(root).has_value());
    EXPECT_GT(*lifecycle::FreeSpaceKB(root), 0u);
    // /proc is a file system of its own wherever it is mounted.
    if (std::filesystem::exists("/proc/self/status")) {
        EXPECT_EQ(lifecycle::VolumeRoot("/proc/self/status"), "/proc");
    }
    EXPECT_EQ(lifecycle::VolumeRoot("/"), "/");
}

}  // namespace
