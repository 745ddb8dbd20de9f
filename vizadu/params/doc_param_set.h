// The presentation parameters of one document: the current block of every block class and the
// favourites of each kind of the kind list, bound together. The collections come in the fixed order of
// the kind list, which is also the order in which they and the current blocks are stored:
//   2, 3, 4, 5, 23, 14 (24 in the municipal mode), 9, 12, 17, 1, 0, 16, 13, 11, 10, 19.
// The collection of kind 16 is bound to the trial balance's block; the journal balance's own block is
// stored by the file writer on its own.
//
// Current-blocks text: 32-bit n (16 when storing); then for the first n collections of the kind list,
// the bound block's source identifier (text), its first six export switches (32-bit) and its base part.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "vizadu/params/favori_collection.h"
#include "vizadu/params/param_classes.h"

class DocParamSet {
public:
    static constexpr int kCollections = 16;

    // Builds every block and collection and binds them in the order of the kind list.
    explicit DocParamSet(FavoriOwner* owner);
    DocParamSet(const DocParamSet&) = delete;
    DocParamSet& operator=(const DocParamSet&) = delete;

    // The collections in the order of the kind list.
    const std::array<std::unique_ptr<CFavoriCollection>, kCollections>& Kinds() const { return m_kinds; }
    // The first collection of the kind list with that kind, or null.
    CFavoriCollection* GetCollection(int kind) const;
    // The current block of a kind (municipal kinds 6 to 8, 18 as 14, 24 as 14 in the normal mode), or
    // null when no collection has the kind.
    CDocFavori* GetCurrentParam(int kind);
    // The favourite the current block of the shown kind last received, or null.
    CDocFavori* GetCurrentFavori(int shownKind);
    std::string GetCurrentFavoriNom(int shownKind);
    std::string GetCurrentFavoriTitre(int shownKind);
    // Every favourite, then the current block, of every collection, in order.
    void NotifyCompteChanged(int action, const std::string& oldText, const std::string& newText);
    // The filter dates of every favourite one year on; current blocks stay.
    void ShiftFavorisOneYear();
    // Favourites text. Loading stops at an exhausted text or at a favourite that cannot be read (the
    // text is then damaged: what was read stays, later collections stay empty) and answers false.
    bool SerializeFavoris(CDualArchive& ar, int version);
    void SerializeCurrentParams(CDualArchive& ar);

    CParamJournal journal;
    CParamPlan plan;
    CParamBalance balance;
    CParamCompte compte;
    CParamBilan bilan;
    CParamPP pp;
    CParamCompChange compChange;
    CParamResumeTVAold resumeTVAold;
    CParamResumeTVA resumeTVA;
    CParamResumePer resumePer;
    CParamDecTVA decTVA;
    CParamBudget budget;
    CParamBalanceJournal balanceJournal;
    CParamAnalyt analyt;
    CParamCompteResultat compteResultat;
    CParamQuant quant;
    CParamBilanNMC bilanNMC;
    CParamTachesNMC tachesNMC;
    CParamApercuNMC apercuNMC;

private:
    std::array<std::unique_ptr<CFavoriCollection>, kCollections> m_kinds;
};
