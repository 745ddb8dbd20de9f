// Which filter each presentation kind reads, and the resets of their date parts.
#include "vizadu/document/core/vedrin_doc.h"

#include "vizadu/params/program_mode.h"

namespace {

constexpr int kSansFiltre = -1;

// Filter slot of a kind, before the switches of slots 3 and 7; kSansFiltre for the kinds that share
// the empty filter.
int SlotOfKind(int kind)
{
    switch (kind) {
    case 1: return 0;
    case 0: case 3: case 16: return 1;
    case 17: return 2;
    case 2: return 3;
    case 4: case 5: case 6: case 7: case 9: case 11: case 23: return 5;
    case 14: case 18: case 24: return 6;
    case 19: return 7;
    case 13: return 9;
    default: return kSansFiltre;
    }
}

// Made once for the whole program, on first use, and never handed out for changing.
const CFiltreEcritures& FiltreVide()
{
    static const CFiltreEcritures empty;
    return empty;
}

}  // namespace

CFiltreEcritures& CVedrinDoc::GetFiltreBalance()
{
    return GetFiltreSlot(m_filtres.slots[3].m_nSwitch ? 4 : 3);
}

CFiltreEcritures& CVedrinDoc::GetFiltreQuantites()
{
    return GetFiltreSlot(m_filtres.slots[7].m_nSwitch ? 8 : 7);
}

CFiltreEcritures* CVedrinDoc::GetFiltreModifiable(int kind)
{
    const int slot = SlotOfKind(kind);
    if (slot == kSansFiltre) return nullptr;
    if (slot == 3) return &GetFiltreBalance();
    if (slot == 7) return &GetFiltreQuantites();
    return &GetFiltreSlot(slot);
}

const CFiltreEcritures& CVedrinDoc::GetFiltre(int kind) const
{
    CFiltreEcritures* filter = const_cast<CVedrinDoc*>(this)->GetFiltreModifiable(kind);
    return filter ? *filter : FiltreVide();
}

void CVedrinDoc::ResetFiltreJournal() { GetFiltreSlot(1).Reset(); }

void CVedrinDoc::ResetFiltresPeriode()
{
    for (int slot = 0; slot <= 7; ++slot) GetFiltreSlot(slot).Reset();
}

FiltreContexte CVedrinDoc::GetFiltreContexte() const
{
    return {m_etat.kind, vizadu::IsNMC(), m_fichier.nbPeriodes, IsReadOnly()};
}

void CVedrinDoc::ApplyFavoriFiltre(int kind, const CDocFavori* favori)
{
    if (!favori || !favori->IsFiltreActif()) return;
    if (CFiltreEcritures* filter = GetFiltreModifiable(kind)) filter->Copy(favori->GetFiltre());
}
