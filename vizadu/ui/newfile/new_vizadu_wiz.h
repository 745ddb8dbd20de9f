// The new-file wizard of the accounting program: its fourteen pages in their fixed order and the
// answers they collect, which the creation of the new file then applies. The pages switch the
// identifiers of the pages that follow on and off, so that the sequence shows only the questions
// that apply: the VAT pages by the chosen method, the examples page only for a model with examples,
// the based-on page instead of all others.
#pragma once

#include <array>
#include <string>

#include "vizadu/lifecycle/newfile/new_file.h"
#include "vizadu/lifecycle/newfile/vizadu_modele.h"
#include "vizadu/ui/newfile/new_wiz_dialog.h"
#include "vizadu/ui/newfile/new_wiz_pages.h"

namespace vizui {

inline constexpr int kNewWizTemplate = 131;

// Page identifiers (their dialog templates), in the order of the sequence.
enum NewWizPageId : unsigned {
    kPageDebut = 374,
    kPagePlan = 1630,
    kPageTitre = 1631,
    kPagePeriode = 1632,
    kPageMethodeTVA = 1633,
    kPageDecompteTVA = 1698,
    kPageTauxTVA = 1634,
    kPageDeductions = 1636,   // switched on and off, never part of the wizard
    kPageTauxNets = 1635,
    kPageAnalytique = 1641,
    kPageFichier = 1637,
    kPageExemples = 1640,
    kPageResume = 1638,
    kPageFin = 1639,
    kPageBaseExistante = 1653,
};

rc::DialogTemplate NewWizTemplate();

class CNewVizaduWizMain : public CNewWizDialog {
public:
    // The models found in the models folder; today gives the proposed period; workingDir the folder.
    CNewVizaduWizMain(newfile::ListeModelesType models, int currentYear, std::string workingDir, bool municipal = false);

    // The answers as the creation of the new file takes them.
    newfile::ReponsesNouveauFichier Reponses() const;

    // Answers (Part of the state the pages share).
    int m_bBasedOnFile = 0;
    std::string m_modeleTitre, m_modeleFichier;
    int m_sansTVA = 0;
    int m_modeleAvecExemples = 0;
    std::string m_journalAvecTVA, m_journalAvecTVANew, m_journalSansTVA, m_journalSAN, m_useAltTVACode, m_journalNom;
    int m_langue = 0;
    std::string m_titre;
    std::int32_t m_debut = 0, m_fin = 0;   // day numbers
    int m_methodeTVA = 0;
    int m_contrePrestationsRecues = 0;
    int m_periodicite = 1;
    int m_tauxNormal = 1, m_tauxReduit = 0, m_tauxHebergement = 0;
    int m_export = 0, m_paveh = 0, m_exclu = 0;
    int m_tauxMultiples = 0;
    std::array<float, 6> m_anciensTaux{}, m_nouveauxTaux{};
    std::string m_nomFichier, m_dossier;
    int m_bAllerReglages = 1;
    int m_bNoQuitQuestion = 1;
    bool m_municipal = false;
    newfile::ListeModelesType m_modeles;

    CNewPage1 page1{*this};
    CNewPage2 page2{*this};
    CNewPage3 page3{*this};
    CNewPage4 page4{*this};
    CNewPage5 page5{*this};
    CNewPage5_1 page5_1{*this};
    CNewPage6 page6{*this};
    CNewPage8 page8{*this};
    CNewPage8_1 page8_1{*this};
    CNewPage9 page9{*this};
    CNewPage9_1 page9_1{*this};
    CNewPage10 page10{*this};
    CNewPage11 page11{*this};
    CNewPage12 page12{*this};

    bool OnInitDialog() override;

protected:
    bool QueryQuit() override;
};

}  // namespace vizui
