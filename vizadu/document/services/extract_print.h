// The accounts a print of account extracts covers: by the print mode, in chart order, each printed
// later as its own extract. Title accounts are never printed, group accounts only as the shown
// account, and accounts flagged to be left out of prints only while the file asks for it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CVedrinDoc;
struct Compte;

// Print modes of the extract print.
enum ModeImpressionExtraits : int {
    kImpressionCompteAffiche = 0,  // the extract's own account
    kImpressionTous = 1,
    kImpressionActifs = 2,         // 2 to 6: category bits 0x2, 0x4, 0x8, 0x10, 0x20
    kImpressionExploitation = 6,
    kImpressionPlage = 7,          // from the account numbered `first` up to the one numbered `last`
    kImpressionMarques = 8,        // accounts with flag 0x100000
    kImpressionGroupe = 9,         // accounts under the print group account (any other mode too)
};

inline constexpr std::uint32_t kCompteImprime = 0x100000;      // chosen for the extract print
inline constexpr std::uint32_t kCompteSansImpression = 0x200000; // left out of prints on request

// The accounts to print. first and last serve mode 7 (a first bound that names no account prints
// nothing; a last bound that names none prints to the end of the chart); group serves mode 9;
// omitFlagged leaves out the accounts with flag 0x200000.
std::vector<const Compte*> ComptesImpressionExtraits(const CVedrinDoc& doc, int mode, const std::string& first,
                                                     const std::string& last, const std::string& group,
                                                     bool omitFlagged);
