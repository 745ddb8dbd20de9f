// One build of the cost-centre analysis: which entries take part and which centre each reaches, the
// totals of every centre (a distribution code passing each amount on to its targets, each part
// truncated to the amount unit and the residue given to no centre), the per-account amounts of the
// centres, and the order of the centres in the table.
//
// The pseudo-centre "(pas de code)" collects the entries without code while the build lives; it is
// never in the document's cost-centre list.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "vizadu/engine/core/montant.h"
#include "vizadu/engine/core/records.h"
#include "vizadu/params/param_classes.h"

class CCentreCharge;
class CVedrinDoc;
struct CentreRepartition;
struct PtrList;

namespace centres {

// Slots of a centre's totals (charges, products) and of its accumulated amounts of previous years.
inline constexpr std::size_t kCentreCharges = 0, kCentreProduits = 1;
inline constexpr std::size_t kCumulCharges = 0, kCumulProduits = 1;

// a comes before b in the table: with separated results a net charge before a net product, then by
// code, by title in the current language or by result ascending ("Tri par" 0, 1, 2; any other mode
// gives no order).
bool CompareCentres(const CParamAnalyt::Options& options, const CCentreCharge& a, const CCentreCharge& b);

class AnalyseCentres {
public:
    // Takes the cost-centre presentation's options and filter; makes the pseudo-centre when entries
    // without code take part and sets every centre's selection mark from the chosen codes when the
    // code filter is on.
    explicit AnalyseCentres(CVedrinDoc& doc);
    ~AnalyseCentres();
    AnalyseCentres(const AnalyseCentres&) = delete;
    AnalyseCentres& operator=(const AnalyseCentres&) = delete;

    CVedrinDoc& Doc() { return m_doc; }
    const CParamAnalyt::Options& Options() const { return m_options; }

    // Entries without code take part (their own option, or "(pas de code)" among the chosen codes).
    bool SansCode() const;
    // The centre an entry's code leads to; id 0 finds the pseudo-centre while it exists; none: null.
    CCentreCharge* GetCentreEcriture(std::uint16_t id) const;
    CCentreCharge* GetCentre(std::uint16_t id) const;
    // 1 without the code filter; with it, only a selected centre of the genre it lists.
    bool TestFiltreCentre(const CCentreCharge& centre) const;
    // Distributing on: the part of amount that one line of code gives its target.
    Montant Part(Montant amount, const CCentreCharge& code, const CentreRepartition& line) const;
    // Distributing is on.
    bool Repartit() const { return m_options.m_bRepartit != 0; }
    // A used centre is left out by the code filter: the rounding rows are then not shown.
    bool CentreNonSelectionne() const { return m_nonSelectionne; }

    // With "Tient compte des soldes accumulés des années précédentes": the two special accounts of the
    // accumulated balances in the chart (removed again at the end of the build) and one virtual entry
    // per centre and non-zero accumulated amount, which the selections put before the books' entries.
    void CreeEcrituresCumulees();
    bool IsEcritureVirtuelle(const Ecriture& entry) const;

    // Selects the entries of the presentation's filter (pre-entered entries left out) and recomputes
    // the account totals from those that reach a centre. 0 or the engine's error.
    int SelectEcritures();
    const std::vector<const Ecriture*>& Ecritures() const { return m_ecritures; }

    // Every centre's charges and products from the selected entries: on a charge or product account's
    // side; perAccount also fills the per-account amounts and passes the amounts of distribution codes
    // on to their targets when distributing. With the code filter on "Codes de répartition" only the
    // selected codes count.
    void CalculeTotauxCentres(bool perAccount);

    // Every centre of the list and the pseudo-centre, in CompareCentres order.
    const std::vector<CCentreCharge*>& Ordonnes() const { return m_ordonnes; }
    // The sums of the charges and products of the ordered centres (distribution codes and manual
    // distributions left out when distributing).
    Montant GrandCharges() const { return m_grandCharges; }
    Montant GrandProduits() const { return m_grandProduits; }

private:
    CVedrinDoc& m_doc;
    const CParamAnalyt::Options& m_options;
    std::unique_ptr<CCentreCharge> m_pasDeCode;
    std::vector<CCentreCharge*> m_ordonnes;
    std::vector<const Ecriture*> m_ecritures;
    std::vector<PtrList*> m_listes;
    std::vector<std::unique_ptr<Ecriture>> m_virtuelles;   // the accumulated balances, first in every selection
    bool m_comptesCumul = false;                           // the special accounts were added to the chart   // the selections the entries above come from, freed at the end
    Montant m_grandCharges = 0;
    Montant m_grandProduits = 0;
    bool m_nonSelectionne = false;
};

// The special accounts of the accumulated balances: byte 0x03 and a text no account number can be.
std::string GetCompteCumulCharges();
std::string GetCompteCumulProduits();
bool IsCompteCumul(const std::string& number);

// The account is a charge or product account (placeholders and unknown numbers are not).
bool IsCompteResultatAnalytique(CVedrinDoc& doc, const char* number);

}  // namespace centres
