// Room left on the volume of an accounting file before it is opened for changes: a volume that holds
// less than four times the file gets a warning, one that holds less than twice the file and 20 KiB
// opens the file for reading only, so that no save can fill the disk and leave half a file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace lifecycle {

inline constexpr int kLittleFreeSpace = 43047;    // warns; the open stays writable (root, free space)
inline constexpr int kTooLittleFreeSpace = 43048; // the open goes on read-only (root, free space)

enum class FreeSpaceVerdict { kEnough, kLittle, kTooLittle };

// The verdict for freeKB kibibytes free and a file of fileBytes bytes (counted in whole KiB).
FreeSpaceVerdict JudgeFreeSpace(std::uint64_t freeKB, std::uint64_t fileBytes);
// The message of a verdict: 0, kLittleFreeSpace or kTooLittleFreeSpace.
int FreeSpaceMessage(FreeSpaceVerdict verdict);

// The folder where the file system holding path is mounted (the path's nearest existing folder is
// looked at when the path itself does not exist).
std::filesystem::path VolumeRoot(const std::filesystem::path& path);
// The space the user may still write on the volume of root, in KiB; none when it cannot be read.
std::optional<std::uint64_t> FreeSpaceKB(const std::filesystem::path& root);

}  // namespace lifecycle
