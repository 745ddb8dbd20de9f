/*
 * Binds the print commands in the constructor and keeps the view in its document's list of views
 * through SetDocument. Commands try the view's own handlers, then the document's, and both
 * painting and printing draw through OnDraw. Input messages carry an InputMessage in lParam, which
 * is offered to OnInput; an unhandled wheel is passed up to the parent.
 */
#include "platform/ui/view.h"

#include "platform/ui/application.h"
#include "platform/ui/dc.h"
#include "platform/ui/document.h"
#include "platform/ui/frame.h"
#include "platform/ui/print.h"

namespace ui {

View::View() : Window(WindowKind::Custom) {
    OnCommand(ID_FILE_PRINT, [this] { OnFilePrint(false); });
    OnCommand(ID_FILE_PRINT_DIRECT, [this] { OnFilePrint(true); });
}

void View::OnFilePrint(bool direct) {
    PrintInfo info;
    info.direct = direct;
    // The job is named after the document's title, or after the window text when the view has no
    // document.
    PrintJob(*this, document_ != nullptr ? document_->GetTitle() : GetWindowText()).Print(info);
}

// Leaves the document's view list before the view goes away.
View::~View() { SetDocument(nullptr); }

void View::SetDocument(Document* document) {
    // Setting the same document again does nothing, so the view is not removed and then added
    // back.
    if (document_ == document) return;
    if (document_ != nullptr) document_->RemoveView(this);
    document_ = document;
    if (document_ != nullptr) document_->AddView(this);
}

FrameWnd* View::GetParentFrame() const {
    // Finds the nearest FrameWnd among the ancestors, skipping any other windows in between.
    for (Window* w = GetParent(); w != nullptr; w = w->GetParent())
        if (auto* frame = dynamic_cast<FrameWnd*>(w)) return frame;
    return nullptr;
}

void View::OnUpdate(View*, LPARAM) { Invalidate(); }

bool View::OnCmdMsg(int id, CmdMode mode, CmdUI* ui) {
    if (OwnCmdMsg(id, mode, ui)) return true;
    return document_ != nullptr && document_->OnCmdMsg(id, mode, ui);
}

void View::Paint(DC& dc, const Rect& clip) {
    // SaveDC and RestoreDC keep the clip, and any state OnDraw sets, from reaching the caller's
    // DC.
    const int saved = dc.SaveDC();
    dc.IntersectClipRect(clip);
    OnDraw(dc);
    dc.RestoreDC(saved);
}

bool View::OnPreparePrinting(PrintInfo&) { return true; }
void View::OnBeginPrinting(DC&, PrintInfo&) {}
void View::OnPrepareDC(DC&, PrintInfo* info) {
    // A view that never told its page count prints one page.
    if (info != nullptr && info->maxPage == 0xFFFF && info->currentPage > 1) info->continuePrinting = false;
}
void View::OnPrint(DC& dc, PrintInfo&) { OnDraw(dc); }
void View::OnEndPrinting(DC&, PrintInfo&) {}
void View::OnEndPrintPreview(DC& dc, PrintInfo& info) { OnEndPrinting(dc, info); }

bool View::OnInput(const InputMessage&) { return false; }

bool IsInputMessage(unsigned m) {
    // Two contiguous id ranges: keyboard messages from WM_KEYDOWN through WM_SYSKEYUP, and mouse
    // messages from WM_MOUSEMOVE through WM_MOUSEWHEEL.
    return (m >= WM_KEYDOWN && m <= WM_SYSKEYUP) || (m >= WM_MOUSEMOVE && m <= WM_MOUSEWHEEL);
}

LRESULT View::WindowProc(unsigned message, WPARAM wParam, LPARAM lParam) {
    // With lParam 0 there is no InputMessage to read, so the message goes to the base handler
    // instead.
    if (IsInputMessage(message) && lParam != 0) {
        const auto& input = *reinterpret_cast<const InputMessage*>(lParam);
        if (OnInput(input)) return 1;
        // The wheel climbs to the parents while nobody takes it.
        if (message == WM_MOUSEWHEEL && GetParent() != nullptr) return GetParent()->SendMessage(message, wParam, lParam);
        // Unhandled input answers 0 without reaching Window::WindowProc.
        return 0;
    }
    return Window::WindowProc(message, wParam, lParam);
}

}  // namespace ui
