// Saved VAT statements and attachment sets of the document.
#include "vizadu/document/support/vat_attachments.h"

#include <cctype>
#include <cstdint>

#include "vizadu/engine/records/guid_value.h"

CDecompteEnreg* CDecompteEnregList::GetAt(int index) const
{
    // The index is checked as an int before the cast to size_t, so a negative index is refused
    // instead of wrapping to a huge position.
    if (index < 0 || index >= GetCount()) return nullptr;
    return m_items[static_cast<std::size_t>(index)].get();
}

std::uint32_t CAttachmentSetMap::NewSet()
{
    // The counter is read and then advanced, so each call takes the following number; the new set
    // keeps its default flags and gets a new GUID text.
    const std::uint32_t id = m_nextId++;
    CAttachmentSet set;
    NewGuidText(set.guid);
    m_sets[id] = std::move(set);
    return id;
}

const CAttachmentSet* CAttachmentSetMap::Find(std::uint32_t id) const
{
    const auto it = m_sets.find(id);
    return it == m_sets.end() ? nullptr : &it->second;
}

void CAttachmentSetMap::SetNextId(std::uint32_t next)
{
    m_nextId = next;
    // With sets 1 and 40 and a stored 10, the next becomes 41. When the highest held id is
    // UINT32_MAX the stored value stands, and 0 becomes 1 because identifiers start at 1.
    if (!m_sets.empty() && m_sets.rbegin()->first >= m_nextId && m_sets.rbegin()->first != UINT32_MAX)
        m_nextId = m_sets.rbegin()->first + 1;
    if (m_nextId == 0) m_nextId = 1;
}

CAttachmentSet* CAttachmentSetMap::Find(std::uint32_t id)
{
    const auto it = m_sets.find(id);
    return it == m_sets.end() ? nullptr : &it->second;
}

CAttachmentSet& CAttachmentSetMap::Insert(std::uint32_t id)
{
    // The highest identifier cannot raise the next one past the end; sets then keep coming after it.
    if (id >= m_nextId && id != UINT32_MAX) m_nextId = id + 1;
    // operator[] returns the set already under id, or a new default one with an empty GUID.
    return m_sets[id];
}

bool IsPlainAttachmentName(const std::string& name)
{
    if (name.empty() || name == "." || name == "..") return false;
    for (const char c : name)
        if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    return true;
}

bool IsAttachmentGuidText(const std::string& text)
{
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        const char c = text[i];
        // Positions 8, 13, 18 and 23 must be hyphens and every other position a hexadecimal digit
        // of either case.
        if (hyphen ? c != '-' : !std::isxdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}
