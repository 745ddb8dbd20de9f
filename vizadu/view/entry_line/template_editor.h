// "Ecriture modèle" (258), the editor of one entry template. It edits a copy: the template given is
// changed only by an OK whose every check passed, so that a refused field followed by Cancel leaves it
// as it was. It inserts nothing itself; the list does.
#pragma once

#include <string>

#include "vizadu/document/templates/entry_template.h"
#include "vizadu/ui/parsed_edit.h"

class CVedrinDoc;

namespace ventry {

inline constexpr int kTemplateEditeurModele = 258;

class CEcritModelModDlg : public vizui::FieldDialog {
public:
    static constexpr int kNouveau = 0;        // a new template or a copy
    static constexpr int kModification = 1;   // a template of the list

    CEcritModelModDlg(CVedrinDoc& doc, CEcritTemplate& modele, int mode);

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void RemplitCombos();
    void AfficheModele();
    void DisposeTVA();
    void RegleCodeTVA();
    void ChoisitRaccourci();
    // Shows the refusal, puts the focus on the field (its text selected) and keeps the dialog open.
    void Refuse(const std::string& message, int field);
    // The checks and readings of OK into the copy: false at the first refusal.
    bool LitChamps();

    CVedrinDoc& m_doc;
    CEcritTemplate& m_pModele;    // the template given, written only by an accepted OK
    CEcritTemplate m_copie;       // what the dialog edits
    int m_nMode;
    std::string m_nomorig;        // the code the template had
    int m_raccourciAffiche = 0;   // the shortcut combo's index before the user's choice
};

}  // namespace ventry
