// "Choix d'un groupe de matières" (1679): one account nature ("groupe de matières") of the document,
// chosen in a list narrowed by a filter, with a search that steps to the next or previous match and
// an option that hides the natures no entry uses. The dialog changes nothing; its callers use the
// nature chosen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vizadu/ui/dialog_layout.h"

class CNatureCompte;
class CVedrinDoc;

namespace vizui {

inline constexpr int kTemplateChoixNature = 1679;
enum ChoixNatureControl : int {
    kNatFiltre = 109, kNatRecherche = 108, kNatSuivant = 195, kNatPrecedent = 196, kNatListe = 117,
    kNatCacheVides = 116, kNatTitreNumero = 167, kNatTitreLibelle = 168, kNatTitreCommentaire = 169,
};

class CCShowNatureDlg : public ResizableDialog {
public:
    explicit CCShowNatureDlg(CVedrinDoc& doc);

    std::uint32_t cacheVides = 0;  // in and out: the natures without entries are hidden
    CNatureCompte* GetNature() const { return m_choisie; }

    // The nature's title in the current language, a word of it, or its code starts with the text
    // (case and accents aside); an empty text passes every nature.
    bool FiltreNature(const CNatureCompte& nature, const std::string& text) const;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(ui::DataExchange& dx) override;
    bool OnCommand(ui::WPARAM wParam, ui::LPARAM lParam) override;
    bool OnNotify(ui::WPARAM wParam, ui::LPARAM lParam, ui::LRESULT* result) override;
    void OnOK() override;

private:
    void RemplitListe();
    void OnFiltreChange();
    void OnRechercheChange();
    void Cherche(bool forward);
    void Selectionne(int index);
    const CNatureCompte* NatureAt(int index) const;

    CVedrinDoc& m_doc;
    std::vector<CNatureCompte*> m_toutes;
    std::vector<CNatureCompte*> m_utilisees;
    std::string m_filtre;
    int m_selection = -1;
    const CNatureCompte* m_avantRemplissage = nullptr;  // selected before the last filter change
    bool m_cache = false;
    bool m_selecting = false;
    CNatureCompte* m_choisie = nullptr;
};

}  // namespace vizui
