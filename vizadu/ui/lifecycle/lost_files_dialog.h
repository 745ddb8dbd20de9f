// "Récupération de fichier perdus" (dialog 470): the accounting files of a folder that are gone while
// their backup folders remain. "Récupérer" gives the chosen file's path; "Chercher ailleurs..." asks
// for another folder.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/dialog.h"

namespace vizui {

inline constexpr int kLostFilesTemplate = 470;

enum LostFilesControl : int {
    kLostFilesLabel = 158,  // "Fichiers de comptabilité récupérables dans le dossier %s :"
    kLostFilesList = 117,
    kLostFilesElsewhere = 161,
};

rc::DialogTemplate LostFilesTemplate();

class CRecupListFileDlg : public ui::Dialog {
public:
    // names: the recoverable files of the folder without extension; extension: the mode's, with its dot.
    CRecupListFileDlg(std::string folder, std::vector<std::string> names, std::string extension,
                      ui::Window* owner = nullptr);

    bool OnInitDialog() override;
    void OnOK() override;

    const std::string& ChosenPath() const { return chosen_; }
    bool SearchElsewhere() const { return elsewhere_; }

private:
    std::string folder_;
    std::vector<std::string> names_;
    std::string extension_;
    std::string chosen_;
    bool elsewhere_ = false;
};

}  // namespace vizui
