// Small chores of dialogs and the view: cascading new windows, the view's selection frame, coupled
// from/to combo boxes, a button enabled by two fields, thin frames and paler colours.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/geometry.h"
#include "vizadu/ui/system_colours.h"

namespace ui {
class ComboBox;
class DC;
class ListBox;
class Window;
}  // namespace ui

namespace vizui {

// Moves the rectangle 25 pixels right and down; when it leaves the work area it goes to the work
// area's top-left corner instead, keeping its size.
void OffsetRectOnScreen(const ui::Window& window, ui::Rect& rect);
// Selection frame around one line of a selected block: kind 0 top line, 1 middle, 2 bottom, 3 single.
void DrawSelectionFrame(ui::DC& dc, const ui::Rect& rect, int kind, int thickness);
void DrawShadowFrame(ui::DC& dc, const ui::Rect& rect);
// Shows or hides each of the three controls whose id is not 0.
void ShowDlgItems3(ui::Window& dialog, const int ids[3], int showCommand);
// "MS Sans Serif" becomes "Microsoft Sans Serif" (case ignored); true when replaced.
bool ReplaceOldDialogFont(std::string& faceName);
// "Il n'y a pas d'aide à ce sujet." with the information icon.
void NoHelpMessage();

// Combo boxes
void FillGroupRefCombo(ui::ComboBox& combo, int index);
// The first item whose data has the value's low 16 bits; none found: the selection stays.
void SelectComboByData(ui::ComboBox& combo, int value, bool clear);
// When "to" lies before "from": `moveTo` moves "to" up to "from", else "from" down to "to".
void KeepComboOrder(ui::Window& dialog, bool moveTo, int fromId, int toId);
// `which` 1: the to-combo changed. A span above `maxSpan` (0: any) drags the other combo along.
void KeepComboRangeOrdered(ui::Window& dialog, int fromId, int toId, int which, int maxSpan);
void ListBoxAddStrings(ui::ListBox& list, const std::vector<std::string>& texts);

// A record that a percentage line of a list box stands for: its share in percent and its own text.
struct PercentRecord {
    virtual ~PercentRecord() = default;
    virtual float Percent() const = 0;
    virtual std::string RecordText() const = 0;
};
// Adds the line "text<tab>percent<tab>record text" with the record (which must outlive the line) as its
// item data, then shows the sum of the list's percentages in the dialog's control `sumId`. Answers the
// index of the new line.
int ListBoxAddValueLine(ui::ListBox& list, ui::Window& dialog, int sumId, const PercentRecord& record,
                        std::string_view text);
// Writes the sum of the percentages of the list's records into the control; true when it reads 100.00.
bool ShowListPercentSum(const ui::ListBox& list, ui::Window& control);
// Enables the button while at least one of the two fields holds text.
void EnableIfAnyText(ui::Window& dialog, int editId1, int editId2, int buttonId);

// Modifier keys of the message being handled: the left Alt key, either Control key, either Shift key.
bool IsLeftAltDown();
bool IsCtrlDown();
bool IsShiftDown();

// The colour with its saturation scaled by numerator / denominator, its hue and value kept.
ui::Colour ScaleColorSaturation(ui::Colour colour, int numerator, int denominator);

}  // namespace vizui
