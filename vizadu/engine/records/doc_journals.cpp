/*
 * Keeps the document's journal set together with the current and last journal, the journal names
 * per language slot and the current password's rights. It turns the pseudo-journal numbers -1, -2
 * and -3 into resource texts through the loadString callback. ReadHeader runs after loading to
 * rebuild the names and pick a current journal that exists. The free helpers at the end count
 * entries per key in maps.
 */
#include "vizadu/engine/records/doc_journals.h"
#include "vizadu/res/resource.h"

#include <algorithm>

CDocJournals::CDocJournals(std::function<std::string(int)> loadString) : m_loadString(std::move(loadString)) {}

void CDocJournals::GetJournalAt(int position, std::string& name, int16_t& number) const
{
    m_set.GetAt(position, number, name);
}

void CDocJournals::SetCurJournal(int16_t journal)
{
    m_current = journal;
    // Selecting the pre-entered pseudo-journal -3 leaves the last journal unchanged.
    if (journal != -3) m_last = journal;
}

void CDocJournals::EnsureDefaultJournal()
{
    // Only an empty set gets the default journal 0.
    if (m_set.GetCount() != 0) return;
    m_set.SetNom(m_loadString(IDS_JOURNAL_MAIN), 0);
    m_current = 0;
    m_last = 0;
}

int CDocJournals::RemoveJournal(int16_t number)
{
    m_set.RemoveJournal(number);
    return 0;
}

std::string CDocJournals::GetObjectName(int16_t number, int slot) const
{
    if (slot < 0 || slot >= CJournalSet::kSlots) return {};
    const auto& names = m_langNames[static_cast<std::size_t>(slot)];
    auto it = names.find(number);
    return it == names.end() ? std::string() : it->second;
}

void CDocJournals::SetObjectName(int slot, int16_t number, const std::string& name)
{
    if (slot < 0 || slot >= CJournalSet::kSlots) return;
    m_langNames[static_cast<std::size_t>(slot)][number] = name;
}

void CDocJournals::InitJournalLangNames()
{
    for (auto& names : m_langNames) names.clear();
    // Slot 0 takes each journal's name, and the other slots take the same name with the
    // untranslated marker, so every slot has an entry for every journal.
    for (int16_t number : m_set.GetOrder()) {
        const std::string name = m_set.GetNomLangue(number, 0);
        m_langNames[0][number] = name;
        for (std::size_t slot = 1; slot < m_langNames.size(); ++slot)
            m_langNames[slot][number] = name + CJournalSet::kUntranslated;
    }
}

void CDocJournals::ReadHeader(int16_t lastJournal, const std::vector<std::string>& lines)
{
    SetCurJournal(lastJournal);
    m_set.ReadFromArchive(lines);
    InitJournalLangNames();
    if (m_set.GetCount() == 0) return;
    // With the set {0} and a saved journal of -1, the current journal becomes 0; with {0, 2} it
    // stays -1. A non-negative number that is not in the set also falls back to the first journal.
    const bool lonelyPseudo = m_set.GetCount() == 1 && m_current < 0;
    const bool unknown = m_current >= 0 && !m_set.Contains(m_current);
    if (lonelyPseudo || unknown) SetCurJournal(m_set.GetNumberAt(0));
}

void CDocJournals::SetCurrentRights(uint32_t rights, const CBitArray& journals)
{
    m_rights = rights;
    m_journalBits = journals;
}

void CDocJournals::ResizeJournalRights()
{
    int highest = 0;
    // Each password's array is sized to highest / 32 + 1 words, so bit highest exists; 40 gives
    // two words, and existing bits within that size are kept.
    for (int16_t number : m_set.GetOrder()) highest = std::max<int>(highest, number);
    for (CBitArray& bits : m_passwordJournals) bits.SetBitCount(highest);
}

std::vector<std::pair<int16_t, int16_t>> CDocJournals::CompactJournalNumbers()
{
    auto moves = ::CompactJournalNumbers(m_set);
    // The current journal follows the renumbering that the set returns.
    m_current = RemapJournal(m_current, moves);
    return moves;
}

void CDocJournals::ResetToDefaultJournal()
{
    m_set.RemoveAll();
    m_set.SetNom(m_loadString(IDS_JOURNAL_MAIN), 0);
    SetCurJournal(0);
}

int16_t CDocJournals::GetFirstJournal() const
{
    // An empty set gives -1.
    return m_set.GetCount() == 0 ? int16_t{-1} : m_set.GetNumberAt(0);
}

int16_t CDocJournals::GetOtherJournal() const
{
    for (int16_t number : m_set.GetOrder())
        if (number != m_current) return number;
    return -1;
}

bool CDocJournals::JournalExists(int16_t value) const
{
    // Any negative number (high bit set) counts as existing, which covers the pseudo-journals.
    return (static_cast<uint16_t>(value) & 0x8000) != 0 || m_set.Contains(value);
}

bool CDocJournals::FindJournalByName(const std::string& name, int16_t& number) const
{
    for (int16_t n : m_set.GetOrder()) {
        if (m_set.GetNomLangue(n, 0) == name) {
            number = n;
            return true;
        }
    }
    return false;
}

namespace {

int PseudoJournalTextId(int16_t number)
{
    switch (number) {
    case -1: return IDS_JOURNAL_ALL_ENTRIES;
    case -2: return IDS_JOURNAL_COMMON_ENTRIES;
    case -3: return IDS_PRE_ENTERED_ENTRIES;
    default: return 0;
    }
}

}  // namespace

std::string CDocJournals::GetJournalName(int16_t number) const
{
    if (m_set.Contains(number)) return m_set.GetNomLangue(number, 0);
    const int id = PseudoJournalTextId(number);
    // Pseudo-journals -1 to -3 are shown in quotes; any other unknown number gives an empty
    // string.
    return id == 0 ? std::string() : "\"" + m_loadString(id) + "\"";
}

bool CDocJournals::GetJournalLabel(int16_t number, std::string& text) const
{
    // Only -1 and -3 have labels here; -2 and unknown numbers return false and leave text
    // unchanged.
    if (number == -3 || number == -1) {
        text = m_loadString(PseudoJournalTextId(number));
        return true;
    }
    if (!m_set.Contains(number)) return false;
    text = m_set.GetNomLangue(number, 0);
    return true;
}

bool CDocJournals::IsJournalAccessible(int16_t number) const
{
    // With bits for 0 and 2 and a set of {0, 1, 2}, journal 1 and every pseudo-journal are
    // refused.
    if ((m_rights & kRightAllJournals) != 0) return true;
    if (number >= 0) return m_journalBits.IsSet(number);
    // A pseudo-journal shows the entries of every journal: a password limited to some journals may
    // see it only when its set holds them all.
    for (int16_t journal : m_set.GetOrder())
        if (journal < 0 || !m_journalBits.IsSet(journal)) return false;
    return true;
}

void CDocJournals::CountEcritureJournal(std::map<int, int>& counts, int16_t journal)
{
    // Pre-entered entries count only under -3. Entries of journal -1 count under -2, and every
    // other entry also counts under -1, so journal 4 adds 1 to keys 4 and -1.
    if (journal == -3) {
        AddToPtrMapValue(counts, -3, 1);
        return;
    }
    AddToPtrMapValue(counts, journal == -1 ? -2 : journal, 1);
    AddToPtrMapValue(counts, -1, 1);
}

bool CDocJournals::CanTransferEntries(int presentationKind, bool mayEditEntries) const
{
    // A transfer needs presentation 0, at least two journals, edit rights and at least one journal
    // of the set in the password's bits.
    if (presentationKind != 0 || m_set.GetCount() < 2 || !mayEditEntries) return false;
    for (int16_t journal : m_set.GetOrder())
        if (m_journalBits.IsSet(journal)) return true;
    return false;
}

void AddToPtrMapValue(std::map<int, int>& map, int key, int n) { map[key] += n; }

void AddToStringMapValue(std::map<std::string, int>& map, const std::string& key, int n)
{
    // An empty key is set to n instead of being added to.
    if (key.empty()) map[key] = n;
    else map[key] += n;
}

int LookupPtrOrZero(const std::map<int, int>& map, int key)
{
    auto it = map.find(key);
    return it == map.end() ? 0 : it->second;
}

int LookupStringOrZero(const std::map<std::string, int>& map, const std::string& key)
{
    // An empty key reads 0 without a lookup.
    if (key.empty()) return 0;
    auto it = map.find(key);
    return it == map.end() ? 0 : it->second;
}
