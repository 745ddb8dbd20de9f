/*
 * Turns an entry filter into engine selection criteria, recalculates the account balances from the
 * entries selected, and then recomputes the groups. Without an active filter, the criteria keep
 * only the default journal and the before-closing flag. CalculeSoldesFiltre either hands the
 * selected list to the caller, who then owns it, or frees it itself.
 */
#include "vizadu/presentations/statement_filters.h"

#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/balances.h"
#include "vizadu/engine/core/ptrlist.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/params/filtre_ecritures.h"

namespace pres {
namespace {

// The lowest amount a range with only an upper bound starts from.
constexpr Montant kMontantPlancher = -(Montant{1} << 62);

}  // namespace

CritereSelection CritereDepuisFiltre(const CVedrinDoc& doc, const CFiltreEcritures& filtre, bool avantBouclement)
{
    CritereSelection criteria;
    criteria.journal = kJournalDefaut;   // every journal but the pre-entered entries
    criteria.withoutClosing = avantBouclement;
    if (filtre.IsActive(doc.GetFiltreContexte()) == 0) return criteria;
    criteria.filterActive = true;
    // Date mode 1 selects by periods; any other mode uses the filter's date range.
    if (filtre.m_nModeDates == 1) {
        filtre.GetPeriodes(criteria.fromPeriod, criteria.toPeriod);
    } else {
        criteria.fromDate = filtre.m_DateDebut;
        criteria.toDate = filtre.m_DateFin;
    }
    // The detailed criteria are copied only when the filter combines them with "any" or "all";
    // otherwise only the dates apply.
    if (filtre.m_bUnCritere || filtre.m_bTousCriteres) {
        criteria.matchAny = filtre.m_bUnCritere != 0;
        // A text that is neither exact nor a pattern is looked for anywhere in the entry's text.
        const bool motif = filtre.m_bLibelleExact != 0 || filtre.m_bJokers != 0 || filtre.m_strLibelle.empty();
        // Example: abc, neither exact nor with wildcards, becomes *abc*. An empty text stays
        // empty.
        criteria.text = motif ? filtre.m_strLibelle : "*" + filtre.m_strLibelle + "*";
        criteria.piece = filtre.m_strPiece;
        criteria.account = filtre.m_strCompte;
        criteria.usePatternList = filtre.m_bJokers != 0;
        criteria.groupText = filtre.m_strGroupe;
        criteria.referenceText = filtre.m_strReference;
        criteria.marks = filtre.GetModeMarquees();
        criteria.blocked = filtre.GetModeBloquees();
        // Piece mode 1 replaces the single piece with a range.
        if (filtre.m_nModePiece == 1) {
            criteria.piece.clear();
            criteria.pieceFrom = filtre.m_strPieceDe;
            criteria.pieceTo = filtre.m_strPieceA;
        }
        // An amount bound left empty holds the no-value marker (or 0 in older filters): no bound.
        const auto bound = [](std::int64_t value) { return value != 0 && value != CFiltreEcritures::kMontantAbsent; };
        // When only one bound is set, the other is opened. A maximum of 500 alone gives the range
        // from kMontantPlancher to 500, and a minimum alone runs up to kQuantiteAucune.
        if (bound(filtre.m_MontantMin) || bound(filtre.m_MontantMax)) {
            criteria.amountFrom = bound(filtre.m_MontantMin) ? filtre.m_MontantMin : kMontantPlancher;
            criteria.amountTo = bound(filtre.m_MontantMax) ? filtre.m_MontantMax : kQuantiteAucune;
        }
        if (filtre.m_nCodeTVA != CFiltreEcritures::kAucunCodeTVA) {
            criteria.vatCode = filtre.m_nCodeTVA;
            criteria.vatRate = filtre.m_fTauxTVA;
        }
        criteria.origins = static_cast<std::uint32_t>(filtre.GetProvenances());
        criteria.vatClosingOnly = filtre.m_bClotureTVA != 0;
        // Both multiple-entry flags take whole multiple entries unless the filter allows partial
        // ones.
        criteria.wholeMultiple1 = criteria.wholeMultiple2 = filtre.m_bMultiplesPartielles == 0;
    }
    return criteria;
}

int CalculeSoldesFiltre(CVedrinDoc& doc, const CFiltreEcritures& filtre, bool avantBouclement,
                        const char* listeBouclement, PtrList** selection)
{
    if (selection != nullptr) *selection = nullptr;
    Vizadu* core = doc.GetVizadu();
    if (core == nullptr) return 0;
    const CritereSelection criteria = CritereDepuisFiltre(doc, filtre, avantBouclement);
    int result = 0;
    if (!criteria.filterActive && !avantBouclement) {
        // No criterion: every entry of the books, without building a list of a million pointers.
        vedrin_soldes_recalcule(core, &core->ecritures);
    } else {
        PtrList* list = nullptr;
        result = vedrin_ecritures_selection(core, &list, criteria);
        // A failed or empty selection still recalculates, using all the entries of the books.
        vedrin_soldes_recalcule(core, result == 0 && list != nullptr ? list : &core->ecritures);
        // On success the caller receives the list, which may be null, and must free it; in every
        // other case it is freed here.
        if (selection != nullptr && result == 0)
            *selection = list;
        else if (list != nullptr)
            FreeEcritureList(&list);
    }
    const int groups = vedrin_groupes_calcule(core, listeBouclement, nullptr);
    // A selection error takes precedence over the result of the group computation.
    return result != 0 ? result : groups;
}

}  // namespace pres
