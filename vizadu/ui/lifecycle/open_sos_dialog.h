// "Ouverture SOS" (dialog 1618): the way to a file that must be brought back from its backup folder.
// It lists the recent files, then "< comptabilité quelconque >" (any file, chosen in the Open dialog)
// and "< recherche de comptabilité perdues >" (the lost files of a folder). A recent file is taken
// only when its backup folder holds copies and no open document of it has changes; an open document
// without changes is closed first, when the user agrees.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/dialog.h"

namespace vizui {

inline constexpr int kOpenSosTemplate = 1618;

enum OpenSosControl : int {
    kOpenSosList = 117,
    kOpenSosAnyFile = 158,    // hidden: "< comptabilité quelconque >"
    kOpenSosLostFiles = 159,  // hidden: "< recherche de comptabilité perdues >"
};

// What the dialog asks of the program about a recent file.
struct OpenSosHost {
    std::function<bool(const std::string& path)> hasCopies;       // its backup folder holds copies
    std::function<bool(const std::string& path)> isOpen;          // an open document has this path
    std::function<bool(const std::string& path)> isModified;      // ... with changes
    std::function<void(const std::string& path)> closeDocument;   // closes that document's window
};

rc::DialogTemplate OpenSosTemplate();

class COpenSOSMRUDlg : public ui::Dialog {
public:
    enum Choice { kRecentFile = 0, kAnyFile = 2, kLostFiles = 3 };

    // recent: the recent-file list's paths; display: how the list shows a path.
    COpenSOSMRUDlg(std::vector<std::string> recent, std::function<std::string(const std::string&)> display,
                   OpenSosHost host, ui::Window* owner = nullptr);

    bool OnInitDialog() override;
    void OnOK() override;

    Choice GetChoice() const { return choice_; }
    const std::string& GetPath() const { return path_; }
    // The dialog closed an open document of the chosen file.
    bool ClosedDocument() const { return closedDocument_; }

private:
    int SelectedValue() const;

    std::vector<std::string> recent_;
    std::function<std::string(const std::string&)> display_;
    OpenSosHost host_;
    Choice choice_ = kRecentFile;
    std::string path_;
    bool closedDocument_ = false;
};

}  // namespace vizui
