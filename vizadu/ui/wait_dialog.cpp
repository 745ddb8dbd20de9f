/*
 * A modeless progress dialog disables the main window while it is open and enables it again on
 * Close or on destruction. CWaitProgress pairs that dialog with a document whose views are marked
 * busy for the duration, in the order Begin, any number of Step calls, then End.
 */
#include "vizadu/ui/wait_dialog.h"

#include "platform/rc/module.h"
#include "platform/ui/common_controls.h"
#include "vizadu/ui/dialog_templates.h"

namespace vizui {

CMyWaitDlg::CMyWaitDlg(int templateId, unsigned messageId, ui::Window* mainWindow)
    : CMyWaitDlg(templateId, messageId != 0 ? rc::LoadString(static_cast<int>(messageId)) : std::string(), mainWindow) {}

CMyWaitDlg::CMyWaitDlg(int templateId, std::string message, ui::Window* mainWindow)
    : ui::Dialog(ProgramDialog(templateId), mainWindow), message_(std::move(message)), mainWindow_(mainWindow) {}

CMyWaitDlg::~CMyWaitDlg() {
    // Closing here enables the main window again when the dialog is destroyed without an explicit
    // Close.
    if (IsCreated()) Close();
}

void CMyWaitDlg::Open(bool pump) {
    pump_ = pump;
    // Remembered so that Close enables only a window this dialog disabled, and leaves a window
    // disabled by other code as it was.
    mainWasEnabled_ = mainWindow_ != nullptr && mainWindow_->IsWindowEnabled();
    if (mainWasEnabled_) mainWindow_->EnableWindow(false);
    Create();
}

bool CMyWaitDlg::OnInitDialog() {
    ui::Dialog::OnInitDialog();
    if (!message_.empty()) SetWindowText(message_);
    if (auto* bar = Item<ui::Progress>(kWaitProgress)) bar->SetRange32(0, 100);
    return true;
}

int CMyWaitDlg::Step(int position) {
    auto* bar = Item<ui::Progress>(kWaitProgress);
    const int previous = bar != nullptr ? bar->SetPos(position) : 0;
    if (!pump_) return previous;
    ui::PumpMessages();
    return 0;
}

int CMyWaitDlg::Position() const {
    const auto* bar = Item<ui::Progress>(kWaitProgress);
    return bar != nullptr ? bar->GetPos() : 0;
}

void CMyWaitDlg::Close() {
    if (mainWasEnabled_ && mainWindow_ != nullptr) mainWindow_->EnableWindow(true);
    mainWasEnabled_ = false;
    if (IsCreated()) DestroyWindow();
}

CWaitProgress::CWaitProgress(int templateId, unsigned captionId, BusyViews& document, ui::Window* mainWindow)
    : document_(document), dialog_(templateId, captionId, mainWindow) {}

CWaitProgress::CWaitProgress(int templateId, std::string caption, BusyViews& document, ui::Window* mainWindow)
    : document_(document), dialog_(templateId, std::move(caption), mainWindow) {}

void CWaitProgress::Begin(bool viewsBusy) {
    viewsBusy_ = viewsBusy;
    // The views go busy before the dialog appears and leave the busy state only after it is gone,
    // so End undoes Begin in reverse order.
    if (viewsBusy_) document_.InvalidateViews(true);
    // Progress always pumps, so windows repaint between steps.
    dialog_.Open(true);
}

void CWaitProgress::End() {
    dialog_.Close();
    if (viewsBusy_) document_.InvalidateViews(false);
}

}  // namespace vizui
