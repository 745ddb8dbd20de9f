/*
 * Keeps a file's state before a change under a name made by replacing the path's last character,
 * and can swap an unreadable file with that copy. PreviousVersionName gives the name that both
 * SwapInPreviousVersion and callers of MakePreviousCopy use.
 */
#include "vizadu/lifecycle/previous_copy.h"

#include "vizadu/lifecycle/backup_archives.h"

namespace lifecycle {

std::string PreviousVersionName(const std::string& path, char modeLetter)
{
    if (path.size() <= 4) return {};
    std::string name = path;
    // With modeLetter 'q', "firm.vdq" gives "firm.vd~" and "firm.vd~" gives "firm.vdq".
    name.back() = name.back() == '~' ? modeLetter : '~';
    return name;
}

bool MakePreviousCopy(const std::filesystem::path& path, const std::filesystem::path& copy)
{
    std::error_code error;
    // A missing file gives true, but an error while checking gives false.
    if (!std::filesystem::exists(path, error)) return !error;
    return CopyCompletely(path, copy);
}

int SwapInPreviousVersion(const std::filesystem::path& path, char modeLetter)
{
    const std::string previous = PreviousVersionName(path.string(), modeLetter);
    if (previous.empty()) return kNoPreviousVersion;
    std::string side = path.string();
    side.back() = '_';
    std::error_code error;
    if (!std::filesystem::is_regular_file(previous, error)) return kNoPreviousVersion;
    // A side file of an earlier interrupted swap is an older copy of one of the two: it goes.
    std::filesystem::remove(side, error);
    // The order is path to side, copy to path, side to copy. If the second move fails, the first
    // is undone.
    std::filesystem::rename(path, side, error);
    if (error) return kNoPreviousVersion;
    std::filesystem::rename(previous, path, error);
    if (error) {
        std::filesystem::rename(side, path, error);
        return kNoPreviousVersion;
    }
    std::filesystem::rename(side, previous, error);
    return 0;
}

}  // namespace lifecycle
