// The licence-text page.
#include "install/licence_page.h"

#include "platform/ui/edit.h"
#include "platform/ui/messages.h"

namespace inst {

// Each line gets CR LF before it, so the text opens with an empty line. For example, {"A","B"}
// gives "\r\nA\r\nB".
std::string LicenceText(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += "\r\n" + line;
    return text;
}

LicencePage::LicencePage(InstallApp& app, const std::vector<std::string>& lines) : WizardPage(app, 127), lines_(lines)
{
    // Next follows the tick box on every click.
    OnControl(kAccept, ui::BN_CLICKED, [this] { EnableDlgItem(kNext, IsDlgButtonChecked(kAccept) != 0); });
    OnControl(kNext, ui::BN_CLICKED, [this] { Leave(ui::IDOK); });
}

bool LicencePage::OnInitDialog()
{
    WizardPage::OnInitDialog();
    SetDlgItemText(kText, LicenceText(lines_));
    CheckDlgButton(kAccept, accepted ? 1 : 0);
    // The state of the previous visit is restored, so coming back to the page keeps Next enabled
    // once accepted.
    EnableDlgItem(kNext, accepted);
    // The unused box makes room for the text.
    if (ui::Window* unused = GetDlgItem(kUnused); unused && GetEdit(kText)) {
        unused->ShowWindow(false);
        ui::Rect rect = GetEdit(kText)->GetRect();
        rect.bottom = unused->GetRect().bottom;
        GetEdit(kText)->MoveWindow(rect);
    }
    if (ui::Edit* text = GetEdit(kText))
        text->SetFocus();
    // Returns false because focus was already set to the text box here.
    return false;
}

void LicencePage::OnBack()
{
    // The tick is saved before going back, so the next visit shows the same state.
    accepted = IsDlgButtonChecked(kAccept) != 0;
    WizardPage::OnBack();
}

void LicencePage::Leave(int result)
{
    accepted = IsDlgButtonChecked(kAccept) != 0;
    EndDialog(result);
}

}  // namespace inst
