// The wizard page base.
#include "install/wizard_page.h"

#include "install/install_app.h"
#include "install/page_picture.h"
#include "platform/ui/edit.h"
#include "platform/ui/messages.h"
#include "platform/ui/services.h"

namespace inst {

namespace {

// A function-local static is built on first use, so every page reads the same caption whatever the
// order of static initialization; SetWizardCaption and WizardCaption both go through it.
std::string& Caption()
{
    static std::string caption;
    return caption;
}

// Starts at 143, the picture SelectPageImage also picks for an index outside 0..4, so PageImage
// has an answer before any selection.
int g_pageImage = 143;

}  // namespace

WizardPage::WizardPage(InstallApp& app, int templateId, ui::Window* owner)
    : ui::Dialog(app.PageTemplate(templateId), owner), app_(app)
{
    // Bound to the virtual OnBack, so a page that overrides OnBack gets the click on "<
    // Précédent".
    OnControl(kBack, ui::BN_CLICKED, [this] { OnBack(); });
}

bool WizardPage::OnInitDialog()
{
    ui::Dialog::OnInitDialog();
    if (!WizardCaption().empty())
        SetWindowText(WizardCaption());
    if (firstPage)
        EnableDlgItem(kBack, false);
    return true;
}

void WizardPage::OnCancel()
{
    if (ConfirmQuit(app_, ui::IDCANCEL))
        EndDialog(ui::IDCANCEL);
    else
        SetFocus();
}

void WizardPage::OnBack()
{
    // UpdateData(true) copies the controls into the members while Checking() answers false, so the
    // page's checks are skipped; the flag is set again before the page ends, so the next showing
    // of the same page runs its checks.
    checking_ = false;
    UpdateData(true);
    checking_ = true;
    EndDialog(kResultBack);
}

std::unique_ptr<ui::Window> WizardPage::CreateControl(const rc::ControlTemplate& control)
{
    // The picture and the separator are created here from their ids; any other control falls
    // through to the base dialog.
    if (control.id == kPicture)
        return std::make_unique<PagePicture>();
    if (control.id == kSeparator)
        return std::make_unique<PageSeparator>();
    return ui::Dialog::CreateControl(control);
}

void SetWizardCaption(const std::string& caption)
{
    Caption() = caption;
}

const std::string& WizardCaption()
{
    return Caption();
}

void SelectPageImage(int index)
{
    static constexpr int kImages[] = {103, 143, 151, 144, 152};
    g_pageImage = index >= 0 && index < 5 ? kImages[index] : 143;
}

int PageImage()
{
    return g_pageImage;
}

bool ConfirmQuit(InstallApp& app, int button)
{
    if (button != ui::IDCANCEL)
        return false;
    return app.MessageBox(app.String(40020), ui::MB_YESNO | ui::MB_ICONQUESTION | ui::MB_DEFBUTTON2) == ui::IDYES;
}

void FocusEditAll(ui::Dialog& page, int id)
{
    if (ui::Edit* edit = page.GetEdit(id)) {
        edit->SetFocus();
        edit->SetSel(0, -1);
    }
}

void SetDlgItemBold(ui::Dialog& page, int id)
{
    if (ui::Window* control = page.GetDlgItem(id)) {
        ui::Font font = control->GetFont();
        font.weight = 700;
        control->SetFont(font);
    }
}

}  // namespace inst
