// When a line of the journal or of the chart may move up or down, and the blocks (multiple entry,
// linked run) an entry of the journal moves with.
#include "vizadu/engine/core/moves.h"
#include "vizadu/document/core/vedrin_doc.h"

namespace {

const Ecriture* EntryAt(const PtrList* list, int index)
{
    if (list == nullptr || index < 0 || index >= PtrListGetCount(list)) return nullptr;
    return static_cast<const Ecriture*>(PtrListAt(list, index));
}

// The bounds of the blocks of one entry of a list.
struct Bornes {
    bool multiple = false;          // the entry lies in a multiple entry
    bool lien = false;              // its linked run was found
    int multiFirst = 0, multiLast = 0;
    int lienFirst = 0, lienLast = 0;

    // The multiple entry is not moved as its linked run.
    bool Differe() const { return multiple && (!lien || lienFirst != multiFirst || lienLast != multiLast); }
    // The line a move by step passes: next to the linked run when there is one, else the neighbour.
    int Cible(int index, int step) const
    {
        if (!lien) return index + step;
        return step > 0 ? lienLast + 1 : lienFirst - 1;
    }
};

Bornes LitBornes(const CVedrinDoc& doc, PtrList* list, int index)
{
    Bornes b;
    b.multiple = doc.EntryRoad().GetMultipleBounds(list, index, &b.multiFirst, &b.multiLast) == 0;
    b.lien = doc.GetLienBounds(list, index, &b.lienFirst, &b.lienLast) == 0;
    return b;
}

}  // namespace

int CVedrinDoc::GetLienBounds(PtrList* list, int index, int* first, int* last) const
{
    if (list == nullptr && m_core == nullptr) return 1;
    PtrList* books = list != nullptr ? list : &m_core->ecritures;
    if (index < 0 || index >= PtrListGetCount(books)) return 1;
    return vedrin_lientva_bornes(m_core, books, index, first, last);
}

int CVedrinDoc::CanMoveLigne(int line, int step, int mode) const
{
    switch (m_etat.kind) {
    case 0:
        return CanMoveEcriture(line, step, mode);
    case 1: {
        if (!m_chartState.ordreUtilisateur || m_selection == nullptr) return 0;
        const int count = PtrListGetCount(m_selection);
        return line >= 0 && line < count && line + step >= 0 && line + step < count ? 1 : 0;
    }
    default:
        return 0;
    }
}

int CVedrinDoc::CanMoveEcriture(int index, int step, int inside) const
{
    const Ecriture* entry = EntryAt(m_selection, index);
    if (entry == nullptr) return 0;
    const Bornes b = LitBornes(*this, m_selection, index);
    if (!b.Differe()) {
        const Ecriture* target = EntryAt(m_selection, b.Cible(index, step));
        return target != nullptr && target->date == entry->date && target->IsOuverture() == entry->IsOuverture()
                   ? 1 : 0;
    }
    if (inside) {
        const int target = b.Cible(index, step);
        return target >= b.multiFirst && target <= b.multiLast ? 1 : 0;
    }
    const Ecriture* target = EntryAt(m_selection, step > 0 ? b.multiLast + 1 : b.multiFirst - 1);
    return target != nullptr && target->date == entry->date ? 1 : 0;
}

void CVedrinDoc::GetBlocsEcriture(int index, int* differs, int* found, int* multiFirst, int* multiLast,
                                  int* lienFirst, int* lienLast) const
{
    *differs = 0;
    *found = 0;
    if (EntryAt(m_selection, index) == nullptr) return;
    const Bornes b = LitBornes(*this, m_selection, index);
    if (!b.multiple) {
        if (lienFirst != nullptr && lienLast != nullptr && b.lien) {
            *lienFirst = b.lienFirst;
            *lienLast = b.lienLast;
            *found = 1;
        }
        return;
    }
    if (multiFirst != nullptr) *multiFirst = b.multiFirst;
    if (multiLast != nullptr) *multiLast = b.multiLast;
    *differs = b.Differe() ? 1 : 0;
    if (!b.lien) return;
    if (lienFirst != nullptr) *lienFirst = b.lienFirst;
    if (lienLast != nullptr) *lienLast = b.lienLast;
    *found = 1;
}
