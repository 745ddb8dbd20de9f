// The entry pages.
#include "install/entry_pages.h"

#include "install/folder_chooser.h"
#include "install/install_app.h"
#include "install/install_files.h"
#include "install/system_ops.h"
#include "install/text_utils.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/messages.h"
#include "platform/ui/services.h"

namespace inst {

namespace {

// These are the controls of the warning that appears when the document folder cannot be written.
constexpr int kWarningIds[] = {UpdateFolderPage::kWarningIcon, UpdateFolderPage::kFolder, WizardPage::kBrowse,
                               UpdateFolderPage::kWarningText};

void HideNameAndCompany(ui::Dialog& page)
{
    for (int id : {DestinationPage::kNameLabel, DestinationPage::kCompanyLabel, DestinationPage::kName,
                   DestinationPage::kCompany})
        page.ShowDlgItem(id, false);
}

}  // namespace

// Scans from the end for the last separator; for example, "a/b/c" gives "c", and "a/b/" gives an
// empty text.
std::string LastComponent(const std::string& path)
{
    for (std::size_t i = path.size(); i > 0; --i)
        if (IsSeparator(path[i - 1]))
            return path.substr(i);
    return path;
}

std::string AppendSubfolder(const std::string& chosen, const std::string& subdirName)
{
    // Only a prefix of the last component is compared; for example, chosen "/opt/MyAppX" with
    // sub-folder "myapp" stays unchanged, while "/opt" becomes "/opt/myapp".
    const std::string last = LastComponent(chosen).substr(0, subdirName.size());
    if (ToUpperAscii(last) == ToUpperAscii(subdirName))
        return chosen;
    std::string folder = chosen;
    // A separator is added unless the folder already ends with one; an empty chosen folder gives
    // "/" followed by the name.
    if (folder.empty() || !IsSeparator(folder.back()))
        folder += '/';
    return folder + subdirName;
}

DestinationPage::DestinationPage(InstallApp& app) : WizardPage(app, 104)
{
    OnControl(kBrowse, ui::BN_CLICKED, [this] { OnBrowse(); });
}

bool DestinationPage::OnInitDialog()
{
    WizardPage::OnInitDialog();
    HideNameAndCompany(*this);
    // subdirName is cut down to its last component. When it holds no separator, the last component
    // of defaultDir is used instead.
    const bool hasSeparator = subdirName.find_first_of("/\\") != std::string::npos;
    subdirName = LastComponent(hasSeparator ? subdirName : defaultDir);
    FocusEditAll(*this, kFolder);
    // Returns false because the focus was already set on the folder field.
    return false;
}

void DestinationPage::DoDataExchange(ui::DataExchange& dx)
{
    ui::DDX_Text(dx, kFolder, destDir);
    // The length limit applies only when reading fields back into members.
    if (Checking())
        ui::DDV_MaxChars(dx, destDir, kMaxFolderChars);
    ui::DDX_Text(dx, kPrompt, prompt);
}

void DestinationPage::OnBrowse()
{
    // Reads the field first so the typed folder is where the chooser starts.
    UpdateData(true);
    if (ChooseFolder(destDir, prompt, this) == kFolderChosen)
        destDir = AppendSubfolder(destDir, subdirName);
    UpdateData(false);
}

void DestinationPage::OnOK()
{
    if (!UpdateData(true))
        return;
    // When the destination check fails, the page stays open.
    if (ValidateInstallFolder(app_, destDir, true))
        EndDialog(ui::IDOK);
}

WorkingFolderPage::WorkingFolderPage(InstallApp& app) : WizardPage(app, 126)
{
    OnControl(kBrowse, ui::BN_CLICKED, [this] { OnBrowse(); });
}

bool WorkingFolderPage::OnInitDialog()
{
    WizardPage::OnInitDialog();
    HideNameAndCompany(*this);
    SetDlgItemText(kProgramPrompt, programPrompt);
    SetDlgItemText(kProgramFolder, programDirText);
    SetDlgItemText(kWorkPrompt, workPrompt);
    SetDlgItemBold(*this, ui::IDOK);
    FocusEditAll(*this, kFolder);
    return false;
}

void WorkingFolderPage::DoDataExchange(ui::DataExchange& dx)
{
    ui::DDX_Text(dx, kFolder, workDir);
    if (Checking())
        ui::DDV_MaxChars(dx, workDir, kMaxFolderChars);
}

void WorkingFolderPage::OnBrowse()
{
    UpdateData(true);
    if (ChooseFolder(workDir, workPrompt, this) == kFolderChosen)
        UpdateData(false);
}

UpdateFolderPage::UpdateFolderPage(InstallApp& app) : WizardPage(app, 121)
{
    // Editing the folder re-enables OK, which OnInitDialog may have disabled.
    OnControl(kFolder, ui::EN_CHANGE, [this] { EnableDlgItem(ui::IDOK, true); });
    OnControl(kBrowse, ui::BN_CLICKED, [this] { OnBrowse(); });
}

bool UpdateFolderPage::OnInitDialog()
{
    WizardPage::OnInitDialog();
    SetDlgItemBold(*this, ui::IDOK);
    // A ';' list of folders skips the write check.
    const bool folderList = !workDir.empty() && workDir.find(';') != std::string::npos;
    if (!folderList && !IsFolderWritable(workDir)) {
        for (int id : kWarningIds)
            ShowDlgItem(id, true);
        EnableDlgItem(ui::IDOK, false);
    }
    // The starting folder is kept so that OnOK can tell whether the user changed it.
    initialWorkDir_ = workDir;
    return true;
}

void UpdateFolderPage::DoDataExchange(ui::DataExchange& dx)
{
    ui::DDX_Text(dx, kFolder, workDir);
}

void UpdateFolderPage::OnBrowse()
{
    UpdateData(true);
    if (ChooseFolder(workDir, browseTitle, this) == kFolderChosen) {
        UpdateData(false);
        EnableDlgItem(ui::IDOK, true);
    }
}

void UpdateFolderPage::OnOK()
{
    UpdateData(true);
    if ((!workDir.empty() && workDir.find(';') != std::string::npos) || IsFolderWritable(workDir)) {
        EndDialog(ui::IDOK);
        return;
    }
    // An unchanged folder that cannot be written keeps the page open, disables OK and shows
    // message 41055.
    if (workDir == initialWorkDir_) {
        EnableDlgItem(ui::IDOK, false);
        app_.MessageBox(app_.FormatString(41055, {workDir, workDir}), ui::MB_OK);
        return;
    }
    // A changed folder is checked or created; a non-zero result shows message 41006 and the page
    // stays.
    if (CheckOrCreateFolder(workDir) != 0) {
        app_.MessageBox(app_.FormatString(41006, {workDir}), ui::MB_OK);
        return;
    }
    EndDialog(ui::IDOK);
}

UpdatePage::UpdatePage(InstallApp& app) : WizardPage(app, 122) {}

bool UpdatePage::OnInitDialog()
{
    WizardPage::OnInitDialog();
    std::string line = productName;
    // With a version, the template text of the product field gets its first "%s" replaced by the
    // product name and the next by the version. Without one, the name alone is shown.
    if (!version.empty()) {
        line = GetDlgItemText(kProduct);
        for (const std::string* value : {&productName, &version})
            if (const std::size_t at = line.find("%s"); at != std::string::npos)
                line.replace(at, 2, *value);
    }
    SetDlgItemText(kProduct, line);
    SetDlgItemText(kFolder, folder);
    return true;
}

void UpdatePage::OnOK()
{
    // When no reinstall check is set, OK always ends the page.
    if (!reinstallCheck || reinstallCheck())
        EndDialog(ui::IDOK);
}

}  // namespace inst
