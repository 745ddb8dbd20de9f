// The end pages.
#include "install/end_pages.h"

#include "install/install_app.h"
#include "install/system_ops.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/messages.h"

namespace inst {

// The launch lines are held by reference, so the caller's vector must outlive the page.
SuccessPage::SuccessPage(InstallApp& app, const std::vector<std::string>& launchLines)
    : WizardPage(app, 128), launchLines_(launchLines)
{
}

bool SuccessPage::OnInitDialog()
{
    WizardPage::OnInitDialog();
    // The desktop-icon box is hidden when it has no caption or when no choice is offered.
    if (desktopCaption.empty() || noDesktopChoice)
        ShowDlgItem(kDesktopIcon, false);
    else
        SetDlgItemText(kDesktopIcon, desktopCaption);
    // The launch box names the program that the second line starts: only a pair of lines makes one.
    const bool launchBox = launchLines_.size() == 2;
    ShowDlgItem(kLaunch, launchBox);
    if (launchBox)
        SetDlgItemText(kLaunch, launchLines_[0]);
    return true;
}

// The box states and both texts pass through the dialog exchange, so the run reads the user's
// choices from the members afterwards.
void SuccessPage::DoDataExchange(ui::DataExchange& dx)
{
    ui::DDX_Check(dx, kDesktopIcon, desktopIcon);
    ui::DDX_Check(dx, kLaunch, launch);
    ui::DDX_Text(dx, kText0, text0);
    ui::DDX_Text(dx, kText1, text1);
}

ExtensionsSuccessPage::ExtensionsSuccessPage(InstallApp& app) : WizardPage(app, 135) {}

void ExtensionsSuccessPage::DoDataExchange(ui::DataExchange& dx)
{
    ui::DDX_Text(dx, SuccessPage::kText0, text0);
    ui::DDX_Text(dx, SuccessPage::kText1, text1);
}

// The final lines are held by reference and must outlive the page.
NetworkSuccessPage::NetworkSuccessPage(InstallApp& app, const std::vector<std::string>& finalLines)
    : WizardPage(app, 133), finalLines_(finalLines)
{
}

bool NetworkSuccessPage::OnInitDialog()
{
    WizardPage::OnInitDialog();
    std::string text;
    // Every line, the last included, is followed by a newline.
    for (const std::string& line : finalLines_)
        text += line + "\n";
    SetDlgItemText(kText, text);
    ShowDlgItem(kHelp, false);
    return true;
}

FoldersPage::FoldersPage(InstallApp& app) : WizardPage(app, 129)
{
    OnControl(kWebButton, ui::BN_CLICKED, [this] { OnWebButton(); });
}

bool FoldersPage::OnInitDialog()
{
    WizardPage::OnInitDialog();
    if (examplesDir.empty()) {
        ShowDlgItem(kExamplesLabel, false);
        ShowDlgItem(kExamplesFolder, false);
    }
    if (!webAddress.empty())
        url = "http://" + webAddress;
    SetDlgItemText(kText, text);
    if (!buttonText.empty())
        SetDlgItemText(kWebButton, buttonText);
    if (url.empty())
        ShowDlgItem(kWebButton, false);
    return true;
}

void FoldersPage::DoDataExchange(ui::DataExchange& dx)
{
    ui::DDX_Text(dx, kProgramFolder, programDir);
    ui::DDX_Text(dx, kExamplesFolder, examplesDir);
}

// Opens the page, copies the folder fields back into the members and closes the page with OK, so
// the button also ends the page.
void FoldersPage::OnWebButton()
{
    LoggedShellOpen(app_, url);
    UpdateData(true);
    EndDialog(ui::IDOK);
}

}  // namespace inst
