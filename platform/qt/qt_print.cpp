/*
 * Sends the model's print jobs to Qt devices. PagedTarget paints pages onto a PDF writer or a
 * printer through one QPainter, and ImagePagesTarget paints them into a list of white images. A
 * job calls StartDoc, then StartPage for each page, then EndDoc, or AbortDoc to drop the job. A
 * PageSetup holds the orientation and the margins in tenths of a millimetre, and LayoutOf turns it
 * into an A4 QPageLayout. The Qt print and page set-up dialogs are translated back into the
 * model's structs, and InstallQtPrinting registers these services with a factory that picks
 * between PDF and printer.
 */
#include "platform/qt/qt_print.h"

#include <QApplication>
#include <QPageSetupDialog>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>

#include "platform/qt/text.h"
#include "platform/ui/ui_thread.h"

namespace qtpeer {

namespace {
// Margins are stored in tenths of a millimetre: 250 becomes 25.0 mm. The paper is always A4.
QPageLayout LayoutOf(const ui::PageSetup& setup) {
    return QPageLayout(QPageSize(QPageSize::A4),
                       setup.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(setup.marginLeft / 10.0, setup.marginTop / 10.0, setup.marginRight / 10.0,
                                 setup.marginBottom / 10.0),
                       QPageLayout::Millimeter);
}
}  // namespace

PagedTarget::PagedTarget(std::unique_ptr<QPagedPaintDevice> device, int dpi) : device_(std::move(device)), dpi_(dpi) {}

// Ends a painter still open because the job was neither ended nor aborted, so the device is
// finished before it is released.
PagedTarget::~PagedTarget() {
    if (painter_.isActive()) painter_.end();
}

bool PagedTarget::StartDoc(const std::string& name) {
    if (auto* pdf = dynamic_cast<QPdfWriter*>(device_.get())) pdf->setTitle(ToQString(name));
    if (auto* printer = dynamic_cast<QPrinter*>(device_.get())) printer->setDocName(ToQString(name));
    return true;
}

ui::DC* PagedTarget::StartPage() {
    // The first page opens the painter on the device, which already holds a page. Each later page
    // asks the device for a new one. A failure either way returns null and leaves pages_
    // unchanged.
    if (pages_ == 0) {
        if (!painter_.begin(device_.get())) return nullptr;
    } else if (!device_->newPage()) {
        return nullptr;
    }
    ++pages_;
    const ui::Size size = PageSize();
    // Each page gets a fresh DC sized to the printable area in device pixels, and the previous DC
    // is dropped.
    dc_ = std::make_unique<PainterDC>(painter_, size.cx, size.cy);
    return dc_.get();
}

bool PagedTarget::EndDoc() {
    // The DC is dropped first because it was built on painter_.
    dc_.reset();
    // A document with no pages never began the painter, so it counts as ended.
    return !painter_.isActive() || painter_.end();
}

void PagedTarget::AbortDoc() {
    dc_.reset();
    // Only a printer can discard queued output. A PDF writer just has its painter ended.
    if (auto* printer = dynamic_cast<QPrinter*>(device_.get())) printer->abort();
    if (painter_.isActive()) painter_.end();
}

ui::Size PagedTarget::PageSize() const {
    // This is the area inside the margins: 210 mm of A4 portrait less 20 mm on each side leaves
    // 170 mm, about 2008 pixels at 300 dpi.
    const QRect r = device_->pageLayout().paintRectPixels(dpi_);
    return {r.width(), r.height()};
}

// The size is fixed once from the set-up, and every page is drawn at it.
ImagePagesTarget::ImagePagesTarget(int dpi, const ui::PageSetup& setup) : dpi_(dpi) {
    const QRect r = LayoutOf(setup).paintRectPixels(dpi);
    size_ = {r.width(), r.height()};
}

ui::DC* ImagePagesTarget::StartPage() {
    pages_.emplace_back(size_.cx, size_.cy, QImage::Format_RGB32);
    pages_.back().fill(Qt::white);
    painter_ = std::make_unique<QPainter>(&pages_.back());
    dc_ = std::make_unique<PainterDC>(*painter_, size_.cx, size_.cy);
    return dc_.get();
}

bool ImagePagesTarget::EndPage() {
    // Releasing the painter finishes its drawing into the last image, so Pages() shows complete
    // pages.
    dc_.reset();
    painter_.reset();
    return true;
}

std::unique_ptr<PagedTarget> MakePdfTarget(const std::string& path, const ui::PageSetup& setup, int dpi) {
    auto writer = std::make_unique<QPdfWriter>(QString::fromStdString(path));
    // The writer paints at dpi, the same figure PagedTarget uses to turn the layout into pixels,
    // so drawing and PageSize agree.
    writer->setResolution(dpi);
    writer->setPageLayout(LayoutOf(setup));
    return std::make_unique<PagedTarget>(std::move(writer), dpi);
}

std::unique_ptr<PagedTarget> MakePrinterTarget(const std::string& printerName, const ui::PageSetup& setup) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!printerName.empty()) printer->setPrinterName(QString::fromStdString(printerName));
    printer->setPageLayout(LayoutOf(setup));
    // In high-resolution mode the printer's own resolution becomes the target's dpi.
    const int dpi = printer->resolution();
    return std::make_unique<PagedTarget>(std::move(printer), dpi);
}

std::optional<ui::PrintDialogResult> QtPrintServices::PrintDialog(ui::Window*, const ui::PrintDialogRequest& request) {
    QPrinter printer(QPrinter::HighResolution);
    // The end of the range is clamped to the last page: toPage 999 on a 12-page document becomes
    // 12.
    printer.setFromTo(request.fromPage, std::min(request.toPage, request.maxPage));
    QPrintDialog dialog(&printer);
    dialog.setMinMax(request.minPage, request.maxPage);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    ui::PrintDialogResult result;
    // QPrinter reports 0 when no range was chosen, and then the full range from minPage to maxPage
    // is returned.
    result.fromPage = printer.fromPage() > 0 ? printer.fromPage() : request.minPage;
    result.toPage = printer.toPage() > 0 ? printer.toPage() : request.maxPage;
    // Exactly one of the two fields is filled, and the target factory chooses by whether pdfPath
    // is empty.
    if (printer.outputFormat() == QPrinter::PdfFormat)
        result.pdfPath = printer.outputFileName().toStdString();
    else
        result.printerName = printer.printerName().toStdString();
    return result;
}

std::optional<ui::PageSetup> QtPrintServices::PageSetupDialog(ui::Window*, const ui::PageSetup& current) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(LayoutOf(current));
    QPageSetupDialog dialog(&printer);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QPageLayout layout = printer.pageLayout();
    const QMarginsF m = layout.margins(QPageLayout::Millimeter);
    // Margins go back to tenths of a millimetre, truncated: 12.57 mm gives 125. The result is kept
    // as the default for later jobs.
    setup_ = {layout.orientation() == QPageLayout::Landscape, static_cast<int>(m.left() * 10),
              static_cast<int>(m.top() * 10), static_cast<int>(m.right() * 10), static_cast<int>(m.bottom() * 10)};
    return setup_;
}

void InstallQtPrinting() {
    // Static, so the pointer handed to the model stays valid for the whole program.
    static QtPrintServices services;
    ui::SetPrintServices(&services);
    ui::SetPrintTargetFactory([](const ui::PrintDialogResult& choice, const ui::PageSetup& setup) -> std::unique_ptr<ui::PrintTarget> {
        if (!choice.pdfPath.empty()) return MakePdfTarget(choice.pdfPath, setup);
        return MakePrinterTarget(choice.printerName, setup);
    });
}

void InstallUiThreadWakeHook() {
    // The hook may run on another thread. It posts ServeUiCalls onto the application's event loop
    // as a queued call, and does nothing while no application exists.
    ui::SetUiWakeHook([] {
        if (QCoreApplication* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(app, [] { ui::ServeUiCalls(); }, Qt::QueuedConnection);
    });
}

}  // namespace qtpeer
