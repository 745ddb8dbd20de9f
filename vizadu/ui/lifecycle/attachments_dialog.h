// "Pièces jointes et commentaires" (dialogs 1667 for an entry or the file, 482 for an account): the
// files of one attachment set and its comment. The user attaches files, opens them (edited in place and
// watched when their program edits them), saves copies, and deletes them from the set; the stored file
// stays in the attachments folder until the orphan purge. A stored name that is missing, or that the
// file holds in a form that would leave the folder, shows "(fichier manquant)" and cannot be opened.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/dialog.h"
#include "vizadu/lifecycle/attachment_folder.h"
#include "vizadu/lifecycle/external_edit_watcher.h"

namespace ui {
class ListView;
}

namespace vizui {

inline constexpr int kEntryAttachmentsTemplate = 1667;
inline constexpr int kAccountAttachmentsTemplate = 482;

enum AttachmentsControl : int {
    kAttList = 101,
    kAttAttach = 161,
    kAttOpen = 195,
    kAttSave = 197,
    kAttDelete = 163,
    kAttCommentUndo = 196,
    kAttComment = 168,
    kAttCommentTitle = 162,
    kAttListTitle = 170,
    kAttAccount = 177,
};

inline constexpr char kMissingFileText[] = "(fichier manquant)";

rc::DialogTemplate AttachmentsTemplate(int id);

class CAttachmentsDlg : public ui::Dialog {
public:
    // The set id of folder's sets; opening goes through watcher for watched files, else through open.
    CAttachmentsDlg(int templateId, lifecycle::AttachmentFolder folder, std::uint32_t set,
                    lifecycle::CExternalEditWatcher& watcher, ui::Window* owner = nullptr);

    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
    void SetCompactMode(bool compact) { compact_ = compact; }
    void SetCaption(std::string caption) { caption_ = std::move(caption); }
    void SetAccountLine(std::string line) { account_ = std::move(line); }
    // Opens a file that is not watched (the shell's "open").
    std::function<bool(const std::filesystem::path&)> openFile;

    bool IsModified() const { return modified_; }
    std::uint32_t GetSet() const { return set_; }

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    ui::ListView& List() const;

    // Attaches the files (file dialog or drop): a name already listed is refused with the duplicate
    // message, a failed copy is reported and not listed. Answers how many were attached.
    int AttachFiles(const std::vector<std::filesystem::path>& files);
    void OpenSelected();
    void SaveSelected();
    void DeleteSelected();

private:
    void Fill();
    void UpdateButtons();
    std::vector<int> Selection() const;
    bool RefuseIfOpen(int row);
    void Close();

    int templateId_;
    lifecycle::AttachmentFolder folder_;
    std::uint32_t set_;
    lifecycle::CExternalEditWatcher& watcher_;
    bool readOnly_ = false;
    bool compact_ = false;
    bool modified_ = false;
    std::string caption_;
    std::string account_;
    std::string initialComment_;
};

}  // namespace vizui
