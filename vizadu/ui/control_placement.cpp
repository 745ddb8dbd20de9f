/*
 * Moves, sizes and measures dialog controls found by id. Each call reads the current rectangles
 * with GetRect and writes one with MoveWindow, so a layout is built by calling the functions in
 * order, each seeing the positions the earlier calls left. Most functions skip a control the
 * dialog lacks, but PlaceRightOf, PlaceAt and SetDlgItemTextFit dereference the lookup directly
 * and need their controls present. Text widths come from Measure, which selects the control's font
 * into an off-screen recording context; the combo and list box helpers reuse it to size to their
 * longest entry.
 */
#include "vizadu/ui/control_placement.h"

#include <algorithm>

#include "platform/ui/dc.h"
#include "platform/ui/lists.h"
#include "platform/ui/recording_dc.h"
#include "platform/ui/window.h"
#include "vizadu/ui/parsed_edit.h"

namespace vizui {

namespace {

constexpr int kMeasureArea = 2000;
constexpr int kDropDownRows = 8;  // rows a drop-down list shows below its combo

// Leaves the rect default-constructed when the control is missing, so callers such as PlaceAfter
// still get a value to compute with.
ui::Rect RectOrEmpty(const ui::Window& dialog, int id) {
    ui::Rect r;
    GetDlgItemRect(dialog, id, r);
    return r;
}

// Text measurer: a recording context kMeasureArea pixels square with the given font selected,
// where Height is the font's line height from its text metrics.
class Measure {
public:
    explicit Measure(const ui::Font& font) : dc_({0, 0, kMeasureArea, kMeasureArea}, &ui::CurrentFontMetrics()) { dc_.SelectFont(font); }
    int Width(std::string_view text) { return dc_.GetTextExtent(text).cx; }
    int Height() const { return dc_.GetTextMetrics().height; }

private:
    ui::RecordingDC dc_;
};

}  // namespace

void GetDlgItemRect(const ui::Window& dialog, int id, ui::Rect& rect) {
    if (const ui::Window* control = dialog.GetDlgItem(id)) rect = control->GetRect();
}

void MoveDlgItem(ui::Window& dialog, int id, const ui::Rect& rect) {
    if (ui::Window* control = dialog.GetDlgItem(id)) control->MoveWindow(rect);
}

void AnchorDlgItem(ui::Window& dialog, int a, int b, unsigned flags) { AnchorDlgItemEx(dialog, a, b, flags, 0, 0, 0, 0); }

// Applies, in this order, the chosen edges of B, the four offsets, the square rule and vertical
// centring, so the square width uses the offset height and centring overrides the top and bottom.
// For example, kPlaceLeft|kPlaceKeepWidth on a 50-wide A with B.left 10 gives left 10 and right
// 60.
void AnchorDlgItemEx(ui::Window& dialog, int a, int b, unsigned flags, int left, int top, int right, int bottom) {
    ui::Window* moving = dialog.GetDlgItem(a);
    const ui::Window* reference = dialog.GetDlgItem(b);
    if (moving == nullptr || reference == nullptr) return;
    ui::Rect r = moving->GetRect();
    const ui::Rect ref = reference->GetRect();
    const int width = r.Width(), height = r.Height();
    if (flags & kPlaceLeft) {
        r.left = ref.left;
        if (flags & kPlaceKeepWidth) r.right = r.left + width;
    }
    if (flags & kPlaceRight) {
        r.right = ref.right;
        if (flags & kPlaceKeepWidth) r.left = r.right - width;
    }
    if (flags & kPlaceTop) {
        r.top = ref.top;
        if (flags & kPlaceKeepHeight) r.bottom = r.top + height;
    }
    if (flags & kPlaceBottom) {
        r.bottom = ref.bottom;
        if (flags & kPlaceKeepHeight) r.top = r.bottom - height;
    }
    r = {r.left + left, r.top + top, r.right + right, r.bottom + bottom};
    if (flags & kPlaceSquare) r.right = r.left + r.Height();
    // Centring trims the same offset from both ends of B: with B 25 high and A 20 high the offset
    // is 2, so A ends 21 high; an odd difference adds a pixel.
    if (flags & kPlaceCentreV) {
        const int offset = (ref.Height() - r.Height()) / 2;
        r.top = ref.top + offset;
        r.bottom = ref.bottom - offset;
    }
    moving->MoveWindow(r);
}

// Puts A's top-left at B's top-right plus (dx, dy), keeping A's size; both controls must exist.
void PlaceRightOf(ui::Window& dialog, int a, int b, int dx, int dy) {
    ui::Window* moving = dialog.GetDlgItem(a);
    const ui::Rect ref = dialog.GetDlgItem(b)->GetRect();
    const ui::Rect r = moving->GetRect();
    moving->MoveWindow(r.Offset(ref.right + dx - r.left, ref.top + dy - r.top));
}

// A dx of minus B's width turns right-of into on-top-of, so A's left and top land on B's left and
// top.
void PlaceAt(ui::Window& dialog, int a, int b) { PlaceRightOf(dialog, a, b, -dialog.GetDlgItem(b)->GetRect().Width(), 0); }

// Moves A horizontally only: its left goes gap pixels right of B's right edge, and its width and
// top stay.
void PlaceAfter(ui::Window& dialog, int a, int b, int gap) {
    ui::Window* moving = dialog.GetDlgItem(a);
    if (moving == nullptr) return;
    const ui::Rect r = moving->GetRect();
    moving->MoveWindow(r.Offset(RectOrEmpty(dialog, b).right + gap - r.left, 0));
}

// A's right edge goes gap pixels left of B's left edge, and A keeps its width and top.
void PlaceBefore(ui::Window& dialog, int a, int b, int gap) {
    ui::Window* moving = dialog.GetDlgItem(a);
    if (moving == nullptr) return;
    const ui::Rect r = moving->GetRect();
    moving->MoveWindow(r.Offset(RectOrEmpty(dialog, b).left - gap - r.right, 0));
}

// With keepSize, A takes B's top-left and keeps its own width and height; otherwise A takes B's
// whole rectangle.
void AlignDlgItem(ui::Window& dialog, int a, int b, bool keepSize) {
    ui::Window* moving = dialog.GetDlgItem(a);
    if (moving == nullptr) return;
    const ui::Rect ref = RectOrEmpty(dialog, b);
    const ui::Rect r = moving->GetRect();
    moving->MoveWindow(keepSize ? ui::Rect{ref.left, ref.top, ref.left + r.Width(), ref.top + r.Height()} : ref);
}

void OffsetDlgItem(ui::Window& dialog, int id, int dx, int dy) {
    if (ui::Window* control = dialog.GetDlgItem(id)) control->MoveWindow(control->GetRect().Offset(dx, dy));
}

void GrowDlgItem(ui::Window& dialog, int id, int dw, int dh) {
    if (ui::Window* control = dialog.GetDlgItem(id)) {
        const ui::Rect r = control->GetRect();
        control->MoveWindow({r.left, r.top, r.right + dw, r.bottom + dh});
    }
}

// The second window is not read; x and y are taken in the same coordinates GetRect reports for the
// window.
void MoveWindowTo(ui::Window& window, const ui::Window&, int x, int y) {
    const ui::Rect r = window.GetRect();
    window.MoveWindow(r.Offset(x - r.left, y - r.top));
}

void SetDlgItemWidth(ui::Window& dialog, int id, int width) {
    if (ui::Window* control = dialog.GetDlgItem(id)) {
        const ui::Rect r = control->GetRect();
        control->MoveWindow({r.left, r.top, r.left + width, r.bottom});
    }
}

void SetDlgItemLeft(ui::Window& dialog, int id, int x) {
    if (ui::Window* control = dialog.GetDlgItem(id)) control->MoveWindow(control->GetRect().Offset(x - control->GetRect().left, 0));
}

// Sets the width to the text measured in the control's own font, with no margin added; an empty
// text gives width 0.
void FitDlgItemToText(ui::Window& dialog, int id) {
    if (ui::Window* control = dialog.GetDlgItem(id)) SetDlgItemWidth(dialog, id, GetTextWidthInCtrl(dialog, control->GetWindowText()));
}

// The offset is taken once from the first id before any move, so every control of the group shifts
// by the same amount and keeps its place relative to the first. Taken inside the loop, the first
// move would make the later deltas zero.
void MoveDlgItemGroupTo(ui::Window& dialog, std::initializer_list<int> ids, int referenceId) {
    if (ids.size() == 0) return;
    const ui::Rect first = RectOrEmpty(dialog, *ids.begin());
    const ui::Rect ref = RectOrEmpty(dialog, referenceId);
    for (int id : ids) OffsetDlgItem(dialog, id, ref.left - first.left, ref.top - first.top);
}

// Controls whose top lies strictly below the collapsed control's top move by its height: up when
// hiding, down when showing. The dialog's bottom follows by the same amount. A missing control
// gives a zero height, so nothing moves, and the control itself is only hidden or shown, never
// moved.
void CollapseDlgItem(ui::Window& dialog, int id, bool hide) {
    ui::Window* control = dialog.GetDlgItem(id);
    const ui::Rect r = control != nullptr ? control->GetRect() : ui::Rect{};
    const int shift = hide ? -r.Height() : r.Height();
    for (ui::Window* child : dialog.Children()) {
        if (child == control) {
            child->ShowWindow(!hide);
        } else if (child->GetRect().top > r.top) {
            child->MoveWindow(child->GetRect().Offset(0, shift));
        }
    }
    const ui::Rect d = dialog.GetRect();
    dialog.MoveWindow({d.left, d.top, d.right, d.bottom + shift});
}

int GetTextWidthInCtrl(const ui::Window& window, std::string_view text) {
    return text.empty() ? 0 : Measure(window.GetFont()).Width(text);
}

// A text with no line break, or one starting with a break, is measured whole. Otherwise each line
// counts: the width is the widest line and the height is one line height per line. So "ab\ncd"
// gives two line heights, and a trailing break adds one more for its empty line.
ui::Size GetMultiLineTextExtent(ui::DC& dc, std::string_view text) {
    const ui::Size whole = dc.GetTextExtent(text);
    const std::size_t firstBreak = text.find('\n');
    if (firstBreak == std::string_view::npos || firstBreak == 0) return whole;
    ui::Size total;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        const std::string_view piece = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        total.cx = std::max(total.cx, dc.GetTextExtent(piece).cx);
        total.cy += dc.GetTextMetrics().height;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return total;
}

// Requires the control. Cuts characters from the end one at a time until the measured beginning
// fits the width less six blanks; a text that never fits ends empty.
void SetDlgItemTextFit(ui::Window& dialog, int id, std::string_view text) {
    ui::Window* control = dialog.GetDlgItem(id);
    Measure measure(control->GetFont());
    const int room = control->GetRect().Width() - 6 * measure.Width(" ");
    std::size_t length = text.size();
    while (length > 0 && measure.Width(text.substr(0, length)) > room) --length;
    control->SetWindowText(text.substr(0, length));
}

// The limit is maximumWidth, or, when other is given, the distance from the combo's left to
// other's right, reduced further by a negative maximumWidth. For example, other.right 400,
// combo.left 100 and maximumWidth -10 give 290. The widest entry plus one W, plus a scroll bar
// above kDropDownRows items, is cut to the limit only when the limit is positive and smaller.
void AdjustComboDropWidth(ui::ComboBox& combo, int maximumWidth, const ui::Window* other) {
    int limit = maximumWidth;
    if (other != nullptr) {
        limit = other->GetRect().right - combo.GetRect().left;
        if (maximumWidth < 0) limit += maximumWidth;
    }
    Measure measure(combo.GetFont());
    int width = 0;
    for (int i = 0; i < combo.GetCount(); ++i) width = std::max(width, measure.Width(combo.GetLBText(i)));
    width += measure.Width("W");
    if (combo.GetCount() > kDropDownRows) width += kVerticalScrollBarWidth;
    combo.SetDroppedWidth(limit > 0 && limit < width ? limit : width);
}

// Returns the extent without applying it: the widest entry plus two W, plus a scroll bar when
// there are more entries than whole rows fit the list's height. std::max keeps the division off
// zero when the font height is 0.
int AdjustListBoxExtent(ui::ListBox& list) {
    Measure measure(list.GetFont());
    int width = 0;
    for (int i = 0; i < list.GetCount(); ++i) width = std::max(width, measure.Width(list.GetText(i)));
    width += measure.Width("WW");
    const int rows = list.GetRect().Height() / std::max(1, measure.Height());
    if (list.GetCount() > rows) width += kVerticalScrollBarWidth;
    return width;
}

}  // namespace vizui
