/*
 * Dialog that collects the install folder and the entries to create. DoDataExchange moves five
 * fields between controls and members. OnInitDialog puts the software name into the introduction
 * and sets the initial enabling. The button and edit handlers keep the sub-folder edit and the OK
 * button in step with the check boxes. OnOK reads the controls and, for a folder that already
 * exists, asks before ending with IDOK.
 */
#include "quillon/launcher_dlg.h"

#include "platform/base/cformat.h"
#include "platform/rc/module.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/messages.h"
#include "platform/ui/services.h"
#include "quillon/res/resource.h"
#include "quillon/system_folders.h"

namespace {

bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t") == std::string::npos; }

}  // namespace

// The dialog template for IDD_LAUNCHER must be present in the program module. Each handler is
// bound to a control id and a notification.
CLauncherDlg::CLauncherDlg(ui::Window* owner) : ui::Dialog(*rc::FindDialog(IDD_LAUNCHER), owner) {
    OnControl(IDC_BROWSE, ui::BN_CLICKED, [this] { OnBrowse(); });
    OnControl(IDC_START_MENU_SUBFOLDER, ui::BN_CLICKED, [this] { OnStartMenuSubfolderClicked(); });
    OnControl(IDC_DESKTOP, ui::BN_CLICKED, [this] { UpdateOkButton(); });
    OnControl(IDC_START_MENU_TOP, ui::BN_CLICKED, [this] { UpdateOkButton(); });
    OnControl(IDC_SUBFOLDER_NAME, ui::EN_CHANGE, [this] { UpdateOkButton(); });
}

void CLauncherDlg::DoDataExchange(ui::DataExchange& dx) {
    ui::DDX_Text(dx, IDC_FOLDER, m_strFolder);
    ui::DDX_Check(dx, IDC_START_MENU_SUBFOLDER, m_bStartMenuSubfolder);
    ui::DDX_Check(dx, IDC_START_MENU_TOP, m_bStartMenuTop);
    ui::DDX_Check(dx, IDC_DESKTOP, m_bDesktop);
    ui::DDX_Text(dx, IDC_SUBFOLDER_NAME, m_strStartMenuFolder);
}

bool CLauncherDlg::OnInitDialog() {
    ui::Dialog::OnInitDialog();
    std::string introduction = GetDlgItemText(IDC_INTRODUCTION);
    // Only the first "%s" is replaced; a text without one is left as it is.
    if (const std::size_t at = introduction.find("%s"); at != std::string::npos)
        introduction.replace(at, 2, m_strSoftwareName);
    SetDlgItemText(IDC_INTRODUCTION, introduction);
    // The sub-folder name can be edited only while its box is ticked.
    EnableDlgItem(IDC_SUBFOLDER_NAME, IsDlgButtonChecked(IDC_START_MENU_SUBFOLDER) != 0);
    UpdateOkButton();
    return true;
}

void CLauncherDlg::OnOK() {
    // UpdateData(true) copies the controls into the members. If it fails, the dialog stays open.
    if (!UpdateData(true))
        return;
    // The question is asked only for a folder that exists and can be entered; No returns without
    // ending the dialog.
    if (CanEnterFolder(m_strFolder) &&
        ui::AfxMessageBox(plat::FormatC("Le dossier \"%s\"\nexiste d\xE9j\xE0, voulez-vous installer le lanceur dans ce dossier ?",
                                        m_strFolder.c_str()),
                          ui::MB_YESNO | ui::MB_ICONQUESTION) == ui::IDNO)
        return;
    EndDialog(ui::IDOK);
}

void CLauncherDlg::OnBrowse() {
    ui::FolderRequest request;
    request.instruction = "Choix du dossier";
    request.folder = m_strProgramFiles;
    std::optional<std::string> chosen = ui::CurrentServices().ChooseFolder(this, request);
    if (!chosen)
        return;
    // "/x/chosen" and "/x/chosen/" both end up as "/x/chosen/".
    if (chosen->empty() || chosen->back() != '/')
        *chosen += '/';
    SetDlgItemText(IDC_FOLDER, *chosen);
}

void CLauncherDlg::OnStartMenuSubfolderClicked() {
    EnableDlgItem(IDC_SUBFOLDER_NAME, IsDlgButtonChecked(IDC_START_MENU_SUBFOLDER) != 0);
    UpdateOkButton();
}

void CLauncherDlg::UpdateOkButton() {
    const bool subfolder = IsDlgButtonChecked(IDC_START_MENU_SUBFOLDER) != 0;
    const bool any = subfolder || IsDlgButtonChecked(IDC_DESKTOP) != 0 || IsDlgButtonChecked(IDC_START_MENU_TOP) != 0;
    // For example, with the sub-folder ticked and a name of "  \t ", OK stays disabled even when
    // another box is ticked.
    EnableDlgItem(ui::IDOK, any && (!subfolder || !IsBlank(GetDlgItemText(IDC_SUBFOLDER_NAME))));
}
