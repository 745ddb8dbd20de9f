// The document's VAT statements and attachment sets as the document holds them: the five statement
// forms, the statements saved from them, the print mode of a statement, and the attachment sets with
// the next identifier to give. The VAT statement and attachment code fills and reads them.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "vizadu/engine/records/idobject.h"

// One VAT statement form: its name, kind word, second text and formula lines.
struct DefDecompteTVA {
    std::string nom;
    std::int32_t kind = 0;
    std::string texte2;
    CIDObList formules;           // formula lines, identified records
};

// A saved VAT statement; the VAT statement code derives its records from it.
class CDecompteEnreg {
public:
    virtual ~CDecompteEnreg() = default;
};

// The saved VAT statements, owned, in the order they were saved.
class CDecompteEnregList {
public:
    void Add(std::unique_ptr<CDecompteEnreg> statement) { m_items.push_back(std::move(statement)); }
    int GetCount() const { return static_cast<int>(m_items.size()); }
    CDecompteEnreg* GetAt(int index) const;   // null outside 0 .. count - 1
    void DeleteAll() { m_items.clear(); }

private:
    std::vector<std::unique_ptr<CDecompteEnreg>> m_items;
};

// One attachment set: its files and its comment, with the identity its files carry on disk.
struct CAttachmentSet {
    static constexpr std::uint32_t kFlagExtended = 1;  // the set's record carries its GUID
    std::uint32_t flags = kFlagExtended;
    std::string guid;                                // "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX", empty for none
    std::array<std::string, 10> reserves;            // kept as read, written back unchanged
    std::array<std::uint8_t, 64> octets{};
    std::vector<std::string> fichiers;               // stored names, in the order they were added
    std::string commentaire;
    std::set<std::size_t> manquants;                 // stored files found absent on disk (memory only)
    bool IsEmpty() const { return fichiers.empty() && commentaire.empty(); }
    bool IsMissing(std::size_t index) const { return manquants.count(index) != 0; }
};

// The attachment sets of the file by identifier. Identifiers are given from 1 upwards and never
// given twice in one document, even after a set is removed. A new set carries a fresh GUID.
class CAttachmentSetMap {
public:
    std::uint32_t NewSet();                          // an empty set under the next identifier
    CAttachmentSet* Find(std::uint32_t id);          // null when there is no such set
    const CAttachmentSet* Find(std::uint32_t id) const;
    void Remove(std::uint32_t id) { m_sets.erase(id); }
    void RemoveAll() { m_sets.clear(); }
    int GetCount() const { return static_cast<int>(m_sets.size()); }
    std::uint32_t GetNextId() const { return m_nextId; }
    // The counter a file stored; it never falls below an identifier the map holds.
    void SetNextId(std::uint32_t next);
    // A set read from the file keeps its identifier; the next one lies above it.
    CAttachmentSet& Insert(std::uint32_t id);
    std::map<std::uint32_t, CAttachmentSet>& Sets() { return m_sets; }
    const std::map<std::uint32_t, CAttachmentSet>& Sets() const { return m_sets; }

private:
    std::map<std::uint32_t, CAttachmentSet> m_sets;
    std::uint32_t m_nextId = 1;
};

// A stored name as a file keeps it: a plain file name, with no folder separator, no ':', no control
// character, not "." nor "..". Any other name read from a file is never joined into a path.
bool IsPlainAttachmentName(const std::string& name);
// A set's GUID text in its only form: 8-4-4-4-12 hexadecimal digits joined by hyphens, no braces.
bool IsAttachmentGuidText(const std::string& text);

struct DocTVAPieces {
    static constexpr int kDefinitions = 5;
    std::int32_t modeImpressionDecompte = -1;        // print mode of a VAT statement, -1 not chosen
    std::array<DefDecompteTVA, kDefinitions> definitions;
    CDecompteEnregList decomptes;
    CAttachmentSetMap piecesJointes;
    std::uint32_t jeuGeneral = 0;                    // attachment set of the file-level attachments, 0 = none
    bool piecesModifiables = false;                  // attachments stored in the sub-folder layout
    bool version97EnAttente = false;                 // the next save writes format version 97 or more
    bool conversionPieces = false;                   // the user accepted the conversion at open
    bool enregistrerApresOuverture = false;          // the open updated the references: save once done
};
