/*
 * Walks the chart in index order and collects the accounts that the print mode selects. Title
 * accounts, group accounts and flagged accounts are then struck out. The range mode begins at the
 * account numbered first and stops after the one numbered last.
 */
#include "vizadu/document/services/extract_print.h"

#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/chart.h"
#include "vizadu/engine/core/vizadu.h"

std::vector<const Compte*> ComptesImpressionExtraits(const CVedrinDoc& doc, int mode, const std::string& first,
                                                     const std::string& last, const std::string& group,
                                                     bool omitFlagged)
{
    std::vector<const Compte*> accounts;
    const Vizadu* core = doc.GetVizadu();
    if (core == nullptr) return accounts;
    const std::string shown = doc.GetCompteExtrait();
    // Once set, the flag stays on until the loop breaks at the last bound.
    bool inRange = false;
    for (int i = 0; i < core->comptes.count; ++i) {
        const Compte* a = GetCompteAtOrNull(core, i);
        if (a == nullptr) continue;
        const std::string number = a->number;
        // The flag is set before the selection test, so the first bound is itself printed.
        if (mode == kImpressionPlage && number == first) inRange = true;
        bool taken = false;
        if (mode == kImpressionCompteAffiche) taken = number == shown;
        else if (mode == kImpressionTous) taken = true;
        else if (mode >= kImpressionActifs && mode <= kImpressionExploitation)
            taken = (a->category & (1u << (mode - kImpressionActifs + 1))) != 0;
        else if (mode == kImpressionPlage) taken = inRange;
        else if (mode == kImpressionMarques) taken = (a->flags & kCompteImprime) != 0;
        else taken = !group.empty() && vedrin_compte_dans_groupe(core, a->number, group.c_str()) != 0;
        if (a->IsTitre() || (a->IsGroupe() && mode != kImpressionCompteAffiche) ||
            (omitFlagged && (a->flags & kCompteSansImpression) != 0))
            taken = false;
        if (taken) accounts.push_back(a);
        // The break comes after the push, so the last bound is included. A last bound met before
        // the first one is ignored.
        if (mode == kImpressionPlage && inRange && number == last) break;
    }
    return accounts;
}
