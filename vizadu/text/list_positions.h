// Records kept across a refresh or a save: the position of a list (to put the user back where they
// were after the list is rebuilt) and the options of the document's quick search, stored in the
// accounting file. The list itself is the caller's: these records hold and compute the numbers.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace vizui {

// Saved position of a list control or list box.
struct CListCtrlPos {
    std::int32_t itemCount = 0;
    std::int32_t topIndex = 0;
    std::int32_t selected = -1;   // -1 when nothing was selected
    std::int32_t noRestore = 0;   // set: Restore leaves the list alone

    void Save(int count, int top, int selection);  // clears the no-restore flag
    // What Restore does to a list that now has `currentCount` items: nothing (no value) when the flag
    // is set; else the item to select and scroll into view, lowered to the last item, or -1 for no
    // selection (nothing was selected, or the list is empty).
    std::optional<int> Restore(int currentCount) const;
};

// Same fields for a plain list box; its dialogs restore it themselves.
using CListBoxPos = CListCtrlPos;

// Options of the quick search. Switch 1 searches whole words only; 2 to 11 choose the columns.
class CRapidSearchOptions {
public:
    enum Switch {
        kWholeWords,       // "Mots entiers uniquement"
        kTexts,            // "Libellés"
        kAccounts,         // "Numéros de compte"
        kPieces,           // "Numéros de pièce"
        kAmounts,          // "Montants"
        kMatchingHelp,     // "Aide au pointage"
        kVatCodes,         // "Codes TVA"
        kCostCentres,      // "Codes analytique"
        kGroupColumns,     // "Colonnes Groupe et Ouv/Boucl"
        kQuantity,         // "Quantité"
        kModificationDate, // "Date de modification"
        kSwitchCount
    };

    CRapidSearchOptions();
    // A new accounting: the search text emptied, every column searched, modification date included.
    void Reset();

    // Stored in the file in this order: the search text, the eleven switches as one byte each (read
    // back as 0 to 255), the first 127 bytes of the text buffer, the ten history texts.
    template <typename DualArchive>
    void Serialize(DualArchive& ar);

    std::array<char, 128> textBuffer{};          // cp1252 bytes, zero-filled
    std::array<std::string, 10> history;          // earlier search texts
    std::int32_t furtherValue = 0;                // kept in memory only
    std::string searchText;
    std::array<std::int32_t, kSwitchCount> switches{};  // 0 or 1
};

template <typename DualArchive>
void CRapidSearchOptions::Serialize(DualArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteString(searchText);
        for (std::int32_t s : switches) ar.WriteByte(static_cast<std::uint8_t>(s & 0xFF));
        for (std::size_t i = 0; i < 127; ++i) ar.WriteByte(static_cast<std::uint8_t>(textBuffer[i]));
        for (const std::string& h : history) ar.WriteString(h);
        return;
    }
    ar.ReadString(searchText);
    for (std::int32_t& s : switches) {
        std::uint8_t b = 0;
        ar.ReadByte(b);
        s = b;
    }
    for (std::size_t i = 0; i < 127; ++i) {
        std::uint8_t b = 0;
        ar.ReadByte(b);
        textBuffer[i] = static_cast<char>(b);
    }
    for (std::string& h : history) ar.ReadString(h);
}

}  // namespace vizui
