// Printing on Qt: pages go to a PDF file (QPdfWriter) or to a system printer (QPrinter), both at
// the resolution given, A4, the set-up's orientation. InstallQtPrinting makes ui::PrintJob use them
// and answers the print dialogs with Qt's; the cross-thread wake hook lets Qt's loop serve calls
// queued for the UI thread.
#pragma once

#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/painter_dc.h"
#include "platform/ui/print.h"

namespace qtpeer {

// Pages on any paged Qt device (a PDF writer, a printer).
class PagedTarget : public ui::PrintTarget {
public:
    PagedTarget(std::unique_ptr<QPagedPaintDevice> device, int dpi);
    ~PagedTarget() override;
    bool StartDoc(const std::string& name) override;
    ui::DC* StartPage() override;
    bool EndPage() override { return true; }
    bool EndDoc() override;
    void AbortDoc() override;
    int Dpi() const override { return dpi_; }
    ui::Size PageSize() const override;

private:
    std::unique_ptr<QPagedPaintDevice> device_;
    int dpi_;
    QPainter painter_;
    std::unique_ptr<PainterDC> dc_;
    int pages_ = 0;
};

// Pages as images (the print preview's pages), A4 at `dpi` less the set-up's margins.
class ImagePagesTarget : public ui::PrintTarget {
public:
    explicit ImagePagesTarget(int dpi = 96, const ui::PageSetup& setup = {});
    const std::vector<QImage>& Pages() const { return pages_; }
    bool StartDoc(const std::string&) override { return true; }
    ui::DC* StartPage() override;
    bool EndPage() override;
    bool EndDoc() override { return true; }
    void AbortDoc() override {}
    int Dpi() const override { return dpi_; }
    ui::Size PageSize() const override { return size_; }

private:
    int dpi_;
    ui::Size size_;
    std::vector<QImage> pages_;
    std::unique_ptr<QPainter> painter_;
    std::unique_ptr<PainterDC> dc_;
};

// A PDF file at `dpi` (UTF-8 path).
std::unique_ptr<PagedTarget> MakePdfTarget(const std::string& path, const ui::PageSetup& setup, int dpi = 300);
// The named printer (the default one when empty).
std::unique_ptr<PagedTarget> MakePrinterTarget(const std::string& printerName, const ui::PageSetup& setup);

class QtPrintServices : public ui::PrintServices {
public:
    std::optional<ui::PrintDialogResult> PrintDialog(ui::Window* owner, const ui::PrintDialogRequest& request) override;
    std::optional<ui::PageSetup> PageSetupDialog(ui::Window* owner, const ui::PageSetup& current) override;
    ui::PageSetup DefaultSetup() override { return setup_; }

private:
    ui::PageSetup setup_;
};

// Print jobs go to PDF files and printers; calls queued for the UI thread wake Qt's loop.
void InstallQtPrinting();
void InstallUiThreadWakeHook();

}  // namespace qtpeer
