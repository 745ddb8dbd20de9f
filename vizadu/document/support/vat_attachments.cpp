// Saved VAT statements and attachment sets of the document.
#include "vizadu/document/support/vat_attachments.h"

#include <cstdint>

CDecompteEnreg* CDecompteEnregList::GetAt(int index) const
{
    if (index < 0 || index >= GetCount()) return nullptr;
    return m_items[static_cast<std::size_t>(index)].get();
}

std::uint32_t CAttachmentSetMap::NewSet()
{
    const std::uint32_t id = m_nextId++;
    m_sets[id] = CAttachmentSet{};
    return id;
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
    return m_sets[id];
}
