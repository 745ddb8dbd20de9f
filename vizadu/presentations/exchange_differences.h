// The exchange differences: one row per account kept in a foreign currency with its currency, the
// currency's current rate, its currency balance, the value of that balance at the current rate, its
// book balance and the difference, optionally closed by a total row. Built as a cell grid.
#pragma once

class CVedrinDoc;

namespace pres {

// Recomputes the account totals over the presentation's filter (closing entries left out when its
// options say so) and builds the grid; the line count becomes the rows kept. 0 or the engine's error
// of the totals.
int BuildDifferencesChange(CVedrinDoc& doc);

}  // namespace pres
