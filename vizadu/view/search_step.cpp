/*
 * Steps through the shown presentation's lines looking for the next one whose cells contain a
 * text, ignoring case. SearchStepper picks the starting line, asks a LineSearch for the next hit
 * in one direction, and wraps once to the far end before reporting failure. Two fields carry over
 * between steps: whether any step has run and the last hit, which is used when nothing is
 * selected.
 */
#include "vizadu/view/search_step.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/services/presentation.h"
#include "vizadu/presentations/cell_texts.h"
#include "vizadu/presentations/presentation_lines.h"
#include "vizadu/res/resource.h"
#include "vizadu/ui/error_messages.h"
#include "vizadu/view/document_view.h"
#include "vizadu/view/view_columns.h"
#include "vizadu/view/view_ids.h"

namespace vview {
namespace {

std::string Lower(std::string text)
{
    // Bytes go to std::tolower as unsigned char, as it requires; case folding follows the current
    // C locale.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

// The search text is lowered once here; each cell text is lowered at each comparison.
CellTextSearch::CellTextSearch(CVedrinDoc& doc, std::string text) : m_doc(doc), m_text(Lower(std::move(text))) {}

bool CellTextSearch::LineMatches(int line)
{
    // A line that fails to load never matches.
    if (pres::LoadLigne(m_doc, 1, line, nullptr, false) != 0) return false;
    const ColumnTable columns = ReadColumnTable(m_doc);
    for (int j = 0; j < columns.count; ++j) {
        const int code = m_doc.GetPresentationKind() == presentation::kJournal
                             ? MapJournalColumn(m_doc, j, false, m_doc.IsAnalytique() != 0)
                             : j;
        std::string text;
        std::uint32_t background = 0;
        pres::GetCellTexteCouleur(m_doc, 1, code, pres::OptionsCellule{}, text, background);
        if (Lower(text).find(m_text) != std::string::npos) return true;
    }
    return false;
}

int CellTextSearch::Next(int start, int direction, int& first, int& last)
{
    // An empty text would match every cell, so it is refused and never hits.
    if (m_text.empty()) return 1;
    const int count = m_doc.Etat().lignes;
    for (int line = start + direction; line >= 0 && line < count; line += direction) {
        if (LineMatches(line)) {
            first = last = line;
            return 0;
        }
    }
    return 1;
}

bool SearchStepper::SearchStep(int direction, CVedrinView& view, LineSearch* search)
{
    if (direction != 0 && direction != 1) return false;
    // Direction 0 steps +1 (forward) and 1 steps -1.
    const int step = direction == 0 ? 1 : -1;
    const int count = view.PresentationLineCount();
    int start = view.GetSelFirst();
    // Without a selection, a step resumes from the last hit once any search has run.
    if (start < 0 && m_searchRan) start = m_lastHit;
    // start == count is kept, so a backward step can begin below the last line.
    bool startOver = start < 0 || start > count;
    bool wrapped = false;
    for (;;) {
        // -1 or count so that the exclusive start still lets Next try the first or last line.
        if (startOver) start = step < 0 ? count : -1;
        int first = -1, last = -1;
        // A null search never hits, so it ends in the message after the wrap.
        const bool hit = search != nullptr && search->Next(start, step, first, last) == 0;
        m_searchRan = true;
        if (hit) {
            m_lastHit = first;
            view.SetSelection(first, last, true);
            return true;
        }
        // The second miss ends the step. When the first pass already started from an end, the
        // repeated pass covers the same lines.
        if (wrapped) {
            vizui::ErrorDialog(IDS_NO_RESULT);
            return false;
        }
        wrapped = true;
        startOver = true;
    }
}

}  // namespace vview
