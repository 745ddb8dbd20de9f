// The document's side of a switch: the kind becomes the shown one and its lines are built. The
// journal selects the entries of the current journal, the chart lists its accounts, and the trial
// balance, the balance sheet, the profit and loss, the ratios, the journal balance and the quantities
// build their statements; a kind without a builder shows no line.
#pragma once

#include <functional>

class CVedrinDoc;

namespace frame {

// Builds the lines of the kind into the document (its selection, line count, derived lists): 0 or the
// message number of a failure, which the build returns.
using PresentationBuilder = std::function<int(CVedrinDoc& doc)>;

// Registers the builder of a kind, replacing the one it had; an empty builder removes it.
void SetPresentationBuilder(int kind, PresentationBuilder builder);
bool HasPresentationBuilder(int kind);

// Makes the kind the shown one, resets the view's selection words and what the shown presentation
// derived, and builds it: 0, or the builder's message number (the kind stays shown, with the lines
// the builder left).
int ShowPresentationDocument(CVedrinDoc& doc, int kind);

// The journal's entries: those of the current journal (every journal's own and the entries common to
// all), all entries but the pre-entered ones for -1, the pre-entered ones for -3, within the journal
// filter's dates or periods and its marked-entries choice. 0, or the engine's error when the list
// cannot be made.
int SelectEcrituresJournal(CVedrinDoc& doc);

}  // namespace frame
