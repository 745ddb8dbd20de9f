// The journals of an accounting file: numbers 0 to 1999 with a name in each of the five plan-language
// slots, the display order, and the journals created while the file was the fiduciary's copy.
//
// Order: the numbers are listed as a 17-bucket hash of the slot-0 names would list them: number n lies
// in bucket (16807 * n) mod 17, buckets are walked from 0 to 16, and within a bucket the number added
// most recently comes first. Journals 0, 1, 2 and 3 are listed as 0, 2, 1, 3. Every list of journals,
// the first journal and the archived lines follow this order.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

class CJournalSet {
public:
    static constexpr int kMaxJournals = 2000;  // numbers 0 to 1999
    static constexpr int kSlots = 5;           // plan-language slots; slot 0 is the reference
    static constexpr const char* kUntranslated = " ##";  // mark of a name not yet translated

    // Adds a journal under the lowest free number: its number, or -1 when all 2,000 are taken.
    // Slots 1 to 4 get the name marked untranslated; a local journal joins the local set.
    int16_t AddJournal(const std::string& name, bool local);
    // Creates or renames a journal in all five slots (slots 1 to 4 marked untranslated).
    void SetNom(const std::string& name, int16_t number);
    // Sets the name of one slot only; the order is not rebuilt.
    void SetNomLangue(int16_t number, const std::string& name, int slot);
    // The name of a slot; empty when the slot does not know the number.
    std::string GetNomLangue(int16_t number, int slot) const;
    // Removes the journal from every slot and from the local set; unknown numbers are ignored.
    void RemoveJournal(int16_t number);
    // Moves the names of all five slots from one number to another; the local set is not changed.
    void ChangeId(int16_t oldNumber, int16_t newNumber);
    // Empties the five slots and the order; the local set stays.
    void RemoveAll();
    // Copies the five slots and the local set of another set (not its local text), then the order.
    void Assign(const CJournalSet& other);

    int GetCount() const { return static_cast<int>(m_order.size()); }
    // Number and slot-0 name at a position of the order.
    void GetAt(int position, int16_t& number, std::string& name) const;
    int16_t GetNumberAt(int position) const { return m_order[static_cast<std::size_t>(position)]; }
    bool Contains(int16_t number) const { return m_names[0].count(number) != 0; }
    // True when a journal numbered 0 to 1999 has exactly this slot-0 name.
    bool HasName(const std::string& name) const;
    bool IsLocalJournal(int16_t number) const { return m_local.count(number) != 0; }
    const std::set<int>& GetLocalSet() const { return m_local; }
    const std::vector<int16_t>& GetOrder() const { return m_order; }
    void RebuildOrder();

    // The archived lines: one "%d:%s" line (number, slot-0 name) per journal, in order.
    void WriteToArchive(std::vector<std::string>& lines) const;
    // Replaces the journals by those of the lines; a later line with the same number wins.
    void ReadFromArchive(const std::vector<std::string>& lines);
    // The name of an archived line and, in number, the value of its leading digits; a line without
    // ':' is all name and number 0.
    static std::string ParseEntry(const std::string& line, int16_t& number);

    // The local set travels as text in the document's stored values: storing turns the set into the
    // local text, loading turns the local text back into the set.
    void SerializeLocalSet(bool storing);
    const std::string& GetLocalText() const { return m_localText; }
    void SetLocalText(const std::string& text) { m_localText = text; }

private:
    void InsertKey(int16_t number);
    void EraseKey(int16_t number);

    std::array<std::map<int16_t, std::string>, kSlots> m_names;  // number -> code-page name
    std::array<std::vector<int16_t>, 17> m_buckets;               // slot-0 keys, oldest first
    std::vector<int16_t> m_order;                                 // display order
    std::set<int> m_local;                                        // journals created locally
    std::string m_localText;                                      // m_local as "n,n,"
};

// "3,7," for {3, 7}; empty for the empty set.
std::string IdSetToText(const std::set<int>& ids);
// The numbers of a comma-separated text; empty pieces are skipped, other text reads as 0.
std::set<int> ParseIdSetText(const std::string& text);

// Renumbering after load: with c journals, every journal numbered at or above the limit (32 when
// c <= 32, else 2000) takes the lowest number below c that is not in use, in journal order. Returns
// the moves (old, new) in that order; the names are already moved, the caller moves its entries and
// its current journal with RemapJournal.
std::vector<std::pair<int16_t, int16_t>> CompactJournalNumbers(CJournalSet& set);
// The journal a number becomes under the moves; numbers not moved stay.
int16_t RemapJournal(int16_t journal, const std::vector<std::pair<int16_t, int16_t>>& moves);
