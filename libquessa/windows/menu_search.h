// Finds where a command sits in a menu bar, for code that must open or change the pop-up holding it.
#pragma once

namespace ui {
class Menu;
}

// The position of the top-level item whose pop-up holds the command among its own items (one level,
// not deeper), or -1 when no pop-up holds it.
int FindMenuPopupPos(const ui::Menu& menu, int commandId);
