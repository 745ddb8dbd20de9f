#include "vizadu/lifecycle/previous_copy.h"

#include "vizadu/lifecycle/backup_archives.h"

namespace lifecycle {

std::string PreviousVersionName(const std::string& path, char modeLetter)
{
    if (path.size() <= 4) return {};
    std::string name = path;
    name.back() = name.back() == '~' ? modeLetter : '~';
    return name;
}

bool MakePreviousCopy(const std::filesystem::path& path, const std::filesystem::path& copy)
{
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return !error;
    return CopyCompletely(path, copy);
}

}  // namespace lifecycle
