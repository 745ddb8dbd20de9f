/*
 * Copies the shown presentation as text, one line at a time. Each line is loaded into the
 * document, then each view column's cell text is read (journal columns mapped to their cell codes
 * first), stripped of its outer blanks and joined with tabs before the line is written to the
 * buffer.
 */
#include "vizadu/view/presentation_text.h"

#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/services/presentation.h"
#include "vizadu/presentations/cell_texts.h"
#include "vizadu/presentations/presentation_lines.h"
#include "vizadu/text/small_collections.h"
#include "vizadu/view/view_columns.h"

namespace vview {
namespace {

// Only spaces at either end go, so "  12,50 " becomes "12,50"; an empty or all-blank cell gives an
// empty string, which still leaves its tab in the line.
std::string SansAlignement(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

void WritePresentationText(CVedrinDoc& doc, vizui::CClipboardText& out)
{
    const ColumnTable columns = ReadColumnTable(doc);
    const bool journal = doc.GetPresentationKind() == presentation::kJournal;
    for (int line = 0; line < doc.Etat().lignes; ++line) {
        // A line that fails to load is skipped without writing an empty line, so the text can have
        // fewer lines than the presentation.
        if (pres::LoadLigne(doc, 1, line, nullptr, false) != 0) continue;
        std::string text;
        for (int j = 0; j < columns.count; ++j) {
            // In the journal, view column j is mapped to its cell code as the view does; other
            // presentations use j itself.
            const int code = journal ? MapJournalColumn(doc, j, false, doc.IsAnalytique() != 0) : j;
            std::string cell;
            std::uint32_t background = 0;
            pres::GetCellTexteCouleur(doc, 1, code, pres::OptionsCellule{}, cell, background);
            if (j > 0) text += '\t';
            text += SansAlignement(cell);
        }
        out.WriteLine(text);
    }
}

}  // namespace vview
