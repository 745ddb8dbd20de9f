// The account extract: the entries of one account in the journal's order with a running balance,
// opened by the balance carried over from before the filter's first day and closed by the line of
// movements. The build leaves the entries in the document's selection and the running values in its
// extract state, which the extract's lines and cells read.
#pragma once

class CVedrinDoc;

namespace pres {

// Builds the extract of the extract parameters' account; with none, of the first account that takes
// entries, which is written back into the parameters. The line count becomes the entries, the opening
// line and the line of movements. 0 or the engine's error of the selection (nothing is shown then).
int BuildExtrait(CVedrinDoc& doc);

}  // namespace pres
