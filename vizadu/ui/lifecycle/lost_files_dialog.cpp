// "Récupération de fichier perdus".
#include "vizadu/ui/lifecycle/lost_files_dialog.h"

#include "platform/base/cformat.h"
#include "platform/rc/module.h"
#include "platform/ui/dialog_builder.h"
#include "platform/ui/lists.h"

namespace vizui {

// Lists the recoverable files of a folder and returns either a chosen path or a request to search
// another folder. LostFilesTemplate uses a found template that has controls, or else builds a
// label, a sorted list and three buttons. The constructor links list selection to the enabled
// state of Récupérer, a double click to OnOK, and "Chercher ailleurs..." to an IDOK end with
// elsewhere_ set. Both ways out end with IDOK, so callers tell them apart by SearchElsewhere.
// ChosenPath stays empty in the second case.
rc::DialogTemplate LostFilesTemplate()
{
    if (const rc::DialogTemplate* own = rc::FindDialog(kLostFilesTemplate); own != nullptr && !own->controls.empty())
        return *own;
    namespace b = ui::build;
    rc::DialogTemplate t = b::Template("R\xE9" "cup\xE9ration de fichier perdus", 250, 160);
    t.id = kLostFilesTemplate;
    t.controls = {
        b::LText(kLostFilesLabel, "Fichiers de comptabilit\xE9 r\xE9" "cup\xE9rables dans le dossier %s :", 7, 7, 236, 18),
        b::List(kLostFilesList, 7, 28, 236, 104, ui::LBS_NOTIFY | ui::LBS_SORT | ui::WS_VSCROLL | ui::WS_BORDER | ui::WS_TABSTOP),
        b::PushButton(kLostFilesElsewhere, "Chercher ailleurs...", 7, 139, 80, 14),
        b::DefPushButton(ui::IDOK, "R\xE9" "cup\xE9rer", 137, 139, 50, 14),
        b::PushButton(ui::IDCANCEL, "Annuler", 193, 139, 50, 14),
    };
    return t;
}

CRecupListFileDlg::CRecupListFileDlg(std::string folder, std::vector<std::string> names, std::string extension,
                                     ui::Window* owner)
    : ui::Dialog(LostFilesTemplate(), owner), folder_(std::move(folder)), names_(std::move(names)),
      extension_(std::move(extension))
{
    OnControl(kLostFilesList, ui::LBN_SELCHANGE, [this] {
        // Récupérer is enabled only while a line is selected.
        GetDlgItem(ui::IDOK)->EnableWindow(static_cast<ui::ListBox*>(GetDlgItem(kLostFilesList))->GetCurSel() >= 0);
    });
    OnControl(kLostFilesList, ui::LBN_DBLCLK, [this] { OnOK(); });
    OnControl(kLostFilesElsewhere, ui::BN_CLICKED, [this] {
        // chosen_ stays empty here; the flag is what marks this end.
        elsewhere_ = true;
        EndDialog(ui::IDOK);
    });
}

bool CRecupListFileDlg::OnInitDialog()
{
    ui::Dialog::OnInitDialog();
    SetDlgItemText(kLostFilesLabel, plat::FormatText(GetDlgItemText(kLostFilesLabel), {folder_}));
    auto* list = static_cast<ui::ListBox*>(GetDlgItem(kLostFilesList));
    // The list sorts its lines, so positions may differ from names_. OnOK reads the line's text
    // back rather than indexing names_.
    for (const std::string& name : names_) list->AddString(name);
    GetDlgItem(ui::IDOK)->EnableWindow(false);
    return true;
}

void CRecupListFileDlg::OnOK()
{
    const auto* list = static_cast<const ui::ListBox*>(GetDlgItem(kLostFilesList));
    const int selected = list->GetCurSel();
    // With nothing selected, Enter leaves the dialog open.
    if (selected < 0) return;
    std::string folder = folder_;
    // A slash is added unless the folder is empty or already ends in one. Example: "/data" +
    // "Dupont" + ".x" gives "/data/Dupont.x".
    if (!folder.empty() && folder.back() != '/') folder += '/';
    chosen_ = folder + list->GetText(selected) + extension_;
    EndDialog(ui::IDOK);
}

}  // namespace vizui
