// Which translatable standard texts each presentation uses: the standard-texts dialog shows, for the
// presentation kind chosen in it, only these texts and in this order.
#pragma once

#include <vector>

// Pseudo-kinds of shared lists.
inline constexpr int kTextsPrintedPages = -2;     // texts common to the printed pages
inline constexpr int kTextsSteppedResult = -3;    // stepped income statement and budget

// The string numbers a presentation kind uses, in order (repeated numbers repeated); null for a kind
// without a list.
const std::vector<int>* GetPresentationTextIds(int kind);
