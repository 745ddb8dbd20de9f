// Ids of the resource-table strings the interface reads for itself.
#pragma once

namespace vizui {

inline constexpr int kApplicationTitle = 2;     // the program's name, the caption of its messages
inline constexpr int kLanguageString = 56019;   // the interface language's code: "FRA", "DEU" or "ENG"

}  // namespace vizui
