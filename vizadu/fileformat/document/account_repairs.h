// Repairs of the chart of accounts after load: accounts that entries name but the chart lacks, the
// opening-balance account, group and mirror fields, missing closing accounts, title indents, cost
// centre names and account numbers that end in blanks. Each repair is a step of its own that leaves
// the chart as it is when it finds nothing to do; none shows anything, the caller tells the user.
//
// Terms: a balance-sheet account has category bit 0x2 or 0x4, an operating account 0x20; a title
// account has flag 0x08, a group 0x10, a mirror 0x20; an opening entry has flag 0x2. Numbers compare
// byte by byte.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CVedrinDoc;

namespace fileformat {

// The opening-balance account of the file and the switch that makes opening entries use it.
struct SoldesNouveau {
    std::string compte;
    bool actif = false;
};

// Creates, for every number an entry names (pre-entered entries included, placeholders skipped) that
// the chart lacks, an account titled "XXXX" in the current plan language, copied from the nearest
// ordinary account below the number (else above it). The numbers collected, in first-appearance order,
// for the message that lists them; an account the core refuses is listed but not created.
std::vector<std::string> CreateMissingComptes(CVedrinDoc& doc);

// Keeps an existing opening-balance account; otherwise chooses the number most used as the operating
// side of opening entries and as closing account of balance-sheet accounts, and turns the switch off
// when there is none.
void FindCompteSoldesNouveau(CVedrinDoc& doc, SoldesNouveau& setting);

// The number of opening entries (both accounts existing, one operating and the other balance-sheet)
// whose operating side differs from number; unless countOnly, that side takes the number.
int ReplaceCompteOuverture(CVedrinDoc& doc, bool countOnly, const std::string& number);
int ReplaceCompteSoldesNouveau(CVedrinDoc& doc, bool countOnly, const SoldesNouveau& setting);

// Titles and groups lose their closing account; a group field that names a detail account is
// emptied, one that names no account takes the group account its trimmed text names.
void RepairComptesGroupes(CVedrinDoc& doc);
// A mirror account whose partner does not exist stops being a mirror.
void RepairComptesMiroir(CVedrinDoc& doc);
// With the opening-balance switch off and at least 30 balance-sheet accounts: those without closing
// account take the most used one (among equal counts the greatest number).
void FillMissingOuvBouclComptes(CVedrinDoc& doc, bool soldesNouveauActif);
// Titles lose leading " > " indents and the translated indent; positions 60 to 62 of the texts of
// every plan language take those of the first language.
void CleanTitlesIndent(CVedrinDoc& doc, const std::string& translatedIndent);
// Cost centres whose name has blanks at an end, or is empty, take a trimmed name no other centre has,
// with "_" in front as often as needed.
void RepairCentreNames(CVedrinDoc& doc);

// Account numbers that end in blanks: when a trimmed number equals another account's number nothing
// changes and the conflicts are returned ("spaced" then "plain" number per pair) for the message that
// lists them; otherwise every such account and the entries that name it take the trimmed number.
std::vector<std::pair<std::string, std::string>> RepareComptesAvecEspaces(CVedrinDoc& doc);

}  // namespace fileformat
