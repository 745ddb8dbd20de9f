// The marked counts and status-bar sums recomputed from the marks themselves.
#include "vizadu/document/entry_road/entry_road.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/document/core/vedrin_doc.h"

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
    if ((kind != 0 && kind != 3) || list == nullptr)
        return;
    for (int i = 0; i < vedrin_liste_nombre(list); ++i) {
        const Ecriture& e = *static_cast<const Ecriture*>(PtrListAt(list, i));
        if (e.IsMarquee() && !e.IsOuverture())
            AddToMarkedSums(1, e);
    }
}
