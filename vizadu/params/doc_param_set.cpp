/*
 * Builds a document's sixteen favourite collections and routes lookups, account-change notices,
 * date shifts and storage through them. Each collection is bound to a current-block member. A
 * lookup goes from kind to collection, then to the current block, its source identifier and
 * finally the favourite. Both serialise methods walk the collections in their fixed order.
 */
#include "vizadu/params/doc_param_set.h"

#include <exception>

#include "libquessa/trace_file.h"
#include "vizadu/params/program_mode.h"

using params::detail::Ser;

DocParamSet::DocParamSet(FavoriOwner* owner)
{
    // The budgets collection takes the kind of the mode at construction and is not rebound later.
    const int budgetKind = vizadu::IsNMC() ? kind::kBudgetNMC : kind::kBudget;
    const std::pair<int, CDocFavori*> order[kCollections] = {
        {kind::kBalance, &balance},   {kind::kCompte, &compte},        {kind::kBilan, &bilan},
        {kind::kPP, &pp},             {kind::kCompteResultat, &compteResultat}, {budgetKind, &budget},
        {kind::kCompChange, &compChange}, {kind::kResumeTVA, &resumeTVA}, {kind::kAnalyt, &analyt},
        {kind::kPlan, &plan},         {kind::kJournal, &journal},      {kind::kBalanceJournal, &balance},
        {kind::kDecTVA, &decTVA},     {kind::kResumeTVAold, &resumeTVAold}, {kind::kResumePer, &resumePer},
        {kind::kQuant, &quant}};
    for (int i = 0; i < kCollections; ++i) {
        m_kinds[static_cast<std::size_t>(i)] = std::make_unique<CFavoriCollection>(owner);
        // Entry i of order becomes entry i of m_kinds, which fixes the stored order.
        m_kinds[static_cast<std::size_t>(i)]->SetKind(order[i].first, order[i].second);
    }
}

CFavoriCollection* DocParamSet::GetCollection(int k) const
{
    for (const auto& collection : m_kinds)
        if (collection->GetKind() == k) return collection.get();
    return nullptr;
}

CDocFavori* DocParamSet::GetCurrentParam(int k)
{
    const bool nmc = vizadu::IsNMC();
    // The municipal blocks have no collection, so they are answered directly, and only in the
    // municipal mode.
    if (nmc && k == kind::kBilanNMC) return &bilanNMC;
    if (nmc && k == kind::kTachesNMC) return &tachesNMC;
    if (nmc && k == kind::kApercuNMC) return &apercuNMC;
    // In the normal mode, kind 24 becomes 14 and reaches the budgets collection bound to 14.
    if (k == kind::kBudgetPeriodes || (!nmc && k == kind::kBudgetNMC)) k = kind::kBudget;
    const CFavoriCollection* collection = GetCollection(k);
    return collection ? collection->GetCurrent() : nullptr;
}

CDocFavori* DocParamSet::GetCurrentFavori(int shownKind)
{
    if (!vizadu::IsNMC() && shownKind == kind::kBudgetNMC) shownKind = kind::kBudget;
    CFavoriCollection* collection = GetCollection(shownKind);
    const CDocFavori* current = GetCurrentParam(shownKind);
    // An empty source means the current block came from no favourite, so there is nothing to look
    // up.
    if (!collection || !current || current->GetSourceId().empty()) return nullptr;
    return collection->FindByIdentifier(current->GetSourceId());
}

std::string DocParamSet::GetCurrentFavoriNom(int shownKind)
{
    const CDocFavori* favori = GetCurrentFavori(shownKind);
    return favori ? favori->GetNom() : std::string();
}

std::string DocParamSet::GetCurrentFavoriTitre(int shownKind)
{
    const CDocFavori* favori = GetCurrentFavori(shownKind);
    return favori && favori->IsTitreActif() ? favori->GetTitre() : std::string();
}

void DocParamSet::NotifyCompteChanged(int action, const std::string& oldText, const std::string& newText)
{
    for (const auto& collection : m_kinds) {
        collection->NotifyCompteChanged(action, oldText, newText);
        // GetCurrent is used unchecked: the constructor bound a block to every collection.
        collection->GetCurrent()->OnCompteChanged(action, oldText, newText);
    }
}

void DocParamSet::ShiftFavorisOneYear()
{
    for (const auto& collection : m_kinds) collection->ShiftDatesOneYear();
}

bool DocParamSet::SerializeFavoris(CDualArchive& ar, int version)
{
    for (const auto& collection : m_kinds) {
        // A text that ends before all collections are read counts as complete; the later
        // collections stay empty and true is answered.
        if (!ar.IsStoring() && ar.AtEnd()) return true;
        try {
            if (!collection->SerializeFavoris(ar, version)) return false;
        } catch (const std::exception& e) {
            // Failures while storing go to the caller; on loading, a truncated text is logged and
            // answered false.
            if (ar.IsStoring()) throw;
            TraceMessage("DocParamSet: favourites text ends inside kind %d: %s\n", collection->GetKind(), e.what());
            return false;
        }
    }
    return true;
}

void DocParamSet::SerializeCurrentParams(CDualArchive& ar)
{
    std::int32_t n = kCollections;
    // Loading replaces n with the stored count, and the loop stops at the smaller of that count
    // and 16.
    Ser(ar, n);
    for (int i = 0; i < kCollections && i < n; ++i) {
        CDocFavori& block = *m_kinds[static_cast<std::size_t>(i)]->GetCurrent();
        // The source goes through a local for Ser and is applied only after the base part has
        // loaded.
        std::string source = block.GetSourceId();
        Ser(ar, source);
        ExportOptions& ex = block.GetExport();
        // Only the first six switches are stored; commentaires and suiviModifications keep their
        // values.
        params::detail::SerAll(ar, ex.nomsColonnes, ex.nomPresentation, ex.indentation, ex.texteEtendu,
                               ex.nombresTableur, ex.reserve);
        block.SerializeBase(ar);
        if (!ar.IsStoring()) block.SetSourceId(source);
    }
}
