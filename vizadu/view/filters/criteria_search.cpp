/*
 * Implements two line searches for the search dialogs. EntryCriteriaSearch hands the whole search
 * to entryline::RechercheSuivante. AccountCriteriaSearch walks the shown lines one at a time,
 * loading each into the document's line buffer 1. It then checks whether the lowercased account
 * number and title contain the lowercased criteria texts.
 */
#include "vizadu/view/filters/criteria_search.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/presentations/presentation_lines.h"
#include "vizadu/view/filters/search_dialogs.h"

namespace vfilter {
namespace {

std::string Folded(std::string text)
{
    // Lowercases byte by byte; the cast to unsigned char keeps tolower defined for bytes above
    // 127.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

EntryCriteriaSearch::EntryCriteriaSearch(CVedrinDoc& doc, entryline::CriteresRecherche criteria)
    : m_doc(doc), m_criteria(std::move(criteria))
{
}

int EntryCriteriaSearch::Next(int start, int direction, int& first, int& last)
{
    // first is seeded with the start line; RechercheSuivante then sets both first and last.
    first = start;
    return entryline::RechercheSuivante(m_doc, &first, &last, direction, m_criteria);
}

AccountCriteriaSearch::AccountCriteriaSearch(CVedrinDoc& doc, const CriteresComptes& criteria)
    : m_doc(doc), m_title(Folded(criteria.titre)), m_number(Folded(criteria.numero))
{
}

bool AccountCriteriaSearch::LineMatches(int line)
{
    // A line that fails to load is skipped as a non-match; a load overwrites buffer 1.
    if (pres::LoadLigne(m_doc, 1, line, nullptr, false) != 0) return false;
    Compte& account = m_doc.GetLigneBuffer(1).m_compte;
    if (account.IsVide()) return false;
    if (!m_number.empty() && Folded(account.number).find(m_number) == std::string::npos) return false;
    return m_title.empty() || Folded(m_doc.GetCompteTitre(account)).find(m_title) != std::string::npos;
}

int AccountCriteriaSearch::Next(int start, int direction, int& first, int& last)
{
    // With both texts empty there is nothing to look for, so the search returns 1 at once.
    if (m_title.empty() && m_number.empty()) return 1;
    const int count = m_doc.Etat().lignes;
    for (int line = std::min(start, count) + direction; line >= 0 && line < count; line += direction) {
        if (LineMatches(line)) {
            first = last = line;
            return 0;
        }
    }
    return 1;
}

}  // namespace vfilter
