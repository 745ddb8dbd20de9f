/*
 * Runs the entry-problem message box, whose details button ends it like Cancel so that the
 * caller's details callback can run. Also runs a folder picker through the platform's folder
 * chooser. The picker's start folder is one process-wide string, set by each constructor.
 */
#include "vizadu/ui/entry_problem.h"

#include "platform/rc/module.h"
#include "platform/ui/services.h"
#include "vizadu/ui/system_icon.h"

namespace vizui {

namespace {

constexpr int kAppNameString = 57344;

rc::DialogTemplate EntryProblemTemplate() {
    const rc::DialogTemplate* found = rc::FindDialog(kEntryProblemTemplate);
    return found != nullptr ? *found : rc::DialogTemplate{};
}

std::string& StartFolder() {
    static std::string folder;
    return folder;
}

}  // namespace

CMessDlg::CMessDlg(ui::Window* parent, std::function<void(const EntryProblem&)> showDetails)
    : ui::Dialog(EntryProblemTemplate(), parent), showDetails_(std::move(showDetails)) {
    // The details button closes the dialog with Cancel, so ShowEntryProblem sees a result other
    // than IDOK.
    OnControl(kShowDetails, ui::BN_CLICKED, [this] { OnCancel(); });
}

bool CMessDlg::OnInitDialog() {
    const bool focus = ui::Dialog::OnInitDialog();
    SetWindowText(rc::LoadString(kAppNameString));
    SetDlgItemText(kMessage, message_);
    return focus;
}

std::unique_ptr<ui::Window> CMessDlg::CreateControl(const rc::ControlTemplate& control) {
    // Only the icon control is replaced, with the system exclamation icon. Every other control is
    // built as usual.
    if (control.id != kIcon) return ui::Dialog::CreateControl(control);
    auto icon = std::make_unique<SystemIconControl>();
    icon->SetIcon(kIconExclamation);
    return icon;
}

void CMessDlg::ShowEntryProblem(const EntryProblem& problem) {
    if (DoModal() == ui::IDOK) return;
    // With an empty callback, closing does nothing more.
    if (showDetails_) showDetails_(problem);
}

CDirPickDlg::CDirPickDlg(std::string initialFolder, ui::Window* owner, std::string title)
    : owner_(owner), folder_(std::move(initialFolder)), title_(std::move(title)) {
    StartFolder() = folder_;
}

int CDirPickDlg::DoModal() {
    const std::optional<std::string> chosen = ui::CurrentServices().ChooseFolder(owner_, {title_, StartFolder()});
    // On cancel, folder_ keeps the initial folder.
    if (!chosen) return ui::IDCANCEL;
    folder_ = *chosen;
    return ui::IDOK;
}

}  // namespace vizui
