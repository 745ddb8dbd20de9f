// The main window's placement as the profile keeps it: "WindowPos" (flags, show command, minimised
// and maximised positions, normal rectangle), whether document windows open maximised, and whether
// the tool bar and the status bar were shown when the program closed.
#pragma once

#include <optional>
#include <string>

#include "platform/ui/geometry.h"

namespace vapp {

class ProfileSection;

inline constexpr unsigned kShowNormal = 1;       // SW_SHOWNORMAL
inline constexpr unsigned kShowMinimized = 2;    // SW_SHOWMINIMIZED
inline constexpr unsigned kShowMaximized = 3;    // SW_SHOWMAXIMIZED
inline constexpr unsigned kShow = 5;             // SW_SHOW
inline constexpr unsigned kShowMinNoActive = 7;  // SW_SHOWMINNOACTIVE
// The placement's flag of a minimised window that opens maximised again (WPF_RESTORETOMAXIMIZED).
inline constexpr unsigned kRestoreToMaximized = 2;

struct WindowPlacement {
    unsigned flags = 0;
    unsigned showCmd = kShowNormal;
    ui::Point minPosition{-1, -1};
    ui::Point maxPosition{-1, -1};
    ui::Rect normal;
};

// "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d" of the ten values.
std::string FormatWindowPos(const WindowPlacement& placement);
// The placement when the text holds all ten numbers; none otherwise (an empty, short or garbled text).
std::optional<WindowPlacement> ParseWindowPos(const std::string& text);

struct StoredPlacement {
    std::optional<WindowPlacement> placement;  // none: the window opens with the start's show command
    bool childrenMaximized = false;            // document windows open maximised
};

// Reads "WindowPos" and, with a placement, "WindowChildMaximize" (1 when it holds no number).
StoredPlacement ReadPlacement(const ProfileSection& settings);

struct PlacementToWrite {
    WindowPlacement placement;
    bool childMaximized = true;  // the active document window is maximised, or there is none
    bool toolBarShown = false;
    bool statusBarShown = false;
};
// Writes "WindowPos", "WindowChildMaximize", "ToolBar" and "StatusBar".
void WritePlacement(const ProfileSection& settings, const PlacementToWrite& layout);

// Where a window of width × height opens near the document area `reference` (screen pixels) within
// `limit` (the work area): 80 pixels right of the area's left edge and at its top, moved back inside
// the limit where it would leave it.
ui::Point PlaceNearClient(const ui::Rect& reference, const ui::Rect& limit, int width, int height);

// The show command a start applies: the stored one when the start asks for a normal window, else the
// start's own (a start asked to open minimised or maximised wins).
unsigned ChooseShowCommand(const StoredPlacement& stored, unsigned startShowCmd);

}  // namespace vapp
