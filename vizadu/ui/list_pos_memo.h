// The place of a list box kept across a refill: its item count, top item and selection, put back once
// a position was saved.
#pragma once

namespace ui {
class ListBox;
}

namespace vizui {

class CListPosMemo {
public:
    // Keeps the list's count, top index and selection.
    void Save(const ui::ListBox& list);
    // With a saved position: the selection becomes the saved one (at most the last item) and the top
    // item the saved one; without, nothing changes.
    void Restore(ui::ListBox& list) const;

    int count = -1;
    int top = -1;
    int selected = -1;
    int unsaved = 1;  // 1 until a position was saved
};

}  // namespace vizui
