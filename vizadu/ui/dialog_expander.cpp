/*
 * Shortens a dialog designed at full height to the bottom edge of an invisible marker control, and
 * grows it back. CDlgExpander records the full window rectangle at Init. Expand and Collapse move
 * the window and then call ShowChildren, which hides controls outside the client area and shows
 * those inside again. Toggle picks one of the two and updates the button caption. CDlgShrinker
 * only resizes the dialog and enables or disables its listed controls. Init must come before any
 * other call, since every other method uses the stored dialog pointer.
 */
#include "vizadu/ui/dialog_expander.h"

#include "vizadu/ui/dialog_layout.h"

namespace vizui {

namespace {

// The window model has no frame around a dialog's client area: the client area is the window.
constexpr int kNonClientHeight = 0;

ui::Rect ClientArea(const ui::Window& dialog) { return {0, 0, dialog.GetRect().Width(), dialog.GetRect().Height()}; }

// The window height whose client area ends at the marker's bottom edge.
int ShortHeight(const ui::Dialog& dialog, int markerId) {
    const ui::Window* marker = dialog.GetDlgItem(markerId);
    // The marker's bottom is in client coordinates, which here start at the window's top, so it is
    // also the window height. Without a marker the height stays as it is.
    return kNonClientHeight + (marker != nullptr ? marker->GetRect().bottom : dialog.GetRect().Height());
}

void Resize(ui::Window& window, int height) {
    const ui::Rect r = window.GetRect();
    window.MoveWindow({r.left, r.top, r.right, r.top + height});
}

}  // namespace

void CDlgExpander::Init(ui::Dialog& dialog, bool startExpanded, int buttonId, int markerId, int captionSourceId) {
    initialised_ = true;
    dialog_ = &dialog;
    buttonId_ = buttonId;
    markerId_ = markerId;
    captionSourceId_ = captionSourceId;
    // expanded_ starts true so that the Toggle below collapses. fullRect_ is taken before that, so
    // Expand later returns to the designed size.
    expanded_ = true;
    beforeExpand_ = afterExpand_ = {};
    fullRect_ = dialog.GetRect();
    collapsedCaption_ = dialog.GetDlgItemText(buttonId);
    expandedCaption_ = dialog.GetDlgItemText(captionSourceId);
    if (captionSourceId != -1) dialog.ShowDlgItem(captionSourceId, false);
    dialog.ShowDlgItem(markerId, false);
    if (!startExpanded) {
        Toggle();
    } else if (buttonId != -1) {
        dialog.SetDlgItemText(buttonId, expandedCaption_);
    }
}

void CDlgExpander::Expand() {
    const ui::Rect current = dialog_->GetRect();
    beforeExpand_ = {current.left, current.top};
    ui::Rect target{current.left, current.top, current.left + fullRect_.Width(), current.top + fullRect_.Height()};
    const ui::Rect work = GetMonitorWorkArea();
    // Only the bottom is checked. A dialog that would run past the work area is lifted by the
    // overflow: top 900 and full height 400 against a bottom of 1040 gives top 640.
    if (target.bottom > work.bottom) target = target.Offset(0, work.bottom - target.bottom);
    afterExpand_ = {target.left, target.top};
    dialog_->MoveWindow(target);
    ShowChildren();
    expanded_ = true;
}

void CDlgExpander::Collapse() {
    const ui::Rect current = dialog_->GetRect();
    // Continuing the example, after 640 and before 900 give a correction of -260, so the top goes
    // back to 900. Once the user has moved the window, its top is kept.
    const bool unmoved = current.left == afterExpand_.x && current.top == afterExpand_.y;
    const int correction = unmoved ? afterExpand_.y - beforeExpand_.y : 0;
    const int top = current.top - correction;
    dialog_->MoveWindow({current.left, top, current.right, top + ShortHeight(*dialog_, markerId_)});
    ShowChildren();
    expanded_ = false;
}

void CDlgExpander::Toggle() {
    if (expanded_)
        Collapse();
    else
        Expand();
    if (buttonId_ != -1) dialog_->SetDlgItemText(buttonId_, expanded_ ? expandedCaption_ : collapsedCaption_);
}

void CDlgExpander::ShowChildren() {
    const ui::Rect client = ClientArea(*dialog_);
    for (ui::Window* child : dialog_->Children()) {
        // Static controls and the marker keep their visibility. Every other child is shown only
        // while it overlaps the client area.
        if (child->Kind() == ui::WindowKind::Static || child->GetDlgCtrlID() == markerId_) continue;
        child->ShowWindow(!child->GetRect().Intersect(client).IsEmpty());
    }
}

int CDlgShrinker::Init(ui::Dialog& dialog, int markerId) {
    dialog_ = &dialog;
    markerId_ = markerId;
    // fullHeight_ is the designed height, so Init must run while the dialog is still at full size
    // and before any SetShrunk(true).
    fullHeight_ = dialog.GetRect().Height();
    nonClientHeight_ = kNonClientHeight;
    dialog.ShowDlgItem(markerId, false);
    return nonClientHeight_;
}

void CDlgShrinker::SetShrunk(bool shrunk) {
    Resize(*dialog_, shrunk ? ShortHeight(*dialog_, markerId_) : fullHeight_);
    for (int id : controls_) dialog_->EnableDlgItem(id, !shrunk);
}

void ShrinkDialogToItem(ui::Dialog& dialog, int markerId) {
    dialog.ShowDlgItem(markerId, false);
    Resize(dialog, ShortHeight(dialog, markerId));
    const ui::Rect client = ClientArea(dialog);
    // Unlike ShowChildren, this also hides static controls, and it never shows a child again.
    for (ui::Window* child : dialog.Children())
        if (child->GetRect().Intersect(client).IsEmpty()) child->ShowWindow(false);
}

void MoveControlsToItem(ui::Dialog& dialog, std::span<const int> ids, int markerId) {
    const ui::Window* marker = dialog.GetDlgItem(markerId);
    // The marker is hidden even when nothing is moved.
    dialog.ShowDlgItem(markerId, false);
    const ui::Window* first = ids.empty() ? nullptr : dialog.GetDlgItem(ids.front());
    if (marker == nullptr || first == nullptr) return;
    // One offset serves all controls and is taken from the first id: a marker at (10,200) and a
    // first control at (10,50) shift every control down by 150. Ids without a control are skipped.
    const int dx = marker->GetRect().left - first->GetRect().left;
    const int dy = marker->GetRect().top - first->GetRect().top;
    for (int id : ids)
        if (ui::Window* control = dialog.GetDlgItem(id)) control->MoveWindow(control->GetRect().Offset(dx, dy));
}

}  // namespace vizui
