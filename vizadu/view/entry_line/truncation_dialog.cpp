/*
 * Asks the user to type a confirmation word before the document's piece numbers are cut.
 * ConfirmeTroncaturePieces cuts them only after the dialog ends with OK.
 */
#include "vizadu/view/entry_line/truncation_dialog.h"

#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/res/resource.h"
#include "vizadu/text/folding.h"
#include "vizadu/ui/system_icon.h"
#include "vizadu/view/entry_line/templates.h"

namespace ventry {
namespace {

constexpr int kReponse = 101;
constexpr int kMotAttendu = 158;
constexpr int kIcone = 159;

}  // namespace

CTronquePieceDlg::CTronquePieceDlg() : ui::Dialog(TemplateOf(IDD_TRONQUE_PIECE))
{
    // On each change of the answer, OK is enabled only while the upper-cased answer equals the
    // expected word of item 158. For example, "abc" matches an expected "ABC".
    OnControl(kReponse, ui::EN_CHANGE, [this] {
        EnableDlgItem(ui::IDOK, vizui::CopyUpper(GetDlgItemText(kReponse)) == GetDlgItemText(kMotAttendu));
    });
}

std::unique_ptr<ui::Window> CTronquePieceDlg::CreateControl(const rc::ControlTemplate& control)
{
    // The icon item is created as a system icon control so that SetDlgItemSysIcon can draw the
    // exclamation icon into it.
    if (control.id == kIcone) return std::make_unique<vizui::SystemIconControl>();
    return ui::Dialog::CreateControl(control);
}

bool CTronquePieceDlg::OnInitDialog()
{
    ui::Dialog::OnInitDialog();
    vizui::SetDlgItemSysIcon(*this, kIcone, vizui::kIconExclamation);
    SetDlgItemText(kReponse, m_reponse);
    return true;
}

void CTronquePieceDlg::OnOK()
{
    // Enter chooses the default button, Annuler: only a click on the enabled OK confirms.
    if (vizui::CopyUpper(GetDlgItemText(kReponse)) != GetDlgItemText(kMotAttendu)) return;
    m_reponse = GetDlgItemText(kReponse);
    EndDialog(ui::IDOK);
}

bool ConfirmeTroncaturePieces(CVedrinDoc& doc)
{
    CTronquePieceDlg dlg;
    if (dlg.DoModal() != ui::IDOK) return false;
    // The cut happens only after IDOK. Annuler or closing the dialog leaves the numbers untouched.
    doc.EntryRoad().TronquePieces();
    return true;
}

}  // namespace ventry
