/*
 * Builds a dialog bar from a template found by id, with an optional point size, and moves or shows
 * it within its frame window.
 */
#include "vizadu/ui/dialog_bar.h"

#include "platform/rc/module.h"

namespace vizui {

namespace {

rc::DialogTemplate BarTemplate(int templateId, int fontSize) {
    const rc::DialogTemplate* found = rc::FindDialog(templateId);
    // A missing template gives a default one and ignores fontSize; hasTemplate_ records the same
    // lookup, so AddTo refuses such a bar.
    rc::DialogTemplate t = found != nullptr ? *found : rc::DialogTemplate{};
    if (found != nullptr && fontSize != 0) t.fontSize = fontSize;
    return t;
}

}  // namespace

CMyDialogBar::CMyDialogBar(int templateId, ui::BarAlign align, int fontSize)
    : ui::DialogBar(BarTemplate(templateId, fontSize), align),
      templateId_(templateId),
      hasTemplate_(rc::FindDialog(templateId) != nullptr) {}

void CMyDialogBar::ShiftChildren(int height) {
    const ui::Rect r = GetRect();
    MoveWindow({r.left, r.top, r.right, r.bottom - height});
    for (ui::Window* child : Children()) child->MoveWindow(child->GetRect().Offset(0, -height));
    // The frame re-arranges its bars after the height change.
    if (auto* frame = dynamic_cast<ui::FrameWnd*>(GetParent())) frame->RecalcLayout();
}

bool CMyDialogBar::ShowBar(bool show) {
    if (!IsCreated()) return true;
    if (auto* frame = dynamic_cast<ui::FrameWnd*>(GetParent()))
        frame->ShowControlBar(this, show);
    else
        ShowWindow(show);
    return true;
}

}  // namespace vizui
