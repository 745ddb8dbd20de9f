// The dialogs of a saved VAT statement's details: a finalised statement (its contact texts editable,
// its finalisation removable from the last finalised statement after a confirmation, deletion once
// that is done), a statement not finalised (deletion only), and the confirmation that removes a
// finalisation. They edit copies; the caller writes the answers back into the statement.
#pragma once

#include <string>

#include "platform/ui/dialog.h"

namespace frame {

// "Décompte TVA finalisé" (1700): OK only with the confirmation ticked; warns when the statement was
// already printed or sent.
class CMajDecompteFinalDlg : public ui::Dialog {
public:
    CMajDecompteFinalDlg();
    std::string m_dateEnregistre;
    bool m_imprime = false;
    std::string m_dateImpression;
    bool m_envoye = false;
    std::string m_dateEnvoi;
    bool m_confirme = false;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
};

// The deletion both details dialogs offer with their "Supprimer": only the last saved statement.
class CDetDecompteBase : public ui::Dialog {
public:
    using ui::Dialog::Dialog;
    std::string m_periode;          // 101
    std::string m_dateEnregistre;   // 104
    bool m_dernier = false;         // the statement is the last of the sequence
    bool m_supprimer = false;       // the user confirmed its deletion (the dialog ended with Cancel)

protected:
    void AskDeletion(unsigned questionIcon);
};

// "Détails du décompte TVA finalisé" (556).
class CDetDecompteDlg : public CDetDecompteBase {
public:
    CDetDecompteDlg();
    std::string m_contact;            // 102
    std::string m_telephone;          // 105
    std::string m_reference;          // 103, read only; trimmed when read back
    bool m_finalise = false;          // 116
    std::string m_dateFinalisation;   // shown in the caption of 116
    bool m_finaliseEnregistre = false;// the statement as stored is finalised
    bool m_dernierFinalise = false;   // it is the last finalised statement of the sequence
    // What the confirmation dialog shows of the statement.
    bool m_imprime = false;
    std::string m_dateImpression;
    bool m_envoye = false;
    std::string m_dateEnvoi;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void OnFinaliseClicked();
};

// "Détails du décompte TVA enregistré" (557).
class CDetDecompteNonFinalDlg : public CDetDecompteBase {
public:
    CDetDecompteNonFinalDlg();

protected:
    bool OnInitDialog() override;
};

}  // namespace frame
