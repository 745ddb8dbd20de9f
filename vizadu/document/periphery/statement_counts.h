// How often each group and reference text occurs around an account statement: on its lines, among
// the entries of its account over the whole year and in the books; and, for the searched group and
// reference, the other accounts whose entries carry them, which the details dialog lists.
#pragma once

#include <map>
#include <string>

class CExtraitLignes;
class CVedrinDoc;

// Text (or account number) -> count. Empty texts are not counted.
using Comptage = std::map<std::string, int>;

struct ComptagesGroupes {
    Comptage lignesGroupes, lignesReferences;    // statement lines
    Comptage anneeGroupes, anneeReferences;      // entries of the statement's account over the year
    Comptage livresGroupes, livresReferences;    // entries of all journals, pre-entered ones left out
    Comptage comptesGroupe, comptesReference;    // accounts of the searched texts' entries that do not
                                                 // involve the statement's account
};

// Counts afresh around the statement lines; groupe and reference are the searched texts.
ComptagesGroupes BuildGroupeCounts(CVedrinDoc& doc, const CExtraitLignes& lines, const std::string& groupe,
                                   const std::string& reference);
