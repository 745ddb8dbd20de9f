// Printing: a PrintJob draws a view's pages on a printer page DC through the view's print hooks,
// in a mapping mode of 0.1 mm or 0.001 inch. Where the pages go (a PDF file, a system printer, the
// preview's page images) is a PrintTarget that the Qt peer implements; tests record pages instead. The
// print and page set-up dialogs are services with scripted answers in tests.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/dc.h"
#include "platform/ui/mapping_dc.h"

namespace ui {

class View;
class Window;

constexpr int AFX_ID_PREVIEW_CLOSE = 58112;

struct PrintInfo {
    int minPage = 1;
    int maxPage = 0xFFFF;     // set by OnPreparePrinting once the page count is known
    int fromPage = 1;
    int toPage = 0xFFFF;
    int currentPage = 1;
    bool continuePrinting = true;  // OnPrepareDC/OnPrint clear it to stop before the range ends
    bool preview = false;
    bool direct = false;           // no print dialog
    Rect pageRect;                 // printable area, logical units of the mapping mode
    MapMode mapMode = MapMode::LoMetric;
};

// The page set-up and print dialogs' questions and answers.
struct PageSetup {
    bool landscape = false;
    int marginLeft = 100, marginTop = 100, marginRight = 100, marginBottom = 100;  // 0.1 mm
};

struct PrintDialogRequest {
    int minPage = 1;
    int maxPage = 0xFFFF;
    int fromPage = 1;
    int toPage = 0xFFFF;
};

struct PrintDialogResult {
    int fromPage = 1;
    int toPage = 0xFFFF;
    std::string printerName;  // empty: the default printer
    std::string pdfPath;      // non-empty: print to this PDF file (UTF-8)
};

class PrintServices {
public:
    virtual ~PrintServices() = default;
    // Empty when cancelled.
    virtual std::optional<PrintDialogResult> PrintDialog(Window* owner, const PrintDialogRequest& request) = 0;
    virtual std::optional<PageSetup> PageSetupDialog(Window* owner, const PageSetup& current) = 0;
    // The default printer's set-up (orientation) when no dialog was shown.
    virtual PageSetup DefaultSetup() = 0;
};

PrintServices& CurrentPrintServices();
void SetPrintServices(PrintServices* services);

// Answers from queues; each request is recorded; a request with nothing queued throws.
class ScriptedPrintServices : public PrintServices {
public:
    void AnswerPrint(std::optional<PrintDialogResult> answer) { prints_.push_back(std::move(answer)); }
    void AnswerPageSetup(std::optional<PageSetup> answer) { setups_.push_back(answer); }
    const std::vector<PrintDialogRequest>& PrintRequests() const { return printRequests_; }
    std::optional<PrintDialogResult> PrintDialog(Window* owner, const PrintDialogRequest& request) override;
    std::optional<PageSetup> PageSetupDialog(Window* owner, const PageSetup& current) override;
    // The set-up last accepted in the page set-up dialog, as the printer keeps it.
    PageSetup DefaultSetup() override { return setup_; }

private:
    PageSetup setup_;
    std::deque<std::optional<PrintDialogResult>> prints_;
    std::deque<std::optional<PageSetup>> setups_;
    std::vector<PrintDialogRequest> printRequests_;
};

// Where pages are drawn: one document of pages of the same size.
class PrintTarget {
public:
    virtual ~PrintTarget() = default;
    virtual bool StartDoc(const std::string& name) = 0;
    // The page's DC in device pixels, valid until EndPage; null on failure.
    virtual DC* StartPage() = 0;
    virtual bool EndPage() = 0;
    virtual bool EndDoc() = 0;
    virtual void AbortDoc() = 0;
    virtual int Dpi() const = 0;
    // Printable area of a page, device pixels.
    virtual Size PageSize() const = 0;
};

// Makes the target for a dialog's answer (a PDF file or a printer); set by the Qt peer.
using PrintTargetFactory = std::function<std::unique_ptr<PrintTarget>(const PrintDialogResult&, const PageSetup&)>;
void SetPrintTargetFactory(PrintTargetFactory factory);

class PrintJob {
public:
    enum class Result { Printed, Cancelled, Failed, NoRoom };
    explicit PrintJob(View& view, std::string documentName) : view_(view), name_(std::move(documentName)) {}

    // The print dialog (unless info.direct), then the pages on the target the factory makes.
    Result Print(PrintInfo info = {});
    // The pages on a given target, no dialog: OnBeginPrinting, for each page OnPrepareDC and OnPrint
    // (stopping when continuePrinting is cleared), OnEndPrinting (a preview calls OnEndPrintPreview
    // when it closes instead).
    Result Run(PrintTarget& target, PrintInfo& info);
    int PagesPrinted() const { return pagesPrinted_; }

private:
    View& view_;
    std::string name_;
    int pagesPrinted_ = 0;
};

class FrameWnd;

// Print preview in a frame: the frame's bars and menu bar hide, the pages are drawn as for printing
// with the preview flag on a target that keeps them (page images on screen), and the close command
// (AFX_ID_PREVIEW_CLOSE) or Close puts the bars and menu back and ends with OnEndPrintPreview.
class PrintPreview {
public:
    PrintPreview(FrameWnd& frame, View& view);
    ~PrintPreview();
    PrintJob::Result Open(PrintTarget& pages, PrintInfo info = {});
    bool IsOpen() const { return open_; }
    void Close();
    int PageCount() const { return pageCount_; }

private:
    FrameWnd& frame_;
    View& view_;
    PrintInfo info_;
    bool open_ = false;
    int pageCount_ = 0;
    std::vector<std::pair<std::uint32_t, bool>> bars_;
};

}  // namespace ui
