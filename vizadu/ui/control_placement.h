// Run-time layout of dialog controls: one control put next to, under or over another, moved, grown,
// collapsed with the controls below following, widened to its text; drop-downs and list boxes widened
// to their longest entry. Rectangles are in the dialog's client pixels; missing controls are skipped
// unless marked "required".
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/ui/geometry.h"

namespace ui {
class ComboBox;
class DC;
class ListBox;
class Window;
}  // namespace ui

namespace vizui {

// Anchor flags of AnchorDlgItemEx.
enum PlaceFlag : unsigned {
    kPlaceLeft = 0x01,        // A's left edge on B's left edge
    kPlaceTop = 0x02,         // A's top on B's top
    kPlaceRight = 0x04,       // A's right edge on B's right edge
    kPlaceBottom = 0x08,      // A's bottom on B's bottom
    kPlaceKeepHeight = 0x10,  // the other vertical edge follows
    kPlaceKeepWidth = 0x20,   // the other horizontal edge follows
    kPlaceSquare = 0x40,      // width := height
    kPlaceCentreV = 0x80,     // centred vertically on B
};

void GetDlgItemRect(const ui::Window& dialog, int id, ui::Rect& rect);
void MoveDlgItem(ui::Window& dialog, int id, const ui::Rect& rect);
void AnchorDlgItem(ui::Window& dialog, int a, int b, unsigned flags);
void AnchorDlgItemEx(ui::Window& dialog, int a, int b, unsigned flags, int left, int top, int right, int bottom);
void PlaceRightOf(ui::Window& dialog, int a, int b, int dx, int dy);  // both required
void PlaceAt(ui::Window& dialog, int a, int b);                       // both required
void PlaceAfter(ui::Window& dialog, int a, int b, int gap);
void PlaceBefore(ui::Window& dialog, int a, int b, int gap);
void AlignDlgItem(ui::Window& dialog, int a, int b, bool keepSize);
void OffsetDlgItem(ui::Window& dialog, int id, int dx, int dy);
void GrowDlgItem(ui::Window& dialog, int id, int dw, int dh);
void MoveWindowTo(ui::Window& window, const ui::Window& dialog, int x, int y);
void SetDlgItemWidth(ui::Window& dialog, int id, int width);
void SetDlgItemLeft(ui::Window& dialog, int id, int x);
void FitDlgItemToText(ui::Window& dialog, int id);
void MoveDlgItemGroupTo(ui::Window& dialog, std::initializer_list<int> ids, int referenceId);
// Hides (or shows again) the control; the controls below move up (down) by its height and the dialog
// shrinks (grows) by as much.
void CollapseDlgItem(ui::Window& dialog, int id, bool hide);

// Measuring
int GetTextWidthInCtrl(const ui::Window& window, std::string_view text);
ui::Size GetMultiLineTextExtent(ui::DC& dc, std::string_view text);
// The longest beginning of the text that fits the control less six blanks (required control).
void SetDlgItemTextFit(ui::Window& dialog, int id, std::string_view text);
void AdjustComboDropWidth(ui::ComboBox& combo, int maximumWidth, const ui::Window* other);
// The width over which the list can scroll sideways.
int AdjustListBoxExtent(ui::ListBox& list);

}  // namespace vizui
