// The control ids of the journal entry line's fields that the panels read and write.
#pragma once

namespace entryline {

inline constexpr int kChampDate = 101;
inline constexpr int kChampDebit = 102;
inline constexpr int kChampCredit = 103;
inline constexpr int kChampPiece = 104;
inline constexpr int kChampLibelle = 105;
inline constexpr int kChampBase = 106;   // the amount, in the base currency
inline constexpr int kChampStatut = 107;
inline constexpr int kChampCours = 111;
inline constexpr int kChampDevise = 112;  // the foreign amount

}  // namespace entryline
