/*
 * Keeps journal names in five slot maps keyed by number, plus 17 buckets of the slot-0 keys from
 * which the display order is rebuilt. Each operation that adds or drops a slot-0 key updates its
 * bucket and then rebuilds the order, except SetNomLangue. Also holds the archived "number:name"
 * lines, the text form of the local set, and the renumbering that brings journals loaded above the
 * limit down.
 */
#include "vizadu/engine/records/journal_set.h"

#include <algorithm>
#include <cstdlib>

namespace {

std::size_t BucketOf(int16_t number)
{
    // C++ % keeps the dividend's sign, so adding 17 and reducing again maps negatives into 0..16.
    // For example, -1 gives -11, then 6. Journals 1, 2 and 3 fall in buckets 11, 5 and 16.
    return static_cast<std::size_t>((16807L * number) % 17 + 17) % 17;
}

}  // namespace

void CJournalSet::InsertKey(int16_t number)
{
    // Checks slot 0 before the name is written, so a renamed journal is not listed twice; callers
    // must call this before filling slot 0.
    if (m_names[0].count(number) == 0) m_buckets[BucketOf(number)].push_back(number);
}

void CJournalSet::EraseKey(int16_t number)
{
    auto& bucket = m_buckets[BucketOf(number)];
    bucket.erase(std::remove(bucket.begin(), bucket.end(), number), bucket.end());
}

int16_t CJournalSet::AddJournal(const std::string& name, bool local)
{
    int16_t number = 0;
    while (number < kMaxJournals && Contains(number)) ++number;
    if (number == kMaxJournals) return -1;
    SetNom(name, number);
    if (local) m_local.insert(number);
    return number;
}

void CJournalSet::SetNom(const std::string& name, int16_t number)
{
    InsertKey(number);
    m_names[0][number] = name;
    // Any rename overwrites the translations of slots 1 to 4 with the marked name.
    for (int slot = 1; slot < kSlots; ++slot) m_names[static_cast<std::size_t>(slot)][number] = name + kUntranslated;
    RebuildOrder();
}

void CJournalSet::SetNomLangue(int16_t number, const std::string& name, int slot)
{
    if (slot < 0 || slot >= kSlots) return;
    // Only slot 0 defines membership, so only it adds a key; the order stays stale until
    // RebuildOrder.
    if (slot == 0) InsertKey(number);
    m_names[static_cast<std::size_t>(slot)][number] = name;
}

std::string CJournalSet::GetNomLangue(int16_t number, int slot) const
{
    if (slot < 0 || slot >= kSlots) return {};
    const auto& names = m_names[static_cast<std::size_t>(slot)];
    auto it = names.find(number);
    return it == names.end() ? std::string() : it->second;
}

void CJournalSet::RemoveJournal(int16_t number)
{
    if (!Contains(number)) return;
    EraseKey(number);
    for (auto& names : m_names) names.erase(number);
    m_local.erase(number);
    RebuildOrder();
}

void CJournalSet::ChangeId(int16_t oldNumber, int16_t newNumber)
{
    if (oldNumber == newNumber || !Contains(oldNumber)) return;
    EraseKey(oldNumber);
    // When the new number already has a name, no second key is added and the moved names overwrite
    // its own.
    InsertKey(newNumber);
    for (auto& names : m_names) {
        auto it = names.find(oldNumber);
        if (it == names.end()) continue;
        std::string name = std::move(it->second);
        names.erase(it);
        names[newNumber] = std::move(name);
    }
    RebuildOrder();
}

void CJournalSet::RemoveAll()
{
    for (auto& names : m_names) names.clear();
    for (auto& bucket : m_buckets) bucket.clear();
    m_order.clear();
}

void CJournalSet::Assign(const CJournalSet& other)
{
    m_names = other.m_names;
    m_buckets = other.m_buckets;
    m_local = other.m_local;
    RebuildOrder();
}

void CJournalSet::GetAt(int position, int16_t& number, std::string& name) const
{
    number = m_order[static_cast<std::size_t>(position)];
    name = m_names[0].at(number);
}

bool CJournalSet::HasName(const std::string& name) const
{
    for (const auto& [number, text] : m_names[0])
        if (number >= 0 && number < kMaxJournals && text == name) return true;
    return false;
}

void CJournalSet::RebuildOrder()
{
    m_order.clear();
    // Reversed within a bucket so the most recently added number comes first.
    for (const auto& bucket : m_buckets) m_order.insert(m_order.end(), bucket.rbegin(), bucket.rend());
}

void CJournalSet::WriteToArchive(std::vector<std::string>& lines) const
{
    lines.clear();
    for (int16_t number : m_order) lines.push_back(std::to_string(number) + ":" + m_names[0].at(number));
}

void CJournalSet::ReadFromArchive(const std::vector<std::string>& lines)
{
    RemoveAll();
    for (const std::string& line : lines) {
        int16_t number = 0;
        std::string name = ParseEntry(line, number);
        // SetNom rebuilds the order for every line; a repeated number only replaces the name.
        SetNom(name, number);
    }
}

std::string CJournalSet::ParseEntry(const std::string& line, int16_t& number)
{
    number = 0;
    const std::size_t colon = line.find(':');
    // A line without ':' is all name, under number 0.
    if (colon == std::string::npos) return line;
    // Digits only, stopping at the first other character. A number beyond the 16-bit range stays at
    // its highest value: renumbering after load brings it back below the journal limit.
    long value = 0;
    // "12:Achats" gives 12; "x5:Caisse" stops at 'x' and gives 0; "99999:A" stays at 32767.
    for (std::size_t i = 0; i < colon && line[i] >= '0' && line[i] <= '9'; ++i)
        value = std::min(value * 10 + (line[i] - '0'), 0x7FFFL);
    number = static_cast<int16_t>(value);
    return line.substr(colon + 1);
}

void CJournalSet::SerializeLocalSet(bool storing)
{
    if (storing) m_localText = IdSetToText(m_local);
    else m_local = ParseIdSetText(m_localText);
}

std::string IdSetToText(const std::set<int>& ids)
{
    std::string text;
    // Every number is followed by a comma, the last one included.
    for (int id : ids) text += std::to_string(id) + ",";
    return text;
}

std::set<int> ParseIdSetText(const std::string& text)
{
    std::set<int> ids;
    std::size_t start = 0;
    // The <= lets the piece after the last comma be read; a trailing comma leaves an empty piece,
    // which is skipped.
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string::npos) comma = text.size();
        if (comma > start) ids.insert(std::atoi(text.substr(start, comma - start).c_str()));
        start = comma + 1;
    }
    return ids;
}

std::vector<std::pair<int16_t, int16_t>> CompactJournalNumbers(CJournalSet& set)
{
    const int count = set.GetCount();
    const int limit = count <= 32 ? 32 : CJournalSet::kMaxJournals;
    std::set<int> used;
    // Numbers below the limit keep their place, so their values are reserved first.
    for (int16_t number : set.GetOrder())
        if (number < limit) used.insert(number);
    std::vector<std::pair<int16_t, int16_t>> moves;
    for (int16_t number : set.GetOrder()) {
        if (number < limit) continue;
        int k = 0;
        while (used.count(k) != 0) ++k;
        used.insert(k);
        moves.emplace_back(number, static_cast<int16_t>(k));
    }
    // Applied after the walk because ChangeId rebuilds the order that the loop above reads by
    // reference.
    for (const auto& [from, to] : moves) set.ChangeId(from, to);
    return moves;
}

int16_t RemapJournal(int16_t journal, const std::vector<std::pair<int16_t, int16_t>>& moves)
{
    // Each old number appears at most once in the moves, so the first match is the only one.
    for (const auto& [from, to] : moves)
        if (from == journal) return to;
    return journal;
}
