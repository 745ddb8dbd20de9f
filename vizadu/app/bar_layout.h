// The bar layout the profile keeps under "NBarStatus": the dock bar at the top of the main window with
// the tool bars docked on it in their order, and whether each control bar (both tool bars, the status
// bar) is shown. A stored layout that names a bar the window does not have is not applied at all.
//
// Profile keys, below the program's profile key:
//   "NBarStatus-Summary"  "Bars": number n of bar entries
//   "NBarStatus-Bar<i>"   "BarID": the bar's control id; "Visible": 1 or 0; "Floating": 0;
//                         for a dock bar: "Bars": number of docked bars, "Bar#<k>": a docked bar's id,
//                         with 0x10000 added while that bar is hidden
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/registry.h"

namespace vapp {

// The dock bar along the top of the main window, where both tool bars dock.
inline constexpr int kTopDockBarId = 59419;

struct BarEntry {
    int id = 0;                    // control id of the bar
    bool visible = true;
    std::vector<int> docked;       // a dock bar's docked bars, in order (+0x10000 while hidden)
};

using BarLayout = std::vector<BarEntry>;

// Replaces the stored layout under `profileKey` with `layout`.
void SaveBarState(plat::Hive hive, const std::string& profileKey, const BarLayout& layout);
// The stored layout; none when there is none, it is incomplete, or a bar it names (a docked id taken
// modulo 0x10000, or an entry's own id) is not one `barExists` knows.
std::optional<BarLayout> LoadBarState(plat::Hive hive, const std::string& profileKey,
                                      const std::function<bool(int)>& barExists);

}  // namespace vapp
