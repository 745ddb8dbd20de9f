// The marked counts and status-bar sums recomputed from the marks themselves.
#include "vizadu/document/entry_road/entry_road.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/document/core/vedrin_doc.h"

// Keeps the entry road's mark counters and status-bar sums in step with the marks stored on lines.
// ClearMarkedCounts zeroes them. RecountExtraitMarks recounts the statement's marks and then calls
// RecomputeMarkedSums, which rebuilds the debit and credit sums from scratch.
void CEntryRoad::ClearMarkedCounts()
{
    if (m_doc.GetPresentationKind() == 0)
        m_marquesJournal = 0;
    else
        m_marquesExtrait = 0;
    m_marquesGroupe = m_marquesReference = 0;
    m_sommeDebit = m_sommeCredit = 0;
    m_groupeDiffere = m_referenceDiffere = false;
}

void CEntryRoad::RecomputeMarkedSums()
{
    m_sommeDebit = m_sommeCredit = 0;
    const int kind = m_doc.GetPresentationKind();
    PtrList* list = Liste();
    // Sums are rebuilt only for presentation kinds 0 and 3; other kinds leave them at zero.
    if ((kind != 0 && kind != 3) || list == nullptr)
        return;
    for (int i = 0; i < vedrin_liste_nombre(list); ++i) {
        const Ecriture& e = *static_cast<const Ecriture*>(PtrListAt(list, i));
        if (e.IsMarquee() && !e.IsOuverture())
            AddToMarkedSums(1, e);
    }
}

void CEntryRoad::RecountExtraitMarks(const std::string& account)
{
    m_compteExtrait = account;
    m_marquesExtrait = m_marquesGroupe = m_marquesReference = 0;
    m_groupeDiffere = m_referenceDiffere = false;
    PtrList* list = m_extrait != nullptr ? m_extrait : Liste();
    for (int i = 0, n = list != nullptr ? vedrin_liste_nombre(list) : 0; i < n; ++i) {
        const Ecriture& e = *static_cast<const Ecriture*>(PtrListAt(list, i));
        // Undated lines never count; group and reference counts take marked lines whose field is
        // non-empty.
        if (!e.IsMarquee() || e.date == 0)
            continue;
        ++m_marquesExtrait;
        m_marquesGroupe += e.group[0] != 0 ? 1 : 0;
        m_marquesReference += e.reference[0] != 0 ? 1 : 0;
    }
    RecomputeMarkedSums();
}
