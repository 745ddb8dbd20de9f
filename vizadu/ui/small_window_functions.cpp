/*
 * Free helpers for dialogs and painting that share no state and work only on the window, DC or
 * control passed in. The combo helpers look controls up by id and return without change when
 * either is missing or not a combo box. Percentage lines keep a pointer to their record as item
 * data, and the sum display reads those pointers back. The colour helper converts to hue,
 * saturation and value, scales the saturation and converts back.
 */
#include "vizadu/ui/small_window_functions.h"

#include <algorithm>
#include <cmath>

#include "platform/base/cformat.h"
#include "platform/rc/module.h"
#include "platform/ui/dc.h"
#include "platform/ui/input.h"
#include "platform/ui/lists.h"
#include "platform/ui/services.h"
#include "vizadu/res/resource.h"
#include "vizadu/text/amount_text.h"
#include "vizadu/ui/dialog_controls.h"
#include "vizadu/ui/dialog_layout.h"
#include "vizadu/text/folding.h"

namespace vizui {

namespace {

constexpr int kCascadeStep = 25;

void Line(ui::DC& dc, int x1, int y1, int x2, int y2) {
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
}

ui::ComboBox* FindCombo(ui::Window& dialog, int id) { return dynamic_cast<ui::ComboBox*>(dialog.GetDlgItem(id)); }

}  // namespace

void OffsetRectOnScreen(const ui::Window&, ui::Rect& rect) {
    const ui::Rect work = GetMonitorWorkArea();
    const ui::Rect moved = rect.Offset(kCascadeStep, kCascadeStep);
    // The moved rectangle must fit wholly inside the work area; with a work area 0,0–1000,800, a
    // rectangle 900,100–1000,200 moves to 0,0–100,100.
    const bool inside = moved.left >= work.left && moved.top >= work.top && moved.right <= work.right && moved.bottom <= work.bottom;
    rect = inside ? moved : rect.Offset(work.left - rect.left, work.top - rect.top);
}

void DrawSelectionFrame(ui::DC& dc, const ui::Rect& rect, int kind, int thickness) {
    // An empty rectangle or a kind outside 0 to 3 draws nothing.
    if (rect.IsEmpty() || kind < 0 || kind > 3) return;
    const ui::Pen previous = dc.SelectPen({ui::PS_SOLID, 1, kHighlightColour});
    for (int i = 0; i < thickness; ++i) {
        // Each pass grows the frame one pixel outward; kind 1 draws only the sides, so the lines
        // of a block join into one frame.
        const int left = rect.left + 1 - i, right = rect.right + i, top = rect.top - i, bottom = rect.bottom + i;
        Line(dc, left, top, left, bottom);
        Line(dc, right, top, right, bottom);
        if (kind == 0 || kind == 3) Line(dc, left, top, right + 1, top);
        if (kind == 2 || kind == 3) Line(dc, left, bottom, right + 1, bottom);
    }
    dc.SelectPen(previous);
}

void DrawShadowFrame(ui::DC& dc, const ui::Rect& rect) {
    const ui::Pen previous = dc.SelectPen({ui::PS_SOLID, 1, kButtonShadowColour});
    dc.MoveTo(rect.left, rect.top);
    dc.LineTo(rect.right, rect.top);
    dc.LineTo(rect.right, rect.bottom);
    dc.LineTo(rect.left, rect.bottom);
    dc.LineTo(rect.left, rect.top);
    dc.SelectPen(previous);
}

void ShowDlgItems3(ui::Window& dialog, const int ids[3], int showCommand) {
    for (int i = 0; i < 3; ++i) {
        // A 0 id leaves its slot out.
        if (ids[i] != 0) ShowDlgItem(dialog, ids[i], showCommand);
    }
}

bool ReplaceOldDialogFont(std::string& faceName) {
    // Case and accents are ignored; any other face name stays as it is.
    if (CompareNoCaseNoAccents(faceName, "MS Sans Serif") != 0) return false;
    faceName = "Microsoft Sans Serif";
    return true;
}

void NoHelpMessage() { ui::AfxMessageBox(rc::LoadString(static_cast<int>(IDS_NO_HELP_TEXT)), ui::MB_OK | ui::MB_ICONINFORMATION, 0); }

void FillGroupRefCombo(ui::ComboBox& combo, int index) {
    combo.AddString(rc::LoadString(IDS_GROUP_LABEL));
    combo.AddString(rc::LoadString(IDS_REFERENCE_LABEL));
    // An index of -1 leaves the selection as it was.
    if (index != -1) combo.SetCurSel(index);
}

void SelectComboByData(ui::ComboBox& combo, int value, bool clear) {
    if (clear) {
        combo.SetCurSel(-1);
        return;
    }
    for (int i = 0; i < combo.GetCount(); ++i) {
        // Only the low 16 bits of both sides are compared, and the first match wins.
        if ((combo.GetItemData(i) & 0xFFFF) == (value & 0xFFFF)) {
            combo.SetCurSel(i);
            return;
        }
    }
}

void KeepComboOrder(ui::Window& dialog, bool moveTo, int fromId, int toId) {
    ui::ComboBox* from = FindCombo(dialog, fromId);
    ui::ComboBox* to = FindCombo(dialog, toId);
    // Nothing happens unless "to" lies before "from"; an unselected "to" (-1) counts as before any
    // selected "from".
    if (from == nullptr || to == nullptr || to->GetCurSel() >= from->GetCurSel()) return;
    if (moveTo) {
        to->SetCurSel(from->GetCurSel());
    } else {
        from->SetCurSel(to->GetCurSel());
    }
}

void KeepComboRangeOrdered(ui::Window& dialog, int fromId, int toId, int which, int maxSpan) {
    ui::ComboBox* from = FindCombo(dialog, fromId);
    ui::ComboBox* to = FindCombo(dialog, toId);
    if (from == nullptr || to == nullptr) return;
    const int f = from->GetCurSel();
    const int t = to->GetCurSel();
    if (which == 1) {
        if (t < f) from->SetCurSel(t);
        // When "to" has no selection, "from" is first set to -1 and then pulled up to 0.
        if (from->GetCurSel() < 0) from->SetCurSel(0);
    } else if (t < f) {
        to->SetCurSel(f);
    }
    // The span uses the indexes read before the adjustments: with a span limit of 12, from 0 and
    // to 20, `which` 1 sets from to 8, otherwise to becomes 12.
    if (maxSpan != 0 && t - f > maxSpan) {
        if (which == 1) {
            from->SetCurSel(t - maxSpan);
        } else {
            to->SetCurSel(f + maxSpan);
        }
    }
}

void ListBoxAddStrings(ui::ListBox& list, const std::vector<std::string>& texts) {
    for (const std::string& text : texts) list.AddString(text);
}

int ListBoxAddValueLine(ui::ListBox& list, ui::Window& dialog, int sumId, const PercentRecord& record,
                        std::string_view text) {
    const std::string line = plat::FormatC("%s\t%.2f\t%s", std::string(text).c_str(),
                                           static_cast<double>(record.Percent()), record.RecordText().c_str());
    const int index = list.AddString(line);
    // The list stores only the record's address and does not own it.
    list.SetItemData(index, reinterpret_cast<ui::LPARAM>(&record));
    // The sum is refreshed only when `sumId` names an existing control.
    if (ui::Window* sum = dialog.GetDlgItem(sumId)) ShowListPercentSum(list, *sum);
    return index;
}

bool ShowListPercentSum(const ui::ListBox& list, ui::Window& control) {
    std::vector<float> percentages;
    // Items whose data is 0 hold no record and are skipped.
    for (int i = 0; i < list.GetCount(); ++i)
        if (const auto* record = reinterpret_cast<const PercentRecord*>(list.GetItemData(i)))
            percentages.push_back(record->Percent());
    std::string text;
    const bool complete = ShowListPercentSum(percentages, text);
    control.SetWindowText(text);
    return complete;
}

void EnableIfAnyText(ui::Window& dialog, int editId1, int editId2, int buttonId) {
    const bool any = !GetDlgItemString(dialog, editId1).empty() || !GetDlgItemString(dialog, editId2).empty();
    EnableDlgItem(dialog, buttonId, any);
}

bool IsLeftAltDown() { return ui::IsKeyDown(ui::VK_LMENU); }
bool IsCtrlDown() { return ui::IsKeyDown(ui::VK_CONTROL); }
bool IsShiftDown() { return ui::IsKeyDown(ui::VK_SHIFT); }

ui::Colour ScaleColorSaturation(ui::Colour colour, int numerator, int denominator) {
    const double r = ui::RedOf(colour) / 255.0, g = ui::GreenOf(colour) / 255.0, b = ui::BlueOf(colour) / 255.0;
    const double maximum = std::max({r, g, b}), minimum = std::min({r, g, b});
    const double delta = maximum - minimum;
    int hue = 0;
    if (delta > 0) {
        double h = 0;
        // The channel holding the maximum picks the hue's 120-degree third; for magenta (1, 0, 1)
        // red is tested first and gives -60.
        if (maximum == r) {
            h = 60 * std::fmod((g - b) / delta, 6.0);
        } else if (maximum == g) {
            h = 60 * ((b - r) / delta + 2);
        } else {
            h = 60 * ((r - g) / delta + 4);
        }
        // The -60 of magenta wraps to 300.
        if (h < 0) h += 360;
        hue = static_cast<int>(h);
    }
    const double saturation = maximum > 0 ? delta / maximum : 0;
    // The saturation is cut to 0–255 steps and scaled with integer division, a denominator of 0
    // counting as 1: full saturation halved gives 127, about 0.498.
    const double s = (numerator * static_cast<int>(saturation * 255) / (denominator != 0 ? denominator : 1)) / 255.0;
    const double v = static_cast<int>(maximum * 255) / 255.0;
    auto channel = [](double x) { return std::clamp(static_cast<int>(x * 255), 0, 255); };
    // No saturation leaves a grey of the colour's value.
    if (s <= 0) return ui::Rgb(channel(v), channel(v), channel(v));
    const double c = v * s;
    const double x = c * (1 - std::fabs(std::fmod(hue / 60.0, 2.0) - 1));
    const double m = v - c;
    double rr = 0, gg = 0, bb = 0;
    // The hue is below 360, so the sector runs from 0 to 5 and chooses which channels get c and x.
    switch ((hue / 60) % 6) {
        case 0: rr = c, gg = x; break;
        case 1: rr = x, gg = c; break;
        case 2: gg = c, bb = x; break;
        case 3: gg = x, bb = c; break;
        case 4: rr = x, bb = c; break;
        default: rr = c, bb = x; break;
    }
    return ui::Rgb(channel(rr + m), channel(gg + m), channel(bb + m));
}

}  // namespace vizui
