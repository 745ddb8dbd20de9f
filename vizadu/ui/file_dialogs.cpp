/*
 * Wraps the platform file chooser. CFileDialogW turns open-file flags into a request and collects
 * the chosen paths. Its RunInCurrentFolder starts in the current folder and, after OK, makes the
 * chosen file's folder current. CVedrinFileDialogW and CVedrinFileDialog use that path in DoModal,
 * and CVedrinFileDialog also converts names between ANSI and UTF-8 at its edges.
 */
#include "vizadu/ui/file_dialogs.h"

#include <filesystem>
#include <system_error>

#include "libquessa/paths.h"
#include "platform/base/text.h"
#include "platform/rc/module.h"
#include "platform/ui/messages.h"
#include "vizadu/text/file_io.h"

namespace vizui {

namespace {

// After a confirmed dialog the chosen file's folder becomes the current folder.
void EnterFolderOf(const std::string& path) {
    const std::string folder = CSplitPath(path).GetFullDir();
    if (folder.empty()) return;
    std::error_code ignored;
    // A folder that cannot be entered is ignored, and the current folder stays as it was.
    std::filesystem::current_path(folder, ignored);
}

}  // namespace

CFileDialogW::CFileDialogW(bool open, std::string defaultExtension, std::string fileName, unsigned flags,
                           std::string filter, ui::Window* parent)
    : parent_(parent) {
    request_.save = !open;
    request_.defaultExtension = std::move(defaultExtension);
    request_.fileName = std::move(fileName);
    request_.filter = std::move(filter);
    request_.mustExist = (flags & OFN_FILEMUSTEXIST) != 0;
    request_.overwritePrompt = (flags & OFN_OVERWRITEPROMPT) != 0;
    request_.multiSelect = (flags & OFN_ALLOWMULTISELECT) != 0;
    // The read-only box is offered only when opening a file, and only without OFN_HIDEREADONLY.
    request_.showReadOnly = open && (flags & OFN_HIDEREADONLY) == 0;
}

int CFileDialogW::RunDialog() {
    // The paths are cleared first so that a cancelled run leaves none from an earlier run.
    paths_.clear();
    const std::optional<ui::FileDialogResult> answer = ui::CurrentServices().ChooseFile(parent_, request_);
    // An answer with no paths counts as a cancel.
    if (!answer || answer->paths.empty()) return ui::IDCANCEL;
    paths_ = answer->paths;
    return ui::IDOK;
}

int CFileDialogW::DoModal() { return RunDialog(); }

int CFileDialogW::RunInCurrentFolder() {
    SetInitialFolder(GetCurrentDir());
    const int result = RunDialog();
    // Only a confirmed dialog changes the current folder.
    if (result == ui::IDOK) EnterFolderOf(GetPathName());
    return result;
}

int CVedrinFileDialogW::DoModal() { return RunInCurrentFolder(); }

int CVedrinFileDialog::DoModal() { return RunInCurrentFolder(); }

void CVedrinFileDialog::SetTitleId(unsigned stringId) { SetTitle(rc::LoadString(static_cast<int>(stringId))); }

// Names are converted from ANSI to UTF-8 on the way in and back on the way out, so callers of this
// class keep working with ANSI strings.
void CVedrinFileDialog::SetFileName(const std::string& name) { CFileDialogW::SetInitialFileName(plat::AnsiToUtf8(name)); }

std::string CVedrinFileDialog::GetPathName() const { return plat::Utf8ToAnsi(CFileDialogW::GetPathName()); }

}  // namespace vizui
