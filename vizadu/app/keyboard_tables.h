// The main window's two keyboard tables, between which the setting UseOldAccelerators chooses: 12 for
// the current key scheme, 2 for the older one (Ctrl+E saves, Ctrl+I prints, Ctrl+S and Ctrl+P find
// next and previous). The function keys F1..F12 can be taken out of either until the program ends.
#pragma once

#include <string>

#include "platform/ui/menu.h"

namespace vapp {

inline constexpr int kNewKeyboardTable = 12;
inline constexpr int kOldKeyboardTable = 2;
inline constexpr int ID_REMOVE_FKEYS = 33119;

// The table of the scheme from the current resources; `withoutFKeys` drops every entry of F1..F12,
// whatever its modifiers.
ui::AcceleratorTable LoadMainKeyboardTable(bool useOld, bool withoutFKeys);

// The shortcut the scheme gives a command whose key differs between the schemes (save, print, next
// and previous found), from its string "<current>\t<old>"; empty for any other command.
std::string SchemeShortcutText(int command, bool useOld);
// In French, the items of those commands in the pop-up show the scheme's shortcut after their tab;
// the other languages keep their menus' own texts.
void UpdateAcceleratorText(ui::Menu& popup, bool useOld);

}  // namespace vapp
