/*
 * Lays out resizable dialogs from an anchor table, draws and hit-tests their size grip, re-anchors
 * controls at run time and keeps dialog rectangles in the user's registry profile.
 * InitDialogLayout records the designed window and the designed rectangle of each anchored
 * control, indexed by the control's position in the table, and adds the grip. LayoutDialog then
 * recomputes every control from those designed rectangles, so the same table must be passed to
 * both and to ReanchorDlgItem. The profile key, the work area and the re-anchoring repaint area
 * are process-wide statics shared by all dialogs.
 */
#include "vizadu/ui/dialog_layout.h"

#include <cstdio>

#include "platform/base/registry.h"
#include "platform/ui/dc.h"

namespace vizui {

namespace {

std::string& ProfileKey() {
    static std::string key = "Software\\Corvant\\Vedrin32";
    return key;
}

ui::Rect& WorkArea() {
    // This rectangle is used until SetMonitorWorkArea replaces it.
    static ui::Rect area{0, 0, 1920, 1040};
    return area;
}

ui::Rect ClientRect(const ui::Window& dialog) { return {0, 0, dialog.GetRect().Width(), dialog.GetRect().Height()}; }

// The screen origin of the owner frame's client area.
ui::Point FrameOrigin(const ui::Dialog& dialog) {
    const ui::Window* frame = dialog.GetOwner();
    // A dialog without an owner uses origin (0,0), so its saved rectangle is in screen
    // coordinates.
    return frame != nullptr ? ui::Point{frame->GetRect().left, frame->GetRect().top} : ui::Point{};
}

ui::Rect GripRectOf(const ui::Window& dialog, const ui::Size& gripSize) {
    ui::Rect r = ClientRect(dialog);
    // The +1 makes the rectangle one pixel narrower and lower than gripSize. With a 300 by 200
    // client and an 18 by 18 grip, it spans x 283 to 300 and y 183 to 200.
    r.left = r.right - gripSize.cx + 1;
    r.top = r.bottom - gripSize.cy + 1;
    return r;
}

std::string ValueName(int templateId) { return "Dlg:" + std::to_string(templateId); }

}  // namespace

void CGrippie::OnPaint(ui::DC& dc) {
    // Three diagonals of dots, as a size grip shows them.
    const int w = GetRect().Width(), h = GetRect().Height();
    // Rows 0 to 2 hold 1, 2 and 3 dots of 2 by 2 pixels on a 4-pixel pitch, so six dots fill the
    // triangle nearest the lower-right corner.
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col <= row; ++col) {
            const int x = w - 4 - 4 * col, y = h - 4 - 4 * (row - col);
            dc.FillSolidRect({x, y, x + 2, y + 2}, ui::Rgb(160, 160, 160));
        }
    }
}

void ResetDialogLayout(DialogLayout& layout) { layout.initialWindow = {}; }

void InitDialogLayout(ui::Window& dialog, DialogLayout& layout, AnchorTable anchors) {
    layout.initialWindow = dialog.GetRect();
    // The table ends at the first id 0, at its end, or after kMaxAnchors entries, whichever comes
    // first. A listed id without a control keeps an empty designed rectangle.
    for (std::size_t k = 0; k < anchors.size() && k < kMaxAnchors && anchors[k].id != 0; ++k) {
        if (ui::Window* control = dialog.GetDlgItem(static_cast<int>(anchors[k].id))) layout.initialControls[k] = control->GetRect();
    }
    layout.gripSize = {kVerticalScrollBarWidth + 1, kVerticalScrollBarWidth + 1};
    layout.gripRect = GripRectOf(dialog, layout.gripSize);
    auto grip = std::make_unique<CGrippie>();
    grip->owner = &dialog;
    grip->width = layout.gripSize.cx;
    grip->height = layout.gripSize.cy;
    grip->ModifyStyle(~0u, CGrippie::kStyle);
    grip->SetDlgCtrlID(0);
    const ui::Rect client = ClientRect(dialog);
    grip->MoveWindow({client.right - layout.gripSize.cx, client.bottom - layout.gripSize.cy, client.right, client.bottom});
    // AddChild takes ownership of the grip. layout.grip is only a pointer to the child the dialog
    // now owns.
    layout.grip = static_cast<CGrippie*>(dialog.AddChild(std::move(grip)));
}

void LayoutDialog(ui::Window& dialog, DialogLayout& layout, AnchorTable anchors) {
    // Before InitDialogLayout there is no designed size to measure growth from.
    if (layout.initialWindow.IsEmpty()) return;
    const ui::Rect current = dialog.GetRect();
    // Growth is clamped at zero, so a dialog smaller than designed leaves its controls at their
    // designed places.
    const int dx = std::max(0, current.Width() - layout.initialWindow.Width());
    const int dy = std::max(0, current.Height() - layout.initialWindow.Height());
    for (std::size_t k = 0; k < anchors.size() && k < kMaxAnchors && anchors[k].id != 0; ++k) {
        ui::Window* control = dialog.GetDlgItem(static_cast<int>(anchors[k].id));
        if (control == nullptr) continue;
        const unsigned f = anchors[k].flags;
        // Each pass starts from the designed rectangle, so halves never accumulate. With dx 101,
        // kAnchorLeft plus kAnchorRight moves the control 101 to the right, and kAnchorRight alone
        // widens it by 101. The two half flags shift it by 50. A full flag and a half flag on one
        // edge add up.
        ui::Rect r = layout.initialControls[k];
        if (f & kAnchorLeft) r.left += dx;
        if (f & kAnchorLeftHalf) r.left += dx / 2;
        if (f & kAnchorRight) r.right += dx;
        if (f & kAnchorRightHalf) r.right += dx / 2;
        if (f & kAnchorTop) r.top += dy;
        if (f & kAnchorTopHalf) r.top += dy / 2;
        if (f & kAnchorBottom) r.bottom += dy;
        if (f & kAnchorBottomHalf) r.bottom += dy / 2;
        control->MoveWindow(r);
    }
    layout.gripRect = GripRectOf(dialog, layout.gripSize);
    if (layout.grip != nullptr && layout.grip->owner != nullptr) {
        const ui::Rect client = ClientRect(dialog);
        const int side = kVerticalScrollBarWidth;
        // The grip starts gripSize.cx from the right edge and is kVerticalScrollBarWidth wide, so
        // it ends one pixel short of the right and bottom edges.
        layout.grip->MoveWindow({client.right - layout.gripSize.cx, client.bottom - layout.gripSize.cy,
                                 client.right - layout.gripSize.cx + side, client.bottom - layout.gripSize.cy + side});
        layout.grip->ShowWindow(true);
    }
}

namespace {

ui::Rect& ChangedArea() {
    static ui::Rect area;
    return area;
}

void AddToChangedArea(const ui::Rect& r) {
    ui::Rect& area = ChangedArea();
    // An empty area takes the first rectangle as it is. After that, the bounding box grows to
    // cover each new rectangle.
    if (area.IsEmpty()) {
        area = r;
        return;
    }
    area = {std::min(area.left, r.left), std::min(area.top, r.top), std::max(area.right, r.right),
            std::max(area.bottom, r.bottom)};
}

}  // namespace

bool ReanchorDlgItem(ui::Window& dialog, DialogLayout& layout, AnchorTable anchors, int idA, int idB, unsigned flags) {
    ui::Window* a = dialog.GetDlgItem(idA);
    ui::Window* b = dialog.GetDlgItem(idB);
    std::size_t pair = 0;
    // This finds A's index in the table, stopping at the terminator. The designed rectangle at
    // that index is what the next layout starts from.
    while (pair < anchors.size() && pair < kMaxAnchors && anchors[pair].id != 0 &&
           anchors[pair].id != static_cast<unsigned>(idA))
        ++pair;
    if (a == nullptr || b == nullptr || pair >= anchors.size() || pair >= kMaxAnchors || anchors[pair].id == 0)
        return false;
    const ui::Rect old = a->GetRect();
    const ui::Rect target = b->GetRect();
    ui::Rect r = old;
    ui::Rect& designed = layout.initialControls[pair];
    // Edges are written both to A's current rectangle and to its designed one, and the keep flags
    // use A's current width or height. Example: A spans left 100 to 180, and B's left is 250. With
    // kReanchorLeft and kReanchorKeepWidth, both rectangles become 250 to 330.
    if (flags & kReanchorLeft) {
        designed.left = r.left = target.left;
        if (flags & kReanchorKeepWidth) designed.right = r.right = r.left + old.Width();
    }
    if (flags & kReanchorRight) {
        designed.right = r.right = target.right;
        if (flags & kReanchorKeepWidth) designed.left = r.left = r.right - old.Width();
    }
    if (flags & kReanchorTop) {
        designed.top = r.top = target.top;
        if (flags & kReanchorKeepHeight) designed.bottom = r.bottom = r.top + old.Height();
    }
    if (flags & kReanchorBottom) {
        designed.bottom = r.bottom = target.bottom;
        if (flags & kReanchorKeepHeight) designed.top = r.top = r.bottom - old.Height();
    }
    // Both the place A leaves and the place it takes must be repainted.
    AddToChangedArea(old);
    a->MoveWindow(r);
    AddToChangedArea(r);
    return true;
}

void ResetReanchorArea() { ChangedArea() = {}; }

void InvalidateReanchorArea(ui::Window& window) {
    // When anything changed, the whole window is invalidated, not just the collected area.
    if (!ChangedArea().IsEmpty()) window.Invalidate();
    ChangedArea() = {};
}

ui::Rect ReanchorArea() { return ChangedArea(); }

bool IsInSizeGrip(const ui::Window& dialog, int x, int y, const ui::Rect& gripRect) {
    const int cx = x - dialog.GetRect().left;
    const int cy = y - dialog.GetRect().top;
    // The hot area is the grip rectangle with its top lowered by a third of the grip's width, and
    // its left moved right by a third of the remaining height. A grip of 283..300 by 183..200
    // gives x 287 to 299 and y 188 to 199, in window-relative coordinates.
    const int top = gripRect.top + (gripRect.right - gripRect.left) / 3;
    const int left = gripRect.left + (gripRect.bottom - top) / 3;
    return cx >= 0 && cy >= 0 && cx >= left && cx < gripRect.right && cy >= top && cy < gripRect.bottom;
}

void SetApplicationProfileKey(std::string path) { ProfileKey() = std::move(path); }
void SetMonitorWorkArea(const ui::Rect& area) { WorkArea() = area; }
ui::Rect GetMonitorWorkArea() { return WorkArea(); }

void RestoreDialogPosition(ui::Dialog& dialog, int templateId) {
    const plat::RegKey section = plat::Registry::Open(plat::Hive::CurrentUser, ProfileKey() + "\\Dialog");
    const std::string value = section.GetString(ValueName(templateId));
    // Without a saved value the dialog stays where the template put it.
    if (value.empty()) return;
    int left = 0, right = 0, top = 0, bottom = 0;
    // Fields that do not parse keep 0. The order is left, right, top, bottom, the same as
    // SaveDialogPosition writes.
    std::sscanf(value.c_str(), "%d,%d,%d,%d", &left, &right, &top, &bottom);
    const ui::Point origin = FrameOrigin(dialog);
    ui::Rect r{left + origin.x, top + origin.y, right + origin.x, bottom + origin.y};
    const ui::Rect work = GetMonitorWorkArea();
    // A rectangle more than twice the work area in either direction is ignored. A smaller oversize
    // one is cut to the work area's size and then shifted inside it: 1800..2100 across a work area
    // ending at 1920 becomes 1620..1920.
    if (r.Height() > 2 * work.Height() || r.Width() > 2 * work.Width()) return;
    if (r.Height() > work.Height()) r.bottom = r.top + work.Height();
    if (r.Width() > work.Width()) r.right = r.left + work.Width();
    if (r.left < work.left) r = r.Offset(work.left - r.left, 0);
    if (r.right > work.right) r = r.Offset(work.right - r.right, 0);
    if (r.top < work.top) r = r.Offset(0, work.top - r.top);
    if (r.bottom > work.bottom) r = r.Offset(0, work.bottom - r.bottom);
    dialog.MoveWindow(r);
}

void SaveDialogPosition(const ui::Dialog& dialog, int templateId) {
    const ui::Point origin = FrameOrigin(dialog);
    // The rectangle is stored relative to the owner's origin, so the dialog reopens at the same
    // place relative to a frame that has moved.
    const ui::Rect r = dialog.GetRect().Offset(-origin.x, -origin.y);
    char text[64];
    std::snprintf(text, sizeof text, "%d,%d,%d,%d", r.left, r.right, r.top, r.bottom);
    // Create rather than Open, since the section may not exist yet at the first save.
    plat::Registry::Create(plat::Hive::CurrentUser, ProfileKey() + "\\Dialog").SetString(ValueName(templateId), text);
}

// The dialog pattern

ResizableDialog::ResizableDialog(rc::DialogTemplate dialogTemplate, AnchorTable anchors, int templateId,
                                 bool keepPosition, ui::Window* owner)
    : FieldDialog(std::move(dialogTemplate), owner), anchors_(anchors), templateId_(templateId), keepPosition_(keepPosition) {
    ResetDialogLayout(layout_);
}

bool ResizableDialog::OnInitDialog() {
    // The base runs first so that the controls exist before their designed rectangles are
    // recorded.
    const bool focus = FieldDialog::OnInitDialog();
    ResetDialogLayout(layout_);
    // Recording comes before the restore, so the designed size, and with it MinTrackSize, is the
    // template's size rather than the restored one. The layout then fits the controls to the
    // restored size.
    InitDialogLayout(*this, layout_, anchors_);
    layout_.redraw = 0;
    RestoreDialogPosition(*this, templateId_);
    LayoutDialog(*this, layout_, anchors_);
    return focus;
}

void ResizableDialog::UserResize(int width, int height) {
    const ui::Size minimum = MinTrackSize();
    const ui::Rect r = GetRect();
    // Each dimension is raised to its designed minimum on its own, and the top-left corner stays
    // put.
    MoveWindow({r.left, r.top, r.left + std::max(width, minimum.cx), r.top + std::max(height, minimum.cy)});
    LayoutDialog(*this, layout_, anchors_);
}

void ResizableDialog::SaveIfKept() {
    // This is checked after the base handler, so nothing is saved when the dialog has not ended.
    if (keepPosition_ && IsEnded()) SaveDialogPosition(*this, templateId_);
}

void ResizableDialog::OnOK() {
    FieldDialog::OnOK();
    SaveIfKept();
}

void ResizableDialog::OnCancel() {
    FieldDialog::OnCancel();
    SaveIfKept();
}

}  // namespace vizui
