/*
 * Keeps one kind's favourites in a name-keyed map that owns them. A vector of raw pointers serves
 * as a rebuildable view, walked with a cursor. Removing and renaming rebuild the view with its
 * last sort setting; adding does not, so callers call BuildList before a Next loop. Adding,
 * removing and renaming mark the owning document modified, and loading reads favourites one by one
 * through ReadFavoriHeader.
 */
#include "vizadu/params/favori_collection.h"

#include <algorithm>

#include "libquessa/trace_file.h"
#include "vizadu/params/param_archive_internal.h"
#include "vizadu/text/folding.h"

using params::detail::Ser;

void CFavoriCollection::BuildList(bool sorted)
{
    m_aOrdre.clear();
    for (auto& [name, favori] : m_mapFavoris) m_aOrdre.push_back(favori.get());
    // Each rebuild resets the cursor, so a running Next loop starts over after any rebuild.
    m_nCursor = 0;
    m_bTrie = sorted ? 1 : 0;
    // The stable sort keeps map order for names that compare equal without case and accents, such
    // as "Été" and "ete".
    if (sorted)
        std::stable_sort(m_aOrdre.begin(), m_aOrdre.end(), [](const CDocFavori* a, const CDocFavori* b) {
            return vizui::CompareNoCaseNoAccents(a->GetNom(), b->GetNom()) < 0;
        });
}

bool CFavoriCollection::Next(CDocFavori*& favori)
{
    if (m_nCursor >= static_cast<int>(m_aOrdre.size())) return false;
    favori = m_aOrdre[static_cast<std::size_t>(m_nCursor++)];
    return true;
}

CDocFavori* CFavoriCollection::FindByName(const std::string& name) const
{
    const auto it = m_mapFavoris.find(name);
    return it == m_mapFavoris.end() ? nullptr : it->second.get();
}

CDocFavori* CFavoriCollection::FindByIdentifier(const std::string& id)
{
    // Rebuilds the unsorted view to search it, which also resets a running Next loop.
    BuildList(false);
    for (CDocFavori* favori : m_aOrdre)
        if (favori->GetId() == id) return favori;
    return nullptr;
}

int CFavoriCollection::Newfavori(const std::string& name, std::unique_ptr<CDocFavori>& favori)
{
    TraceMessage("CFavoriCollection::Newfavori: %s\n", name.c_str());
    // A missing block or a taken name changes nothing and leaves the caller's pointer in place.
    if (!favori || m_mapFavoris.count(name)) return 0;
    favori->SetNom(name);
    // The map takes ownership, and the caller's pointer is left empty.
    m_mapFavoris.emplace(name, std::move(favori));
    m_pDoc->SetModifiedFlag(true);
    return 1;
}

void CFavoriCollection::RemoveByName(const std::string& name)
{
    TraceMessage("CFavoriCollection::RemoveByName: %s\n", name.c_str());
    if (m_mapFavoris.erase(name)) BuildList(m_bTrie != 0);  // the ordered view must not dangle
    // The document is marked modified even when no favourite had the name.
    m_pDoc->SetModifiedFlag(true);
}

int CFavoriCollection::Rename(const std::string& oldName, const std::string& newName)
{
    TraceMessage("CFavoriCollection::Rename: %s, %s\n", oldName.c_str(), newName.c_str());
    // Extracting the node keeps the block alive while its key changes.
    auto node = m_mapFavoris.extract(oldName);
    if (node.empty()) return 0;
    std::unique_ptr<CDocFavori> favori = std::move(node.mapped());
    favori->SetNom(newName);
    // insert_or_assign replaces, and so destroys, any favourite already named newName.
    m_mapFavoris.insert_or_assign(newName, std::move(favori));
    BuildList(m_bTrie != 0);
    m_pDoc->SetModifiedFlag(true);
    return 1;
}

void CFavoriCollection::ShiftDatesOneYear()
{
    BuildList(false);
    for (CDocFavori* favori : m_aOrdre) favori->GetFiltre().ShiftDatesOneYear();
}

void CFavoriCollection::NotifyCompteChanged(int action, const std::string& oldText, const std::string& newText)
{
    BuildList(false);
    for (CDocFavori* favori : m_aOrdre) favori->OnCompteChanged(action, oldText, newText);
}

bool CFavoriCollection::SerializeFavoris(CDualArchive& ar, int version)
{
    Ser(ar, m_bDeplie);
    for (std::uint8_t& b : m_Reserve) Ser(ar, b);
    for (std::string& text : m_strReserve) Ser(ar, text);
    if (ar.IsStoring()) {
        BuildList(false);
        // Storing writes in map order, that is, sorted by exact name.
        ar.WriteLong(static_cast<std::int32_t>(m_aOrdre.size()));
        for (CDocFavori* favori : m_aOrdre) favori->Serialize(ar, version);
        return true;
    }
    std::int32_t count = 0;
    ar.ReadLong(count);
    for (std::int32_t i = 0; i < count; ++i) {
        // The stored form gives no length: an exhausted text or a kind without block class ends the
        // collection here, and nothing after it can be read safely.
        if (ar.AtEnd()) return false;
        std::unique_ptr<CDocFavori> favori = ReadFavoriHeader(ar);
        if (!favori) {
            TraceMessage("CFavoriCollection: favourites block damaged in kind %d after %d favourites\n",
                         m_nKind, i);
            return false;
        }
        const std::string name = favori->GetNom();
        TraceMessage("CFavoriCollection::Newfavori: oder = %d, name = %s\n", count, name.c_str());
        // When the name is already present, the existing favourite stays and the loaded duplicate
        // is destroyed.
        if (!m_mapFavoris.count(name)) {
            m_mapFavoris.emplace(name, std::move(favori));
            m_pDoc->SetModifiedFlag(true);
        }
    }
    return true;
}
