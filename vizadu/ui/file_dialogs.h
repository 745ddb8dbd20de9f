// The program's file dialogs: each starts in the process's current folder and, after OK, makes the
// chosen file's folder the current one, so that the next dialog opens where the user last was. The
// plain one answers code-page texts, the wide one the file system's own (UTF-8) names, for files
// whose names the code page cannot hold.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/services.h"

namespace vizui {

// Option flags the callers pass.
inline constexpr unsigned OFN_OVERWRITEPROMPT = 0x0002;
inline constexpr unsigned OFN_HIDEREADONLY = 0x0004;
inline constexpr unsigned OFN_ALLOWMULTISELECT = 0x0200;
inline constexpr unsigned OFN_FILEMUSTEXIST = 0x1000;

class CFileDialogW {
public:
    // `filter`: "description|pattern|description|pattern|" pairs; `fileName`: the initial name.
    CFileDialogW(bool open, std::string defaultExtension, std::string fileName, unsigned flags, std::string filter,
                 ui::Window* parent = nullptr);
    virtual ~CFileDialogW() = default;

    // IDOK with the chosen path(s), or IDCANCEL.
    virtual int DoModal();
    // The title is a code-page text; folder and file name are UTF-8.
    void SetTitle(std::string title) { request_.title = std::move(title); }
    void SetInitialFolder(std::string folder) { request_.folder = std::move(folder); }
    void SetInitialFileName(std::string name) { request_.fileName = std::move(name); }
    // The chosen path (UTF-8); the first of a multiple selection.
    std::string GetPathName() const { return paths_.empty() ? std::string() : paths_.front(); }
    const std::vector<std::string>& GetPathNames() const { return paths_; }
    const ui::FileDialogRequest& Request() const { return request_; }

protected:
    // The dialog itself, without the current-folder rule.
    int RunDialog();
    // The dialog started in the current folder; after OK the chosen file's folder becomes current.
    int RunInCurrentFolder();

private:
    ui::FileDialogRequest request_;
    ui::Window* parent_;
    std::vector<std::string> paths_;
};

// UTF-8 names; the current folder rule.
class CVedrinFileDialogW : public CFileDialogW {
public:
    using CFileDialogW::CFileDialogW;
    int DoModal() override;
};

// Code-page texts; the current folder rule; titles from the string table.
class CVedrinFileDialog : public CFileDialogW {
public:
    using CFileDialogW::CFileDialogW;
    int DoModal() override;
    void SetTitleId(unsigned stringId);
    // The initial file name as a code-page text.
    void SetFileName(const std::string& name);
    // The chosen path as a code-page text.
    std::string GetPathName() const;
};

}  // namespace vizui
