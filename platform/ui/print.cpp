/*
 * Runs printing and print preview. Print asks the current print services for a page range, has the
 * installed factory make a target, and hands it to Run, which walks the pages calling the view's
 * print hooks on mapped DCs. The services and the factory are process-wide; when no services are
 * set, a scripted instance with empty queues answers. Preview reuses Run on the caller's target
 * and keeps the frame's bars and menu hidden until Close.
 */
#include "platform/ui/print.h"

#include <algorithm>
#include <stdexcept>

#include "platform/ui/frame.h"
#include "platform/ui/view.h"

namespace ui {

namespace {
// Fallback services: its queues start empty, so any print or page set-up dialog raised through it
// throws std::logic_error.
ScriptedPrintServices g_unscripted;
PrintServices* g_services = nullptr;

// A DC on no page: the hooks that run outside a page (begin, the look-ahead of OnPrepareDC, end).
struct NullDC : DC {
    explicit NullDC(const Rect& area = {}) { SetDeviceArea(area); }
    void DrawTextLine(int, int, std::string_view) override {}
    void DrawLine(Point, Point, const Pen&) override {}
    void DrawRect(const Rect&, const Pen&, const Brush&) override {}
    void DrawImageScaled(const Image&, const Rect&) override {}
};
// Empty until SetPrintTargetFactory is called; Print then returns Failed after the dialog.
PrintTargetFactory g_factory;
}  // namespace

PrintServices& CurrentPrintServices() { return g_services != nullptr ? *g_services : g_unscripted; }
void SetPrintServices(PrintServices* services) { g_services = services; }
void SetPrintTargetFactory(PrintTargetFactory factory) { g_factory = std::move(factory); }

// The request is recorded before the queue check, so PrintRequests also lists a request that
// threw.
std::optional<PrintDialogResult> ScriptedPrintServices::PrintDialog(Window*, const PrintDialogRequest& request) {
    printRequests_.push_back(request);
    if (prints_.empty()) throw std::logic_error("print dialog shown with no scripted answer");
    auto answer = std::move(prints_.front());
    prints_.pop_front();
    return answer;
}

std::optional<PageSetup> ScriptedPrintServices::PageSetupDialog(Window*, const PageSetup&) {
    if (setups_.empty()) throw std::logic_error("page set-up shown with no scripted answer");
    auto answer = setups_.front();
    setups_.pop_front();
    // Only an accepted answer replaces the set-up that DefaultSetup returns; a queued cancel
    // leaves it as it was.
    if (answer) setup_ = *answer;
    return answer;
}

PrintJob::Result PrintJob::Print(PrintInfo info) {
    if (!view_.OnPreparePrinting(info)) return Result::Cancelled;
    // A direct job keeps the caller's range and an empty printer name and PDF path, which the
    // header defines as the default printer.
    PrintDialogResult choice{info.fromPage, info.toPage, {}, {}};
    if (!info.direct) {
        const std::optional<PrintDialogResult> answer = CurrentPrintServices().PrintDialog(
            view_.GetParent(), {info.minPage, info.maxPage, info.fromPage, info.toPage});
        if (!answer) return Result::Cancelled;
        choice = *answer;
    }
    // The answer is clamped to the view's range: with minPage 1, maxPage 12 and an answer of 0 to
    // 500, pages 1 to 12 print, while the factory still gets the unclamped answer.
    info.fromPage = std::max(choice.fromPage, info.minPage);
    info.toPage = std::min(choice.toPage, info.maxPage);
    if (!g_factory) return Result::Failed;
    std::unique_ptr<PrintTarget> target = g_factory(choice, CurrentPrintServices().DefaultSetup());
    if (!target) return Result::Failed;
    return Run(*target, info);
}

PrintJob::Result PrintJob::Run(PrintTarget& target, PrintInfo& info) {
    pagesPrinted_ = 0;
    const Size page = target.PageSize();
    // An empty page returns NoRoom before StartDoc, so no document is opened.
    if (page.cx <= 0 || page.cy <= 0) return Result::NoRoom;
    if (!target.StartDoc(name_)) return Result::Failed;
    // Hooks that run outside a page draw on a DC that discards output but has the page's size and
    // mapping, so pageRect and the look-ahead OnPrepareDC see the same geometry as a real page.
    NullDC noPage({0, 0, page.cx, page.cy});
    MappingDC outside(noPage, info.mapMode, target.Dpi());
    info.pageRect = outside.DPtoLP(Rect{0, 0, page.cx, page.cy});
    view_.OnBeginPrinting(outside, info);
    Result result = Result::Printed;
    for (info.currentPage = info.fromPage; info.currentPage <= info.toPage; ++info.currentPage) {
        // Asked before the page starts, so that a job that ends here leaves no blank page behind.
        view_.OnPrepareDC(outside, &info);
        if (!info.continuePrinting) break;
        DC* device = target.StartPage();
        if (device == nullptr) {
            result = Result::Failed;
            break;
        }
        MappingDC dc(*device, info.mapMode, target.Dpi());
        view_.OnPrepareDC(dc, &info);
        view_.OnPrint(dc, info);
        ++pagesPrinted_;
        if (!target.EndPage()) {
            result = Result::Failed;
            break;
        }
        // Checked again after the page, so OnPrint clearing the flag stops the job after the page
        // it drew.
        if (!info.continuePrinting) break;
    }
    // A preview skips OnEndPrinting here; PrintPreview::Close calls OnEndPrintPreview instead.
    if (!info.preview) view_.OnEndPrinting(outside, info);
    if (result == Result::Failed) {
        target.AbortDoc();
        return result;
    }
    return target.EndDoc() ? Result::Printed : Result::Failed;
}

PrintPreview::PrintPreview(FrameWnd& frame, View& view) : frame_(frame), view_(view) {}

PrintPreview::~PrintPreview() { Close(); }

PrintJob::Result PrintPreview::Open(PrintTarget& pages, PrintInfo info) {
    if (open_) return PrintJob::Result::Failed;
    info.preview = true;
    if (!view_.OnPreparePrinting(info)) return PrintJob::Result::Cancelled;
    info.toPage = std::min(info.toPage, info.maxPage);
    bars_ = frame_.HideBars();
    frame_.HideMenu(true);
    open_ = true;
    frame_.OnCommand(AFX_ID_PREVIEW_CLOSE, [this] { Close(); });
    PrintJob job(view_, "preview");
    info_ = info;
    const PrintJob::Result result = job.Run(pages, info_);
    pageCount_ = job.PagesPrinted();
    // A run that does not print restores the frame at once and reaches OnEndPrintPreview; a
    // successful one stays open until Close.
    if (result != PrintJob::Result::Printed) Close();
    return result;
}

void PrintPreview::Close() {
    // Repeated calls do nothing, so the destructor and the close command may both call Close.
    if (!open_) return;
    open_ = false;
    frame_.RemoveHandlers(AFX_ID_PREVIEW_CLOSE);
    frame_.HideMenu(false);
    frame_.RestoreBars(bars_);
    NullDC none;
    view_.OnEndPrintPreview(none, info_);
}

}  // namespace ui
