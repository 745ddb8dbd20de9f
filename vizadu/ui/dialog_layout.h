// Resizable dialogs: an anchor table says how each control follows the dialog's edges, a size grip
// sits in the lower-right corner, the dialog never becomes smaller than designed, and its rectangle can
// be kept in the "Dialog" section of the application's profile ("Dlg:<template>", "left,right,top,bottom"
// in the owner frame's client coordinates).
#pragma once

#include <array>
#include <span>
#include <string>

#include "platform/ui/common_controls.h"
#include "vizadu/ui/parsed_edit.h"

namespace vizui {

// Anchor flags: how far an edge of the designed rectangle moves when the dialog is dx wider and dy
// taller than designed. The half steps of the vertical edges are 0x80 (top) and 0x40 (bottom).
enum AnchorFlag : unsigned {
    kAnchorLeft = 0x01,
    kAnchorRight = 0x02,
    kAnchorTop = 0x04,
    kAnchorBottom = 0x08,
    kAnchorLeftHalf = 0x10,
    kAnchorRightHalf = 0x20,
    kAnchorBottomHalf = 0x40,
    kAnchorTopHalf = 0x80,
};

struct AnchorPair {
    unsigned id;     // 0 ends the table
    unsigned flags;
};
using AnchorTable = std::span<const AnchorPair>;
inline constexpr std::size_t kMaxAnchors = 100;

// The size grip: a disabled scroll-bar-like child with id 0 that paints the grip's dots.
class CGrippie : public ui::CustomControl {
public:
    static constexpr std::uint32_t kStyle = 0x5C000010u;  // child, visible, disabled, clip siblings, size grip
    ui::Window* owner = nullptr;
    int width = 0;
    int height = 0;
    void OnPaint(ui::DC& dc) override;
};

struct DialogLayout {
    ui::Rect initialWindow;  // empty until InitDialogLayout
    std::array<ui::Rect, kMaxAnchors> initialControls{};
    ui::Size gripSize;
    ui::Rect gripRect;
    CGrippie* grip = nullptr;  // a child of the dialog
    int redraw = 0;
};

void ResetDialogLayout(DialogLayout& layout);
// Records the designed rectangles of the anchored controls and creates the grip.
void InitDialogLayout(ui::Window& dialog, DialogLayout& layout, AnchorTable anchors);
// Places the anchored controls and the grip for the dialog's current size.
void LayoutDialog(ui::Window& dialog, DialogLayout& layout, AnchorTable anchors);
// Whether the screen point lies in the grip's hot area (its lower-right part).
bool IsInSizeGrip(const ui::Window& dialog, int x, int y, const ui::Rect& gripRect);

// Moving one anchored control next to another at run time (the difference line of a dialog put under
// the debit or the credit column). Flags say which edges of control A go onto B's edges; the keep
// flags move the opposite edge along so that A keeps its width or height.
enum ReanchorFlag : unsigned {
    kReanchorLeft = 0x01,        // A's left edge on B's left edge
    kReanchorTop = 0x02,         // A's top on B's top
    kReanchorRight = 0x04,       // A's right edge on B's right edge
    kReanchorBottom = 0x08,      // A's bottom on B's bottom
    kReanchorKeepHeight = 0x10,  // with top or bottom
    kReanchorKeepWidth = 0x20,   // with left or right
};
// Moves A (whose pair must be in the table) without repainting; the edges set are also written into
// A's designed rectangle, so later layouts start from the new place. A's old and new rectangles join
// the area to repaint. False when a control or A's pair is missing.
bool ReanchorDlgItem(ui::Window& dialog, DialogLayout& layout, AnchorTable anchors, int idA, int idB, unsigned flags);
// The area to repaint after re-anchoring: emptied first, repainted (and emptied) at the end.
void ResetReanchorArea();
void InvalidateReanchorArea(ui::Window& window);
ui::Rect ReanchorArea();

// The key of the application's profile ("Software\Corvant\Vedrin32" unless set) and the desktop's
// work area that restored rectangles are kept in (set by the program from the screen).
void SetApplicationProfileKey(std::string path);
void SetMonitorWorkArea(const ui::Rect& area);
ui::Rect GetMonitorWorkArea();

void RestoreDialogPosition(ui::Dialog& dialog, int templateId);
void SaveDialogPosition(const ui::Dialog& dialog, int templateId);

// A dialog that follows the pattern: lays itself out from the anchor table, restores its rectangle when
// it opens and, when `keepPosition` is set, saves it when it ends.
class ResizableDialog : public FieldDialog {
public:
    ResizableDialog(rc::DialogTemplate dialogTemplate, AnchorTable anchors, int templateId, bool keepPosition,
                    ui::Window* owner = nullptr);

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    // The user drags the frame to this size; never below the designed size.
    void UserResize(int width, int height);
    ui::Size MinTrackSize() const { return {layout_.initialWindow.Width(), layout_.initialWindow.Height()}; }
    const DialogLayout& Layout() const { return layout_; }

private:
    void SaveIfKept();

    DialogLayout layout_;
    AnchorTable anchors_;
    int templateId_;
    bool keepPosition_;
};

}  // namespace vizui
