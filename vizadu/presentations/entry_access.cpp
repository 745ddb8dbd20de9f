/*
 * Wraps the engine's replace and delete calls with the document's bookkeeping. Each change stamps
 * or copies the entry, keeps the marked count and totals in step, and sends the change-log hook an
 * event. Deletions also drop the attachment set and, for a shown line, shift the view's selection.
 * The anonymous helpers serve both delete paths, which differ in whether and when they log and in
 * the selection update.
 */
#include "vizadu/presentations/entry_access.h"

#include <cstdint>

#include "platform/base/clock.h"
#include "vizadu/engine/core/posting.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/params/doc_favori.h"

namespace pres {
namespace {


// Little-endian file time (100 ns since 1.1.1601) of now.
void AccesEstampille(Ecriture& entry)
{
    // Each stamp byte takes the low 8 bits, then the value shifts, so byte 0 is the least
    // significant. A stamp shorter than 8 bytes keeps only the low bytes.
    std::uint64_t now = static_cast<std::uint64_t>(plat::FileTimeFromTime(plat::CurrentTime()));
    for (unsigned char& byte : entry.stamp) {
        byte = static_cast<unsigned char>(now & 0xFF);
        now >>= 8;
    }
}

void AccesJournal(CVedrinDoc& doc, int event, const Ecriture& entry)
{
    // An unset hook means nothing is logged, and the change still counts as done.
    if (const auto& log = doc.EntryRoad().Hooks().journal) log(event, entry);
}

// The marked count and totals lose a deleted marked entry.
void AccesOublieMarque(CVedrinDoc& doc, const Ecriture& copy)
{
    if (!copy.IsMarquee()) return;
    CEntryRoad& road = doc.EntryRoad();
    road.CountMarkChange(-1, copy);
    // The count changes in every presentation, but the marked sums only in the account
    // presentation.
    if (doc.GetPresentationKind() == kind::kCompte) road.AddToMarkedSums(-1, copy);
}

// Deletes the entry; on success the copy and its attachment set are what it was.
int AccesSupprime(CVedrinDoc& doc, PtrList* list, int index, int* masterIndex, Ecriture& copy)
{
    // The copy is taken before the deletion, so the log, the attachment removal and the marks can
    // still read the removed entry.
    Ecriture* stored = nullptr;
    if (vedrin_ecriture_pointeur(doc.GetVizadu(), list, index, &stored) != 0) return -1;
    copy.Assign(*stored);
    return DeleteEcritureAt(doc.GetVizadu(), list, index, masterIndex);
}

}  // namespace

int ModifyEcriture(CVedrinDoc& doc, PtrList* list, int index, Ecriture& entry, bool keepOld)
{
    // The stamp is written into the caller's entry first, so it changes even when the read below
    // fails.
    AccesEstampille(entry);
    Vizadu* core = doc.GetVizadu();
    Ecriture old;
    old.Clear();
    if (core == nullptr || vedrin_ecriture_lit(core, list, index, &old) != 0) return -1;
    CEntryRoad& road = doc.EntryRoad();
    // The old entry leaves the sums before the replace. On success the stored entry comes back in;
    // on failure the old one is re-added, which restores the totals.
    if (old.IsMarquee()) road.AddToMarkedSums(-1, old);
    const int result = vedrin_ecriture_remplace(core, list, index, &entry, keepOld);
    Ecriture* stored = nullptr;
    // The return value is ignored: stored stays null when there is no entry, and then nothing is
    // re-added.
    vedrin_ecriture_pointeur(core, list, index, &stored);
    if (result == 0) AccesJournal(doc, kEvenementModifie, entry);
    if (stored != nullptr && stored->IsMarquee()) road.AddToMarkedSums(1, result == 0 ? *stored : old);
    return result;
}

int DeleteEcriture(CVedrinDoc& doc, PtrList* list, int index, int* masterIndex, bool keepAttachments, bool noLog)
{
    if (doc.GetVizadu() == nullptr) return -1;
    Ecriture copy;
    copy.Clear();
    const int result = AccesSupprime(doc, list, index, masterIndex, copy);
    if (result != 0) return result;
    if (!noLog) AccesJournal(doc, kEvenementSupprime, copy);
    // Logging comes before the attachment set is removed, so the hook still sees the set's id in
    // the copy.
    if (!keepAttachments && copy.attachmentSet != 0) doc.TVAPieces().piecesJointes.Remove(copy.attachmentSet);
    AccesOublieMarque(doc, copy);
    return 0;
}

int DeleteEcritureLigne(CVedrinDoc& doc, PtrList* list, int index, bool keepAttachments, int* masterIndex)
{
    if (doc.GetVizadu() == nullptr) return -1;
    Ecriture copy;
    copy.Clear();
    const int result = AccesSupprime(doc, list, index, masterIndex, copy);
    if (result != 0) return result;
    if (!keepAttachments && copy.attachmentSet != 0) doc.TVAPieces().piecesJointes.Remove(copy.attachmentSet);
    AccesOublieMarque(doc, copy);
    AccesJournal(doc, kEvenementSupprime, copy);
    DocPresentationEtat& etat = doc.PresentationEtat();
    std::int32_t& first = etat.selectionPremiere;
    std::int32_t& last = etat.selectionDerniere;
    if (index < first) {
        if (first != -1) --first;
        if (last != -1) --last;
    } else if (index <= last && last != -1) {
        --last;
    }
    // Deleting the only selected line, as with 3..3 becoming 3..2, clears the selection.
    if (last < first) first = last = -1;
    return 0;
}

}  // namespace pres
