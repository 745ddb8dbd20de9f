/*
 * Provides a dialog base that loads its template by resource id, closes with OK only after data
 * exchange succeeds, and shows resource messages with one argument. It also offers two helpers: an
 * ISO-code check that focuses the bad field, and text exchange that trims input.
 */
#include "cambiol/ui/auto_close_dialog.h"

#include "cambiol/cambiol_ids.h"
#include "cambiol/utilities.h"
#include "platform/base/cformat.h"
#include "platform/rc/module.h"
#include "platform/ui/edit.h"
#include "platform/ui/services.h"

namespace {

rc::DialogTemplate TemplateOf(int id) {
    const rc::DialogTemplate* found = rc::FindDialog(id);
    // An unknown id yields an empty template rather than a failure.
    return found ? *found : rc::DialogTemplate{};
}

}  // namespace

CAutoCloseDialog::CAutoCloseDialog(int templateId, ui::Window* owner) : ui::Dialog(TemplateOf(templateId), owner) {}

void CAutoCloseDialog::OnOK() {
    // On failed validation the dialog stays open and closedWithOk_ is left unchanged.
    if (!UpdateData(true)) return;
    closedWithOk_ = true;
    EndDialog(ui::IDOK);
}

void CAutoCloseDialog::ShowMessage(int stringId, const std::string& argument) const {
    std::string text = rc::LoadString(stringId);
    // A %1 placeholder takes message formatting and a %s takes printf-style formatting; text with
    // neither is shown as is and the argument is ignored.
    if (text.find("%1") != std::string::npos) text = ui::FormatMessageText(text, {argument});
    else if (text.find("%s") != std::string::npos) text = plat::FormatText(text, {argument});
    ui::AfxMessageBox(text, ui::MB_OK);
}

bool CheckIsoCode(ui::Dialog& dialog, int controlId) {
    if (IsIsoCodeText(dialog.GetDlgItemText(controlId))) return true;
    ui::AfxMessageBox(rc::LoadString(IDS_ISO_CODE_FORM), ui::MB_OK);
    // Focus moves to the failing field only when that control exists.
    if (ui::Window* control = dialog.GetDlgItem(controlId)) dialog.GotoDlgCtrl(control);
    return false;
}

void DDX_TextTrimmed(ui::DataExchange& dx, int id, std::string& value) {
    ui::DDX_Text(dx, id, value);
    // Trimming happens only when reading from the control, so the text shown in the field is left
    // as typed.
    if (dx.SaveAndValidate()) value = TrimSpaces(value);
}
