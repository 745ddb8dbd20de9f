/*
 * The main frame builds one maximised MDI child that holds the year bar, the edit bar and the rate
 * view, and connects them with callbacks. The year bar's choices come back to SelectYear and
 * OnReferenceSelected, the view asks the bar for its year count and reports year changes, and the
 * document's update and title hooks point at the view and the window. Build must run before the
 * other members, because the bar and view pointers stay null until then. The commands for
 * languages, references, options, download, about and troubleshooting are registered on the frame.
 */
#include "cambiol/ui/main_frame.h"

#include <filesystem>

#include "cambiol/cambiol_ids.h"
#include "cambiol/res/cambiol_res.h"
#include "cambiol/ui/about_dialog.h"
#include "cambiol/ui/currency_dialogs.h"
#include "cambiol/ui/download_dialog.h"
#include "cambiol/ui/options_command.h"
#include "cambiol/utilities.h"
#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "platform/base/cformat.h"
#include "platform/rc/module.h"
#include "platform/ui/menu.h"
#include "platform/ui/messages.h"
#include "platform/ui/services.h"

namespace {

// The start of the address of the page with the official rates; the language letter ends it.
constexpr const char* kDefaultSiteAddress = "https://www.corvant.ch/vedrin/afc-";

// Loads the resource string and fills the arguments into it.
std::string Formatted(int stringId, const std::vector<std::string>& arguments) {
    return ui::FormatMessageText(rc::LoadString(stringId), arguments);
}

bool AskYesNo(const std::string& text, unsigned icon = 0) {
    // No is the default button, so pressing Enter never confirms.
    return ui::AfxMessageBox(text, ui::MB_YESNO | ui::MB_DEFBUTTON2 | icon) == ui::IDYES;
}

}  // namespace

CMainFrame::CMainFrame(CMainDoc& doc) : ui::MDIFrameWnd(rc::LoadString(IDS_TITLE)), doc_(doc) {}

void CMainFrame::SetLaunchInfo(bool languageFromCommandLine, std::string commandLine) {
    languageFromCommandLine_ = languageFromCommandLine;
    commandLine_ = std::move(commandLine);
}

void CMainFrame::LoadMenu() {
    const rc::Menu* menu = rc::FindMenu(IDR_MAINFRAME);
    if (!menu) return;
    SetMenu(ui::Menu::FromResource(*menu));
    constexpr int kLanguagePopup = 3;
    // The language popup, the fourth at position 3, is removed when the command line fixed the
    // language.
    if (languageFromCommandLine_ && GetMenu()) GetMenu()->DeletePosition(kLanguagePopup);
}

bool CMainFrame::Build() {
    // A missing menu resource fails the build before any window is created.
    if (!rc::FindMenu(IDR_MAINFRAME)) return false;
    LoadMenu();
    if (const rc::AcceleratorTable* keys = rc::FindAccelerators(IDR_MAINFRAME)) SetAccelerators(ui::AcceleratorTable(*keys));
    // One document window, kept maximised: the bars belong to it, above and below the list.
    ui::MDIChildWnd* child = AddChild(std::make_unique<ui::MDIChildWnd>(), doc_.GetTitle());
    // The returned pointers are cast back to the types passed in; a null result fails the build.
    yearBar_ = static_cast<CToolBarEx*>(child->AddDialogBar(std::make_unique<CToolBarEx>()));
    editBar_ = static_cast<CEditBar*>(child->AddDialogBar(std::make_unique<CEditBar>()));
    if (!yearBar_ || !editBar_) return false;
    view_ = static_cast<CMainView*>(child->AddView(std::make_unique<CMainView>(doc_, *editBar_)));
    MDIMaximize(true);
    yearBar_->onYearSelected = [this](std::uint16_t year) { SelectYear(year); };
    yearBar_->onReferenceSelected = [this](const std::string& code) { OnReferenceSelected(code); };
    view_->listedYears = [this] { return yearBar_->YearCount(); };
    view_->yearChanged = [this](std::uint16_t year) {
        RefreshLists();
        SelectYear(year);
    };
    // From here on, document changes redraw this view and title changes go to this window.
    doc_.Hooks().updateViews = [this] { view_->OnUpdate(nullptr, 0); };
    doc_.Hooks().setTitle = [this](const std::string& title) { SetWindowText(title); };
    RegisterCommands();
    // The lists are filled before the layout, so the bars are sized with their content.
    RefreshLists();
    RecalcLayout();
    child->RecalcLayout();
    return true;
}

void CMainFrame::RefreshLists() {
    yearBar_->FillYears(doc_.ListedYears(), doc_.GetCurrentYear());
    // A table with one reference shows an empty, disabled reference list.
    yearBar_->FillReferences(doc_.IsMultiRef() ? doc_.ListReferences() : std::vector<std::string>{}, doc_.GetCurrentRef());
    yearBar_->EnableReferenceList(doc_.IsMultiRef());
}

void CMainFrame::SelectYear(std::uint16_t year) {
    // Example: asking for a year the table lacks, when its last year is 2023, shows 2023; when
    // LastYear is negative the year asked for is kept.
    if (!doc_.YearKnown(year) && doc_.Tables().LastYear() >= 0) year = static_cast<std::uint16_t>(doc_.Tables().LastYear());
    view_->SetCurrentYear(year);
    // Changing the year clears the current line, so the edit bar is emptied and locked.
    editBar_->SetEditable(false, true);
    yearBar_->SelectYear(year);
    doc_.RefreshDownloadedRates();
}

void CMainFrame::OnReferenceSelected(const std::string& code) {
    if (code == doc_.GetCurrentRef()) return;
    // A reference just renamed or deleted is not saved on leaving it; the mark is cleared instead.
    if (doc_.GetCurrentRef() != doc_.renamedRef) doc_.SaveTables();
    else doc_.renamedRef.clear();
    // The year is taken before switching, so the new reference opens on the same year when it has
    // it.
    const std::uint16_t year = doc_.GetCurrentYear();
    doc_.SelectReference(code);
    yearBar_->FillYears(doc_.ListedYears(), year);
    SelectYear(year);
}

bool CMainFrame::SwitchLanguage(const std::string& code) {
    // An unknown language leaves everything as it was and returns false.
    if (!cambiol::res::SelectLanguage(code)) return false;
    LoadMenu();
    // The bars take their texts from the new resources.
    if (const rc::DialogTemplate* bar = rc::FindDialog(IDD_YEAR_BAR)) yearBar_->Recreate(*bar);
    RefreshLists();
    doc_.UpdateTitle();
    view_->Invalidate();
    // The choice is written to the profile only after the switch succeeded.
    doc_.Settings().userKey.WriteString("Settings", "Lang", code);
    return true;
}

void CMainFrame::OnActivateApp(bool active) {
    if (active) doc_.LoadTable();
    else doc_.SaveTables();
}

void CMainFrame::SaveOnClose() {
    const ui::Rect r = GetRect();
    // The first six numbers are fixed; SavedPlacement reads back only the last four, the window
    // rectangle.
    doc_.Settings().userKey.WriteString(
        "Settings", "WindowPos", plat::FormatC("%u,%u,%d,%d,%d,%d,%d,%d,%d,%d", 0u, 1u, -1, -1, -1, -1, r.left, r.top, r.right, r.bottom));
    editBar_->SaveColumnWidths(view_->Widths());
    doc_.SaveTables();
    doc_.SaveReferenceSettings();
}

void CMainFrame::NewReference() {
    // The dialog reopens while the chosen code already has a table file.
    for (;;) {
        CNewRefDlg dlg(this);
        dlg.year = static_cast<unsigned>(plat::Now().year);
        if (dlg.DoModal() != ui::IDOK) return;
        // The code is put in capitals before forming the file name, so "eur" and "EUR" name the
        // same table.
        const std::string code = UpperCase(dlg.code);
        const std::string table = JoinFolderAndName(doc_.GetTableFolder(), ReferenceTableName(code));
        if (std::filesystem::exists(table)) {
            ui::AfxMessageBox(Formatted(IDS_REF_EXISTS, {code}), ui::MB_OK);
            continue;
        }
        // The current table is saved before another is created and selected.
        doc_.SaveTables();
        // The new table is copied from the template table, with the year chosen in the dialog.
        CopyTemplateFile(JoinFolderAndName(doc_.GetTableFolder(), TemplateTableName()), table, static_cast<int>(dlg.year));
        doc_.SelectReference(code);
        RefreshLists();
        SelectYear(doc_.GetCurrentYear());
        return;
    }
}

void CMainFrame::RenameReference() {
    for (;;) {
        CRenameDlg dlg(this);
        dlg.oldCode = doc_.GetCurrentRef();
        if (dlg.DoModal() != ui::IDOK) return;
        if (!AskYesNo(Formatted(IDS_ASK_RENAME_REF, {dlg.oldCode, dlg.newCode}))) return;
        doc_.SaveTables();
        const std::string from = doc_.GetTableFileName();
        const std::string to = JoinFolderAndName(doc_.GetTableFolder(), ReferenceTableName(dlg.newCode));
        // The move does not overwrite, so an existing target comes back as file_exists and the
        // dialog reopens with the message.
        const std::error_code error = plat::MoveFileTo(from, to, false);
        if (error == std::errc::file_exists) {
            ui::AfxMessageBox(Formatted(IDS_REF_EXISTS_CODE, {dlg.newCode}), ui::MB_OK);
            continue;
        }
        if (error) {
            ui::AfxMessageBox(Formatted(IDS_CANNOT_RENAME, {from}), ui::MB_OK);
            return;
        }
        // The file already has its new name; the old code is marked so that leaving it does not
        // save under that name.
        doc_.renamedRef = dlg.oldCode;
        yearBar_->RenameSelectedReference(dlg.newCode);
        return;
    }
}

void CMainFrame::DeleteReference() {
    const std::string code = doc_.GetCurrentRef();
    // Two confirmations are needed, the second with a warning icon.
    if (!AskYesNo(Formatted(IDS_ASK_DELETE_REF, {code})) ||
        !AskYesNo(Formatted(IDS_ASK_DELETE_REF_SURE, {code}), ui::MB_ICONWARNING))
        return;
    const std::string table = doc_.GetTableFileName();
    std::error_code error;
    // A failed removal, or one that finds no file, shows the message and keeps the reference.
    if (!std::filesystem::remove(table, error)) {
        ui::AfxMessageBox(Formatted(IDS_CANNOT_DELETE, {table}), ui::MB_OK);
        return;
    }
    // The deleted code is marked so that leaving it does not write its table back.
    doc_.renamedRef = code;
    yearBar_->RemoveReference(code);
}

void CMainFrame::Download() {
    // The dialog writes the chosen months straight into doc_.downloadMonths.
    CDownloadModeDlg dlg(doc_.downloadMonths, doc_.GetCurrentYear(), this);
    // The last choices are shown again and kept once the dialog ends with OK.
    dlg.createMissing = doc_.createMissing;
    dlg.eraseExisting = doc_.eraseExisting;
    if (dlg.DoModal() != ui::IDOK) return;
    doc_.createMissing = dlg.createMissing;
    doc_.eraseExisting = dlg.eraseExisting;
    DownloadFlags flags;
    flags.createMissing = dlg.createMissing != 0;
    flags.replaceExisting = dlg.eraseExisting != 0;
    DownloadResult result;
    // The download covers the current year and the months the dialog filled in.
    doc_.DownloadRates(doc_.GetCurrentYear(), flags, doc_.downloadMonths.Values(), result, true);
    view_->OnUpdate(nullptr, 0);
}

void CMainFrame::RegisterCommands() {
    OnCommand(ID_LANG_FRENCH, [this] { SwitchLanguage("FRA"); });
    OnCommand(ID_LANG_GERMAN, [this] { SwitchLanguage("DEU"); });
    // French shows as chosen for every language other than "DEU".
    OnUpdateCommandUI(ID_LANG_FRENCH, [](ui::CmdUI& cmd) { cmd.SetRadio(rc::CurrentLanguage() != "DEU"); });
    OnUpdateCommandUI(ID_LANG_GERMAN, [](ui::CmdUI& cmd) { cmd.SetRadio(rc::CurrentLanguage() == "DEU"); });
    OnCommand(ID_NEW_REFERENCE, [this] { NewReference(); });
    OnCommand(ID_RENAME_REFERENCE, [this] { RenameReference(); });
    OnCommand(ID_DELETE_REFERENCE, [this] { DeleteReference(); });
    OnUpdateCommandUI(ID_NEW_REFERENCE, [this](ui::CmdUI& cmd) { cmd.Enable(doc_.IsMultiRef()); });
    OnUpdateCommandUI(ID_RENAME_REFERENCE, [this](ui::CmdUI& cmd) { cmd.Enable(doc_.IsMultiRef()); });
    OnUpdateCommandUI(ID_DELETE_REFERENCE, [this](ui::CmdUI& cmd) {
        // Deleting needs at least two references, so one always remains.
        cmd.Enable(doc_.IsMultiRef() && doc_.ListReferences().size() > 1);
    });
    OnCommand(ID_OPTIONS, [this] {
        // The lists are refilled only when the Options dialog reports success.
        if (RunOptions(doc_, lister_, this)) RefreshLists();
    });
    OnCommand(ID_DOWNLOAD, [this] { Download(); });
    OnCommand(ID_APP_ABOUT, [this] {
        // The address comes from the setup key, with the built-in prefix when it is absent.
        CAboutDlg about(doc_.Settings().setupKey.ReadString("Setup", "RatesSiteAddress", kDefaultSiteAddress), this);
        about.DoModal();
    });
    OnCommand(ID_TROUBLESHOOT, [this] {
        ui::AfxMessageBox(commandLine_.empty() ? std::string("No command line given") : "Command line:\r\n" + commandLine_,
                          ui::MB_OK | ui::MB_ICONINFORMATION);
    });
    OnUpdateCommandUI(ID_DOWNLOAD, [this](ui::CmdUI& cmd) {
        // Download is enabled only on a writable table whose reference is "CHF" or has no code.
        cmd.Enable(!doc_.IsReadOnly() && (doc_.GetCurrentRef() == "CHF" || doc_.GetCurrentRef().empty()));
    });
}
