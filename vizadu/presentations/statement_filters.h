// The account totals of a statement: recomputed from the entries that pass the presentation's filter
// (dates or imputation periods, text criteria, marks, states, before closing), pre-entered entries left
// out, then the group totals.
#pragma once

#include "vizadu/engine/core/selection.h"

class CFiltreEcritures;
struct PtrList;
class CVedrinDoc;

namespace pres {

// The engine's selection criteria of a presentation filter; with avantBouclement, closing entries are
// left out.
CritereSelection CritereDepuisFiltre(const CVedrinDoc& doc, const CFiltreEcritures& filtre, bool avantBouclement);

// Rewrites every account's totals from the entries passing the filter (all entries when the filter is
// off and closing entries are kept), then recomputes the group totals with the closing-account list
// (tab-separated numbers; null for none). With `selection`, the list of the entries that passed is
// handed over to the caller when a criterion selected them (null without criteria: every entry
// passed, and the totals come from one walk over the books without a list). 0, or the engine's error (the totals
// then hold what the books give without the filter's criteria).
int CalculeSoldesFiltre(CVedrinDoc& doc, const CFiltreEcritures& filtre, bool avantBouclement,
                        const char* listeBouclement = nullptr, PtrList** selection = nullptr);

}  // namespace pres
