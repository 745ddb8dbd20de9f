// Operations on a multiple entry or a range of lines: duplicating a multiple entry and transferring
// or copying lines to another journal and date. All new lines are checked before the books change.
#include "vizadu/document/chart/renumbering.h"
#include "vizadu/document/entry_road/entry_road.h"
#include "vizadu/engine/core/moves.h"
#include "vizadu/engine/core/posting.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/text/text_functions.h"
#include "vizadu/document/services/input.h"

#include <cstring>

namespace {

// Field: a character array or a text kept out of line.
template <class Field>
void RemplaceArobase(Field& field, const std::string& replacement, int limit)
{
    std::string text;
    for (const char* c = field; *c; ++c)
        if (*c == '@')
            text += replacement;
        else
            text += *c;
    CopyField(field, text.c_str(), limit);
}

}  // namespace

int CEntryRoad::DupliqueMultiple(int index, int* first, int* last)
{
    PtrList* list = Liste();
    int from = 0, to = 0;
    if (list == nullptr || GetMultipleBounds(list, index, &from, &to) != 0)
        return 0;
    const std::uint32_t options = m_doc.Options().options;
    IncNumeroMulti();
    std::vector<Ecriture> copies;
    std::int32_t sourceLink = 0;
    bool vatRun = false;
    for (int i = from; i <= to; ++i) {
        Ecriture copy{};
        vedrin_ecriture_lit(m_doc.GetVizadu(), list, i, &copy);
        copy.flags &= ~kEcrBloquee;
        copy.multiple = m_numeroMulti;
        copy.SetDerniereMarque(false);
        copy.serial = 0;
        copy.attachmentSet = 0;
        if (copy.vatLink != 0) {
            if (copy.vatLink != sourceLink) {
                sourceLink = copy.vatLink;
                IncNumeroTransaction();
            }
            copy.vatLink = m_numeroTransaction;
            vatRun = true;
        }
        if (options & kSansPieceCopie) {
            copy.SetPiece("");
        } else {
            SetPieceAuto(copy);
            if (options & kPieceParLigne)
                m_pieceAuto += m_pieceAutoPas;
        }
        if (!m_doc.IsAnalytique())
            copy.costCentre = 0;
        copies.push_back(copy);
    }
    // A duplicate is one entry: no line goes in unless every line may.
    for (Ecriture& copy : copies)
        if (int r = VerifieLigne(copy, to + 1))
            return r;
    int position = to + 1;
    *first = position;
    for (Ecriture& copy : copies) {
        DuplicateCentreOfEcriture(m_doc, copy);
        OptionsEnregistre store;
        store.masterPosition = -2;
        if (int r = EnregistreEcriture(&position, copy, store))
            return r;
        *last = position++;
    }
    if (!(options & kPieceParLigne))
        m_pieceAuto += m_pieceAutoPas;
    if (vatRun)
        IncNumeroTransaction();
    Touche();
    RecompteLignes();
    return 0;
}

int CEntryRoad::TransfereEcritures(int first, int last, std::int16_t journal, bool copy, std::int32_t date,
                                   std::string piece, const std::string& replacement, bool dateFlag)
{
    Vizadu* core = m_doc.GetVizadu();
    PtrList* list = Liste();
    if (list == nullptr)
        return 1;
    // The piece text the dialog proposed stands for the automatic number; any other text is kept.
    const bool proposedPiece = !piece.empty() && piece == std::to_string(m_pieceAuto);
    const bool several = last > first;
    const std::int32_t numeroMulti = m_numeroMulti;
    const std::int32_t numeroTransaction = m_numeroTransaction;
    if (copy && several)
        IncNumeroMulti();
    std::vector<Ecriture*> sources;
    std::vector<Ecriture> lines;
    std::int32_t sourceLink = 0;
    for (int i = first; i <= last; ++i) {
        Ecriture* source = nullptr;
        if (vedrin_ecriture_pointeur(core, list, i, &source) != 0)
            continue;
        Ecriture line;
        line.Assign(*source);
        line.journal = journal;
        if (journal != kJournalPresaisie) {
            RemplaceArobase(line.text, replacement, 120);
            RemplaceArobase(line.comment, replacement, 120);
            if (copy || dateFlag)
                line.date = date;
        }
        if (copy) {
            if (proposedPiece)
                SetPieceAuto(line);
            else
                line.SetPiece(piece.c_str());
            if (several) {
                line.multiple = line.multiple != 0 ? m_numeroMulti : 0;
                if (line.vatLink != 0) {
                    if (line.vatLink != sourceLink) {
                        sourceLink = line.vatLink;
                        IncNumeroTransaction();
                    }
                    line.vatLink = m_numeroTransaction;
                }
            }
            line.attachmentSet = 0;
            line.serial = 0;
        }
        sources.push_back(source);
        lines.push_back(line);
    }
    // Every line is checked before the books change: a run moves whole or not at all.
    for (Ecriture& line : lines) {
        if (int r = VerifieLigne(line, -1)) {
            m_numeroMulti = numeroMulti;
            m_numeroTransaction = numeroTransaction;
            return r;
        }
    }
    Touche();
    std::vector<Ecriture*> stored;
    std::vector<Ecriture> removed;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (copy)
            DuplicateCentreOfEcriture(m_doc, lines[k]);
        if (!copy) {
            // The moved line keeps its serial; it leaves before its copy arrives.
            Ecriture kept{};
            kept.Assign(*sources[k]);
            DeleteEcritureAt(core, list, vedrin_ecriture_index_pointeur(list, sources[k]), nullptr);
            removed.push_back(kept);
        }
        int position = -1;
        if (int r = EnregistreEcriture(&position, lines[k], {})) {
            // A store refused after the checks: what moved so far goes back, so no run ends split.
            for (Ecriture* line : stored)
                DeleteEcritureAt(core, list, vedrin_ecriture_index_pointeur(list, line), nullptr);
            for (Ecriture& line : removed)
                if (const int restored = RemetLigne(vedrin_ecriture_position_date(list, &line), line))
                    r = restored;
            RecompteLignes();
            return r;
        }
        stored.push_back(static_cast<Ecriture*>(PtrListAt(list, position)));
    }
    if (copy && !piece.empty())
        AvancePieceAuto(piece);
    RecompteLignes();
    return 0;
}

namespace {

// The entries a move of all entries takes from the journal shown: all but the pre-entered ones while
// every journal is shown, else the shown journal's own (and the default journal's for -2).
bool JournalDeplacable(std::int16_t shown, std::int16_t journal)
{
    if (shown == kJournalDefaut)
        return journal != kJournalPresaisie;
    return journal == shown || (shown == kJournalNonAssigne && journal == kJournalDefaut);
}

}  // namespace

int CEntryRoad::CompteDeplacables(PtrList* list, std::int16_t shown) const
{
    int count = 0;
    for (int i = 0; i < vedrin_liste_nombre(list); ++i) {
        const auto* entry = static_cast<const Ecriture*>(PtrListAt(list, i));
        int message = 0;
        if (entry != nullptr && CheckDateVerrou(m_doc, entry->date, &message) == 0 &&
            JournalDeplacable(shown, entry->journal))
            ++count;
    }
    return count;
}

int CEntryRoad::DeplaceToutesEcritures(PtrList* list, std::int16_t shown, std::int16_t target, int* refused)
{
    Vizadu* core = m_doc.GetVizadu();
    *refused = 0;
    if (core == nullptr || list == nullptr)
        return 0;
    int moved = 0;
    for (int i = 0; i < vedrin_liste_nombre(list); ++i) {
        auto* entry = static_cast<Ecriture*>(PtrListAt(list, i));
        int message = 0;
        if (entry == nullptr || CheckDateVerrou(m_doc, entry->date, &message) != 0 ||
            !JournalDeplacable(shown, entry->journal))
            continue;
        // The move changes the entry: what a single transfer refuses (blocked, protected by its
        // program, taken over by a merge) stays where it is and is counted.
        if (CanModifyEcriture(*entry) != 0) {
            ++*refused;
            continue;
        }
        Ecriture old;
        old.Assign(*entry);
        Ecriture changed;
        changed.Assign(*entry);
        changed.journal = target;
        // Same date, so the entry is replaced in place; the totals follow the new journal (a
        // pre-entered entry counts on no account).
        int position = i;
        if (vedrin_ecriture_modifie(core, list, &position, &changed) != 0) {
            ++*refused;
            continue;
        }
        if (m_hooks.journal) {
            m_hooks.journal(EntryRoadHooks::kEvenementModifie, old);
            m_hooks.journal(EntryRoadHooks::kEvenementModifie, changed);
        }
        ++moved;
    }
    if (moved > 0)
        Touche();
    RecompteLignes();
    return moved;
}

int CEntryRoad::TronquePieces()
{
    Vizadu* core = m_doc.GetVizadu();
    if (core == nullptr)
        return 0;
    int cut = 0;
    PtrListWalk<Ecriture>(&core->ecritures, 0, [&](Ecriture* entry, int) {
        if (entry->IsPresaisie() || std::strlen(entry->piece) <= kPieceAncienFormat)
            return true;
        Ecriture old;
        old.Assign(*entry);
        entry->CoupePiece();
        // A cut number is a change of the entry like any other: logged, and the file is to be saved.
        if (m_hooks.journal) {
            m_hooks.journal(EntryRoadHooks::kEvenementModifie, old);
            m_hooks.journal(EntryRoadHooks::kEvenementModifie, *entry);
        }
        ++cut;
        return true;
    });
    if (cut > 0)
        m_doc.SetModifiedKind(0);
    return cut;
}

void CEntryRoad::MarqueMultiplesLien(PtrList* list)
{
    Vizadu* core = m_doc.GetVizadu();
    const int count = vedrin_liste_nombre(list);
    for (int i = 0; i < count; ++i)
        static_cast<Ecriture*>(PtrListAt(list, i))->flags &= ~kEcrTravail2;
    for (int i = 0; i < count; ++i) {
        auto* entry = static_cast<Ecriture*>(PtrListAt(list, i));
        int multiFirst = 0, multiLast = 0;
        if (entry->multiple == 0 || vedrin_multiple_bornes(core, list, i, &multiFirst, &multiLast) != 0)
            continue;
        int runFirst = 0, runLast = 0;
        if (vedrin_lientva_bornes(core, list, i, &runFirst, &runLast) == 0 && runFirst == multiFirst &&
            runLast == multiLast)
            entry->flags |= kEcrTravail2;
        if (entry->flags & kEcrContrepartie)
            for (int k = multiFirst; k <= multiLast; ++k)
                static_cast<Ecriture*>(PtrListAt(list, k))->flags |= kEcrTravail2;
    }
}

void CEntryRoad::CompteBloqueesCoursMensuel(PtrList* list, const std::function<bool(const Ecriture&)>& needsMonthlyRate,
                                            int* blocked, int* locked) const
{
    *blocked = *locked = 0;
    for (int i = 0; i < vedrin_liste_nombre(list); ++i) {
        const auto* entry = static_cast<const Ecriture*>(PtrListAt(list, i));
        if (!needsMonthlyRate(*entry))
            continue;
        int message = 0;
        if (CheckDateVerrou(m_doc, entry->date, &message) != 0)
            ++*locked;
        else if (entry->IsBloquee())
            ++*blocked;
    }
}
