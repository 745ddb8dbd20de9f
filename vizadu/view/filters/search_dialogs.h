// "Rechercher des écritures" (214) and "Rechercher des comptes" (215): the criteria of a search and
// where it starts. The criteria live for the whole session, shared by every document, so that the
// next dialog opens with them and "Suivant" and "Précédent" continue without a dialog.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/ui/dialog.h"
#include "vizadu/engine/core/montant.h"
#include "vizadu/presentations/entry/quick_search.h"

class CVedrinDoc;

namespace vfilter {

inline constexpr int kTemplateRechercheEcritures = 214;
inline constexpr int kTemplateRechercheComptes = 215;
inline constexpr int kMonnaieToutes = 0xFFFF;  // the currency list's "tout"

// Where a search starts: from the first line, from the last line, or not at all.
enum DepartRecherche : int { kDepuisDebut = 0, kDepuisFin = 1, kPasTout = 2 };

struct CriteresEcritures {
    int tousCriteres = 0;            // 0 any criterion, 1 all
    int jokers = 0;
    std::string texte;
    int texteExact = 0;
    int modePiece = 0;               // 0 one piece, 1 a range
    std::string piece;
    int pieceVide = 0, pieceExacte = 0;
    std::string pieceDe, pieceA;
    std::string groupe, reference;
    int clotureTVA = 0, regularisation = 0, marquees = 0, nonMarquees = 0, bloquees = 0;
    std::uint16_t periodeDe = 0, periodeA = 0;  // imputation periods from 1, 0 none
    std::string compte;
    std::string montantDe, montantA;            // as typed
    Montant montantMin = 0, montantMax = 0;     // parsed; the no-value marker for an empty text
    int monnaie = 0;                            // 0 base currency, kMonnaieToutes, else its identifier
    std::string quantiteDe, quantiteA;
    Montant quantiteMin = 0, quantiteMax = 0;
    int codeTVA = -1;                           // -1 any, 0 none, -2 not converted, else the code
    float tauxTVA = 0;
    int problemesTVA = 0;
    std::array<int, 4> choixProblemesTVA{1, 1, 1, 1};
    std::string centre;
    int manuel = 0, indirect = 0, seulIndirect = 0;
    int commentaires = 0, piecesJointes = 0;
    int facturation = 0, salaires = 0, banking = 0;
    int serie = 0, serieDe = 0, serieA = 0;
    int pasFacturation = 0, pasSalaires = 0, pasBanking = 0;
    int coursMensuels = 0;
    int multiplesErronees = 0;
    int depart = kDepuisDebut;
};

struct CriteresComptes {
    std::string titre, numero;
    int commentaires = 0, piecesJointes = 0;
    int depart = kDepuisDebut;
};

// The session's criteria, one set for all documents.
CriteresEcritures& CriteresEcrituresSession();
CriteresComptes& CriteresComptesSession();
// What the line search of the journal reads of the entry criteria.
entryline::CriteresRecherche CriteresDeLigne(const CriteresEcritures& criteres);

// The test of the VAT problems of an entry (four switches) that the VAT checks give the search; until
// one is given, the search dialog offers no VAT-problem search.
using TestProblemesTVA = std::function<bool(const Ecriture& entry, const std::array<int, 4>& switches)>;
void SetTestProblemesTVA(TestProblemesTVA test);
const TestProblemesTVA& GetTestProblemesTVA();

inline constexpr int kTemplateProblemesTVA = 1710;

// "Recherche d'écritures de TVA problématiques" (1710): which of the four VAT problems the entry
// search looks for. One of them stays chosen: unchecking the last one checks it again.
class CTVASearchModeDlg : public ui::Dialog {
public:
    explicit CTVASearchModeDlg(const std::array<int, 4>& choix);
    std::array<int, 4> choix;  // after OK: each 0 or 1

protected:
    bool OnInitDialog() override;
    void OnOK() override;
};

class CSearchDlg : public ui::Dialog {
public:
    CSearchDlg(CVedrinDoc& doc, const CriteresEcritures& criteres);
    CriteresEcritures criteres;  // after OK: every value of the dialog, the amounts also parsed

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void ToControls();
    void FromControls();
    void ApplyPieceMode();
    void ApplyManuel();
    void ApplyCentre();
    void ApplySeries();
    void ApplyProblemes();
    void OnVatCodeChange();
    void NouvelleRecherche();

    CVedrinDoc& m_doc;
    std::string m_centreGarde;  // the centre typed before "Manuel" was checked
};

class CSearchCDlg : public ui::Dialog {
public:
    explicit CSearchCDlg(const CriteresComptes& criteres);
    CriteresComptes criteres;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void ToControls();
};

}  // namespace vfilter
