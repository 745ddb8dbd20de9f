// The favourites of one presentation kind: named parameter blocks that the collection owns, keyed by
// name (exact comparison), with an ordered view for listing and storing.
//
// Stored collection (dual archive): 32-bit expanded switch; 60 reserved bytes; ten reserved texts;
// 32-bit count; each favourite as stored by its Serialize (header, then class part).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "vizadu/params/doc_favori.h"

class CDualArchive;

// What a collection asks of the document that owns it.
class FavoriOwner {
public:
    virtual ~FavoriOwner() = default;
    virtual void SetModifiedFlag(bool modified) = 0;
};

class CFavoriCollection {
public:
    explicit CFavoriCollection(FavoriOwner* owner) : m_pDoc(owner) {}
    virtual ~CFavoriCollection() = default;
    CFavoriCollection(const CFavoriCollection&) = delete;
    CFavoriCollection& operator=(const CFavoriCollection&) = delete;

    void SetKind(int kind, CDocFavori* current) { m_nKind = kind; m_pCurrent = current; }
    int GetKind() const { return m_nKind; }
    CDocFavori* GetCurrent() const { return m_pCurrent; }
    int GetCount() const { return static_cast<int>(m_mapFavoris.size()); }
    int IsDeplie() const { return m_bDeplie; }
    void SetDeplie(int on) { m_bDeplie = on; }

    // Refills the ordered view; sorted: by name without case and accents.
    void BuildList(bool sorted);
    // The next favourite of the ordered view; false after the last.
    bool Next(CDocFavori*& favori);
    CDocFavori* FindByName(const std::string& name) const;
    CDocFavori* FindByIdentifier(const std::string& id);
    // 1 and the collection owns the block under that name; 0 (block left to the caller) when the
    // name is taken.
    int Newfavori(const std::string& name, std::unique_ptr<CDocFavori>& favori);
    void RemoveByName(const std::string& name);
    // 1 when renamed; 0 when no favourite has the old name.
    int Rename(const std::string& oldName, const std::string& newName);
    void ShiftDatesOneYear();
    void NotifyCompteChanged(int action, const std::string& oldText, const std::string& newText);
    // Stores or loads the collection. Loading stops at a favourite that cannot be read and answers
    // false; the favourites read before it stay.
    virtual bool SerializeFavoris(CDualArchive& ar, int version);

private:
    std::map<std::string, std::unique_ptr<CDocFavori>> m_mapFavoris;  // owns the favourites
    int m_nCursor = 0;
    std::vector<CDocFavori*> m_aOrdre;  // view of the last BuildList
    int m_bTrie = 0;
    int m_bDeplie = 0;                  // node expanded in the favourites manager; stored
    int m_nKind = -1;
    CDocFavori* m_pCurrent = nullptr;   // the document's current block of the kind; not owned
    FavoriOwner* m_pDoc;
    std::array<std::uint8_t, 60> m_Reserve{};
    std::array<std::string, 10> m_strReserve;
};
