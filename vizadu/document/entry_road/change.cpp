// Removing and changing entries of the current list, and replacing a stored entry by the lines the
// entry line prepared. A replacement checks every new line before the old ones go and puts the old
// ones back, with their serials, when a store is refused.
#include "vizadu/document/entry_road/entry_road.h"
#include "vizadu/engine/core/moves.h"
#include "vizadu/engine/core/posting.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "libquessa/trace_file.h"

namespace {

// Marks removed from the first line of a replacement in ModifieEcritureSaisie whenever that line
// carries any programme flag.
constexpr std::uint32_t kFlagsSansProgramme = kEcrOuverture | kEcrBouclement | kEcrReouverture | kEcrClotureTVA;

}  // namespace

// Any programme flag makes an entry protected, unless m_modifAutresProgrammes lifts the protection
// for every entry at once.
bool CEntryRoad::Protegee(const Ecriture& entry) const
{
    return (entry.flags & kEcrMaskProgrammes) != 0 && !m_modifAutresProgrammes;
}

// A blocked entry is never removable. An entry with kOrigineProtegee is removable only while
// Protegee says no, so that flag matters only for programme entries.
bool CEntryRoad::Supprimable(const Ecriture& entry) const
{
    return !entry.IsBloquee() && !((entry.flags & kOrigineProtegee) && Protegee(entry));
}

int CEntryRoad::RetireLigne(PtrList* list, int index)
{
    // Returns -1 without touching the list when the index does not resolve to a stored entry.
    Ecriture* stored = nullptr;
    if (vedrin_ecriture_pointeur(m_doc.GetVizadu(), list, index, &stored) != 0)
        return -1;
    // The copy is taken before the delete because the stored entry is gone afterwards, and the
    // journal is told only when the delete succeeded.
    Ecriture copy;
    copy.Assign(*stored);
    const int result = DeleteEcritureAt(m_doc.GetVizadu(), list, index, nullptr);
    if (result == 0 && m_hooks.journal)
        m_hooks.journal(EntryRoadHooks::kEvenementSupprime, copy);
    return result;
}

int CEntryRoad::RemetLigne(int position, Ecriture& line)
{
    // Restored lines skip checks and protection, because they passed them once already; a refusal
    // is only traced and returned.
    OptionsAjout options;
    options.masterPosition = -2;
    options.skipChecks = options.skipProtection = true;
    const int result = vedrin_ecriture_ajoute(m_doc.GetVizadu(), Liste(), &position, &line, options);
    if (result != 0)
        TraceMessage("RemetLigne(): line %u could not go back: error %d\n", static_cast<unsigned>(line.serial), result);
    return result;
}

int CEntryRoad::SupprimeEcritureSelection(int index)
{
    PtrList* list = Liste();
    if (list == nullptr)
        return 1;
    Touche();
    const int result = RetireLigne(list, index);
    RecompteLignes();
    return result;
}

int CEntryRoad::SupprimeEcrituresSelection(int first, int last, int rebalance)
{
    PtrList* list = Liste();
    if (list == nullptr)
        return 1;
    Touche();
    Vizadu* core = m_doc.GetVizadu();
    int result = 0;
    // A single line is removed even when Supprimable refuses it; only ranges filter.
    if (first == last) {
        result = RetireLigne(list, first);
    } else {
        int cursor = first;
        for (int n = first; n <= last; ++n) {
            Ecriture* entry = nullptr;
            if (vedrin_ecriture_pointeur(core, list, cursor, &entry) == 0 && Supprimable(*entry))
                result = RetireLigne(list, cursor);
            else
                ++cursor;
        }
    }
    // -1 means no multiple entry is rebalanced.
    if (rebalance != -1)
        EquilibreMultiple(rebalance);
    RecompteLignes();
    return result;
}

int CEntryRoad::SupprimeMultipleEnCours()
{
    PtrList* list = Liste();
    if (list == nullptr)
        return 1;
    // The index advances only when no line was removed at it, so the line that shifts down is
    // examined too.
    for (int i = 0; i < vedrin_liste_nombre(list);) {
        const auto* entry = static_cast<const Ecriture*>(PtrListAt(list, i));
        if (entry->multiple == m_multiEnCours && RetireLigne(list, i) == 0)
            continue;
        ++i;
    }
    RecompteLignes();
    return 0;
}

int CEntryRoad::SupprimeBlocClotureTVA(int index)
{
    PtrList* list = Liste();
    if (list == nullptr)
        return 1;
    Touche();
    auto closing = [list](int i) {
        const auto* e = static_cast<const Ecriture*>(PtrListAt(list, i));
        return e != nullptr && (e->flags & kEcrClotureTVA) != 0;
    };
    // Walks back to the first line of the contiguous VAT-closing block. The removals then repeat
    // at that index until a non-closing line, or a failure, stops them.
    int first = index;
    while (first > 0 && closing(first - 1))
        --first;
    int result = 0;
    while (closing(first) && result == 0)
        result = RetireLigne(list, first);
    RecompteLignes();
    return result;
}

int CEntryRoad::CollecteSupprimables(int first, int last, std::vector<Ecriture*>& out) const
{
    PtrList* list = Liste();
    if (list == nullptr)
        return -1;
    for (int i = first; i <= last; ++i) {
        Ecriture* entry = nullptr;
        if (vedrin_ecriture_pointeur(m_doc.GetVizadu(), list, i, &entry) != 0)
            return -1;
        // As in SupprimeEcrituresSelection, a one-line range is taken without the Supprimable
        // test.
        if (first == last || Supprimable(*entry))
            out.push_back(entry);
    }
    return 0;
}

// Consumes the list from its front while the first line's date is no later than the given date, so
// the list is taken to be in date order. It stops at the first later date or the first failed
// removal.
void CEntryRoad::SupprimeJusquA(PtrList* list, std::int32_t date, std::vector<std::uint32_t>& attachments)
{
    Vizadu* core = m_doc.GetVizadu();
    while (core != nullptr && vedrin_liste_nombre(list) > 0) {
        Ecriture* entry = static_cast<Ecriture*>(PtrListAt(list, 0));
        if (entry->date > date)
            break;
        // A blocked line is replaced at index 0 by a copy without the blocked flag before it is
        // removed.
        if (entry->IsBloquee()) {
            Ecriture unblocked;
            unblocked.Assign(*entry);
            unblocked.flags &= ~kEcrBloquee;
            vedrin_ecriture_remplace(core, list, 0, &unblocked, false);
        }
        // The attachment set is read before the removal frees the entry, and is reported only once
        // the removal succeeded.
        const std::uint32_t attachment = entry->attachmentSet;
        if (RetireLigne(list, 0) != 0)
            break;
        if (attachment != 0)
            attachments.push_back(attachment);
    }
}

void CEntryRoad::EffaceEcritures(bool all)
{
    Vizadu* core = m_doc.GetVizadu();
    // Works only when the engine is open for writing. Preset entries survive unless all is true.
    if (core == nullptr || core->accessMode != kAccesEcriture)
        return;
    PtrList* master = &core->ecritures;
    for (int i = 0; i < vedrin_liste_nombre(master);) {
        auto* entry = static_cast<Ecriture*>(PtrListAt(master, i));
        if (entry->IsPresaisie() && !all) {
            ++i;
            continue;
        }
        entry->flags &= ~(kEcrBloquee | kEcrMaskProgrammes);
        // The pointer is taken out of the current list before the master delete, so that list
        // holds no pointer to the freed entry. The index stays put after a delete, and the first
        // failure stops the sweep.
        if (PtrList* list = Liste(); list != nullptr && list != master) {
            const int at = vedrin_ecriture_index_pointeur(list, entry);
            if (at >= 0)
                PtrListRemoveAt(list, at);
        }
        if (DeleteEcritureAt(core, master, i, nullptr) != 0)
            break;
    }
    RecompteLignes();
}

int CEntryRoad::ModifieEcritureSelection(int* position, Ecriture& entry)
{
    PtrList* list = Liste();
    if (list == nullptr)
        return 1;
    Touche();
    Ecriture old;
    // The old entry is read first so the journal can get the old state, then the new one, and only
    // when the read worked.
    const bool known = vedrin_ecriture_lit(m_doc.GetVizadu(), list, *position, &old) == 0;
    const int result = vedrin_ecriture_modifie(m_doc.GetVizadu(), list, position, &entry);
    if (result == 0 && known && m_hooks.journal) {
        m_hooks.journal(EntryRoadHooks::kEvenementModifie, old);
        m_hooks.journal(EntryRoadHooks::kEvenementModifie, entry);
    }
    RecompteLignes();
    return result;
}

int CEntryRoad::StockeNouvelleEcriture(int* index, const std::vector<Ecriture>& prepared)
{
    Vizadu* core = m_doc.GetVizadu();
    PtrList* list = Liste();
    if (list == nullptr || prepared.empty())
        return 1;
    std::vector<Ecriture> lines = prepared;
    // With m_etatMulti equal to 1, the last prepared line is dropped when more than one remains.
    if (m_etatMulti == 1 && lines.size() > 1)
        lines.pop_back();
    const bool several = lines.size() > 1;
    const bool zeroAllowed = vedrin_option_teste(core, kOptionMontantNul);
    std::vector<Ecriture*> toStore;
    for (Ecriture& line : lines) {
        // In a group, zero-amount lines are not stored, and the zero-amount option is forced on
        // while the group goes in and restored to its prior value afterwards. For example, three
        // lines with one at 0 store two.
        if (several && line.amount == 0)
            continue;
        if (line.multiple == 0 && (m_doc.Options().options & kSimplesBloquees))
            line.flags |= kEcrBloquee;
        toStore.push_back(&line);
    }
    if (several)
        vedrin_option_fixe(core, kOptionMontantNul, true);
    int result = 0;
    // Every line is checked before any is stored, so a refused check leaves the list unchanged.
    // The pointers in toStore stay valid because lines is not resized after they were taken.
    for (Ecriture* line : toStore)
        if ((result = VerifieLigne(*line, -1)) != 0)
            break;
    std::vector<const Ecriture*> added;
    for (std::size_t k = 0; result == 0 && k < toStore.size(); ++k) {
        int place = -1;
        if ((result = EnregistreEcriture(&place, *toStore[k])) == 0) {
            added.push_back(static_cast<const Ecriture*>(PtrListAt(list, place)));
            *index = place;
        }
    }
    vedrin_option_fixe(core, kOptionMontantNul, zeroAllowed);
    if (result != 0) {
        // A group of lines is one entry: what went in of it goes again.
        for (const Ecriture* line : added)
            DeleteEcritureAt(core, list, vedrin_ecriture_index_pointeur(list, line), nullptr);
        RecompteLignes();
        return result;
    }
    m_completion.AddEcritureToLists(lines[0], false);
    RecompteLignes();
    // The index is found again from the pointer, since the stores may have moved lines, and the
    // multiple entry is then rebalanced and its balance recomputed.
    if (!added.empty() && added.back()->IsMultiple()) {
        *index = vedrin_ecriture_index_pointeur(list, added.back());
        EquilibreMultiple(*index);
        ComputeSoldeMultiple(*index);
    }
    return 0;
}

int CEntryRoad::ModifieEcritureSaisie(int* index, const std::vector<Ecriture>& prepared, bool* dateChanged)
{
    Vizadu* core = m_doc.GetVizadu();
    PtrList* list = Liste();
    if (list == nullptr)
        return 1;
    Ecriture stored;
    if (prepared.empty() || vedrin_ecriture_lit(core, list, *index, &stored) != 0)
        return -1;
    if (int message = CanModifyEcriture(stored))
        return message;
    std::vector<Ecriture> lines = prepared;
    if (lines[0].flags & kEcrMaskProgrammes)
        lines[0].flags &= ~kFlagsSansProgramme;
    const bool dateMoved = lines[0].date != stored.date;
    if (dateChanged)
        *dateChanged = dateMoved;

    int runFirst = *index, runLast = *index;
    // The replaced run is the VAT-linked block around the index, or the line alone when it has no
    // link or the bounds fail.
    if (stored.vatLink == 0 || vedrin_lientva_bornes(core, list, *index, &runFirst, &runLast) != 0)
        runFirst = runLast = *index;
    int multiFirst = *index, multiLast = *index;
    const bool inMultiple = vedrin_multiple_bornes(core, list, *index, &multiFirst, &multiLast) == 0 &&
                            multiFirst != multiLast;
    std::vector<Ecriture> old;
    for (int i = runFirst; i <= runLast; ++i) {
        Ecriture line;
        vedrin_ecriture_lit(core, list, i, &line);
        old.push_back(line);
    }
    // The counterpart of a larger multiple entry is brought up to date, not stored again.
    std::size_t count = lines.size();
    // If the multiple entry spans more than the VAT run, the last prepared line is dropped. With 4
    // multiple lines and a 2-line run, 3 > 1 gives the drop.
    if (inMultiple && count > 1 && (multiLast - multiFirst > runLast - runFirst || stored.vatLink == 0))
        --count;
    lines.resize(count);
    // Old serials carry over by position only when at least as many lines come back. Old serials
    // 17 and 18 with three new lines give 17, 18, 0; with one new line the serial is 0.
    const bool sameSerials = count >= old.size();
    for (std::size_t k = 0; k < count; ++k) {
        if (k > 0)
            lines[k].attachmentSet = 0;
        lines[k].serial = sameSerials && k < old.size() ? old[k].serial : 0;
    }
    auto skipped = [&](const Ecriture& line) { return count > 1 && line.amount == 0; };

    // Nothing is removed until every new line has passed the engine's checks.
    for (Ecriture& line : lines) {
        if (skipped(line))
            continue;
        if (int r = VerifieLigne(line, -1))
            return r;
    }
    Touche();
    const int at = runFirst;
    for (std::size_t k = 0; k < old.size(); ++k)
        DeleteEcritureAt(core, list, at, nullptr);

    std::vector<const Ecriture*> added;
    int position = at, lastStored = at;
    int result = 0;
    for (Ecriture& line : lines) {
        if (skipped(line))
            continue;
        // A moved date outside a multiple entry passes -1 as the place; otherwise lines go back
        // contiguously from the start of the old run.
        int place = dateMoved && !inMultiple ? -1 : position;
        OptionsEnregistre options;
        options.masterPosition = -2;
        result = EnregistreEcriture(&place, line, options);
        if (result != 0)
            break;
        added.push_back(static_cast<const Ecriture*>(PtrListAt(list, place)));
        lastStored = place;
        position = place + 1;
    }
    if (result != 0) {
        // Take back what went in and put the old lines where they stood, with their serials.
        for (const Ecriture* line : added)
            DeleteEcritureAt(core, list, vedrin_ecriture_index_pointeur(list, line), nullptr);
        // The old lines go back from the start of the run in their order. The first restore error
        // outranks the store error.
        int place = at;
        int lost = 0;
        for (Ecriture& line : old)
            if (const int restored = RemetLigne(place++, line); restored != 0 && lost == 0)
                lost = restored;
        RecompteLignes();
        return lost != 0 ? lost : result;
    }
    *index = lastStored;
    if (m_etatMulti != 0)
        ComputeSoldeMultiple(*index);
    RecompteLignes();
    return 0;
}
