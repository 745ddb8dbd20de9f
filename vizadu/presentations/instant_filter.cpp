/*
 * Decides whether a line being built passes the search bar's instant filter, and whether one cell
 * matches the quick search. TestCelluleRecherche maps the column's search kind to an options
 * switch. It then compares upper-cased, accent-free text, or, for amounts and quantities, both
 * sides passed through NormaliseNombre. CFiltreInstantane keeps the options, the document's filter
 * switch and the column kinds, and a per-line match flag that the column tests set and TakeMatch
 * reads and clears.
 */
#include "vizadu/presentations/instant_filter.h"

#include <cctype>

#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/montant_texte.h"
#include "vizadu/presentations/column_descriptors.h"
#include "vizadu/presentations/column_layouts.h"
#include "vizadu/text/folding.h"
#include "vizadu/text/list_positions.h"

namespace pres {
namespace {

using Switch = vizui::CRapidSearchOptions::Switch;

// The switch that turns the search of a column kind on; -1 for a kind the quick search never tests.
int SwitchOf(int searchKind)
{
    switch (searchKind) {
    case 2: return Switch::kAccounts;
    case 3: return Switch::kTexts;
    case 4: return Switch::kAmounts;
    case 5: return Switch::kPieces;
    case 6: case 9: return Switch::kGroupColumns;
    case 7: return Switch::kCostCentres;
    case 8: return Switch::kVatCodes;
    case 10: return Switch::kQuantity;
    case 11: return Switch::kModificationDate;
    default: return -1;
    }
}

// Any byte of 0xC0 or above also counts as part of a word, so such a byte beside a hit stops a
// whole-word match.
bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || static_cast<unsigned char>(c) >= 0xC0; }

// The text holds the sought text; with wholeWords only where no letter or digit touches it.
bool Contient(const std::string& text, const std::string& sought, bool wholeWords)
{
    if (sought.empty()) return false;
    // Each occurrence is tried, restarting one byte on. In "ABC AB" with whole words, the hit at 0
    // fails on 'C' and the one at 4 succeeds.
    for (std::size_t at = text.find(sought); at != std::string::npos; at = text.find(sought, at + 1)) {
        if (!wholeWords) return true;
        const bool before = at == 0 || !IsWordChar(text[at - 1]);
        const std::size_t end = at + sought.size();
        const bool after = end >= text.size() || !IsWordChar(text[end]);
        if (before && after) return true;
    }
    return false;
}

}  // namespace

std::string NormaliseNombre(const std::string& text)
{
    std::string digits;
    bool sign = false;
    // A '.' anywhere makes every ',' a thousands separator. Without one, the first ',' becomes the
    // decimal point: "1'234,50" and "1,234.50" both give "1234.50".
    bool point = text.find('.') != std::string::npos;
    for (char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c)) != 0) digits += c;
        else if (c == '-' && digits.empty() && !sign) sign = true;
        else if (c == '.' || (c == ',' && !point)) {
            if (digits.find('.') != std::string::npos) return {};
            digits += '.';
            point = true;
        } else if (c != '\'' && c != ',' && c != ' ' && c != '\xA0') {
            // Any other character, including a '-' after a digit or a second '-', makes the result
            // empty.
            return {};
        }
    }
    if (digits.empty() || digits == ".") return {};
    return sign ? "-" + digits : digits;
}

bool TestCelluleRecherche(const vizui::CRapidSearchOptions& options, const std::string& cell, int searchKind)
{
    const int which = SwitchOf(searchKind);
    if (which < 0 || options.switches[static_cast<std::size_t>(which)] == 0) return false;
    const bool wholeWords = options.switches[Switch::kWholeWords] != 0;
    // Amount and quantity kinds ignore the whole-words switch and match as substrings of the
    // normalised cell, so "5" finds "1250.00". A search text that is no number matches nothing.
    if (searchKind == 4 || searchKind == 10) {
        const std::string number = NormaliseNombre(options.searchText);
        return !number.empty() && Contient(NormaliseNombre(cell), number, false);
    }
    return Contient(vizui::CopyUpperNoAccents(cell), vizui::CopyUpperNoAccents(options.searchText), wholeWords);
}

CFiltreInstantane::CFiltreInstantane(const CVedrinDoc& doc, const vizui::CRapidSearchOptions& options)
    : m_options(options), m_active(doc.IsRapidActive() ? 1 : 0)
{
    // The position list has one entry more than the kinds taken here.
    const int count = static_cast<int>(GetColumnPositions(doc).size()) - 1;
    for (int i = 0; i < count; ++i) m_kinds.push_back(GetColumnInfo(doc, i).recherche);
}

bool CFiltreInstantane::Applies() const { return m_active != 0 && m_match == 0 && !m_options.searchText.empty(); }

int CFiltreInstantane::TestColonne(int column, const std::string& text)
{
    // With the filter off, or a column already matched, the flag is forced to 1 and the line
    // counts as matching.
    if (!Applies()) {
        m_match = 1;
        return 1;
    }
    // A column without a kind gets kind 0, which SwitchOf maps to no switch, so it never matches.
    const int kind = column >= 0 && column < static_cast<int>(m_kinds.size()) ? m_kinds[static_cast<std::size_t>(column)] : 0;
    m_match = TestCelluleRecherche(m_options, text, kind) ? 1 : 0;
    return m_match;
}

int CFiltreInstantane::TestMontant(int column, Montant amount)
{
    if (!Applies()) {
        m_match = 1;
        return 1;
    }
    char buffer[64] = {};
    MontantToTextPlain(amount, buffer, 2);
    m_match = 0;
    if (column < 0 || column >= static_cast<int>(m_kinds.size())) return 0;
    return TestColonne(column, buffer);
}

int CFiltreInstantane::TakeMatch()
{
    const int match = m_match;
    m_match = 0;
    return match;
}

}  // namespace pres
