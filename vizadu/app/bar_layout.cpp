// The stored bar layout; see bar_layout.h for its keys.
#include "vizadu/app/bar_layout.h"

#include <algorithm>

#include "platform/base/cformat.h"

namespace vapp {
namespace {

constexpr char kBarStateSummaryKey[] = "NBarStatus-Summary";
constexpr char kBarStateEntryPrefix[] = "NBarStatus-Bar";
// Added to a docked bar's id while the bar is hidden.
constexpr std::uint32_t kHiddenDockedBarFlag = 0x10000;
// More entries than any window has bars: a damaged count is not followed.
constexpr std::uint32_t kMaxBarStateEntries = 64;

// For profileKey "P" and index 2 the key is "P\NBarStatus-Bar2".
std::string BarStateEntryKey(const std::string& profileKey, std::size_t index)
{
    return profileKey + "\\" + kBarStateEntryPrefix + plat::FormatC("%zu", index);
}

}  // namespace

void SaveBarState(plat::Hive hive, const std::string& profileKey, const BarLayout& layout)
{
    const plat::RegKey root = plat::Registry::Create(hive, profileKey);
    // Deletes old entries from index 0 upward until a deletion fails, so entries left by a longer
    // earlier layout go away. An entry beyond a gap in the numbering stays.
    for (std::size_t i = 0; root.DeleteSubKeyTree(std::string(kBarStateEntryPrefix) + plat::FormatC("%zu", i)); ++i) {
    }
    // The count is written before the entries. If saving stops part way, the count names entries
    // that may be missing, and LoadBarState then rejects the whole layout.
    root.CreateSubKey(kBarStateSummaryKey).SetDword("Bars", static_cast<std::uint32_t>(layout.size()));
    for (std::size_t i = 0; i < layout.size(); ++i) {
        const BarEntry& entry = layout[i];
        const plat::RegKey bar = plat::Registry::Create(hive, BarStateEntryKey(profileKey, i));
        bar.SetDword("BarID", static_cast<std::uint32_t>(entry.id));
        bar.SetDword("Visible", entry.visible ? 1 : 0);
        // Floating is always stored as 0, so on load every saved entry's own id is checked with
        // barExists.
        bar.SetDword("Floating", 0);
        // A bar without docked bars stores no "Bars" value; on load it reads as 0 and gives an
        // empty docked list.
        if (entry.docked.empty()) continue;
        bar.SetDword("Bars", static_cast<std::uint32_t>(entry.docked.size()));
        for (std::size_t k = 0; k < entry.docked.size(); ++k)
            bar.SetDword(plat::FormatC("Bar#%d", static_cast<int>(k)), static_cast<std::uint32_t>(entry.docked[k]));
    }
}

std::optional<BarLayout> LoadBarState(plat::Hive hive, const std::string& profileKey,
                                      const std::function<bool(int)>& barExists)
{
    const plat::RegKey summary = plat::Registry::Open(hive, profileKey + "\\" + kBarStateSummaryKey);
    if (!summary.IsValid()) return std::nullopt;
    const std::uint32_t count = summary.GetDword("Bars", 0);
    // Zero entries, or more than 64, counts as no stored layout.
    if (count == 0 || count > kMaxBarStateEntries) return std::nullopt;
    BarLayout layout;
    for (std::uint32_t i = 0; i < count; ++i) {
        const plat::RegKey bar = plat::Registry::Open(hive, BarStateEntryKey(profileKey, i));
        if (!bar.IsValid()) return std::nullopt;
        BarEntry entry;
        entry.id = static_cast<int>(bar.GetDword("BarID", 0));
        entry.visible = bar.GetDword("Visible", 1) != 0;
        // A docked count above 64 is clamped rather than rejected.
        const std::uint32_t docked = std::min(bar.GetDword("Bars", 0), kMaxBarStateEntries);
        for (std::uint32_t k = 0; k < docked; ++k) {
            const std::uint32_t id = bar.GetDword(plat::FormatC("Bar#%d", static_cast<int>(k)), 0);
            // The modulo removes the hidden flag before the check: 65664 (65536 + 128) checks bar
            // 128. A zero id is kept without any check. The stored id keeps its flag.
            if (id != 0 && !barExists(static_cast<int>(id % kHiddenDockedBarFlag))) return std::nullopt;
            entry.docked.push_back(static_cast<int>(id));
        }
        // One unknown bar, whether docked or an entry's own, discards the whole layout rather than
        // part of it.
        if (bar.GetDword("Floating", 0) == 0 && !barExists(entry.id)) return std::nullopt;
        layout.push_back(std::move(entry));
    }
    return layout;
}

}  // namespace vapp
