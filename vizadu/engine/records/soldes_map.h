// Dated balances of accounts: per account number, a list of movement records grouped by date. Kept
// lists hold the previous year's movements and are written into the file; cache lists hold group sums
// for one presentation and are never written.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "vizadu/engine/core/montant.h"

class CDualArchive;

// One dated movement record.
struct CSoldeCompte {
    int32_t date = 0;                 // day number
    Montant debit = 0;                // hundredths, base currency
    Montant credit = 0;
    Montant debitDevise = 0;          // hundredths, account currency
    Montant creditDevise = 0;

    void Add(const CSoldeCompte& other);
    // debit - credit, and the same in the account's currency.
    void GetSoldes(Montant& balance, Montant& currencyBalance) const;
    void Init(int32_t day) { *this = CSoldeCompte{}; date = day; }
    void Clear() { *this = CSoldeCompte{}; }
    bool operator==(const CSoldeCompte&) const = default;
};

// The records of one account.
struct CSoldesCompteList {
    int32_t lastDate = 0;                // date of the record appended last
    int32_t lastPosition = -1;           // its position; -1 when none was appended
    std::vector<CSoldeCompte> records;
    int32_t cache = 0;                   // 1 cache list, 0 kept list
    std::string compte;                  // account number, the key

    CSoldeCompte GetAt(std::size_t position) const { return records[position]; }
};

class CSoldesMap {
public:
    // Adds a movement to the account's kept list: to the debit amounts, or with credit set to the
    // credit amounts.
    void AddMovement(const std::string& compte, int32_t date, Montant amount, Montant currencyAmount, bool credit);
    // Adds the four amounts of a record to the account's cache list.
    void AddCacheRecord(const std::string& compte, const CSoldeCompte& record);
    // Sums of the account's records dated from..to (both included), with date 0.
    CSoldeCompte GetSoldeEntre(const std::string& compte, int32_t from, int32_t to) const;

    const CSoldesCompteList* Find(const std::string& compte) const;
    void RemoveCompte(const std::string& compte);
    void RenameCompte(const std::string& oldCompte, const std::string& newCompte);
    // Drops every cache list.
    void RemoveFlagged();
    void RemoveAll() { m_lists.clear(); }
    std::size_t GetCount() const { return m_lists.size(); }

    // Archive form: DWORD count of the kept lists; per kept list its account number, DWORD record
    // count, and per record nine DWORDs: date, then debit, currency debit, credit, currency credit,
    // each low word then high word. Lists read are kept lists that are never appended to.
    void Serialize(CDualArchive& ar);

private:
    CSoldesCompteList& ListFor(const std::string& compte, int32_t cache);
    static CSoldeCompte& RecordFor(CSoldesCompteList& list, int32_t date);

    std::map<std::string, CSoldesCompteList> m_lists;  // account number -> list
};

// Whether a text-keyed map has the key.
template <typename Map>
bool MapStringContains(const Map& map, const std::string& key)
{
    return map.find(key) != map.end();
}
