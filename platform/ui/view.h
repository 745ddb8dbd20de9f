// Views: windows that draw a document with OnDraw on a DC, take commands before their document, and
// print through the print hooks. Input arrives as messages whose lParam points at the InputMessage.
#pragma once

#include "platform/ui/command.h"
#include "platform/ui/input.h"
#include "platform/ui/window.h"

namespace ui {

class DC;
class Document;
class FrameWnd;
struct PrintInfo;

class View : public Window, public CmdTarget {
public:
    View();
    ~View() override;

    Document* GetDocument() const { return document_; }
    // Joins the document's views; null leaves it.
    void SetDocument(Document* document);
    FrameWnd* GetParentFrame() const;

    virtual void OnDraw(DC& dc) = 0;
    virtual void OnInitialUpdate() { OnUpdate(nullptr, 0); }
    virtual void OnUpdate(View* sender, LPARAM hint);
    // The view first, then its document.
    bool OnCmdMsg(int id, CmdMode mode, CmdUI* ui) override;

    // Paints the clip box of `dc` (the area to repaint): the peer passes a memory DC of the view's size.
    void Paint(DC& dc, const Rect& clip);

    // The print commands (ID_FILE_PRINT with the print dialog, ID_FILE_PRINT_DIRECT without) run a
    // PrintJob of this view named after its document.
    virtual void OnFilePrint(bool direct);

    // Printing hooks, in the order a job calls them. OnPreparePrinting answers false to cancel.
    virtual bool OnPreparePrinting(PrintInfo& info);
    virtual void OnBeginPrinting(DC& dc, PrintInfo& info);
    // Before each page; the default stops after page 1 when the page count was never set.
    virtual void OnPrepareDC(DC& dc, PrintInfo* info);
    // Draws one page; the default draws OnDraw.
    virtual void OnPrint(DC& dc, PrintInfo& info);
    virtual void OnEndPrinting(DC& dc, PrintInfo& info);
    virtual void OnEndPrintPreview(DC& dc, PrintInfo& info);

protected:
    // Input handlers; answer true when handled (an unhandled wheel climbs to the parent).
    virtual bool OnInput(const InputMessage& input);
    LRESULT WindowProc(unsigned message, WPARAM wParam, LPARAM lParam) override;

private:
    Document* document_ = nullptr;
};

// Whether the message is one of the input messages views receive.
bool IsInputMessage(unsigned message);

}  // namespace ui
