// The page of the files removed during the copy.
#include "install/removed_files_page.h"

#include "install/install_app.h"
#include "platform/ui/messages.h"

namespace inst {

// files_ holds a reference to the caller's vector, so that vector must stay alive for as long as
// the page is open.
RemovedFilesPage::RemovedFilesPage(InstallApp& app, const std::vector<std::string>& files)
    : ui::Dialog(app.PageTemplate(155)), files_(files)
{
}

bool RemovedFilesPage::OnInitDialog()
{
    ui::Dialog::OnInitDialog();
    std::string list;
    for (const std::string& file : files_)
        list += file + "\r\n";
    SetDlgItemText(kList, list);
    // The timer and the disabled OK button keep the page open for kWaitMs. OnTimer then enables OK
    // and sets closable_, which OnCancel checks before it closes.
    SetTimer(kTimer, kWaitMs);
    EnableDlgItem(ui::IDOK, false);
    return true;
}

void RemovedFilesPage::OnTimer(int timerId)
{
    if (timerId != kTimer)
        return;
    EnableDlgItem(ui::IDOK, true);
    closable_ = true;
}

void RemovedFilesPage::OnCancel()
{
    if (!closable_)
        return;
    UpdateData(true);
    EndDialog(ui::IDOK);
}

}  // namespace inst
