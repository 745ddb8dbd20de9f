/*
 * Runs the Options command. RunOptions fills COptionsDlg from the settings keys and the document,
 * and after OK writes the folder choice back to the user key. It then has the document redetermine
 * its table path and download options, and switches between one and several reference currencies
 * when the mode changed. It finishes by reloading the table. ConvertToSeveralReferences loops on
 * the convert dialog until the document's switch either succeeds or fails outright.
 */
#include "cambiol/ui/options_command.h"

#include "cambiol/main_doc.h"
#include "cambiol/ui/currency_dialogs.h"
#include "cambiol/ui/options_dialog.h"
#include "cambiol/utilities.h"
#include "platform/ui/messages.h"

namespace {

constexpr const char* kSettings = "Settings";

// Asks for the reference currency of the present table until its file takes the code's name; false
// when the user cancels or the rename fails.
bool ConvertToSeveralReferences(CMainDoc& doc, ui::Window* owner, const std::string& fromFile = {}) {
    // Any result other than kDone or kFailed shows the code dialog again, so the user can pick
    // another code. Only Cancel or a hard failure leaves the loop with false.
    for (;;) {
        CConvertDlg convert(owner);
        if (convert.DoModal() != ui::IDOK) return false;
        const RefSwitch result = doc.SwitchToSeveralReferences(convert.code, fromFile);
        if (result == RefSwitch::kDone) return true;
        if (result == RefSwitch::kFailed) return false;
    }
}

}  // namespace

bool RunOptions(CMainDoc& doc, CTCCLister& lister, ui::Window* owner) {
    const CambiolSettings& settings = doc.Settings();
    COptionsDlg dlg(lister, owner);
    // A missing "UseDefaultFilename" entry reads as 1, so the default folder is chosen unless the
    // user stored 0.
    dlg.folderChoice = settings.userKey.ReadInt(kSettings, "UseDefaultFilename", 1) != 0 ? COptionsDlg::kDefaultFolder
                                                                                        : COptionsDlg::kOwnFolder;
    dlg.defaultFolder = FolderOfPath(settings.setupKey.ReadString("Setup", "FileName", "change.tcc"));
    dlg.ownFolder = FolderOfPath(settings.userKey.ReadString(kSettings, "FileName", ""));
    dlg.imposedLocally = doc.PathImposedLocally();
    dlg.imposedByProgram = doc.PathImposedByProgram();
    dlg.imposingProgram = doc.ImposingProgram();
    dlg.imposedPath = doc.PathImposed() ? doc.TablePath() : std::string();
    dlg.autoLoad = doc.autoLoad;
    dlg.replaceExisting = doc.replaceExisting;
    dlg.chfAmongReferences = StringArrayContains(doc.ListReferences(), "CHF");
    dlg.referenceMode = doc.IsMultiRef() ? 1 : 0;
    // The tables are saved before the dialog opens. OnOK may copy the table files to another
    // folder, and the copies must hold the current data.
    doc.SaveTables();
    if (dlg.DoModal() != ui::IDOK) return false;

    doc.SaveTables();
    doc.autoLoad = dlg.autoLoad;
    doc.replaceExisting = dlg.replaceExisting;
    // An imposed path writes nothing to the user key. The own folder's file name is stored only
    // when the own folder was chosen.
    if (dlg.folderChoice != COptionsDlg::kImposed) {
        if (dlg.folderChoice == COptionsDlg::kOwnFolder)
            settings.userKey.WriteString(kSettings, "FileName", JoinFolderAndName(dlg.ownFolder, "change.tcc"));
        settings.userKey.WriteInt(kSettings, "UseDefaultFilename", dlg.folderChoice == COptionsDlg::kDefaultFolder ? 1 : 0);
    }
    doc.DetermineTablePath();
    doc.WriteDownloadOptions();

    // referenceMode is the radio index: 0 is one reference currency and 1 is several. It is
    // compared with the document's present state, so an unchanged mode skips both branches.
    const bool wantsSeveral = dlg.referenceMode == 1;
    if (wantsSeveral && !doc.IsMultiRef()) {
        if (!ConvertToSeveralReferences(doc, owner)) return false;
    } else if (!wantsSeveral && doc.IsMultiRef()) {
        // An existing change.tcc gets a reference currency of its own and the several stay.
        if (doc.SwitchToOneReference() == RefSwitch::kTargetExists &&
            !ConvertToSeveralReferences(doc, owner, JoinFolderAndName(doc.GetTableFolder(), SingleReferenceTableName())))
            return false;
    }
    // These steps run only after any switch succeeded; each earlier failure returns false before
    // the table is reloaded.
    doc.SaveReferenceSettings();
    doc.LoadTable();
    doc.RefreshDownloadedRates();
    return true;
}
