/*
 * Judges whether the volume of an accounting file has room to save it. VolumeRoot climbs from the
 * path to the folder where its file system is mounted, FreeSpaceKB reads the space available
 * there, JudgeFreeSpace weighs it against the file size, and FreeSpaceMessage maps the verdict to
 * a message number.
 */
#include "vizadu/lifecycle/free_space.h"

#include <sys/stat.h>

namespace lifecycle {

namespace {

constexpr std::uint64_t kMarginKB = 20;  // room a save needs beside two copies of the file

}  // namespace

// Example: a 1 MiB file gives sizeKB 1024. 4096 KiB free or more is enough, below 2068 is too
// little, and anything between is little. A file under 1 KiB counts as 0 KiB, so any free space is
// enough.
FreeSpaceVerdict JudgeFreeSpace(std::uint64_t freeKB, std::uint64_t fileBytes)
{
    const std::uint64_t sizeKB = fileBytes / 1024;
    if (freeKB >= 4 * sizeKB) return FreeSpaceVerdict::kEnough;
    return freeKB < 2 * sizeKB + kMarginKB ? FreeSpaceVerdict::kTooLittle : FreeSpaceVerdict::kLittle;
}

int FreeSpaceMessage(FreeSpaceVerdict verdict)
{
    switch (verdict) {
    case FreeSpaceVerdict::kLittle: return kLittleFreeSpace;
    case FreeSpaceVerdict::kTooLittle: return kTooLittleFreeSpace;
    default: return 0;
    }
}

std::filesystem::path VolumeRoot(const std::filesystem::path& path)
{
    std::error_code error;
    std::filesystem::path at = std::filesystem::absolute(path, error).lexically_normal();
    if (error) return {};
    struct stat here {};
    while (::stat(at.c_str(), &here) != 0) {
        if (!at.has_relative_path()) return at;
        at = at.parent_path();
    }
    if (!S_ISDIR(here.st_mode)) at = at.parent_path();
    // Up the folders while the parent lies on the same device: the last one is the mount point.
    while (at.has_relative_path()) {
        struct stat above {};
        if (::stat(at.parent_path().c_str(), &above) != 0 || above.st_dev != here.st_dev) break;
        at = at.parent_path();
    }
    return at;
}

std::optional<std::uint64_t> FreeSpaceKB(const std::filesystem::path& root)
{
    std::error_code error;
    const std::filesystem::space_info space = std::filesystem::space(root, error);
    if (error || space.available == static_cast<std::uintmax_t>(-1)) return std::nullopt;
    return space.available / 1024;
}

}  // namespace lifecycle
