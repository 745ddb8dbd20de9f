// What the entry line may do with a stored line: the rules that refuse changing or removing it, the
// checks before a line is removed, moved or copied, and the multiple-entry helpers of the line
// commands.
#include "vizadu/engine/doc_entry_road.h"
#include "vizadu/engine/engine_errors.h"
#include "vizadu/engine/moves.h"
#include "vizadu/engine/posting.h"
#include "vizadu/engine/vedrin_doc.h"

namespace {

// Entries carrying this bit have their source program checked by GetOrigineErreur.
constexpr std::uint32_t kOrigineProtegee = 0x400000;

}  // namespace

int CEntryRoad::GetEtatEdition() const
{
    // Only presentation kind 0 edits; there the answer is 1 while a line is being modified, 3 in
    // the multiple-entry state, and otherwise 0.
    if (m_doc.GetPresentationKind() != 0)
        return 0;
    if (m_modification)
        return 1;
    return m_etatMulti != 0 ? 3 : 0;
}

int CEntryRoad::GetOrigineErreur(const Ecriture& entry) const
{
    // With the allowance on, or the bit clear, no source is checked; otherwise billing, salaries
    // and banking are tried in that order, and a marked entry with none of them passes.
    if (m_modifAutresProgrammes || (entry.flags & kOrigineProtegee) == 0)
        return 0;
    if (entry.flags & kEcrFacturation)
        return engine::ERR_ORIGINE_FACTURATION;
    if (entry.flags & kEcrSalaires)
        return engine::ERR_ORIGINE_SALAIRES;
    if (entry.flags & kEcrBanque)
        return engine::ERR_ORIGINE_BANKING;
    return 0;
}

bool CEntryRoad::IsEcritureGelee(const Ecriture& entry) const
{
    const std::int32_t freeze = m_doc.GetDateGelActive();
    // A freeze date of 0 means no freeze; otherwise every date from the options' minimum through
    // the freeze date counts as frozen.
    return freeze != 0 && m_doc.Options().dateMin <= entry.date && entry.date <= freeze;
}

int CEntryRoad::CanModifyEcriture(const Ecriture& entry) const
{
    // The checks run in the order source, date lock, blocked, and the first refusal's message is
    // returned.
    if (int message = GetOrigineErreur(entry))
        return message;
    int message = 0;
    if (CheckDateVerrou(m_doc, entry.date, &message) != 0)
        return message;
    if (entry.IsBloquee())
        return engine::ERR_ECRITURE_BLOQUEE;
    return 0;
}

int CEntryRoad::LitLigneJournal(int index, int* first, int* last, Ecriture& entry) const
{
    *first = *last = index;
    if (m_doc.GetPresentationKind() != 0 || Liste() == nullptr)
        return 1;
    return vedrin_ecriture_lit(m_doc.GetVizadu(), Liste(), index, &entry);
}

int CEntryRoad::CheckSuppressionLigne(int index, int* first, int* last) const
{
    Ecriture entry;
    if (int r = LitLigneJournal(index, first, last, entry))
        return r;
    PtrList* list = Liste();
    const int bounds = vedrin_multiple_bornes(m_doc.GetVizadu(), list, index, first, last);
    // Bounds results of 0 and 1 both let the check go on; any other value is returned as the
    // error.
    if (bounds != 0 && bounds != 1)
        return bounds;
    return CanModifyEcriture(entry);
}

int CEntryRoad::CheckDeplacementLigne(int index, int* first, int* last, bool copy) const
{
    Ecriture entry;
    if (int r = LitLigneJournal(index, first, last, entry))
        return r;
    PtrList* list = Liste();
    if (int message = GetOrigineErreur(entry))
        return message;
    // A copy may take a blocked line; a move may not.
    if (!copy && entry.IsBloquee())
        return engine::ERR_ECRITURE_BLOQUEE;
    if (entry.multiple != 0)
        vedrin_multiple_bornes(m_doc.GetVizadu(), list, index, first, last);
    return 0;
}

void CEntryRoad::SetContrepartieUnique(int index)
{
    PtrList* list = Liste();
    int first = 0, last = 0;
    if (list == nullptr || GetMultipleBounds(list, index, &first, &last) != 0)
        return;
    // Only when the line at index carries the counterpart flag are the other lines of its multiple
    // entry cleared, which leaves it as the sole counterpart.
    if (!(static_cast<const Ecriture*>(PtrListAt(list, index))->flags & kEcrContrepartie))
        return;
    for (int i = first; i <= last; ++i)
        if (i != index)
            static_cast<Ecriture*>(PtrListAt(list, i))->SetContrepartie(false);
}

int CEntryRoad::GetFinLienTVA(int index) const
{
    int first = 0, last = 0;
    if (vedrin_lientva_bornes(m_doc.GetVizadu(), Liste(), index, &first, &last) != 0)
        return -1;
    return last;
}

bool CEntryRoad::IsMultipleLienTVA(int index) const
{
    Vizadu* core = m_doc.GetVizadu();
    int runFirst = 0, runLast = 0, multiFirst = 0, multiLast = 0;
    // True only when the line's VAT link run and its multiple entry have exactly the same bounds.
    return vedrin_lientva_bornes(core, Liste(), index, &runFirst, &runLast) == 0 &&
           vedrin_multiple_bornes(core, Liste(), index, &multiFirst, &multiLast) == 0 && runFirst == multiFirst &&
           runLast == multiLast;
}
