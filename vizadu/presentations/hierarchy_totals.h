// The account-hierarchy totals of one statement build: one record per account of the chart, linked to
// its group (centralising) account, with the group totals recomputed bottom-up from the members,
// independently of the totals the engine keeps in the account records. On top of them: the restriction
// of the totals to members whose closing account is in a list, the mirror-account swap, the hiding of
// titles with nothing visible under them, the comparison amount of every account, the year's result and
// its injection into a result account.
//
// Invariants: after every change of amounts (construction, AppliqueMiroirs, SetResultat) each group's
// amounts are the sum of its members' (previous-year amounts negated across natures); a record whose
// group number names no account takes part in no total; the chart's records are never written.
//
// Calling order of the builders: construct; SetOptions; optionally AppliqueMiroirs; optionally
// GetResultat, GetResultatPrecedent and SetResultat; CalculeComparaisons; MarqueTitresVides; then the
// queries while lines are built. The aggregate lives for one build and keeps pointers to the live
// account records, so the chart must not change during it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "vizadu/engine/core/montant.h"

class CVedrinDoc;
struct Compte;
struct Vizadu;

namespace pres {

// Title state of a record.
inline constexpr int kPasTitre = 0;
inline constexpr int kTitre = 1;
inline constexpr int kTitreVide = 2;   // a title whose text in the current language is empty or " "

// The totals of one account within the aggregate.
struct CSoldeBilan {
    Compte* compte = nullptr;              // the live record (not owned)
    std::vector<CSoldeBilan*> membres;     // accounts whose group is this account (not owned)
    Montant debit = 0;
    Montant credit = 0;
    Montant debitMonnaie = 0;              // in the account's own currency
    Montant creditMonnaie = 0;
    Montant precedent = 0;                 // last year's amount, signed in the account's nature
    Montant comparaison = 0;               // 0 until CalculeComparaisons
    int cache = 0;                         // hidden (for titles: nothing visible under it)
    int titre = kPasTitre;
    std::string miroir;                    // mirror partner number; empty unless a mirror account

    // Debit minus credit for assets and expenses, else credit minus debit.
    Montant GetSolde() const;
    bool IsSansMouvement() const { return debit == 0 && credit == 0; }
};

// The builders' options; the two comparison columns decide which titles stay visible.
struct OptionsBilan {
    bool comparePrecedent = false;
    bool compareBudget = false;
    bool prorata = false;
    bool compareBudget1 = false;
    bool comptesNuls = false;              // zero accounts shown: titles keep their own hidden flag
    bool colonneComparaison = false;
    bool seulementNonNuls = false;
    int niveauMax = 0;                     // highest level shown
    int niveauMin = 0;                     // lowest level shown
};

// The comparison amount of an account (budget, next year's budget or previous year), given by the
// builder, which knows the statement's options.
using MontantComparaisonFn = std::function<Montant(const Compte&)>;

class CBilan {
public:
    // Builds the whole aggregate from the chart of doc's books. filtreBoucle: tab-separated closing
    // account numbers whose detail accounts alone are summed into their groups; null or empty for all.
    CBilan(CVedrinDoc& doc, const std::string* filtreBoucle);
    CBilan(const CBilan&) = delete;
    CBilan& operator=(const CBilan&) = delete;
    ~CBilan();

    void SetOptions(const OptionsBilan& options);
    const OptionsBilan& GetOptions() const { return m_options; }
    // True when either comparison with the budget or with the previous year is asked.
    bool IsBudgetOuPrecedent() const { return m_options.compareBudget || m_options.comparePrecedent; }

    // Fills the comparison amount of every record.
    void CalculeComparaisons(const MontantComparaisonFn& comparaison);
    // Decides for every title with text whether anything visible follows it (see the .cpp).
    void MarqueTitresVides();
    // An account with a balance on the wrong side (a bank in overdraft) is shown on its mirror account
    // of the other side: the mirror takes over the partner's amounts, then the totals are recomputed.
    void AppliqueMiroirs();
    // Recomputes every group total from its members.
    void Cumule();

    // Over detail accounts: the sum of the non-zero balances (in their nature) of categories `plus`
    // minus those of categories `moins`. With 0x2 and 0x4 the year's result, positive for a profit.
    Montant GetResultat(std::uint16_t plus, std::uint16_t moins) const;
    Montant GetResultatPrecedent(std::uint16_t plus, std::uint16_t moins) const;
    // The account gets the result (on the debit side of an asset, the credit side of a liability) and
    // the previous amount; then the totals are recomputed.
    void SetResultat(const std::string& number, Montant amount, Montant previous);

    // Queries by number: 0 (false, null) for a number that is not in the chart.
    Montant GetDebit(const std::string& number) const;
    Montant GetCredit(const std::string& number) const;
    Montant GetPrecedent(const std::string& number) const;
    Montant GetComparaison(const std::string& number) const;
    Montant GetSoldeDebit(const std::string& number) const;    // debit - credit
    Montant GetSoldeMonnaie(const std::string& number) const;  // in the account's currency
    Montant GetSolde(const std::string& number) const;         // in the account's nature
    bool IsCache(const std::string& number) const;
    // A mirror account with nothing on it and nothing last year, while comparing with last year.
    bool IsMiroirVide(const std::string& number) const;
    // The partner of a mirror account, or null; bothEmpty tells that neither has a balance or a
    // previous amount.
    Compte* GetPartenaireMiroir(const std::string& number, int& bothEmpty) const;

    // The account is the partner of a mirror account of the chart.
    bool IsPartenaireMiroir(std::string_view number) const;

    const CSoldeBilan* Find(const std::string& number) const;
    // The records in chart order.
    const std::vector<CSoldeBilan*>& Ordre() const { return m_ordre; }

private:
    CSoldeBilan* FindMutable(std::string_view number) const;
    void CumuleMembres(CSoldeBilan& record);
    bool DansFiltre(const CSoldeBilan& record) const;

    Vizadu* m_core = nullptr;
    std::vector<std::unique_ptr<CSoldeBilan>> m_records;
    std::vector<CSoldeBilan*> m_ordre;
    std::unordered_map<std::string_view, CSoldeBilan*> m_map;   // keys view the live records' numbers
    std::vector<std::string> m_filtre;                          // closing numbers; empty: no filter
    std::vector<std::string_view> m_partenaires;                // partners of mirror accounts, sorted
    OptionsBilan m_options;
};

}  // namespace pres
