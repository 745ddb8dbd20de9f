/*
 * Reads and writes the texts of five language slots, with out-of-range slots reading empty and
 * never written, and copies and archives an imputation period: the slot 0 name and start day
 * always, the other four names only from version kVersionNames.
 */
#include "vizadu/engine/records/langue_texte.h"

#include "vizadu/fileformat/archive/dual_archive.h"

const std::string& CLangueTexte::GetTextLangue(int slot) const
{
    static const std::string kEmpty;
    return slot >= 0 && slot < kLangues ? m_texts[static_cast<std::size_t>(slot)] : kEmpty;
}

void CLangueTexte::SetTextLangue(const std::string& text, int slot)
{
    if (slot >= 0 && slot < kLangues) m_texts[static_cast<std::size_t>(slot)] = text;
}

void PeriodeImputation::Assign(const PeriodeImputation& other)
{
    for (int slot = 0; slot < CLangueTexte::kLangues; ++slot) name.SetTextLangue(other.name.GetTextLangue(slot), slot);
    start = other.start;
}

void PeriodeImputation::Serialize(CDualArchive& ar, int version)
{
    const int firstSlot = 0;
    // lastSlot 0 empties both loops, so version 94 carries only the slot 0 name and the start day.
    const int lastSlot = version >= kVersionNames ? CLangueTexte::kLangues - 1 : 0;
    if (ar.IsStoring()) {
        ar.WriteString(name.GetTextLangue(firstSlot));
        ar.WriteLong(start);
        // Order must match the reading branch: slot 0 name, start day, then slots 1 to 4.
        for (int slot = 1; slot <= lastSlot; ++slot) ar.WriteString(name.GetTextLangue(slot));
        return;
    }
    std::string text;
    ar.ReadString(text);
    name.SetTextLangue(text, firstSlot);
    ar.ReadLong(start);
    for (int slot = 1; slot <= lastSlot; ++slot) {
        ar.ReadString(text);
        name.SetTextLangue(text, slot);
    }
}
