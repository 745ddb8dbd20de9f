/*
 * Shows the Options dialog and keeps its controls consistent while the user works. OnInitDialog
 * forces the imposed choice when a path is imposed, then records the starting folder choice, own
 * folder and reference mode. The click handlers and OnOK compare against those recorded values. On
 * OK, moving between the default and the own folder first copies the table files through
 * CopyTableFiles. The dialog stays open when the target folder is not writable or the copy fails.
 */
#include "cambiol/ui/options_dialog.h"

#include "cambiol/cambiol_ids.h"
#include "cambiol/utilities.h"
#include "platform/base/cformat.h"
#include "platform/rc/module.h"
#include "platform/ui/edit.h"
#include "platform/ui/messages.h"
#include "platform/ui/services.h"

namespace {

constexpr int kDefaultRadio = 1009;
constexpr int kOwnRadio = 1010;
constexpr int kImposedRadio = 1011;
constexpr int kDefaultField = 1002;
constexpr int kOwnField = 1001;
constexpr int kImposedField = 1003;
constexpr int kBrowse = 1101;
constexpr int kAutoLoad = 1008;
constexpr int kReplace = 1013;
constexpr int kOneReference = 1021;
constexpr int kSeveralReferences = 1022;
constexpr int kPickerTitle = 1005;
constexpr int kLocalText = 1012;

}  // namespace

// The one-reference radio is refused only when the dialog opened in several-reference mode and CHF
// is not among the references. The message is shown and the several radio is checked again.
COptionsDlg::COptionsDlg(CTCCLister& lister, ui::Window* owner) : CAutoCloseDialog(IDD_OPTIONS, owner), lister_(lister) {
    OnControl(kDefaultRadio, ui::BN_CLICKED, [this] { EnableFolderControls(); });
    OnControl(kOwnRadio, ui::BN_CLICKED, [this] { EnableFolderControls(); });
    OnControl(kAutoLoad, ui::BN_CLICKED, [this] { EnableDlgItem(kReplace, IsDlgButtonChecked(kAutoLoad) != 0); });
    OnControl(kBrowse, ui::BN_CLICKED, [this] { Browse(); });
    OnControl(kOneReference, ui::BN_CLICKED, [this] {
        if (initialReferenceMode_ == 1 && !chfAmongReferences) {
            ShowMessage(IDS_NEED_CHF);
            CheckRadioButton(kOneReference, kSeveralReferences, kSeveralReferences);
        }
    });
}

// DDX_Radio takes the first radio of each group, so kDefaultRadio, kOwnRadio and kImposedRadio map
// to folderChoice 0, 1 and 2, matching the FolderChoice enum.
void COptionsDlg::DoDataExchange(ui::DataExchange& dx) {
    ui::DDX_Radio(dx, kDefaultRadio, folderChoice);
    ui::DDX_Text(dx, kDefaultField, defaultFolder);
    ui::DDX_Text(dx, kOwnField, ownFolder);
    ui::DDX_Text(dx, kImposedField, imposedPath);
    ui::DDX_Check(dx, kAutoLoad, autoLoad);
    ui::DDX_Check(dx, kReplace, replaceExisting);
    ui::DDX_Radio(dx, kOneReference, referenceMode);
}

void COptionsDlg::EnableFolderControls() {
    const bool useDefault = IsDlgButtonChecked(kDefaultRadio) != 0;
    EnableDlgItem(kBrowse, !useDefault);
    if (auto* own = GetEdit(kOwnField)) own->SetReadOnly(useDefault);
}

bool COptionsDlg::OnInitDialog() {
    const bool result = CAutoCloseDialog::OnInitDialog();
    // This is set before UpdateData(false), so the imposed radio is the one shown checked.
    if (imposedByProgram || imposedLocally) folderChoice = kImposed;
    UpdateData(false);
    // The own folder counts as already checked only when TestFolderAccess returns 0. Otherwise
    // initialOwnFolder_ stays empty, and OnOK tests the folder's writability before accepting it.
    if (TestFolderAccess(ownFolder) == 0) initialOwnFolder_ = ownFolder;
    initialFolderChoice_ = folderChoice;
    EnableFolderControls();
    if (folderChoice == kImposed) {
        for (int id : {kDefaultRadio, kOwnRadio, kDefaultField, kOwnField, kBrowse}) EnableDlgItem(id, false);
        // A locally imposed path shows the text of kLocalText. Otherwise the radio's own caption
        // is used as a format with the imposing program's name.
        SetDlgItemText(kImposedRadio, imposedLocally ? GetDlgItemText(kLocalText)
                                                     : plat::FormatText(GetDlgItemText(kImposedRadio), {imposingProgram}));
    } else {
        ShowDlgItem(kImposedRadio, false);
        ShowDlgItem(kImposedField, false);
    }
    EnableDlgItem(kReplace, autoLoad != 0);
    initialReferenceMode_ = referenceMode;
    return result;
}

bool COptionsDlg::CheckTableFolderWritable(const std::string& folder) const {
    if (CanWriteInFolder(folder)) return true;
    ShowMessage(IDS_FOLDER_NOT_WRITABLE, folder);
    return false;
}

void COptionsDlg::Browse() {
    ui::FolderRequest request;
    request.instruction = GetDlgItemText(kPickerTitle);
    request.folder = GetDlgItemText(kOwnField);
    const std::optional<std::string> chosen = ui::CurrentServices().ChooseFolder(this, request);
    // A cancelled picker or an unwritable folder leaves the field unchanged. An accepted folder
    // becomes initialOwnFolder_, so OnOK does not check it a second time.
    if (!chosen || !CheckTableFolderWritable(*chosen)) return;
    SetDlgItemText(kOwnField, *chosen);
    initialOwnFolder_ = *chosen;
}

void COptionsDlg::OnOK() {
    // A failed exchange keeps the dialog open.
    if (!UpdateData(true)) return;
    if (folderChoice != kImposed) {
        std::string from;
        std::string to;
        // Files are copied only when the choice moves between the default and the own folder.
        // Keeping the same choice leaves from empty, so nothing is copied.
        if (initialFolderChoice_ == kDefaultFolder && folderChoice == kOwnFolder) from = defaultFolder, to = ownFolder;
        if (initialFolderChoice_ == kOwnFolder && folderChoice == kDefaultFolder) from = ownFolder, to = defaultFolder;
        // The own folder is checked when it differs from the last folder known good, or when the
        // dialog started on the default folder.
        if (folderChoice == kOwnFolder && (ownFolder != initialOwnFolder_ || initialFolderChoice_ == kDefaultFolder) &&
            !CheckTableFolderWritable(ownFolder))
            return;
        if (!from.empty()) {
            std::vector<std::string> failed;
            // The callback answers each question CopyTableFiles asks with a Yes/No box; Yes gives
            // true.
            const CopyOutcome outcome = CopyTableFiles(lister_, from, to, [](const std::string& question) {
                return ui::AfxMessageBox(question, ui::MB_YESNO) == ui::IDYES;
            }, &failed);
            // A folder that did not receive every table is not taken: the old one stays in use.
            if (outcome == CopyOutcome::kFailed) {
                std::string names;
                for (const std::string& name : failed) names += "\n - " + name;
                // Each name in failed is appended on a new line after the folder message.
                ui::AfxMessageBox(plat::FormatText(rc::LoadString(IDS_FOLDER_NOT_WRITABLE), {to}) + names, ui::MB_OK);
                return;
            }
        }
    }
    CAutoCloseDialog::OnOK();
}
