// Period sets of the periodic summary: the standard sets the program builds itself (monthly,
// quarterly, two-monthly, and the set of the imputation periods) and the sets the user defines with
// their names, account categories, totals and account lists. Only user sets are written to the file.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "vizadu/engine/records/idobject.h"
#include "vizadu/text/date_text.h"

namespace plat {
class Archive;
}
struct PeriodeImputation;

class CPeriode : public CIDObject {
public:
    static constexpr int kPeriodes = 14;       // name and boundary slots
    static constexpr int kLangues = 5;
    static constexpr int kMaxUserPeriodes = 12;
    static constexpr uint16_t kCumulFlag = 0x8000;  // cumulative figures carried in the flags word

    // langueCourante points at the document's current plan-language slot (null: slot 0).
    explicit CPeriode(const int* langueCourante = nullptr) : m_langue(langueCourante) {}
    // A copy of every field but the identifier.
    CPeriode(const CPeriode& other);
    CPeriode& operator=(const CPeriode&) = delete;

    // Gives the set a sequence number when it has none, then places it in the list (see CIDObject).
    int InsertInList(CIDObList& list, bool testName);

    const std::string& GetNomPeriode(int i) const { return GetNomPeriodeLangue(i, Current()); }
    void SetNomPeriode(int i, const std::string& text) { SetNomPeriodeLangue(i, text, Current()); }
    const std::string& GetNomPeriodeLangue(int i, int slot) const;
    void SetNomPeriodeLangue(int i, const std::string& text, int slot);
    // The end of the last period (boundary n).
    int32_t GetFin() const { return bounds[count < kPeriodes ? count : kPeriodes - 1]; }

    // Archive form of one set for a format version; reading also takes the file's revision words and
    // the municipal flag (see the source for the byte table).
    void Serialize(plat::Archive& ar, int version, int revMajor, int revMinor, bool municipal);

    std::array<int32_t, kPeriodes> bounds{};  // day numbers; bound i starts period i
    uint16_t count = 0;                        // number of periods
    uint16_t categories = 0;                   // 0x02 assets ... 0x20 operating accounts
    int32_t standard = 0;                      // built by the program, never archived
    int32_t cumulative = 0;
    int32_t byImputation = 0;
    int32_t fromImputation = 0;                // built from the imputation periods, not archived
    uint8_t resultTotal = 1;
    uint8_t chargesProduitsTotals = 1;
    std::array<uint8_t, 4> bytes{};
    std::array<int32_t, 3> values{};
    int32_t sequence = 0;                      // ties the set to its account list in the file
    uint16_t accountChoice = 0;
    std::string accountList;                   // account numbers separated by tabs

private:
    int Current() const { return m_langue ? *m_langue : 0; }

    const int* m_langue;
    std::array<std::array<std::string, kLangues>, kPeriodes> m_noms;
};

// Builds the three standard sets (monthly, quarterly, two-monthly) for the accounting year of the
// header; loadString gives the texts of the set and period names.
void AddStandardPeriodeSets(CIDObList& list, const vizui::DateHeader& year,
                            const std::function<std::string(int)>& loadString, const int* langueCourante);
// Builds the set of the imputation periods when the document uses them, has 1 to 13 of them and no
// such set exists yet. Returns the set or null.
CPeriode* AddImputationPeriodeSet(CIDObList& list, bool usesImputation,
                                  const std::vector<PeriodeImputation>& periods,
                                  const std::function<std::string(int)>& loadString, const int* langueCourante);

// The list block: WORD count of the user sets, then each of them. Read sets take the lowest free
// identifiers. A full list raises the archive's generic exception.
void SerializePeriodes(plat::Archive& ar, CIDObList& list, int version, int revMajor, int revMinor, bool municipal,
                       const int* langueCourante);
// The same block in files of the old format (revision 0.0, municipal).
void ReadOldPeriodes(plat::Archive& ar, CIDObList& list, int version, const int* langueCourante);

// The account lists of the user sets as one text ("seq\tlist", entries separated by two tabs), and back.
void WritePeriodeAccountLists(const CIDObList& list, std::string& text);
void ReadPeriodeAccountLists(CIDObList& list, const std::string& text);
// Removes every user set whose number of periods is 0 or above 12, or whose name is empty.
void PurgePeriodes(CIDObList& list);
// Adds one year to every boundary of every set.
void ShiftPeriodesOneYear(CIDObList& list);
// Drops, or renames, an account in the account lists of the sets with an account choice.
void RemoveFromPeriodeAccounts(CIDObList& list, const std::string& compte);
void RenameInPeriodeAccounts(CIDObList& list, const std::string& oldCompte, const std::string& newCompte);
