// Finding lines of the journal: the quick search of the search bar (a text looked for in the columns
// the options switch on, numbers compared without their separators), the criteria search of the
// entry-search dialog (any or all of its criteria), the first line on or after a date, and the search
// step of the commands, which starts over once from the other end before it reports that nothing was
// found. The bar's recent texts are kept here too.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "vizadu/engine/core/montant.h"
#include "vizadu/engine/core/records.h"
#include "vizadu/res/resource.h"

class CVedrinDoc;

namespace entryline {

inline constexpr std::size_t kHistoriqueMax = 20;
inline constexpr std::size_t kNombreMax = 99;

// The text looked for in another without regard to case; an empty text never matches. With whole
// words, the text found starts the cell or follows a separator and ends it or is followed by one.
bool FindWord(const std::string& in, const std::string& what, bool wholeWords);
// The text with the document's thousands separator dropped, its zero-display characters as "0" and its
// decimal character as ".", at most 99 characters: "1'250.00" reads "1250.00".
std::string NormaliseNombre(const CVedrinDoc& doc, const std::string& text);
// An amount written plainly: "." as decimal point, "-" as sign, no separator ("-1250.00").
std::string MontantSimple(Montant amount, int decimals);

// The quick search on one entry: its text, piece, accounts, group and reference, amount, VAT code or
// cost centre, quantity and modification date by the switches of the document's options (the last
// three only where the presentation shows their column); day, when not 0, matches the entry's date.
bool TestEcritureRecherche(const CVedrinDoc& doc, const std::string& text, const std::string& number,
                           const Ecriture& entry, std::int32_t day = 0);
// Walks the shown list from *first by direction (+1, -1) to the next entry that matches: 0 and the
// line in first and last, 1 when the end is reached. Never wraps.
int RechercheRapide(const CVedrinDoc& doc, int* first, int* last, int direction, const std::string& text);

// Criteria of the entry-search dialog that this search reads.
struct CriteresRecherche {
    bool tousCriteres = false;   // all criteria must match (else any one suffices)
    bool jokers = false;         // patterns as '|' lists with '*', '?' and sets
    std::string texte;
    bool texteExact = false;
    std::string piece;
    bool pieceExacte = false;
    std::string compte;
    Montant montantDe = 0;
    Montant montantA = 0;
    bool avecMontantDe = false;
    bool avecMontantA = false;
    int marquees = -1;           // -1 not asked, 1 marked, 0 unmarked
    int codeTVA = -1;            // -1 any, 0 without VAT code, -2 on an account not moved to the new rates
    float tauxTVA = 0;           // with a code above 0: the entry's rate too, when this is above 0
    // The entry shows one of the VAT problems switched on; not asked while the test is not given.
    bool problemesTVA = false;
    std::array<int, 4> choixProblemesTVA{1, 1, 1, 1};
    std::function<bool(const Ecriture& entry, const std::array<int, 4>& switches)> testProblemesTVA;
};
// True when the entry answers the criteria; a criterion left empty is true with "all", false with "any".
// The accounts of the VAT-code criterion -2 are looked up in core.
bool TestCriteres(const CriteresRecherche& criteria, const Ecriture& entry, const Vizadu* core = nullptr);
int RechercheSuivante(const CVedrinDoc& doc, int* first, int* last, int direction, const CriteresRecherche& criteria);

// The first line of the shown list dated on or after day, from line on; the last line when none is.
int FindLigneDate(const CVedrinDoc& doc, int line, std::int32_t day);

// One step of a search command from start (-1: none, or a line beyond the list: start over): the
// search runs to the end, then once more from the other end (wrapped tells it did); 0 and the line
// found, or 41207.
template <class Search>
int SearchStep(int lineCount, int start, int direction, Search search, int* found, bool* wrapped)
{
    if (wrapped != nullptr) *wrapped = false;
    if (direction != 1 && direction != -1) return IDS_NO_RESULT;
    bool over = start < 0 || start >= lineCount;
    for (int pass = 0; pass < 2; ++pass) {
        int line = over ? (direction < 0 ? lineCount : -1) : start;
        int last = line;
        if (search(&line, &last, direction) == 0) {
            *found = line;
            return 0;
        }
        over = true;
        if (pass == 0 && wrapped != nullptr) *wrapped = true;
    }
    return IDS_NO_RESULT;
}

// The search bar's recent texts: the text goes to the front, once, and the list keeps at most 20.
void AddSearchHistory(std::vector<std::string>& list, const std::string& text);

}  // namespace entryline
