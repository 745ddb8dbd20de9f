/*
 * Counts each non-empty group and reference text on three sources: the statement's lines, the
 * year's entries of the statement's account, and every journal entry that is not pre-entered. For
 * the searched group and reference, it also counts the existing accounts of book entries that
 * carry them, leaving out entries that have either side accepted by IsCompteOfExtrait. Every call
 * builds the counts afresh.
 */
#include "vizadu/document/periphery/statement_counts.h"

#include "vizadu/engine/core/chart.h"
#include "vizadu/document/chart/renumbering.h"
#include "vizadu/document/periphery/statement_lines.h"
#include "vizadu/engine/core/ptrlist.h"
#include "vizadu/engine/core/records.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/vizadu.h"

namespace {

void CompteTextes(Comptage& groups, Comptage& references, const Ecriture& entry)
{
    if (entry.group[0] != 0)
        ++groups[entry.group.c_str()];
    if (entry.reference[0] != 0)
        ++references[entry.reference.c_str()];
}

// The real accounts of the entry that exist.
void CompteComptes(const Vizadu* core, Comptage& accounts, const Ecriture& entry)
{
    // Placeholder sides, empty sides and numbers not in the chart are skipped; an entry with the
    // same account on both sides counts it twice.
    for (const char* field : {entry.debitAccount, entry.creditAccount})
        if (!vedrin_compte_est_special(field) && field[0] != 0 && CompteMapGet(core, field) != nullptr)
            ++accounts[field];
}

}  // namespace

ComptagesGroupes BuildGroupeCounts(CVedrinDoc& doc, const CExtraitLignes& lines, const std::string& groupe,
                                   const std::string& reference)
{
    ComptagesGroupes counts;
    for (int i = 0; i < lines.GetExtraitLineCount(); ++i)
        CompteTextes(counts.lignesGroupes, counts.lignesReferences, *lines.GetLineEcriture(i, false));
    for (const Ecriture* entry : lines.GetListeAnnee())
        CompteTextes(counts.anneeGroupes, counts.anneeReferences, *entry);
    const Vizadu* core = doc.GetVizadu();
    // A document without a core gives no book or account counts; the statement line and year
    // counts are still filled.
    for (int i = 0, n = core != nullptr ? PtrListGetCount(&core->ecritures) : 0; i < n; ++i) {
        const auto& entry = *static_cast<const Ecriture*>(PtrListAt(&core->ecritures, i));
        if (entry.IsPresaisie())
            continue;
        CompteTextes(counts.livresGroupes, counts.livresReferences, entry);
        // This test follows the book counts, so entries of the statement's account still count
        // among the book texts but add nothing to the account lists.
        if (IsCompteOfExtrait(doc, entry.debitAccount, nullptr) || IsCompteOfExtrait(doc, entry.creditAccount, nullptr))
            continue;
        // An empty searched text matches nothing here, because empty groups and references are
        // never counted.
        if (!groupe.empty() && groupe == entry.group)
            CompteComptes(core, counts.comptesGroupe, entry);
        if (!reference.empty() && reference == entry.reference)
            CompteComptes(core, counts.comptesReference, entry);
    }
    return counts;
}
