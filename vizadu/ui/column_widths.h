// Column widths of one list view of one dialog, kept in the "Dialog" section of the user's profile
// as "ColWidth:<dialog id>:<list id>" = "<count>,<width>,<width>..." (decimal pixels), so that a
// dialog reopens with the widths the user left.
#pragma once

#include <string>

#include "platform/ui/dialog.h"

namespace vizui {

class CColumnWidths {
public:
    CColumnWidths(ui::Dialog& dialog, int dialogId, int listId);

    // Applies the stored widths; false, and nothing changed, when none are stored or their count
    // does not match the list's columns.
    bool Restore();
    // Stores the list's current widths; always true.
    bool Save();

    // The registry value name of a dialog's list.
    static std::string ValueName(int dialogId, int listId);

private:
    int dialogId_;
    int listId_;
    ui::Dialog* dialog_;
};

// The registry path (under HKEY_CURRENT_USER) of the application's "Dialog" section: the running
// application's profile key, or the program's default one when there is no application object.
std::string DialogProfileSection();

}  // namespace vizui
