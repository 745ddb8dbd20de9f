// Choosing a favourite: the saved parameters of a presentation become its current parameters, with
// the favourite's filter when the user asks for it, else without any date restriction. A file without
// favourites tells the user how to make some and switches nothing.
#pragma once

#include <functional>
#include <optional>

class CDocFavori;
class CVedrinDoc;

namespace vfilter {

inline constexpr int kIdsAucunFavori = 43088;

// What the favourites dialog gives back.
struct ChoixFavori {
    CDocFavori* favori = nullptr;  // the chosen favourite (owned by its collection)
    int kind = -1;                 // its presentation kind
    bool appliqueFiltre = false;   // "Active le filtre associé au favori"
};

// 1 and the kind to show (budgets 18 and 24 give 14, whose block they share) after a choice; 2 when the
// file has no favourite (43088 told through inform) or the dialog was cancelled.
int ChooseFavori(CVedrinDoc& doc, int& kind, const std::function<std::optional<ChoixFavori>(CVedrinDoc&)>& dialog,
                 const std::function<void(int message)>& inform);

}  // namespace vfilter
