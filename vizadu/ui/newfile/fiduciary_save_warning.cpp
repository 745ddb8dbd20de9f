/*
 * Builds a warning dialog's template in code and shows it when a fiduciary document is saved while
 * its link is blocked. For the backup variant, OnInitDialog swaps in the backup wording and then
 * bolds the text. OnOK reads the check box. WarnFiduciarySave skips the dialog when the
 * per-variant flag is already set, and stores the dialog's answer back into that flag.
 */
#include "vizadu/ui/newfile/fiduciary_save_warning.h"

#include "platform/ui/dialog_builder.h"
#include "platform/ui/static_button.h"
#include "vizadu/document/chart/chart_state.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/ui/newfile/page_layout.h"
#include "vizadu/ui/system_icon.h"

namespace vizui {

using newwiz::A;
using newwiz::Hidden;
namespace b = ui::build;

rc::DialogTemplate FiduciaryWarningTemplate()
{
    rc::DialogTemplate t = b::Template("Pellon", 250, 96);
    t.id = kFiduciaryWarningTemplate;
    // The hidden text only holds the backup wording, which OnInitDialog copies into the visible
    // line.
    t.controls = {
        b::Control(rc::ControlKind::Custom, kWarningIcon, "", 7, 7, 20, 20, 0, "VedrinIcon"),
        b::LText(ui::IDC_STATIC, A("Pour retourner ce fichier au client, il faut utiliser la commande Fichier-Pellon."), 36, 7, 207, 18),
        b::LText(kWarningText, A("Ne retournez pas le fichier enregistré à votre client."), 36, 30, 207, 18),
        Hidden(b::LText(kWarningBackupText, A("Ne retournez pas le fichier sauvegardé à votre client."), 0, 0, 10, 8)),
        b::AutoCheckBox(kWarningNoMore, A("N'affiche plus cet avertissement pour ce fichier"), 36, 55, 207, 10),
        b::DefPushButton(ui::IDOK, "OK", 193, 75, 50, 14),
    };
    return t;
}

CFiduciaryWarningDlg::CFiduciaryWarningDlg(FiduciaryWarning variant, ui::Window* owner)
    : ui::Dialog(FiduciaryWarningTemplate(), owner), m_variant(variant)
{
}

std::unique_ptr<ui::Window> CFiduciaryWarningDlg::CreateControl(const rc::ControlTemplate& control)
{
    return control.id == kWarningIcon ? MakeSystemIconControl(kIconInformation) : ui::Dialog::CreateControl(control);
}

bool CFiduciaryWarningDlg::OnInitDialog()
{
    ui::Dialog::OnInitDialog();
    if (m_variant == FiduciaryWarning::kBackup) SetDlgItemText(kWarningText, GetDlgItemText(kWarningBackupText));
    SetDlgItemBold(*this, kWarningText, 0, m_bold);
    return true;
}

void CFiduciaryWarningDlg::OnOK()
{
    m_noMore = IsDlgButtonChecked(kWarningNoMore) != 0;
    ui::Dialog::OnOK();
}

void WarnFiduciarySave(CVedrinDoc& doc, FiduciaryWarning variant)
{
    LienFiduciaire& link = doc.ChartState().fiduciaire;
    if (link.etat != kFiduciaireBloqueFiduciaire) return;
    // A reference, so the assignment after the dialog sets the document's own flag for this
    // variant.
    bool& off = variant == FiduciaryWarning::kSave ? link.sansAvertissementEnregistrement : link.sansAvertissementSauvegarde;
    if (off) return;
    CFiduciaryWarningDlg dialog(variant);
    dialog.DoModal();
    // Sets the flag that later calls test before showing the dialog again.
    off = dialog.NoMore();
}

}  // namespace vizui
