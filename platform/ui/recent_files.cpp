/*
 * Keeps a list of file paths, most recent first and capped at a size, stores it under a registry
 * section as File1, File2 and so on, and rewrites the run of recent-file items in a menu.
 */
#include "platform/ui/recent_files.h"

#include <algorithm>
#include <functional>

#include "platform/base/registry.h"
#include "platform/ui/menu.h"

namespace ui {

namespace {
constexpr const char* kSection = "Recent File List";

std::string ValueName(int i) { return "File" + std::to_string(i + 1); }
}  // namespace

// The size is kept within 1 to kMaxRecentFiles, so 0 gives 1.
RecentFileList::RecentFileList(int size) : size_(std::clamp(size, 1, kMaxRecentFiles)) {}

void RecentFileList::Add(const std::string& path) {
    if (path.empty()) return;
    // Adding a path again moves it to the front: with size 3 and a, b, c, adding c gives c, a, b,
    // and adding d then gives d, c, a.
    std::erase(paths_, path);
    paths_.insert(paths_.begin(), path);
    if (static_cast<int>(paths_.size()) > size_) paths_.resize(static_cast<std::size_t>(size_));
}

void RecentFileList::Remove(int index) {
    if (index >= 0 && index < static_cast<int>(paths_.size())) paths_.erase(paths_.begin() + index);
}

void RecentFileList::ReadList(const plat::RegKey& profile) {
    paths_.clear();
    const plat::RegKey key = profile.OpenSubKey(kSection);
    if (!key.IsValid()) return;
    // Only size_ values are read; empty values and duplicates are skipped, so the list closes up
    // around gaps.
    for (int i = 0; i < size_; ++i) {
        std::string path = key.GetString(ValueName(i));
        if (!path.empty() && std::find(paths_.begin(), paths_.end(), path) == paths_.end())
            paths_.push_back(std::move(path));
    }
}

void RecentFileList::WriteList(const plat::RegKey& profile) const {
    const plat::RegKey key = profile.CreateSubKey(kSection);
    // Slots past the end of the list are deleted up to kMaxRecentFiles, so a shorter list leaves
    // no stale entries behind.
    for (int i = 0; i < kMaxRecentFiles; ++i) {
        if (i < static_cast<int>(paths_.size()))
            key.SetString(ValueName(i), paths_[static_cast<std::size_t>(i)]);
        else
            key.DeleteValue(ValueName(i));
    }
}

void RecentFileList::UpdateMenu(Menu& menu, const std::string& emptyText) const {
    // Find the pop-up and the position of the first recent-file item.
    struct Place {
        Menu* popup = nullptr;
        int position = -1;
    };
    // Searches depth-first for the first menu that holds an item with a recent-file id; a sub-menu
    // is searched before the items after it.
    std::function<Place(Menu&)> find = [&](Menu& m) -> Place {
        for (int pos = 0; pos < m.GetMenuItemCount(); ++pos) {
            if (Menu* sub = m.GetSubMenu(pos)) {
                if (Place p = find(*sub); p.popup != nullptr) return p;
                continue;
            }
            const int id = m.GetMenuItemID(pos);
            if (id >= ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_LAST) return {&m, pos};
        }
        return {};
    };
    const Place place = find(menu);
    if (place.popup == nullptr) return;
    Menu& popup = *place.popup;
    // Removes the unbroken run of recent-file items starting at that position, so the other items
    // stay where they are.
    while (place.position < popup.GetMenuItemCount()) {
        const int id = popup.GetMenuItemID(place.position);
        if (id < ID_FILE_MRU_FILE1 || id > ID_FILE_MRU_LAST) break;
        popup.DeletePosition(place.position);
    }
    if (paths_.empty()) {
        // The placeholder keeps the first recent-file id, so the next update finds the same place.
        popup.InsertMenu(place.position, rc::MF_GRAYED, ID_FILE_MRU_FILE1, emptyText);
        return;
    }
    for (std::size_t i = 0; i < paths_.size(); ++i) {
        const std::string& path = paths_[i];
        const auto slash = path.find_last_of("/\\");
        std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        // A "&" in a file name is shown, not taken as a mnemonic.
        std::string shown;
        for (char c : name) shown += c == '&' ? std::string("&&") : std::string(1, c);
        // Items are numbered from 1 with a mnemonic and show only the part after the last slash or
        // backslash: C:\docs\a&b.txt becomes "&1 a&&b.txt".
        popup.InsertMenu(place.position + static_cast<int>(i), 0, ID_FILE_MRU_FILE1 + static_cast<int>(i),
                         "&" + std::to_string(i + 1) + " " + shown);
    }
}

}  // namespace ui
