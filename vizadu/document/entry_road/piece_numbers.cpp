// Automatic and fixed document numbers given from the document side.
#include "vizadu/document/entry_road/piece_numbers.h"

#include "vizadu/document/entry_road/entry_road.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/vizadu.h"

namespace {

int IndexOf(PtrList* list, const Ecriture* entry)
{
    // Entries are found by address; -1 when the entry is no longer in the list.
    for (int i = 0; i < vedrin_liste_nombre(list); ++i)
        if (PtrListAt(list, i) == entry)
            return i;
    return -1;
}

}  // namespace

bool IsColumnNarrow(int width, int total)
{
    // The products are widened to long long so they cannot overflow: width 20 of 1000 gives 20000
    // < 21000, narrow; width 21 is not. A total of 0 or less is never narrow.
    return total > 0 && static_cast<long long>(width) * 1000 < static_cast<long long>(total) * 21;
}

int AvancePieceAutoEcriture(CEntryRoad& road, const CVedrinDoc& doc, const Ecriture& entry, int inMultiple,
                            const ColonnePiece& column)
{
    // numeroteMasquee lets the number advance while the column is hidden.
    if (IsColumnNarrow(column.width, column.total) && !column.numeroteMasquee)
        return 0;
    const std::uint32_t options = doc.Options().options;
    if (options & CEntryRoad::kSansPieceCopie)
        return 0;
    const bool parLigne = (options & CEntryRoad::kPieceParLigne) != 0;
    // Without per-line numbers the number advances once, when the multiple entry closes, not on
    // each line.
    if (!parLigne && (road.GetStateMulti() != 0 || inMultiple != 0))
        return 0;
    // AvancePieceAuto gets a copy of the entry's number, not the field itself.
    std::string copy = entry.piece;
    road.AvancePieceAuto(copy);
    return 1;
}

int AppliquePieceCloture(CEntryRoad& road, PieceCloture& piece, Ecriture& entry, bool advance)
{
    if (!piece.actif)
        return 0;
    // The fixed text itself is cut, so each later advance starts from the 24-character value.
    if (piece.texte.size() > 24)
        piece.texte.resize(24);
    CopyField(entry.piece, piece.texte.c_str(), 24);
    if (advance)
        road.AvancePieceAuto(piece.texte);
    // enAttente clears once the number was given.
    piece.enAttente = false;
    return 1;
}

int SetPieceEcriture(CEntryRoad& road, CVedrinDoc& doc, int index, const std::string& piece)
{
    PtrList* list = doc.Selection();
    if (list == nullptr || index < 0 || index >= vedrin_liste_nombre(list))
        return -1;
    int first = index, last = index;
    const Ecriture& entry = *static_cast<const Ecriture*>(PtrListAt(list, index));
    const bool parLigne = (doc.Options().options & CEntryRoad::kPieceParLigne) != 0;
    // Without per-line numbers a multiple entry's lines share one number; when its bounds cannot
    // be found only the line itself changes.
    if (!parLigne && entry.multiple != 0 && road.GetMultipleBounds(list, index, &first, &last) != 0)
        first = last = index;
    for (int i = first; i <= last; ++i)
        CopyField(static_cast<Ecriture*>(PtrListAt(list, i))->piece, piece.c_str(), 24);
    doc.SetModifiedFlag(true);
    return 0;
}

bool ReporteDatePieceMultiple(CEntryRoad& road, CVedrinDoc& doc, int* index, std::int32_t date,
                              const std::string& piece, bool force)
{
    PtrList* list = doc.Selection();
    int first = 0, last = 0;
    if (list == nullptr || *index < 0 || *index >= vedrin_liste_nombre(list) ||
        static_cast<const Ecriture*>(PtrListAt(list, *index))->multiple == 0 ||
        road.GetMultipleBounds(list, *index, &first, &last) != 0)
        return false;
    const bool parLigne = (doc.Options().options & CEntryRoad::kPieceParLigne) != 0;
    std::vector<Ecriture> lines;
    const std::int32_t dateIndex = static_cast<const Ecriture*>(PtrListAt(list, *index))->date;
    bool datesDiffer = false;
    // These copies are both the base of the new lines and what comes back on a refusal.
    for (int i = first; i <= last; ++i) {
        lines.push_back(*static_cast<const Ecriture*>(PtrListAt(list, i)));
        datesDiffer = datesDiffer || lines.back().date != dateIndex;
    }
    auto reporte = [&](Ecriture& line) {
        line.date = date;
        if (!parLigne)
            CopyField(line.piece, piece.c_str(), 24);
    };
    // Same dates and no force: dates and numbers change in place and no line moves.
    if (!force && !datesDiffer) {
        for (int i = first; i <= last; ++i)
            reporte(*static_cast<Ecriture*>(PtrListAt(list, i)));
        doc.SetModifiedFlag(true);
        return true;
    }
    std::vector<Ecriture> moved = lines;
    for (Ecriture& line : moved) {
        reporte(line);
        // Serial 0 so each line is stored as a new entry; every new line is checked before any old
        // one goes.
        line.serial = 0;
        int position = -1;
        OptionsEnregistre check;
        check.checkOnly = true;
        if (road.EnregistreEcriture(&position, line, check) != 0)
            return false;
    }
    // Deleting from last to first keeps the earlier indexes valid.
    for (int i = last; i >= first; --i)
        road.SupprimeEcritureSelection(i);
    std::vector<const Ecriture*> stored;
    for (Ecriture& line : moved) {
        int position = -1;
        if (road.EnregistreEcriture(&position, line) == 0) {
            stored.push_back(static_cast<const Ecriture*>(PtrListAt(list, position)));
            continue;
        }
        // Refused after all: the new lines stored so far go and the old ones come back.
        for (const Ecriture* gone : stored)
            road.SupprimeEcritureSelection(IndexOf(list, gone));
        // The old lines are stored again each with position -1, their results unread.
        for (Ecriture& old : lines) {
            int place = -1;
            road.EnregistreEcriture(&place, old);
        }
        return false;
    }
    // The first stored line is sought again by address, since later stores may have shifted it.
    const int firstPlace = IndexOf(list, stored.front());
    *index = firstPlace;
    doc.SetModifiedFlag(true);
    return true;
}
