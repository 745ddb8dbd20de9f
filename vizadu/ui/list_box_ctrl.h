// The report-view list used where a list box would do but several columns and a steady selection are
// wanted: it keeps one current item, can keep an item selected at all times, and tells its dialog about
// selection changes, clicks and double clicks as WM_COMMAND codes 0x8001, 0x8003 and 0x8002.
//
// The window layer sends a list's notifications to its dialog only; a dialog that holds a
// CListBoxCtrl offers each WM_NOTIFY to ReflectListNotify first, as the class library reflects them.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/ui/listview.h"

namespace vizui {

class CListBoxCtrl : public ui::ListView {
public:
    CListBoxCtrl();

    // Report view with the "Explorer" look, selection always shown, full-row selection, double
    // buffering and images in every column; call once the control has its template styles.
    void PreSubclassWindow();
    // The owner has filled the list: selection changes reach it from now on.
    void EndInit();
    void SetKeepSelection(bool keep) { keepSelection_ = keep; }
    int CurrentItem() const { return current_; }

    // Items (on image 0); each answers the new item's index and makes the first selected item current.
    int AddString(std::string_view text);
    int AddStringData(std::string_view text, ui::LPARAM data);
    // An indent above 0 indents the item by that many image widths.
    int InsertString(int index, std::string_view text, int indent, ui::LPARAM data);

    // Deselects the current item, selects and focuses `index` and makes it current.
    void SetCurSel(int index);
    // The first selected item, -1 when none.
    int GetCurSel() const { return GetNextSelected(-1); }
    int GetCount() const { return GetItemCount(); }
    std::string GetText(int index) const { return GetItemText(index, 0); }
    int SetText(int index, std::string_view text);
    // A text change notifies the dialog as a state change would (LVIF_TEXT).
    bool SetItemText(int index, int subItem, std::string_view text);
    // The column takes the client width left by the others (16-bit arithmetic, as the list keeps it).
    void FitColumn(int column);

    // Makes `index` current, then deletes it as DeleteSelected does.
    bool DeleteItemAt(int index);
    // Deletes the first selected item; the item now at its place, or the new last one, becomes current.
    bool DeleteSelected();

    // A notification of this list, reflected by its dialog. True when the dialog must not see it.
    bool OnChildNotify(ui::NMHDR& header);

protected:
    ui::LRESULT WindowProc(unsigned message, ui::WPARAM wParam, ui::LPARAM lParam) override;

private:
    void UpdateCurrent() { current_ = GetCurSel(); }
    // Sends the WM_COMMAND code to the dialog; answers whether the dialog handled it.
    bool TellParent(int code);

    bool keepSelection_ = true;
    int current_ = -1;
    bool reselectPosted_ = false;
    bool initialising_ = true;
    bool deleting_ = false;
};

// The registered message the list posts itself to restore its selection.
unsigned SelectAlwaysMessage();

// Offers a WM_NOTIFY (its lParam) to the CListBoxCtrl that sent it. True when the list took it, and
// the dialog's own handlers must not run.
bool ReflectListNotify(ui::LPARAM lParam, ui::LRESULT* result);

}  // namespace vizui
