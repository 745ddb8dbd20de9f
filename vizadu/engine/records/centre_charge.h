// Cost centres ("codes analytiques"): analysis centres that collect charges and products, and
// distribution codes that pass every amount booked on them on to other codes in fixed shares. The
// document keeps them in its cost-centre list (names compared without case and accents); entries
// refer to a code by its identifier.
//
// Invariant: the total of shares is the sum of the shares of the distribution lines. A distribution
// chain never leads back to a code already on it: such a line is refused when edited, and posting
// stops at a code met again, whatever a file holds.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "vizadu/engine/records/idobject.h"
#include "vizadu/engine/core/montant.h"

namespace plat {
class Archive;
}

// One distribution line.
struct CentreRepartition {
    uint16_t target = 0;     // identifier of the code that receives the share
    float share = 0.0f;      // parts, or percent in the percent share mode
    std::string text;
};

// What posting needs from the document: its cost-centre list, its distribution option and its
// conversions between amounts and doubles (which fix the decimals and the rounding).
struct CentrePosting {
    const CIDObList* centres = nullptr;
    bool distribute = false;
    std::function<double(Montant)> toDouble;
    std::function<Montant(double)> toMontant;
};

class CCentreCharge : public CIDObject {
public:
    static constexpr int kLangues = 5;
    static constexpr uint16_t kAnalyse = 0;       // kind: analysis centre
    static constexpr uint16_t kRepartition = 1;   // kind: distribution code
    // The guard words tell a reader whether the flags that follow them are valid.
    static constexpr uint32_t kGuard1 = 0x43434731;
    static constexpr uint32_t kGuard2 = 0x5A5A1CC2;
    static constexpr int kVersionAmounts = 90;    // the amounts and three more texts
    static constexpr int kVersionTitles = 95;     // titles of slots 1 to 4

    // langueCourante points at the document's current plan-language slot (null: slot 0).
    explicit CCentreCharge(const int* langueCourante = nullptr);
    // A copy (CopyFrom) without identifier, so that inserting it allocates a new one.
    CCentreCharge(const CCentreCharge& other);
    CCentreCharge& operator=(const CCentreCharge&) = delete;

    // Copies code, identifier, titles, kind, in-use value, comment, budgets, total of shares and the
    // distribution lines; not nature, share mode, flags, texts or the other amounts.
    void CopyFrom(const CCentreCharge& other);

    const std::string& GetCode() const { return m_name; }
    std::string GetLibelle() const;
    const std::string& GetLibelleLangue(int slot) const { return m_libelles[static_cast<std::size_t>(slot)]; }
    void SetLibelle(const std::string& text);
    void SetLibelleLangue(const std::string& text, int slot);
    // The code, or else the title in the current language, holds the text at the start of a word
    // (case and accents ignored).
    bool MatchesText(const std::string& text) const;

    // Distribution lines. A line for a target that already has one adds its share to it.
    void AddRepartition(std::unique_ptr<CentreRepartition> line);
    void ClearRepartition();
    std::unique_ptr<CentreRepartition> RemoveRepartitionAt(std::size_t index);
    const CentreRepartition* FindRepartition(uint16_t target) const;
    std::size_t GetRepartitionCount() const { return m_lines.size(); }
    const CentreRepartition& GetRepartitionAt(std::size_t index) const { return *m_lines[index]; }
    double GetTotalParts() const { return m_totalParts; }
    // 0, or ERR_REPARTITION_CIRCULAIRE when a line to the target would lead back to this code
    // (directly or through the target's own distribution).
    int CheckRepartition(uint16_t target, const CIDObList& centres) const;

    // Adds the amount to the first and/or second analysis total and, with distribute, to the
    // per-account data of the account, passing shares on through distribution codes.
    void PostAmount(Montant amount, const std::string& compte, bool first, bool second, bool distribute,
                    const CentrePosting& posting);
    Montant GetSolde() const { return MontantSub(totals[1], totals[0]); }
    // Multiplies or divides the budgets and the accumulated amounts (a change of decimals).
    void ScaleAmounts(int32_t factor, bool multiply);
    void ResetAmounts();
    void ClearAccountTotals();
    // The per-account data sorted by account, built on the first call after ClearAccountTotals.
    const std::vector<std::pair<std::string, std::array<Montant, 2>>>& GetSortedAccounts();
    const std::map<std::string, std::array<Montant, 2>>& GetAccountTotals() const { return m_parCompte; }

    // A copy marked as a manual distribution, inserted with a new identifier; owned by the list.
    CCentreCharge* DuplicateInList(CIDObList& list) const;

    // Archive form for a file format version (see the source for the byte table).
    void Serialize(plat::Archive& ar, int version);

    // Fields used by the dialogs and the analysis.
    uint16_t kind = kAnalyse;
    uint16_t nature = 0;                         // 0 neutral, 1 charges, 2 products
    int32_t inUse = 1;
    std::string comment;
    std::array<uint8_t, 4> flags{};              // third: created in the fiduciary's copy
    std::string text1;                           // "1" for the codes of the second code set
    std::string text2;
    std::array<std::string, 3> textsV90;         // kept as read
    std::array<Montant, 2> totals{};             // first and second analysis totals, hundredths
    std::array<Montant, 2> totalsExtra{};        // not archived
    std::array<Montant, 4> accumulated{};        // charges, products and two more, hundredths
    uint32_t guard1 = kGuard1;
    uint32_t guard2 = kGuard2;
    int32_t shareMode = 0;                       // 0 parts, 1 percent
    int32_t manuel = 0;                          // manual distribution of one entry line (stored)
    std::array<Montant, 2> budgets{};            // hundredths

private:
    void RecomputeTotalParts();
    void PostInto(Montant amount, const std::string& compte, bool first, bool second, const CentrePosting& posting,
                  std::vector<const CCentreCharge*>& chain);
    void AddToAccount(Montant amount, const std::string& compte, bool first, bool second);

    const int* m_langue;                                        // document's current slot
    std::array<std::string, kLangues> m_libelles;
    std::vector<std::unique_ptr<CentreRepartition>> m_lines;
    double m_totalParts = 0.0;
    std::map<std::string, std::array<Montant, 2>> m_parCompte;  // account -> first, second
    std::vector<std::pair<std::string, std::array<Montant, 2>>> m_sorted;
};

// The list block: WORD count, then each code in list order. Reading places each code under the
// identifier read (out-of-range identifiers take a free one); a full list raises the archive's
// generic exception.
void SerializeCentresCharge(plat::Archive& ar, CIDObList& list, const int* langueCourante, int version);

// After load: the codes in use (the set emptied first; the analysis takes each code's in-use value from
// it) and, added to what the set already holds, the codes of the second code set (first text set).
void CollectCentreSets(const CIDObList& list, std::set<std::string>& inUse, std::set<std::string>& secondSet);
