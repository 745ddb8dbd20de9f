// Closing-entry helpers of the document.
#include "vizadu/document/periphery/closing_helpers.h"

#include <cstring>

#include "vizadu/document/services/lookups.h"
#include "vizadu/engine/core/engine_errors.h"
#include "vizadu/engine/core/posting.h"
#include "vizadu/document/vat/vat_codes.h"
#include "vizadu/document/core/vedrin_doc.h"

namespace {

// Helpers for closing entries: adding a closing entry with a retry that lifts the account's
// cost-centre rule, summing an account's or a VAT code's movements since its last VAT closing or
// over a date range, finding the run of adjacent VAT-closing entries around an index, and counting
// result accounts without a closing account. Both sums walk the book through PourChaqueEcriture.
// kCatResultatsCloture groups the category bits that the count and CategorieKind treat as closing
// result accounts.
constexpr std::uint16_t kCatResultatsCloture = kCatMaskResultat | kCatInvestCharge | kCatInvestProduit | kCatFonctProduit;

// A null or empty number matches nothing.
bool Nomme(const char* field, const char* number) { return number && *number && std::strcmp(field, number) == 0; }

// Puts the account's cost-centre rule back when the retry is over, whatever it answered.
class RegleAnalytiqueSuspendue {
public:
    // Saves the rule and sets it to 0 for the guard's scope; a null account leaves everything
    // alone.
    explicit RegleAnalytiqueSuspendue(Compte* account) : m_compte(account), m_mode(account ? account->costCentreMode : 0)
    {
        if (m_compte)
            m_compte->costCentreMode = 0;
    }
    ~RegleAnalytiqueSuspendue()
    {
        if (m_compte)
            m_compte->costCentreMode = m_mode;
    }
    RegleAnalytiqueSuspendue(const RegleAnalytiqueSuspendue&) = delete;
    RegleAnalytiqueSuspendue& operator=(const RegleAnalytiqueSuspendue&) = delete;

private:
    Compte* m_compte;
    std::uint16_t m_mode;
};

// Calls f on each entry the range selects, in book order.
template <typename F>
void PourChaqueEcriture(CVedrinDoc& doc, const char* account, const PlageCloture& range, F f)
{
    // Without a book, f is never called.
    const Vizadu* core = doc.GetVizadu();
    if (!core)
        return;
    const auto at = [&](int i) { return static_cast<const Ecriture*>(PtrListAt(&core->ecritures, i)); };
    int start = 0;
    if (range.sinceLastClosing && !range.noRange) {
        // Scans backwards for the latest VAT closing naming the account; the walk starts just
        // after it, or at 0 when there is none.
        for (int i = core->ecritures.count - 1; i >= 0; --i) {
            const Ecriture* e = at(i);
            if (e->IsClotureTVA() && !(range.skipReopening && e->IsReouverture()) &&
                (Nomme(e->debitAccount, account) || Nomme(e->creditAccount, account))) {
                start = i + 1;
                break;
            }
        }
    }
    // The lower date bound applies only without sinceLastClosing; presaisie entries and entries
    // after range.to are skipped in every mode.
    const bool fromBound = !range.sinceLastClosing && !range.noRange;
    for (int i = start; i < core->ecritures.count; ++i) {
        const Ecriture* e = at(i);
        if (e->IsPresaisie() || e->date > range.to || (fromBound && e->date < range.from))
            continue;
        if (range.skipReopening && e->IsReouverture())
            continue;
        f(*e);
    }
}

}  // namespace

int AddClotureEcriture(CVedrinDoc& doc, PtrList* list, const Compte* account, Ecriture entry, int* retried,
                       bool centreDefaut)
{
    Vizadu* core = doc.GetVizadu();
    // Mode 1, or centreDefaut, puts the account's own centre on the entry.
    if (account && (account->costCentreMode == 1 || centreDefaut))
        entry.costCentre = account->costCentre;
    entry.quantity = kQuantiteAucune;
    entry.journal = kJournalDefaut;
    int position = -1;
    // The first attempt gets a copy, so the retry starts from the entry as prepared here whatever
    // the first call did to the copy.
    Ecriture first = entry;
    int result = vedrin_ecriture_ajoute(core, list, &position, &first);
    // Only the two cost-centre-required errors lead to a retry; success and any other error are
    // returned as they are.
    if (result != engine::ERR_ANALYTIQUE_DEBIT_OBLIGATOIRE && result != engine::ERR_ANALYTIQUE_CREDIT_OBLIGATOIRE)
        return result;
    {
        // The rule is lifted on the book's account looked up by number and restored when the block
        // ends, before the count.
        const RegleAnalytiqueSuspendue suspended(account ? CompteMapGet(core, account->number) : nullptr);
        entry.flags |= kEcrAutomatique;
        position = -1;
        result = vedrin_ecriture_ajoute(core, list, &position, &entry);
    }
    // Only a successful retry is counted.
    if (result == 0 && retried)
        ++*retried;
    return result;
}

void SetEcritureCloture(CVedrinDoc& doc, const Ecriture& entry) { doc.EcritureCloture().Assign(entry); }

void ClearEcritureCloture(CVedrinDoc& doc) { doc.EcritureCloture().Clear(); }

int SumCompteDepuisCloture(CVedrinDoc& doc, const char* account, const PlageCloture& range, Montant* others,
                           Montant* vat)
{
    const Compte* compte = LookupCompte(doc, account);
    // For an unknown account no VAT account is named, so every matching entry goes to others.
    const char* vatAccount = compte ? compte->vatAccount : "";
    PourChaqueEcriture(doc, account, range, [&](const Ecriture& e) {
        const bool d = Nomme(e.debitAccount, account), c = Nomme(e.creditAccount, account);
        if (!d && !c)
            return;
        // Example: an entry of 100 debiting the account and crediting its VAT account subtracts
        // 100 from vat; an entry on both sides of the account nets to zero.
        if (!Nomme(e.debitAccount, vatAccount) && !Nomme(e.creditAccount, vatAccount)) {
            if (d)
                MontantAddTo(*others, e.amount);
            if (c)
                MontantSubFrom(*others, e.amount);
        } else {
            if (d)
                MontantSubFrom(*vat, e.amount);
            if (c)
                MontantAddTo(*vat, e.amount);
        }
    });
    // Always 0.
    return 0;
}

int SumCodeTVADepuisCloture(CVedrinDoc& doc, const char* vatAccount, const std::string& secondAccount,
                            const PlageCloture& range, Montant* debitSide, Montant* creditSide, const CTVACode& code,
                            int kind, const std::function<bool(const Ecriture&)>& tauxChange)
{
    PourChaqueEcriture(doc, vatAccount, range, [&](const Ecriture& e) {
        if (e.vatCode != code.GetId())
            return;
        const bool d = Nomme(e.debitAccount, vatAccount) || Nomme(e.debitAccount, secondAccount.c_str());
        const bool c = Nomme(e.creditAccount, vatAccount) || Nomme(e.creditAccount, secondAccount.c_str());
        const Compte* debit = LookupCompte(doc, e.debitAccount);
        const Compte* credit = LookupCompte(doc, e.creditAccount);
        // Entries between two result accounts are left out.
        if (debit && credit && (debit->category & kCatMaskResultat) && (credit->category & kCatMaskResultat))
            return;
        // Kind 0 takes every entry, kind 1 those tauxChange accepts, any other kind those it
        // refuses; without tauxChange nothing passes for a non-zero kind.
        const bool passes = kind == 0 || (tauxChange && tauxChange(e) == (kind == 1));
        if (!Nomme(e.debitAccount, code.compte.c_str()) && !Nomme(e.creditAccount, code.compte.c_str())) {
            // Away from the code's account, an entry counts only on the side that matches its
            // permute flag.
            const bool counted = (d && e.IsPermute()) || (c && !e.IsPermute());
            if (!counted || !passes)
                return;
            if (d)
                MontantAddTo(*debitSide, e.amount);
            if (c)
                MontantSubFrom(*debitSide, e.amount);
        } else if (passes) {
            if (d)
                MontantSubFrom(*creditSide, e.amount);
            if (c)
                MontantAddTo(*creditSide, e.amount);
        }
    });
    return 0;
}

int GetClotureTVABounds(CVedrinDoc& doc, PtrList* list, int index, int* first, int* last)
{
    Vizadu* core = doc.GetVizadu();
    Ecriture* e = nullptr;
    // 1 when the entry at index cannot be reached.
    if (!core || !list || vedrin_ecriture_pointeur(core, list, index, &e) != 0)
        return 1;
    const auto closing = [&](int i) {
        Ecriture* x = nullptr;
        return vedrin_ecriture_pointeur(core, list, i, &x) == 0 && x->IsClotureTVA();
    };
    *first = *last = index;
    // A non-closing entry gives first = last = index.
    if (!e->IsClotureTVA())
        return 0;
    while (*first > 0 && closing(*first - 1))
        --*first;
    // The run ends where the next entry is not a closing or cannot be reached.
    while (closing(*last + 1))
        ++*last;
    return 0;
}

void CountComptesBouclement(CVedrinDoc& doc, int* missing, int* concerned)
{
    *missing = 0;
    *concerned = 0;
    const Vizadu* core = doc.GetVizadu();
    for (int i = 0; core && i < core->comptes.count; ++i) {
        const Compte* a = GetCompteAtOrNull(core, i);
        // Concerned: not a title or group, in a closing result category and not an exploitation
        // account.
        if (a->IsTitre() || a->IsGroupe() || !(a->category & kCatResultatsCloture) || (a->category & kCatExploitation))
            continue;
        ++*concerned;
        if (a->closing[0] == 0)
            ++*missing;
    }
    // -1 when every concerned account lacks a closing account, including when none is concerned (0
    // equals 0).
    if (*missing == *concerned)
        *missing = -1;
}

int CategorieKind(const Compte& account)
{
    // Checked first, so an account carrying both closing-result and balance-sheet bits gives 1.
    if (account.category & kCatResultatsCloture)
        return 1;
    if (account.category & kCatMaskBilan)
        return 0;
    if (account.category & kCatExploitation)
        return 2;
    return -1;
}
