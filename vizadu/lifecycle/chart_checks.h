// The checks of the chart that every open of a user's file runs: VAT codes whose account is missing
// or unsuitable (reported only), group accounts that name themselves as their group, and group
// accounts that carry entries (both repaired in memory, then reported for review). None marks the
// document modified: the repairs reach the file with its next save.
#pragma once

#include <string>
#include <vector>

class CVedrinDoc;
struct Compte;

namespace lifecycle {

inline constexpr int kGroupsNamingThemselves = 43024;
inline constexpr int kGroupsWithEntries = 43025;

// The names of the VAT codes of the file's method whose account is missing or is a title, group,
// mirror or 0x80 account. Empty when the file does not keep VAT on its codes.
std::vector<std::string> CheckVatCodeAccounts(const CVedrinDoc& doc);

// Every account whose group is its own number, its group then emptied.
std::vector<Compte*> RepairGroupsNamingThemselves(CVedrinDoc& doc);

// Group accounts used by entries become ordinary accounts (listed once, in journal order): they
// close into the dominant closing account of the balance-sheet accounts when there is one (at least
// 0.66 of them close into it), and their members move up to the converted account's own group.
std::vector<Compte*> ConvertGroupsWithEntries(CVedrinDoc& doc);

}  // namespace lifecycle
