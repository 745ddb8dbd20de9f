// What the entry line may do with a stored line: the rules that refuse changing or removing it, the
// checks before a line is removed, moved or copied, and the multiple-entry helpers of the line
// commands.
#include <algorithm>

#include "vizadu/engine/core/chart.h"
#include "vizadu/document/entry_road/entry_road.h"
#include "vizadu/document/services/texts.h"
#include "vizadu/engine/core/engine_errors.h"
#include "vizadu/engine/core/moves.h"
#include "vizadu/engine/core/posting.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/res/resource.h"

namespace {

// Decides what the entry line may do with stored lines. GetEtatEdition maps the presentation and
// editing flags to a state number, which GetEditingStateText turns into a status text in the
// file's language. CanModifyEcriture chains refusals in a fixed order: origin from
// GetOrigineErreur, date lock, blocked flag, then IsOrigineFusion. CheckSuppressionLigne and
// CheckDeplacementLigne read a journal line through LitLigneJournal, widen first and last to its
// multiple entry and apply those rules. The remaining helpers handle multiple entries and
// VAT-linked runs through the engine's bounds functions; IsOrigineFusion reports a line whose
// origin bytes are not all zero.
bool IsOrigineFusion(const Ecriture& entry)
{
    return std::any_of(std::begin(entry.origin), std::end(entry.origin), [](unsigned char b) { return b != 0; });
}

}  // namespace

int CEntryRoad::GetEtatEdition() const
{
    switch (m_doc.GetPresentationKind()) {
    case presentation::kJournal:
        // Journal gives 1 while a line is being modified, 3 while a multiple entry is in progress,
        // else 0; no case returns 2.
        return m_modification ? 1 : m_etatMulti != 0 ? 3 : 0;
    case presentation::kPlan:
        return m_modification ? 4 : 0;
    case presentation::kBudget:
    case presentation::kBudgetSuivant:
        return m_modification ? 5 : 0;
    case presentation::kTableur:
        return m_saisie.tableurEdite ? 6 : 0;
    default:
        return 0;
    }
}

void CEntryRoad::GetEditingStateText(std::string& text) const
{
    // Read-only documents and inactive editing leave text as it was, whereas a state with no
    // message clears it.
    if (m_doc.IsReadOnly() || !m_saisie.editionActive)
        return;
    int id = 0;
    switch (GetEtatEdition()) {
    case 1:
        id = IDS_ENTRY_BEING_EDITED;
        break;
    case 3:
        id = IDS_MULTIPLE_BEING_EDITED;
        break;
    case 4:
        // The account state shows its text only when no hook forbids chart operations.
        if (!m_hooks.operationInterdite || !m_hooks.operationInterdite(CVedrinDoc::kOperationPlan))
            id = IDS_ACCOUNT_BEING_EDITED;
        break;
    case 5:
        id = IDS_BUDGET_BEING_EDITED;
        break;
    case 6:
        id = IDS_SHEET_BEING_EDITED;
        break;
    default:
        break;
    }
    if (id == 0) {
        text.clear();
        return;
    }
    const Vizadu* core = m_doc.GetVizadu();
    const auto& lists = m_doc.TextesLangues().listes;
    // The language picks one of five text lists, clamped to 0..4, so language 7 reads list 4; with
    // no engine the first list is used.
    const std::size_t slot = core != nullptr ? static_cast<std::size_t>(std::clamp(core->language, 0, 4)) : 0;
    text = LoadStringLangue(m_doc, lists[slot], id);
}

int CEntryRoad::GetOrigineErreur(const Ecriture& entry) const
{
    // Only protected lines are refused, and never when changes by other programs are allowed; the
    // first matching origin flag wins, and a protected line with none of the three gives 0.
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
    // Frozen means dated within the inclusive range from the file's first date to the active
    // freeze date; a freeze date of 0 freezes nothing.
    return freeze != 0 && m_doc.Options().dateMin <= entry.date && entry.date <= freeze;
}

int CEntryRoad::CanModifyEcriture(const Ecriture& entry) const
{
    // The first refusal's message is returned; 0 means the line may be changed.
    if (int message = GetOrigineErreur(entry))
        return message;
    int message = 0;
    if (CheckDateVerrou(m_doc, entry.date, &message) != 0)
        return message;
    if (entry.IsBloquee())
        return engine::ERR_ECRITURE_BLOQUEE;
    if (IsOrigineFusion(entry))
        return engine::ERR_ORIGINE_FUSION;
    return 0;
}

int CEntryRoad::LitLigneJournal(int index, int* first, int* last, Ecriture& entry) const
{
    *first = *last = index;
    // Only presentation kind 0 is read here; any other kind, or no list, returns 1.
    if (m_doc.GetPresentationKind() != 0 || Liste() == nullptr)
        return 1;
    return vedrin_ecriture_lit(m_doc.GetVizadu(), Liste(), index, &entry);
}

int CEntryRoad::CheckSuppressionLigne(int index, int* first, int* last, int* usage) const
{
    if (m_doc.GetPresentationKind() == presentation::kPlan) {
        *first = *last = index;
        const Vizadu* core = m_doc.GetVizadu();
        if (core == nullptr)
            return 1;
        // The chart shown: the current list holds its accounts, else the whole chart is shown.
        const PtrList* chart = Liste() != nullptr ? Liste() : &core->comptes;
        Compte account{};
        if (vedrin_compte_lit(core, chart, index, &account) != 0)
            return 1;
        // An account still in use cannot be removed; its usage goes back through usage when asked.
        const int used = m_doc.GetCompteUsage(account.number);
        if (usage)
            *usage = used;
        return used != 0 ? engine::ERR_SUPPRESSION_IMPOSSIBLE : 0;
    }
    Ecriture entry;
    if (int r = LitLigneJournal(index, first, last, entry))
        return r;
    PtrList* list = Liste();
    const int bounds = vedrin_multiple_bornes(m_doc.GetVizadu(), list, index, first, last);
    // A bounds result of 1 is let through like 0; other nonzero codes are returned as errors.
    if (bounds != 0 && bounds != 1)
        return bounds;
    // Removal then applies every modification rule to the line read, the date lock included.
    return CanModifyEcriture(entry);
}

int CEntryRoad::CheckDeplacementLigne(int index, int* first, int* last, bool copy) const
{
    Ecriture entry;
    if (int r = LitLigneJournal(index, first, last, entry))
        return r;
    PtrList* list = Liste();
    // Moving or copying checks only the origin and, for a move alone, the blocked flag; the date
    // lock and merge origin are not tested.
    if (int message = GetOrigineErreur(entry))
        return message;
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
    // Only when the given line carries the counterpart flag are the other lines of its multiple
    // entry cleared, so within that entry only this line keeps it.
    if (!(static_cast<const Ecriture*>(PtrListAt(list, index))->flags & kEcrContrepartie))
        return;
    for (int i = first; i <= last; ++i)
        if (i != index)
            static_cast<Ecriture*>(PtrListAt(list, i))->SetContrepartie(false);
}

int CEntryRoad::GetFinLienTVA(int index) const
{
    int first = 0, last = 0;
    // -1 when the line is not part of a VAT-linked run.
    if (vedrin_lientva_bornes(m_doc.GetVizadu(), Liste(), index, &first, &last) != 0)
        return -1;
    return last;
}

bool CEntryRoad::IsMultipleLienTVA(int index) const
{
    Vizadu* core = m_doc.GetVizadu();
    int runFirst = 0, runLast = 0, multiFirst = 0, multiLast = 0;
    // True only when the VAT-linked run and the multiple entry share both first and last lines,
    // the test ChargeSuiteTVA uses for a whole run.
    return vedrin_lientva_bornes(core, Liste(), index, &runFirst, &runLast) == 0 &&
           vedrin_multiple_bornes(core, Liste(), index, &multiFirst, &multiLast) == 0 && runFirst == multiFirst &&
           runLast == multiLast;
}
