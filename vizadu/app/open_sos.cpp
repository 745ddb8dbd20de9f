// Bringing an accounting file back: "Ouvrir SOS..." from a copy of its backup folder (the chosen file
// opens with a restore request, which its open carries out before it reads), and "Restituer..." from
// a backup archive of the backup library.
#include "vizadu/app/vedrin_app.h"

#include <filesystem>

#include "libquessa/trace_file.h"
#include "platform/base/cformat.h"
#include "platform/base/paths.h"
#include "platform/rc/module.h"
#include "platform/ui/services.h"
#include "libquessa/selvaro/selvaro.h"
#include "libquessa/selvaro/selvaro_backup.h"
#include "vizadu/app/backup_folder.h"
#include "vizadu/app/main_frame.h"
#include "vizadu/app/lost_files.h"
#include "vizadu/app/main_frame.h"
#include "vizadu/lifecycle/backup_archives.h"
#include "vizadu/ui/lifecycle/lost_files_dialog.h"
#include "vizadu/res/resource.h"
#include "vizadu/ui/lifecycle/open_sos_dialog.h"

namespace vapp {

namespace {

constexpr int kOpenSosTitle = 44230;         // "Ouvrir SOS"
constexpr int kAlreadyOpen = 46000;

}  // namespace

// The restore request is passed to the open through the member pendingRestore_, which is set only
// for the length of the OpenDocumentFileImpl call below, so only this one open sees it.
void CVedrinApp::OpenWithRestore(const std::string& path, VedrinDocument::RestoreRequest request)
{
    // A file that is open already is never restored under its document's feet.
    if (GetDocManager().FindOpenDocument(path) != nullptr) {
        // The message names the file by its stem, without folder or extension: "C:\books\firm.vdq"
        // gives "firm".
        ui::AfxMessageBox(plat::FormatText(rc::LoadString(kAlreadyOpen), {plat::PathFromAnsi(path).stem().string()}),
                          ui::MB_OK | ui::MB_ICONINFORMATION);
        return;
    }
    pendingRestore_ = request;
    OpenDocumentFileImpl(path);
    // Going back to kNone means a later plain open carries no restore request.
    pendingRestore_ = VedrinDocument::RestoreRequest::kNone;
}

void CVedrinApp::OnOpenSos()
{
    TraceMessage("OnFileOpenSOS\n");
    // In QM mode the command does nothing at all and shows no dialog.
    if (mode_.qm) return;
    // The host callbacks let the dialog ask about, and close, the open document of any path it
    // shows without reaching the document manager itself.
    vizui::OpenSosHost host;
    host.hasCopies = [this](const std::string& path) {
        // A file has copies when its backup folder, found from the path and the settings, lists at
        // least one archive.
        return !lifecycle::ListArchivesNewestFirst(plat::PathFromAnsi(GetBackupFolder(path, settings_).folder)).empty();
    };
    host.isOpen = [this](const std::string& path) { return GetDocManager().FindOpenDocument(path) != nullptr; };
    host.isModified = [this](const std::string& path) {
        const ui::Document* open = GetDocManager().FindOpenDocument(path);
        return open != nullptr && open->IsModified();
    };
    host.closeDocument = [this](const std::string& path) {
        // A path with no open document is left alone.
        if (ui::Document* open = GetDocManager().FindOpenDocument(path)) open->GetDocTemplate()->CloseDocument(*open);
    };
    // The identity lambda shows each recent path as it stands.
    vizui::COpenSOSMRUDlg dialog(RecentFiles().Paths(), [](const std::string& path) { return path; }, host,
                                 mainFrame_.get());
    if (dialog.DoModal() != ui::IDOK) return;
    switch (dialog.GetChoice()) {
    case vizui::COpenSOSMRUDlg::kRecentFile:
        OpenWithRestore(dialog.GetPath(), VedrinDocument::RestoreRequest::kOpenSos);
        return;
    case vizui::COpenSOSMRUDlg::kAnyFile: {
        ui::FileDialogRequest request;
        request.title = rc::LoadString(kOpenSosTitle);
        request.mustExist = true;
        // FileExtension carries its dot, so substr(1) drops it: ".vdq" gives "vdq", the filter
        // "<program name> (*.vdq)|*.vdq" and the default extension "vdq".
        const std::string extension = FileExtension(mode_).substr(1);
        request.filter = GetProgramName() + " (*." + extension + ")|*." + extension;
        request.defaultExtension = extension;
        const auto chosen = ui::CurrentServices().ChooseFile(mainFrame_.get(), request);
        // Only the first chosen path opens; a cancelled dialog or an empty selection opens
        // nothing.
        if (chosen && !chosen->paths.empty()) OpenWithRestore(chosen->paths.front(), VedrinDocument::RestoreRequest::kOpenSos);
        return;
    }
    case vizui::COpenSOSMRUDlg::kLostFiles: RecoverLostFiles(); return;
    }
}

void CVedrinApp::OnRestore()
{
    TraceMessage("OnRestore\n");
    // The backup library gets only the first character of the interface's language code string.
    SelvaroSetLang(rc::LoadString(IDS_LANGUAGE_CODE).c_str()[0]);
    // The archive list pattern ends with the mode's extension, e.g. "VEDRIN|%1.vdq" in the default
    // mode.
    const std::string fileList = "VEDRIN|%1" + FileExtension(mode_);
    char restored[260] = "";
    // BackupRestore fills the 260-byte buffer with the restored file's path; a zero answer ends
    // the command with nothing opened.
    if (BackupRestore(fileList.c_str(), settings_.workingDir.c_str(), restored, 0) == 0) return;
    // The restored file opens directly, not through OpenWithRestore, so there is no already-open
    // check and no restore request.
    OpenDocumentFileImpl(restored);
}

void CVedrinApp::RecoverLostFiles()
{
    // Browsing starts in the process's current directory; each later round starts from the folder
    // chosen last.
    std::string folder = std::filesystem::current_path().string();
    for (;;) {
        const ui::FolderRequest request = LostFilesFolderRequest(folder, mode_);
        const auto chosen = ui::CurrentServices().ChooseFolder(mainFrame_.get(), request);
        // Cancelling the folder choice, or the list below, ends the search with nothing opened.
        if (!chosen) return;
        folder = *chosen;
        vizui::CRecupListFileDlg dialog(folder, RecoverableFiles(folder, mode_), FileExtension(mode_), mainFrame_.get());
        if (dialog.DoModal() != ui::IDOK) return;
        // Searching elsewhere goes back to the folder choice with the folder just listed.
        if (dialog.SearchElsewhere()) continue;
        OpenWithRestore(dialog.ChosenPath(), VedrinDocument::RestoreRequest::kLostFile);
        return;
    }
}

}  // namespace vapp
