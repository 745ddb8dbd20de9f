// The document's keeping of its journals: the journal set, the current and the last chosen journal,
// the per-language name tables of the multilingual-texts dialog, the current password's journal
// rights and the four passwords' journal bit sets; with the operations that name, test and count
// journals for the dialogs and views.
//
// Journal values beside 0..1999: as the journal shown, -1 all entries, -2 the entries common to all
// journals, -3 the pre-entered entries; as an entry's journal, -1 common to all, -3 pre-entered.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "vizadu/engine/records/bit_array.h"
#include "vizadu/engine/records/journal_set.h"

class CDocJournals {
public:
    // String numbers of the journal texts.
    static constexpr uint32_t kRightAllJournals = 0x800;
    static constexpr int kPasswords = 4;

    // loadString gives the text of a string number in the program's language.
    explicit CDocJournals(std::function<std::string(int)> loadString);

    // The text of a string number in the program's language.
    std::string LoadText(int id) const { return m_loadString(id); }

    CJournalSet& Set() { return m_set; }
    const CJournalSet& Set() const { return m_set; }

    int GetJournalCount() const { return m_set.GetCount(); }
    void GetJournalAt(int position, std::string& name, int16_t& number) const;
    int16_t GetCurJournal() const { return m_current; }
    // Any value but -3 also becomes the last chosen journal.
    void SetCurJournal(int16_t journal);
    int16_t GetLastJournal() const { return m_last; }
    // With no journal: creates journal 0 "principal" and makes it the current and last chosen one.
    void EnsureDefaultJournal();
    int RemoveJournal(int16_t number);

    // Per-language journal-name tables of the multilingual-texts dialog; a missing entry reads empty.
    std::string GetObjectName(int16_t number, int slot) const;
    void SetObjectName(int slot, int16_t number, const std::string& name);
    // Rebuilds those tables from the set: slot 0 the name, slots 1 to 4 the name marked untranslated.
    void InitJournalLangNames();

    // After the header is read: the last chosen journal becomes current, the set is read from the
    // lines, the name tables are rebuilt, and a current journal that names no journal (or a negative
    // one in a file of exactly one journal) falls back on the first journal.
    void ReadHeader(int16_t lastJournal, const std::vector<std::string>& lines);

    // Current password: rights word and journal bits; the four passwords' journal bit sets.
    void SetCurrentRights(uint32_t rights, const CBitArray& journals);
    uint32_t GetCurrentRights() const { return m_rights; }
    const CBitArray& GetCurrentJournalBits() const { return m_journalBits; }
    CBitArray& PasswordJournals(int password) { return m_passwordJournals[static_cast<std::size_t>(password)]; }
    // Sizes the four passwords' bit sets for the highest journal number, keeping their bits.
    void ResizeJournalRights();

    // Renumbering after load (see CompactJournalNumbers); the current journal follows. Returns the
    // moves for the caller's entries.
    std::vector<std::pair<int16_t, int16_t>> CompactJournalNumbers();
    // Empties the set and leaves journal 0 "principal", current and last chosen (the QM mode).
    void ResetToDefaultJournal();

    // Names and tests
    int16_t GetFirstJournal() const;                 // -1 without journals
    int16_t GetOtherJournal() const;                 // first differing from the current one, or -1
    bool JournalExists(int16_t value) const;         // every negative value passes
    bool FindJournalByName(const std::string& name, int16_t& number) const;  // exact
    // The journal's name; for -1, -2, -3 without such a journal their text in double quotes; else "".
    std::string GetJournalName(int16_t number) const;
    std::string GetCurJournalName() const { return GetJournalName(m_current); }
    // -3 and -1 their texts (unquoted), a journal its name: true; anything else, -2 included: false.
    bool GetJournalLabel(int16_t number, std::string& text) const;
    // True with the "all journals" right, or the journal's bit. The pseudo-journals -1, -2 and -3 need
    // the right or every journal of the file in the password's set.
    bool IsJournalAccessible(int16_t number) const;

    // Counting entries per journal: call once per entry with its journal. -1 counts the entries that
    // are not pre-entered, -2 those common to all journals, -3 the pre-entered ones.
    static void CountEcritureJournal(std::map<int, int>& counts, int16_t journal);

    // The journals command "Transférer écritures..." may move entries: the journal is shown, the file
    // has two journals or more, the password may edit entries and holds at least one journal's bit.
    bool CanTransferEntries(int presentationKind, bool mayEditEntries) const;

private:
    std::function<std::string(int)> m_loadString;
    CJournalSet m_set;
    int16_t m_current = 0;   // journal shown by the views
    int16_t m_last = 0;      // last chosen journal, kept in the file header
    std::array<std::map<int16_t, std::string>, CJournalSet::kSlots> m_langNames;
    uint32_t m_rights = 0;                                   // current password's rights word
    CBitArray m_journalBits;                                 // current password's journals
    std::array<CBitArray, kPasswords> m_passwordJournals;    // archived by the file code
};

// Small count-map helpers of the journal and mark lists.
void AddToPtrMapValue(std::map<int, int>& map, int key, int n);
void AddToStringMapValue(std::map<std::string, int>& map, const std::string& key, int n);
int LookupPtrOrZero(const std::map<int, int>& map, int key);
int LookupStringOrZero(const std::map<std::string, int>& map, const std::string& key);
