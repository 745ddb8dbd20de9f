// The recent-file list: at most N paths, the latest first, shown in the File menu as commands
// ID_FILE_MRU_FILE1.. and kept in the registry under the program's profile key, value "File1".."FileN"
// of the key "Recent File List".
#pragma once

#include <string>
#include <vector>

#include "platform/rc/styles.h"

namespace plat {
class RegKey;
}

namespace ui {

class Menu;

constexpr int ID_FILE_MRU_FILE1 = rc::ID_FILE_MRU_FILE1;
constexpr int ID_FILE_MRU_LAST = 57631;
constexpr int kMaxRecentFiles = 16;

class RecentFileList {
public:
    // `size` is clamped to 1..16.
    explicit RecentFileList(int size = 4);
    int Size() const { return size_; }
    const std::vector<std::string>& Paths() const { return paths_; }
    // Moves the path to the front (added when new); the oldest drops out beyond the size. Empty paths
    // are ignored.
    void Add(const std::string& path);
    void Remove(int index);
    // "File1".. of "Recent File List" under the profile key; empty or missing values are skipped.
    void ReadList(const plat::RegKey& profile);
    // Rewrites the values, deleting those beyond the list.
    void WriteList(const plat::RegKey& profile) const;
    // Replaces the items ID_FILE_MRU_FILE1.. of the menu (the first of them marks the place) by
    // "&1 name" items; with no file, one greyed placeholder item with `emptyText`.
    void UpdateMenu(Menu& menu, const std::string& emptyText) const;

private:
    int size_;
    std::vector<std::string> paths_;
};

}  // namespace ui
