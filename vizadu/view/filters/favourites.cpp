/*
 * Turns the favourite picked in the caller's dialog into the current parameters of its kind,
 * copying its settings and name, then either applying its filter or resetting the current filter;
 * the dialog and message callbacks keep this free of window code.
 */
#include "vizadu/view/filters/favourites.h"

#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/params/doc_favori.h"

namespace vfilter {

int ChooseFavori(CVedrinDoc& doc, int& kind, const std::function<std::optional<ChoixFavori>(CVedrinDoc&)>& dialog,
                 const std::function<void(int message)>& inform)
{
    // Favourites are counted over every non-null collection; a single one is enough to open the
    // dialog.
    int favoris = 0;
    for (const auto& collection : doc.Params().Kinds())
        if (collection != nullptr) favoris += collection->GetCount();
    if (favoris == 0) {
        if (inform) inform(kIdsAucunFavori);
        return 2;
    }
    const std::optional<ChoixFavori> choix = dialog ? dialog(doc) : std::nullopt;
    if (!choix || choix->favori == nullptr) return 2;
    CDocFavori* current = doc.Params().GetCurrentParam(choix->kind);
    if (current == nullptr) return 2;
    current->CopyFrom(*choix->favori);
    current->SetNom(choix->favori->GetNom());
    if (choix->appliqueFiltre) {
        doc.ApplyFavoriFiltre(choix->kind, choix->favori);
    } else {
        // Without the favourite's filter the presentation shows the whole year.
        current->SetFiltreActif(0);
        current->GetFiltre().Reset();
    }
    // E.g. a favourite of kind 24 yields kind 14; every other kind passes through unchanged.
    kind = choix->kind == 18 || choix->kind == 24 ? 14 : choix->kind;
    return 1;
}

}  // namespace vfilter
