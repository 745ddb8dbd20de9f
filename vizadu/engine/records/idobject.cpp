#include "vizadu/engine/records/idobject.h"

#include "libquessa/trace_file.h"
#include "vizadu/text/folding.h"

#include <algorithm>

namespace {

// Folded names are compared over at most this many bytes.
constexpr int kFoldedCompareBytes = 500;

bool IdInRange(uint16_t id) { return id >= 1 && id <= CIDObject::kMaxId; }

}  // namespace

void CIDObject::Copy(const CIDObject& other)
{
    m_name = other.m_name;
    m_id = other.m_id;
}

int CIDObject::DoInsertInList(CIDObList& list, bool testName)
{
    if (testName) {
        // Always exact, also in a folded list: two codes may differ only in case.
        for (const CIDObject* r : list.m_records)
            if (r->m_name == m_name) return kNameTaken;
    }
    if (m_id != 0 && IdInRange(m_id)) {
        list.Link(this, m_id);
        return kInserted;
    }
    return InsertInListWithId(m_id, list);
}

int CIDObject::InsertInListWithId(uint16_t id, CIDObList& list)
{
    if (!IdInRange(id)) {
        const uint16_t freeId = list.FirstFreeId();
        if (freeId == 0) {
            m_id = 0;
            return kListFull;
        }
        if (id != 0)
            TraceMessage("identifier %u of \"%s\" out of range, replaced by %u\n", unsigned(id), m_name.c_str(),
                         unsigned(freeId));
        id = freeId;
    }
    list.Link(this, id);
    return kInserted;
}

void CIDObject::RemoveFromList(CIDObList& list)
{
    list.Unlink(this);
    delete this;
}

void CIDObject::DetachFromList(CIDObList& list) { list.Unlink(this); }

int CIDObject::RenameUnique(CIDObList& list, const char* newName, bool testOnly)
{
    const std::string name(newName);
    for (const CIDObject* r : list.m_records) {
        if (!list.NamesEqual(r->m_name, name)) continue;
        // A holder of the "no record" identifier does not own its name.
        if (r->m_id == kNoId) break;
        return 0;
    }
    if (!testOnly) m_name = name;
    return 1;
}

CIDObList::CIDObList() = default;

CIDObList::~CIDObList() { DeleteAll(); }

void CIDObList::DeleteAll()
{
    std::vector<CIDObject*> records;
    records.swap(m_records);
    m_table.clear();
    m_freeHint = 1;
    for (CIDObject* r : records) delete r;
}

void CIDObList::RemoveAllNoDelete()
{
    m_records.clear();
    m_table.clear();
    m_freeHint = 1;
}

CIDObject* CIDObList::GetById(uint16_t id) const
{
    return id < m_table.size() ? m_table[id] : nullptr;
}

int16_t CIDObList::FindIdByName(const char* name) const
{
    const std::string wanted(name);
    for (const CIDObject* r : m_records)
        if (NamesEqual(r->m_name, wanted)) return static_cast<int16_t>(r->m_id);
    return -1;
}

void CIDObList::ChangeId(CIDObject* record, uint16_t newId)
{
    if (!IdInRange(newId) || newId == record->m_id) return;
    const uint16_t oldId = record->m_id;
    record->m_id = newId;
    Slot(newId) = record;
    ReleaseSlot(oldId, record);
}

uint16_t CIDObList::FirstFreeId() const
{
    for (; m_freeHint < kSlots; ++m_freeHint)
        if (GetById(static_cast<uint16_t>(m_freeHint)) == nullptr) return static_cast<uint16_t>(m_freeHint);
    return 0;
}

CIDObject*& CIDObList::Slot(uint16_t id)
{
    // The table grows to the highest identifier in use: most lists hold a few records of small
    // identifiers, and a document holds many lists.
    if (id >= m_table.size()) m_table.resize(std::size_t{id} + 1, nullptr);
    return m_table[id];
}

void CIDObList::Link(CIDObject* record, uint16_t id)
{
    record->m_id = id;
    Slot(id) = record;
    m_records.push_back(record);
}

void CIDObList::Unlink(CIDObject* record)
{
    auto it = std::find(m_records.begin(), m_records.end(), record);
    if (it == m_records.end()) return;
    m_records.erase(it);
    ReleaseSlot(record->m_id, record);
}

void CIDObList::ReleaseSlot(uint16_t id, const CIDObject* leaving)
{
    if (!IdInRange(id) || GetById(id) != leaving) return;
    // Another record of the same identifier (kept from a damaged file) takes the slot back; the
    // latest one in list order wins, as on loading.
    m_table[id] = nullptr;
    for (CIDObject* r : m_records)
        if (r != leaving && r->m_id == id) m_table[id] = r;
    if (m_table[id] == nullptr) m_freeHint = std::min<std::size_t>(m_freeHint, id);
}

bool CIDObList::NamesEqual(const std::string& a, const std::string& b) const
{
    if (!m_folded) return a == b;
    return vizui::CopyUpperNoAccents(a, kFoldedCompareBytes) == vizui::CopyUpperNoAccents(b, kFoldedCompareBytes);
}
