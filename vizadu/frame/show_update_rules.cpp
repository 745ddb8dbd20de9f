// Update rules of the show commands. The trial balance, the statements and the extracts each need
// their own right; every presentation that shows balances needs one of the three rights that let a
// password see balances. The journal balance and the ratios show balances too and need the same.
#include "vizadu/frame/show_update_rules.h"

#include <iterator>

#include "vizadu/document/core/parts.h"
#include "vizadu/document/services/rights.h"
#include "vizadu/frame/presentation_kinds.h"
#include "vizadu/res/resource.h"

namespace frame {
namespace {

// The menu order returned by ShowCommandsBegin/End. Each id listed here has a case in
// UpdateShowCommand, so iterating over them never gets false; a new id needs a case as well.
constexpr int kCommands[] = {
    ID_SHOW_ECRIT, ID_SHOW_ECRIT_PRE, ID_SHOW_PLAN, ID_SHOW_BALANCE, ID_SHOW_COMPTE, ID_SHOW_NATURE,
    ID_SHOW_QUANT_EXTRAIT, ID_SHOW_BILAN, ID_SHOW_PP, ID_SHOW_BILANNMC, ID_SHOW_TACHES, ID_SHOW_CHIFFPER,
    ID_SHOW_COMPTE_RES, ID_SHOW_FAVORITS, ID_SHOW_ANALYTIQUE, ID_SHOW_BALANCE_JRN, ID_SHOW_BUDGETS,
    ID_SHOW_CTRL_TVA, ID_SHOW_DECOMPTE_TVA, ID_SHOW_QUANT, ID_SHOW_RATIOS,
};

// Any bit of right found in droits is enough, so if a right constant combines several rights, any
// one of them grants the command.
bool Has(const EtatCommandes& e, std::uint32_t right) { return (e.droits & right) != 0; }
bool VoitSoldes(const EtatCommandes& e) { return Has(e, droits::kVues); }

// Enabled when allowed, checked only then.
EtatItem Regle(bool allowed, bool shown) { return {allowed, allowed && shown, false}; }

}  // namespace

// Pointers into the static array; they stay valid for the whole run.
const int* ShowCommandsBegin() { return std::begin(kCommands); }
const int* ShowCommandsEnd() { return std::end(kCommands); }

bool UpdateShowCommand(int command, const EtatCommandes& e, EtatItem& out)
{
    // While a multiple entry is being typed, libre is false and nearly every rule disables its
    // item. The exceptions are the ratios, which do not read it, and the journal when the password
    // holds kTousJournaux.
    const bool libre = !e.multiple;
    const int k = e.kind;
    switch (command) {
    case ID_SHOW_ECRIT: {
        // A password without kTousJournaux but with one visible journal gets the journal only when
        // no multiple entry is being typed.
        const bool allowed = Has(e, droits::kTousJournaux) || (e.journalVisible && libre);
        // The pre-entered journal (-3) checks ID_SHOW_ECRIT_PRE instead, so at most one of the two
        // journal items is checked.
        out = Regle(allowed, k == kind::kJournal && e.journal != -3);
        return true;
    }
    case ID_SHOW_ECRIT_PRE:
        out = Regle(libre, k == kind::kJournal && e.journal == -3);
        // Whether the item is removed depends only on qm, never on whether it is allowed.
        out.removed = e.qm;
        return true;
    case ID_SHOW_PLAN: out = Regle(libre, k == kind::kPlan); return true;
    case ID_SHOW_BALANCE: out = Regle(libre && Has(e, droits::kBalance), k == kind::kBalance); return true;
    case ID_SHOW_COMPTE:
        // The extract mode decides which of the three extract items is checked: 1 for account, 2
        // for nature, 4 for quantities.
        out = Regle(libre && Has(e, droits::kExtraits), k == kind::kCompte && e.modeExtrait == 1);
        return true;
    case ID_SHOW_NATURE:
        out = Regle(libre && Has(e, droits::kExtraits), k == kind::kCompte && e.modeExtrait == 2);
        out.removed = !e.municipal;
        return true;
    case ID_SHOW_QUANT_EXTRAIT:
        out = Regle(libre && Has(e, droits::kExtraits), k == kind::kCompte && e.modeExtrait == 4);
        return true;
    case ID_SHOW_BILAN:
        // In the municipal mode the municipal balance sheet has its own item: this one leaves the
        // menu and lives on as F7.
        out = Regle(libre && Has(e, droits::kBilan), k == (e.municipal ? kind::kBilanNMC : kind::kBilan));
        out.removed = e.municipal;
        return true;
    case ID_SHOW_PP:
        if (e.municipal) {
            // In municipal mode the item is enabled, unchecked and removed, whatever the rights
            // are.
            out = {true, false, true};
            return true;
        }
        out = Regle(libre && Has(e, droits::kBilan), k == kind::kPP);
        return true;
    case ID_SHOW_BILANNMC:
        out = Regle(libre, k == kind::kBilanNMC);
        out.removed = !e.municipal;
        return true;
    case ID_SHOW_TACHES:
        out = Regle(libre, k == kind::kTachesNMC);
        out.removed = !e.municipal;
        return true;
    // Unlike Regle, the checked state here does not depend on the item being allowed; the same
    // holds for the analytics, VAT, quantities and ratios items.
    case ID_SHOW_CHIFFPER: out = {libre && Has(e, droits::kBilan), k == kind::kResumePer, false}; return true;
    case ID_SHOW_COMPTE_RES:
        out = Regle(!e.municipal && libre && Has(e, droits::kBilan), k == kind::kCompteResultat);
        return true;
    case ID_SHOW_FAVORITS: out = {libre, false, false}; return true;
    case ID_SHOW_ANALYTIQUE: out = {libre && e.analytique && VoitSoldes(e), k == kind::kAnalyt, false}; return true;
    case ID_SHOW_BALANCE_JRN: out = Regle(libre && VoitSoldes(e), k == kind::kBalanceJournal); return true;
    case ID_SHOW_BUDGETS:
        out = Regle(libre, k == kind::kBudget || k == kind::kBudgetPeriodes || k == kind::kBudgetNMC);
        return true;
    case ID_SHOW_CTRL_TVA: {
        // Either VAT method bit is enough for the control item; the statement item at 327 needs
        // the codes bit.
        const bool methode = (e.options & (OptionsFichier::kTVACodes | OptionsFichier::kTVAComptes)) != 0;
        out = {libre && methode && VoitSoldes(e), k == kind::kResumeTVA, false};
        return true;
    }
    case ID_SHOW_DECOMPTE_TVA:
        out = {libre && (e.options & OptionsFichier::kTVACodes) != 0 && VoitSoldes(e), k == kind::kDecTVA, false};
        return true;
    case ID_SHOW_QUANT: out = {libre && e.quantites, k == kind::kQuant, false}; return true;
    // The ratios ignore libre and read only the balance rights; kRatios is not taken from the kind
    // namespace.
    case ID_SHOW_RATIOS: out = {VoitSoldes(e), k == kRatios, false}; return true;
    // False tells the caller that the command has no rule here.
    default: return false;
    }
}

}  // namespace frame
