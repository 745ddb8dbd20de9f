// List positions and the quick-search options.
#include "vizadu/text/list_positions.h"

#include <algorithm>

namespace vizui {

void CListCtrlPos::Save(int count, int top, int selection) {
    itemCount = count;
    topIndex = top;
    selected = selection < 0 ? -1 : selection;
    noRestore = 0;
}

std::optional<int> CListCtrlPos::Restore(int currentCount) const {
    if (noRestore != 0) return std::nullopt;
    if (selected < 0 || currentCount <= 0) return -1;
    return std::min(selected, currentCount - 1);
}

CRapidSearchOptions::CRapidSearchOptions() {
    switches.fill(1);
    switches[kWholeWords] = 0;
    switches[kModificationDate] = 0;  // off until the file's stored switches are read
}

void CRapidSearchOptions::Reset() {
    searchText.clear();
    switches.fill(1);
    switches[kWholeWords] = 0;
}

}  // namespace vizui
