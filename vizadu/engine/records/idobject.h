// Identified records and their lists: every named object of an accounting file that is neither an
// account nor an entry (currencies, period sets, VAT codes, cost centres, templates …) carries a 16-bit
// identifier that entries and accounts refer to, and lives in a CIDObList that owns it.
//
// Invariants: a record in a list with identifier n != 0 is in the list's records; the slot of n holds
// a record of that list with identifier n, or is null; no slot ever points at a freed record. When two
// records of one list share an identifier (a damaged file), the slot holds the later one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CIDObList;

class CIDObject {
public:
    static constexpr uint16_t kMaxId = 0xFFF9;   // highest identifier a list can hold
    static constexpr uint16_t kNoId = 0xFFFF;    // "no record", never allocated

    // Results of DoInsertInList.
    static constexpr int kInserted = 0;
    static constexpr int kNameTaken = 1;
    static constexpr int kListFull = 2;

    CIDObject() = default;
    virtual ~CIDObject() = default;

    // Copies name and identifier.
    void Copy(const CIDObject& other);

    // Places the record in the list: kInserted, kNameTaken (testName and a record with exactly this
    // name exists) or kListFull. A record with an identifier keeps it; one without (0), or with one
    // outside 1..kMaxId, takes the lowest free identifier. A refused record keeps identifier 0 and
    // stays the caller's.
    int DoInsertInList(CIDObList& list, bool testName);

    // Places the record under the identifier read from a file: kInserted or kListFull. An identifier
    // outside 1..kMaxId is replaced by the lowest free one and the change is written to the trace file.
    int InsertInListWithId(uint16_t id, CIDObList& list);

    // Unlinks the record and deletes it.
    void RemoveFromList(CIDObList& list);
    // Unlinks the record; the caller owns it afterwards.
    void DetachFromList(CIDObList& list);

    // 1 when no other record (0xFFFF records excepted, see the source) has the new name and the name
    // was taken (unless testOnly); 0 refused. Renaming to the own current name is refused too.
    int RenameUnique(CIDObList& list, const char* newName, bool testOnly);

    uint16_t GetId() const { return m_id; }
    const std::string& GetName() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }

protected:
    friend class CIDObList;
    uint16_t m_id = 0;    // 0 while unplaced, 1..kMaxId in a list
    std::string m_name;   // code-page text
};

class CIDObList {
public:
    CIDObList();
    ~CIDObList();
    CIDObList(const CIDObList&) = delete;
    CIDObList& operator=(const CIDObList&) = delete;

    // Deletes every record; the list stays usable.
    void DeleteAll();
    // Unlinks every record without deleting it.
    void RemoveAllNoDelete();

    // The record of an identifier; null for 0, for ids above kMaxId and for free slots.
    CIDObject* GetById(uint16_t id) const;
    // Identifier of the first record in list order with this name (folded comparison when the flag is
    // set, exact otherwise), or -1.
    int16_t FindIdByName(const char* name) const;
    // Gives the record a new identifier (1..kMaxId; others are ignored) and moves its slot.
    void ChangeId(CIDObject* record, uint16_t newId);
    void SetFoldedCompare(int on) { m_folded = on; }
    bool IsFoldedCompare() const { return m_folded != 0; }

    // Records in insertion order.
    std::size_t GetCount() const { return m_records.size(); }
    CIDObject* GetAt(std::size_t index) const { return m_records[index]; }
    auto begin() const { return m_records.begin(); }
    auto end() const { return m_records.end(); }

private:
    friend class CIDObject;
    static constexpr std::size_t kSlots = CIDObject::kMaxId + 1;

    // Lowest free identifier 1..kMaxId, or 0 when the table is full.
    uint16_t FirstFreeId() const;
    // The slot of an identifier (1..kMaxId), the table grown to hold it.
    CIDObject*& Slot(uint16_t id);
    // Puts the record into its slot and at the tail of the list.
    void Link(CIDObject* record, uint16_t id);
    // Takes the record out of the list; its slot falls back on another record of the same id, if any.
    void Unlink(CIDObject* record);
    // Clears the slot of an identifier unless another record of the list has it.
    void ReleaseSlot(uint16_t id, const CIDObject* leaving);
    bool NamesEqual(const std::string& a, const std::string& b) const;

    std::vector<CIDObject*> m_records;           // owned, insertion order
    std::vector<CIDObject*> m_table;             // slot n = record of identifier n, up to the highest in use
    int m_folded = 0;                            // names compared folded (case and accents ignored)
    mutable std::size_t m_freeHint = 1;          // every identifier below it is taken
};
