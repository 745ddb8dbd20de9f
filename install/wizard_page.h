// The common look and buttons of the installer's wizard pages: the page picture on the left, an
// etched separator above the buttons "< Précédent", "Suivant >" (or "Installer") and "Annuler", the
// shared caption, the first page without a way back, and the quit question. A page ends with 1 (go
// on), 2 (the user quit) or 117 (back); going back keeps what the user typed and runs no check.
#pragma once

#include <string>

#include "platform/ui/dialog.h"

namespace inst {

class InstallApp;

class WizardPage : public ui::Dialog {
public:
    enum : int { kPicture = 118, kSeparator = 119, kBack = 117, kBrowse = 126, kResultBack = 117 };

    WizardPage(InstallApp& app, int templateId, ui::Window* owner = nullptr);

    // Set on the page that opens the wizard: its "< Précédent" is disabled.
    bool firstPage = false;

    // Takes the wizard caption (when one is set) and disables "< Précédent" on the first page.
    bool OnInitDialog() override;
    // "Annuler", Escape and the close box: the quit question; Yes ends the page with 2.
    void OnCancel() override;

protected:
    // "< Précédent": the controls go into the members without any check, then the page ends with 117.
    virtual void OnBack();
    // False while the controls are copied for going back: the pages then skip their checks.
    bool Checking() const { return checking_; }
    std::unique_ptr<ui::Window> CreateControl(const rc::ControlTemplate& control) override;

    InstallApp& app_;

private:
    bool checking_ = true;
};

// The caption every wizard page takes while it is not empty.
void SetWizardCaption(const std::string& caption);
const std::string& WizardCaption();

// The page picture: index 0..4 selects picture 103, 143, 151, 144 or 152; any other index 143.
void SelectPageImage(int index);
int PageImage();

// The quit question (message 40020, Yes/No, No the default) for button 2; true when the answer is
// Yes. Any other button answers false without asking.
bool ConfirmQuit(InstallApp& app, int button);

// The focus on an edit with its whole text selected.
void FocusEditAll(ui::Dialog& page, int id);
// A bold font on a control (the button that starts the installation).
void SetDlgItemBold(ui::Dialog& page, int id);

}  // namespace inst
