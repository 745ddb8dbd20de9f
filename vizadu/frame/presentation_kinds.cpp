// The switching table of the presentation kinds and the pane choices that follow a kind.
#include "vizadu/frame/presentation_kinds.h"

#include <algorithm>

#include "vizadu/document/core/parts.h"
#include "vizadu/res/resource.h"

namespace frame {

// The command is not a unique key: both VAT summaries carry ID_SHOW_CTRL_TVA, and 0 marks kinds no
// command shows directly.
const std::vector<KindRow>& KindTable()
{
    using P = PageParametres;
    // Built once on the first call and kept for the program's life, so the row pointers handed out
    // stay valid.
    static const std::vector<KindRow> table{
        {kind::kJournal, "journal", ID_SHOW_ECRIT, P::kJournal},
        {kind::kPlan, "plan comptable", ID_SHOW_PLAN, P::kAucune},
        {kind::kBalance, "balance de verification", ID_SHOW_BALANCE, P::kBalance},
        {kind::kCompte, "extrait de compte", ID_SHOW_COMPTE, P::kCompte},
        {kind::kBilan, "bilan", ID_SHOW_BILAN, P::kBilan},
        {kind::kPP, "pertes et profits", ID_SHOW_PP, P::kPP},
        {kind::kBilanNMC, "bilan MCH", ID_SHOW_BILANNMC, P::kBilanMCH},
        {kind::kTachesNMC, "comptes MCH", ID_SHOW_TACHES, P::kTaches},
        {kind::kApercuNMC, "apercu annuel MCH1", ID_SHOW_APADM, P::kGroupesMCH},
        {kind::kCompChange, "differences de change", ID_SHOW_MONNAIES, P::kChange},
        {kind::kResumePer, "resume periodique", ID_SHOW_CHIFFPER, P::kResumePer},
        {kind::kResumeTVAold, "resume TVA sans codes", ID_SHOW_CTRL_TVA, P::kAucune},
        {kind::kResumeTVA, "resume TVA", ID_SHOW_CTRL_TVA, P::kResumeTVA},
        {kind::kDecTVA, "decompte TVA", ID_SHOW_DECOMPTE_TVA, P::kDecTVA},
        {kind::kBudget, "budgets", 0, P::kBudget},
        {kRatios, "ratios", ID_SHOW_RATIOS, P::kAucune},
        {kind::kBalanceJournal, "balance du journal", ID_SHOW_BALANCE_JRN, P::kBalanceJournal},
        {kind::kAnalyt, "analytique", ID_SHOW_ANALYTIQUE, P::kAnalyt},
        {kind::kBudgetPeriodes, "budgets par periode", 0, P::kAucune},
        {kind::kQuant, "quantites", ID_SHOW_QUANT, P::kAucune},
        {kInutilise20, "inutilise", 0, P::kAucune},
        {kind::kTableur, "tableau", 0, P::kTableur},
        {kInutilise22, "inutilise", 0, P::kAucune},
        {kind::kCompteResultat, "compte de resultat", ID_SHOW_COMPTE_RES, P::kCompteResultat},
        {kind::kBudgetNMC, "budgets (menu)", ID_SHOW_BUDGETS, P::kBudget},
        {kPlanSansValidation, "plan comptable sans validation", 0, P::kAucune},
    };
    return table;
}

const KindRow* FindKind(int kind)
{
    const auto& table = KindTable();
    // A linear scan returns the first matching row as a pointer into the static table; a value
    // missing from the table yields null.
    const auto it = std::find_if(table.begin(), table.end(), [kind](const KindRow& row) { return row.kind == kind; });
    return it == table.end() ? nullptr : &*it;
}

int ClampModeBudget(int mode) { return std::clamp(mode, 0, 4); }

int MapBudgetKind(int kind, int modeBudget)
{
    // The mode is clamped first, so an out-of-range mode such as 9 counts as 4 and leaves the kind
    // unchanged.
    const int mode = ClampModeBudget(modeBudget);
    if (kind == kind::kBudget && mode == 1) return kind::kBudgetPeriodes;
    if (kind == kind::kBudgetNMC && mode == 2) return kind::kBudget;
    return kind;
}

int ChoixLigneSaisie(const EntreeLigneSaisie& in)
{
    switch (in.kind) {
    case kind::kJournal:
        // The VAT-accounts bit is tested first, so with both option bits set the journal takes
        // template 1.
        if ((in.options & OptionsFichier::kTVAComptes) != 0) return 1;
        if ((in.options & OptionsFichier::kTVACodes) != 0) return 2;
        return 0;
    case kind::kPlan:
    case kPlanSansValidation:
    case kind::kBudget:
    case kind::kBudgetPeriodes:
    case kind::kBudgetNMC:
        // These kinds return before the flagged-extract test, so they keep template 3 even while
        // that display is on.
        return 3;
    default: break;
    }
    // The flagged extract's line comes before the kinds below, as every other kind shown while the
    // extract's display option is on takes it.
    if (in.extraitFlagged) return 4;
    // Column editing wins over the editable flag; an editable table otherwise shares template 3
    // with the chart and budgets.
    if (in.kind == kind::kTableur) {
        if (in.tableurEnModification) return 5;
        return in.tableurEditable ? 3 : -1;
    }
    // Saved statements take template 7, the live statement 6.
    if (in.kind == kind::kDecTVA) return in.decomptesEnregistres ? 7 : 6;
    return -1;
}

int TitleTemplate(int kind)
{
    // Both chart kinds share the title pane with the Modifier button; all others but the extract
    // get the plain one.
    if (kind == kind::kPlan || kind == kPlanSansValidation) return kTitrePlan;
    if (kind == kind::kCompte) return kTitreExtrait;
    return kTitreAutre;
}

}  // namespace frame
