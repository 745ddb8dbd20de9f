// "Tronque les numéros de pièce" (1645): before the piece numbers are cut to the older formats' 11
// characters the user types the confirmation word; OK is enabled only while the field holds it, in
// any case, and Annuler stays the default button.
#pragma once

#include <string>

#include "platform/ui/dialog.h"

class CVedrinDoc;

namespace ventry {

class CTronquePieceDlg : public ui::Dialog {
public:
    CTronquePieceDlg();
    std::string m_reponse;  // the text typed

protected:
    std::unique_ptr<ui::Window> CreateControl(const rc::ControlTemplate& control) override;
    bool OnInitDialog() override;
    void OnOK() override;
};

// The save-format choice's button "Tronquer numéros de pièce": the confirmation, then the cut of the
// document's piece numbers (logged, the file marked modified). True when the numbers were cut.
bool ConfirmeTroncaturePieces(CVedrinDoc& doc);

}  // namespace ventry
