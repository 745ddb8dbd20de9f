#include "vizadu/ui/structure/cost_centre_mode_dialog.h"

#include "platform/ui/data_exchange.h"
#include "vizadu/ui/dialog_templates.h"

namespace vizui {

CCentreOblDlg::CCentreOblDlg() : ui::Dialog(ProgramDialog(kTemplateModeCentre)) {}

bool CCentreOblDlg::OnInitDialog()
{
    // Without a default code the third choice forbids a code instead of imposing the account's own.
    std::string text = GetDlgItemText(code.empty() ? kModeSansCodeTexte : kModeCodeImpose);
    if (const std::size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, code);
    SetDlgItemText(kModeCodeImpose, text);
    return ui::Dialog::OnInitDialog();
}

void CCentreOblDlg::DoDataExchange(ui::DataExchange& dx)
{
    ui::DDX_Radio(dx, kModeFacultatif, modeAnalytique);
    ui::DDX_Radio(dx, kQuantiteFacultative, modeQuantite);
}

}  // namespace vizui
