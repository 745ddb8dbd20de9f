/*
 * Save records a list box's count, top item and selection; Restore, only after a Save, reapplies
 * the selection, clamped to the last item, and the top item.
 */
#include "vizadu/ui/list_pos_memo.h"

#include <algorithm>

#include "platform/ui/lists.h"

namespace vizui {

void CListPosMemo::Save(const ui::ListBox& list)
{
    count = list.GetCount();
    top = list.GetTopIndex();
    selected = list.GetCurSel();
    unsaved = 0;
}

void CListPosMemo::Restore(ui::ListBox& list) const
{
    if (unsaved != 0) return;
    list.SetCurSel(std::min(selected, list.GetCount() - 1));
    list.SetTopIndex(top);
}

}  // namespace vizui
