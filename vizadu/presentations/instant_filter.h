// The instant filter of the search bar as the line builders use it: one tester per build, asked
// column by column whether the line holds the typed text, then whether any column matched; and the
// quick-search test of one cell by its column's search kind, which also colours matching cells.
//
// Invariant: once a column of the line matched, the tester answers 1 without testing until TakeMatch.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vizadu/engine/core/montant.h"

class CVedrinDoc;
namespace vizui {
class CRapidSearchOptions;
}

namespace pres {

// The cell text matches the quick search for its column's search kind (2 account, 3 text, 4 amount,
// 5 piece, 6 group or reference, 7 cost centre, 8 VAT code, 9 the chart's group and closing accounts,
// 10 quantity, 11 timestamp) when that kind's switch is on: the text holds the search text (case and
// accents ignored; whole words with the whole-words switch), or for amounts and quantities the
// normalised cell text holds the search text read as a number. Other kinds never match.
bool TestCelluleRecherche(const vizui::CRapidSearchOptions& options, const std::string& cell, int searchKind);

// A number written with "'", blanks or "," as thousands separators, or "," as decimal point, in the
// plain form of amounts ('.' and '-' only); empty when the text does not read wholly as a number.
std::string NormaliseNombre(const std::string& text);

class CFiltreInstantane {
public:
    // Takes the document's instant-filter switch now (switching it during the build changes nothing)
    // and the search kinds of the shown presentation's columns; the filter text is the options' text.
    CFiltreInstantane(const CVedrinDoc& doc, const vizui::CRapidSearchOptions& options);

    // The match flag after testing the column's text (1 without test while the filter does not apply
    // or a column of the line matched already).
    int TestColonne(int column, const std::string& text);
    // The same for an amount in hundredths written plainly; a column past the shown ones answers 0.
    int TestMontant(int column, Montant amount);
    // The match flag of the line, cleared for the next line.
    int TakeMatch();

private:
    bool Applies() const;
    const vizui::CRapidSearchOptions& m_options;
    int m_match = 0;
    int m_active = 0;
    std::vector<int> m_kinds;   // search kind by column
};

}  // namespace pres
