// The fiduciary's save warning: in the fiduciary's copy of an exchanged accounting, a saved or backed
// up file must not go back to the client (only the exchange command returns it). The warning is shown
// at every Save, Save As and backup until the user checks "N'affiche plus cet avertissement pour ce
// fichier"; it never stops the save.
#pragma once

#include "platform/ui/dialog.h"
#include "vizadu/ui/dialog_controls.h"

class CVedrinDoc;

namespace vizui {

inline constexpr int kFiduciaryWarningTemplate = 445;

enum FiduciaryWarningControl : int {
    kWarningIcon = 158,
    kWarningText = 159,        // bold: the save variant's text
    kWarningBackupText = 162,  // hidden: the backup variant's text
    kWarningNoMore = 116,      // "N'affiche plus cet avertissement pour ce fichier"
};

enum class FiduciaryWarning { kSave = 0, kBackup = 1 };

rc::DialogTemplate FiduciaryWarningTemplate();

class CFiduciaryWarningDlg : public ui::Dialog {
public:
    explicit CFiduciaryWarningDlg(FiduciaryWarning variant, ui::Window* owner = nullptr);

    bool OnInitDialog() override;
    // The check box as the dialog closed with OK; false for any other way of closing.
    bool NoMore() const { return m_noMore; }

protected:
    std::unique_ptr<ui::Window> CreateControl(const rc::ControlTemplate& control) override;
    void OnOK() override;

private:
    FiduciaryWarning m_variant;
    bool m_noMore = false;
    BoldFont m_bold;
};

// Shows the warning when the document is the fiduciary's copy of an exchange and the user has not
// turned this variant off; the check box turns that variant off while the document stays open.
void WarnFiduciarySave(CVedrinDoc& doc, FiduciaryWarning variant);

}  // namespace vizui
