/*
 * Keeps, per account number, a list of dated debit and credit records in a sorted map. Plain
 * movements and cache sums both pass through ListFor and then RecordFor, which adds to the record
 * appended last or appends a new one. Lists with cache 0 are kept: Serialize writes them and
 * RemoveFlagged leaves them. Lists with cache 1 are never written, and RemoveFlagged drops them.
 * Each amount goes to the archive as two 32-bit words, low word first.
 */
#include "vizadu/engine/records/soldes_map.h"

#include "vizadu/fileformat/archive/dual_archive.h"

namespace {

void WriteMontant(CDualArchive& ar, Montant m)
{
    // The cast to unsigned keeps the two's-complement bits, so a negative amount round-trips; for
    // example -1 is written as two words of 0xFFFFFFFF.
    const auto u = static_cast<uint64_t>(m);
    ar.WriteDword(static_cast<uint32_t>(u)).WriteDword(static_cast<uint32_t>(u >> 32));
}

Montant ReadMontant(CDualArchive& ar)
{
    uint32_t low = 0, high = 0;
    ar.ReadLong(low).ReadLong(high);
    // The widened high word is shifted and combined with the low word, and the bit pattern is then
    // cast back to the signed Montant, which undoes WriteMontant.
    return static_cast<Montant>(uint64_t{high} << 32 | low);
}

// A text-mode block that ran out: counts from a damaged text must not make us read on forever.
bool Exhausted(const CDualArchive& ar) { return ar.GetMode() == CDualArchive::kText && ar.AtEnd(); }

}  // namespace

void CSoldeCompte::Add(const CSoldeCompte& other)
{
    MontantAddTo(debit, other.debit);
    MontantAddTo(credit, other.credit);
    MontantAddTo(debitDevise, other.debitDevise);
    MontantAddTo(creditDevise, other.creditDevise);
}

void CSoldeCompte::GetSoldes(Montant& balance, Montant& currencyBalance) const
{
    // Both results are debit minus credit, so a credit-heavy account gives a negative balance.
    balance = MontantSub(debit, credit);
    currencyBalance = MontantSub(debitDevise, creditDevise);
}

CSoldesCompteList& CSoldesMap::ListFor(const std::string& compte, int32_t cache)
{
    // The cache flag and account number are set only on creation; an existing list keeps its flag,
    // so a cache record for an account that already has a kept list goes into that kept list.
    auto [it, created] = m_lists.try_emplace(compte);
    if (created) {
        it->second.cache = cache;
        it->second.compte = compte;
    }
    return it->second;
}

CSoldeCompte& CSoldesMap::RecordFor(CSoldesCompteList& list, int32_t date)
{
    // Records group consecutive movements of one date; a date that comes back after another date
    // starts a new record.
    if (list.lastPosition < 0 || list.lastDate != date) {
        // With a last position of -1 (an empty list, or one read from an archive), the first call
        // always appends. Dates 5, 5, 6, 5 give three records: 5, 6, then 5 again.
        CSoldeCompte record;
        record.Init(date);
        list.records.push_back(record);
        list.lastPosition = static_cast<int32_t>(list.records.size()) - 1;
        list.lastDate = date;
    }
    return list.records[static_cast<std::size_t>(list.lastPosition)];
}

void CSoldesMap::AddMovement(const std::string& compte, int32_t date, Montant amount, Montant currencyAmount,
                             bool credit)
{
    // The cache argument 0 makes a newly created list a kept list.
    CSoldeCompte& record = RecordFor(ListFor(compte, 0), date);
    MontantAddTo(credit ? record.credit : record.debit, amount);
    MontantAddTo(credit ? record.creditDevise : record.debitDevise, currencyAmount);
}

void CSoldesMap::AddCacheRecord(const std::string& compte, const CSoldeCompte& added)
{
    RecordFor(ListFor(compte, 1), added.date).Add(added);
}

CSoldeCompte CSoldesMap::GetSoldeEntre(const std::string& compte, int32_t from, int32_t to) const
{
    // Records outside the range are skipped, and a date split over several records is counted in
    // each of them. An unknown account gives all zeros.
    CSoldeCompte sum;
    if (const CSoldesCompteList* list = Find(compte))
        for (const CSoldeCompte& r : list->records)
            if (r.date >= from && r.date <= to) sum.Add(r);
    return sum;
}

const CSoldesCompteList* CSoldesMap::Find(const std::string& compte) const
{
    auto it = m_lists.find(compte);
    return it == m_lists.end() ? nullptr : &it->second;
}

void CSoldesMap::RemoveCompte(const std::string& compte) { m_lists.erase(compte); }

void CSoldesMap::RenameCompte(const std::string& oldCompte, const std::string& newCompte)
{
    if (oldCompte == newCompte) return;
    // Extracting and moving the list replaces any list already stored under the new number. An
    // absent old number gives an empty node, and nothing changes.
    auto node = m_lists.extract(oldCompte);
    if (node.empty()) return;
    node.key() = newCompte;
    node.mapped().compte = newCompte;
    m_lists.insert_or_assign(newCompte, std::move(node.mapped()));
}

void CSoldesMap::RemoveFlagged()
{
    std::erase_if(m_lists, [](const auto& entry) { return entry.second.cache != 0; });
}

void CSoldesMap::Serialize(CDualArchive& ar)
{
    if (ar.IsStoring()) {
        uint32_t kept = 0;
        // The count comes before the lists, so the kept lists are counted in a first pass.
        for (const auto& [compte, list] : m_lists) kept += list.cache == 0 ? 1 : 0;
        ar.WriteDword(kept);
        for (const auto& [compte, list] : m_lists) {
            if (list.cache != 0) continue;
            ar.WriteString(compte);
            ar.WriteDword(static_cast<uint32_t>(list.records.size()));
            for (const CSoldeCompte& r : list.records) {
                ar.WriteLong(r.date);
                WriteMontant(ar, r.debit);
                WriteMontant(ar, r.debitDevise);
                WriteMontant(ar, r.credit);
                WriteMontant(ar, r.creditDevise);
            }
        }
        return;
    }
    // Lists read are merged into the map: a list with the same account number is replaced, and
    // other lists stay. Read lists keep the default cache 0.
    uint32_t lists = 0;
    ar.ReadLong(lists);
    // In text mode, the loop stops once the text is used up, even if the count read asks for more.
    for (uint32_t i = 0; i < lists && !Exhausted(ar); ++i) {
        CSoldesCompteList list;
        ar.ReadString(list.compte);
        uint32_t count = 0;
        ar.ReadLong(count);
        for (uint32_t k = 0; k < count && !Exhausted(ar); ++k) {
            CSoldeCompte r;
            ar.ReadLong(r.date);
            r.debit = ReadMontant(ar);
            r.debitDevise = ReadMontant(ar);
            r.credit = ReadMontant(ar);
            r.creditDevise = ReadMontant(ar);
            list.records.push_back(r);
        }
        const std::string key = list.compte;
        // The key is copied before the move because list.compte would be left in a moved-from
        // state.
        m_lists.insert_or_assign(key, std::move(list));
    }
}
