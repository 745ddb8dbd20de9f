// What the document keeps beside the engine so that the chart can change under it: the budgets of the
// imputation periods and of the cost centres keyed by account number, the fiduciary link, the chart's
// change stamp and switches, the account numbers the document remembers, and the links to the
// neighbours that follow a renumbered or deleted account (templates, spreadsheets, attachments, the
// chart-check window).
//
// Invariants: the period budgets hold one slot per imputation period; a budget key is an account
// number or a cost-centre code as the chart and the centre list spell it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "vizadu/document/budgets/budget_grid.h"
#include "vizadu/engine/core/records.h"
#include "vizadu/text/small_collections.h"

class CIDObject;

// Account number -> budget record.
using BudgetsComptes = std::map<std::string, vizui::CBudget>;

// The budgets of one imputation period.
struct BudgetsPeriode {
    std::array<BudgetsComptes, 2> comptes;              // the two maps; a flag chooses one
    std::map<std::string, BudgetsComptes> centres;      // cost-centre code -> account budgets
};

struct DocBudgets {
    static constexpr int kPeriodes = 200;
    std::vector<BudgetsPeriode> periodes = std::vector<BudgetsPeriode>(kPeriodes);
    // Account number -> cost-centre code -> budget.
    std::map<std::string, BudgetsComptes> centresParCompte;
    // The centre tables as the file held them, keyed by cost-centre id, from their block until the
    // cost centres are read.
    std::vector<std::map<std::uint16_t, BudgetsComptes>> centresPeriodesLus;
    // The budget calculation settings text as the file held it, until the accounts are read.
    std::string reglagesCalculLus;
    // Rows of the budget totals, cleared at every recalculation: "Total charges", "Total produits",
    // "Total (Produits – Charges)" and an empty title row; and the title of the cost centres' total.
    static constexpr int kTotalCharges = 0, kTotalProduits = 1, kTotalResultat = 2, kTotalVide = 3;
    std::array<Compte, 4> totaux{};
    std::string titreTotalCentres;
    // What the last build of a budget presentation left.
    GrilleBudget grille;
};

// States of the fiduciary link (the items of string 44143).
enum : std::int32_t {
    kFiduciaireNormal = 0,
    kFiduciaireBloqueClient = 1,
    kFiduciaireBloqueFiduciaire = 2,
    kFiduciaireRenvoye = 3,
    kFiduciaireReintegration = 4,
};

// The fiduciary link; its boundary day is the date lock's (LienPellon::frontiere).
struct LienFiduciaire {
    std::int32_t identifiant = 0;     // same value in the client's file and the fiduciary's copy
    std::int32_t etat = kFiduciaireNormal;
    // The fiduciary's save and backup warnings were turned off. Both last while the document is open:
    // the settings runs of the file hold no byte named for the save warning's choice, and a byte taken
    // on a guess would change what other writers' files mean.
    bool sansAvertissementEnregistrement = false;
    bool sansAvertissementSauvegarde = false;
};

// What the neighbours of the document do when an account or a cost centre changes; a link that is
// not set does nothing.
struct DocChartRelais {
    std::function<void(const std::string& oldNumber, const std::string& newNumber)> renommeTableursCompte;
    std::function<void(std::uint32_t attachmentSet)> supprimePiecesJointes;
    std::function<void()> rafraichitVerifPlan;        // the open chart-check window, if any
    // A copy of a currency record of another document, not yet in a list; a plain record with the
    // same name when not set.
    std::function<std::unique_ptr<CIDObject>(const CIDObject& source)> copieMonnaie;
};

// The account extract's own choices for stepping to the next or previous account; the extract's
// options page sets them for the document, beside its parameter block.
struct FeuilletageExtrait {
    bool groupes = false;   // "Montre les comptes centralisateurs"
    bool vides = false;     // "Montre les comptes vides lors du feuilletage avec les touches haut/bas"
};

struct DocChartState {
    DocBudgets budgets;
    LienFiduciaire fiduciaire;
    bool numerosAvecBlancs = false;       // the file holds numbers differing only by trailing blanks
    bool ordreUtilisateur = false;        // the chart stays in the user's order (no re-sort)
    bool planChange = false;              // read and cleared by the frame
    bool nePlusDemanderNumero = false;    // the odd-number question is not asked again
    bool naturesLongues = false;          // nature codes have 4 characters, else 3
    // Which nature groups the nature checks cover, in the order of the prefixes; the file has no place
    // for them, so they last the session.
    std::array<std::int32_t, 5> controleNatures{};
    std::uint16_t centreAnalyse = 0;      // cost centre selected by the analytic presentation
    std::int32_t centreAnalyseValeur = 0;
    std::array<std::string, 5> comptesMemorises;  // remembered account numbers of the document
    std::vector<std::pair<std::string, std::string>> pairesComptes;  // the account-pair list
    DocChartRelais relais;
    FeuilletageExtrait feuilletageExtrait;
};
