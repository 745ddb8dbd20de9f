// "Ecritures modèles" (257), the full list of the entry templates: it lists, filters, adds, copies,
// modifies, deletes, prints and chooses them. In definition mode it only edits (OK closes it); in choice
// mode OK gives the chosen template and "Réduire" ends with 116 for the compact choice. It works on the
// document's list directly: what it changed stays whatever button closes it.
#pragma once

#include <deque>
#include <string>

#include "vizadu/ui/dialog_layout.h"

class CEcritTemplate;
class CIDObList;
class CVedrinDoc;

namespace ventry {

inline constexpr int kTemplateListeModeles = 257;

class CEcrModListDlg : public vizui::ResizableDialog {
public:
    explicit CEcrModListDlg(CVedrinDoc& doc);

    int m_nSel = -1;                      // in: the line to select; out at "Réduire": the selected line
    CEcritTemplate* m_pModele = nullptr;  // out at OK in choice mode: the chosen template
    bool m_bDblClic = false;              // a double click acts as OK
    bool m_bSansReduire = false;          // "Réduire" hidden
    bool m_bDefinition = false;           // definition mode: OK closes, Cancel hidden
    int m_bFiltrer = 0;                   // the "Filtrer" box

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    ui::LRESULT WindowProc(unsigned message, ui::WPARAM wParam, ui::LPARAM lParam) override;

private:
    void Remplit();
    void MetAJourBoutons();
    void Ajoute(CEcritTemplate* modele);
    void Modifie();
    void Supprime();
    void Imprime();
    void Reprend();
    int AjouteLigne(CEcritTemplate& modele);
    std::string Ligne(const CEcritTemplate& modele) const;

    CVedrinDoc& m_doc;
    CIDObList& m_pModeles;
    unsigned m_messageTouches = 0;
};

// The lines the list prints: the heading (title, date and time, caption, column names) and per line
// of the list the code, shortcut, debit, credit and label, a tab inside a part becoming a blank.
std::deque<std::string> LignesImpressionModeles(CVedrinDoc& doc, const std::string& caption,
                                                const std::deque<const CEcritTemplate*>& modeles);

}  // namespace ventry
