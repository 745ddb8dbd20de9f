/*
 * Recomputes account totals from a list of entries, then builds group totals from those totals.
 * The entry walk clears every account's debit, credit, currency and quantity totals, then adds
 * each entry to its debit and credit accounts. The filtered walk can restrict entries by journal,
 * origin, date or period, currency, opening and a closing rule. vedrin_groupes_calcule sums the
 * members' debit and credit totals into their groups level by level, after pairing mirror
 * accounts. So it relies on the account totals having been computed first.
 */
#include "vizadu/engine/core/balances.h"

#include <cstddef>
#include <cstring>
#include <vector>

#include "vizadu/engine/core/chart.h"
#include "vizadu/engine/core/entry_pool.h"
#include "vizadu/engine/core/posting_internal.h"

namespace {

// Side 0 gives the debit account and side 1 the credit account, as the callers use them; the
// result may be null, which the callers check.
Compte* SideAccount(const Vizadu* core, Ecriture* e, int side)
{
    return engine::detail::EntryAccount(core, e, side);
}

void AddDebit(Compte* a, const Ecriture* e)
{
    a->debit += e->amount;
    a->currencyDebit += e->currencyAmount;
    // kQuantiteAucune marks an entry without a quantity; skipping it keeps that marker value out
    // of the quantity totals.
    if (e->quantity != kQuantiteAucune)
        a->quantityDebit += e->quantity;
}

void AddCredit(Compte* a, const Ecriture* e)
{
    a->credit += e->amount;
    a->currencyCredit += e->currencyAmount;
    if (e->quantity != kQuantiteAucune)
        a->quantityCredit += e->quantity;
}

bool IsOperatingResult(const Compte* a)
{
    // Both category bits must be set; either one alone does not make an operating result account.
    return a != nullptr && (a->category & kCatExploitationPP) && (a->category & kCatExploitation);
}

bool IsBalanceSheet(const Compte* a) { return a != nullptr && (a->category & kCatMaskBilan); }
bool IsIncome(const Compte* a) { return a != nullptr && (a->category & kCatMaskResultat); }

struct Accumulator {
    Vizadu* core;
    const FiltreSoldes* f;
    bool periodFilter;

    void operator()(Ecriture* e) const
    {
        // The checks run cheapest first, and any failed check drops the whole entry. An
        // originCount below 0 drops every entry, and 0 applies no origin filter.
        if (e->journal == kJournalPresaisie || (f->withoutOpening && e->IsOuverture()))
            return;
        if (f->originCount < 0)
            return;
        if (f->originCount > 0) {
            bool any = false;
            for (int i = 0; i < f->originCount && !any; ++i)
                any = std::memcmp(e->origin, f->origins[i], 16) == 0;
            if (!any)
                return;
        }
        Compte* d = SideAccount(core, e, 0);
        Compte* c = SideAccount(core, e, 1);
        bool bsException = false, debitExcluded = false, creditExcluded = false;
        // A closing entry counts only when it touches a balance sheet account or pairs an
        // operating result account with an income account. In the second case only the operating
        // result side is added. Example: debit income, credit operating result gives
        // debitExcluded, so only the credit is added.
        const bool ruled = f->closingRule && e->IsBouclement();
        if (ruled) {
            bsException = !f->noBalanceSheetException && (IsBalanceSheet(d) || IsBalanceSheet(c));
            debitExcluded = IsOperatingResult(c) && IsIncome(d);
            creditExcluded = IsOperatingResult(d) && IsIncome(c);
        }
        if (f->currencyOnly && e->currencyAmount == 0)
            return;
        // openingOnly replaces both other filters. Otherwise the period filter replaces the date
        // filter, and a date of 0 leaves that end open.
        if (f->openingOnly) {
            if (!e->IsOuverture())
                return;
        } else if (periodFilter) {
            if (e->period < f->fromPeriod || e->period > f->toPeriod)
                return;
        } else if ((f->fromDate != 0 && e->date < f->fromDate) || (f->toDate != 0 && e->date > f->toDate)) {
            return;
        }
        if (ruled && !bsException && !creditExcluded && !debitExcluded)
            return;
        if (d != nullptr && !debitExcluded)
            AddDebit(d, e);
        if (c != nullptr && !creditExcluded)
            AddCredit(c, e);
        return;
    }
};

// Walks the entries of a list. The master list is walked in memory order over the entry slabs, as
// sums do not depend on the order; another list in its own order, asking for the record lines that the accumulation reads a few entries
// ahead: the records of a large book are spread over memory and the walk would otherwise wait on each.
template <class F, std::size_t N>
void WalkEntries(const Vizadu* core, const PtrList* list, const std::size_t (&hot)[N], F&& visit)
{
    // The slab walk is used only for the master list, and only when the pool holds exactly as many
    // live entries as the list. This way both walks visit the same entries.
    if (list == &core->ecritures && core->entryPool->LiveCount() == static_cast<std::size_t>(list->count)) {
        core->entryPool->ForEachLive(visit, hot);
        return;
    }
    constexpr int kAhead = 12;
    PtrListWalkRuns(list, [&](void* const* items, int n) {
        for (int i = 0; i < n; ++i) {
            // Each hot offset of the entry 12 places ahead is prefetched within the current run;
            // the last 12 entries of a run get no prefetch.
            if (i + kAhead < n) {
                const char* p = static_cast<const char*>(items[i + kAhead]);
                for (std::size_t offset : hot)
                    __builtin_prefetch(p + offset);
            }
            visit(static_cast<Ecriture*>(items[i]));
        }
        return true;
    });
}

// Record lines read by the plain recomputation, and by the filtered accumulation.
constexpr std::size_t kHotTotals[] = {offsetof(Ecriture, debitAccount), offsetof(Ecriture, amount),
                                      offsetof(Ecriture, accounts)};
constexpr std::size_t kHotFiltered[] = {offsetof(Ecriture, date), offsetof(Ecriture, debitAccount),
                                        offsetof(Ecriture, amount), offsetof(Ecriture, period),
                                        offsetof(Ecriture, accounts)};

// A null list excludes nothing; the search returns 0 on a match.
bool Listed(const char* items, const char* number) { return items && vedrin_liste_tab_cherche(items, number) == 0; }

}  // namespace

void vedrin_soldes_efface(Vizadu* core)
{
    PtrListWalk<Compte>(&core->comptes, 0, [](Compte* a, int) {
        a->debit = a->credit = 0;
        a->currencyDebit = a->currencyCredit = 0;
        a->quantityDebit = a->quantityCredit = 0;
        return true;
    });
}

void vedrin_soldes_calcule(Vizadu* core, const PtrList* list, const FiltreSoldes& filter)
{
    // The period filter is in force only when both periods are non-zero.
    const Accumulator acc{core, &filter, filter.fromPeriod != 0 && filter.toPeriod != 0};
    WalkEntries(core, list, kHotFiltered, acc);
}

int ComputeSoldesComptes(Vizadu* core, const FiltreSoldes& filter)
{
    vedrin_soldes_efface(core);
    vedrin_soldes_calcule(core, &core->ecritures, filter);
    return 0;
}

int vedrin_soldes_recalcule(Vizadu* core, const PtrList* list)
{
    vedrin_soldes_efface(core);
    // Only pre-entered entries are skipped here; there are no date, origin or closing filters.
    WalkEntries(core, list, kHotTotals, [core](Ecriture* e) {
        if (e->journal == kJournalPresaisie)
            return;
        if (Compte* d = SideAccount(core, e, 0))
            AddDebit(d, e);
        if (Compte* c = SideAccount(core, e, 1))
            AddCredit(c, e);
    });
    return 0;
}

int vedrin_categorie_compatible(const Compte* x, const Compte* g)
{
    const std::uint16_t gc = g->category;
    // Members flagged 0x2 add only to asset groups. A liability or expense member needs a group of
    // the same kind. An income member also accepts a group with no category. Any other categorised
    // member is compatible, and an uncategorised member accepts asset, income or uncategorised
    // groups.
    if (x->flags & 0x2)
        return (gc & kCatActif) ? 1 : 0;
    const std::uint16_t xc = x->category;
    if (xc & kCatPassif)
        return (gc & kCatPassif) ? 1 : 0;
    if (xc & kCatCharge)
        return (gc & kCatCharge) ? 1 : 0;
    if (xc & kCatProduit)
        return (gc & kCatProduit) || gc == 0 ? 1 : 0;
    if (xc != 0)
        return 1;
    return (gc & (kCatActif | kCatProduit)) || gc == 0 ? 1 : 0;
}

int vedrin_groupes_calcule(Vizadu* core, const char* excludedClosing, const char* excludedAccounts)
{
    const bool mirrors = core->mirrorSwitch != 0;
    constexpr std::uint32_t kNotPaired = 0x2 | kCompteTitreFlag | kCompteGroupeFlag | kCompteResultatInter;
    std::vector<Compte*> byLevel[10];
    PtrListWalk<Compte>(&core->comptes, 0, [&](Compte* a, int) {
        a->partner = nullptr;
        // Levels above 9 share bucket 9. Level 0 is collected but never added to a group, since
        // the summing loop stops at level 1.
        byLevel[a->level > 9 ? 9 : a->level].push_back(a);
        return true;
    });
    if (mirrors)
        PtrListWalk<Compte>(&core->comptes, 0, [&](Compte* a, int) {
            // Pairing is two-way. A mirror whose partner is missing or flagged as unpairable loses
            // its mirror flag and is then summed as an ordinary account.
            if (!a->IsMiroir() || (a->flags & kNotPaired))
                return true;
            Compte* p = CompteMapGet(core, a->mirrorPartner);
            if (p != nullptr && !(p->flags & kNotPaired)) {
                a->partner = p;
                p->partner = a;
            } else {
                a->flags &= ~kCompteMiroirFlag;
            }
            return true;
        });
    vedrin_monnaie_groupes_tous(core);
    // Only group totals and their previous-year amount are reset. Members keep the totals from the
    // entries, which are the amounts summed below.
    PtrListWalk<Compte>(&core->comptes, 0, [](Compte* a, int) {
        if (a->IsGroupe()) {
            a->debit = a->credit = 0;
            a->currencyDebit = a->currencyCredit = 0;
            a->previous[0] = 0;
        }
        return true;
    });
    // Deepest level first: a group is complete before it is added to the group above it.
    for (int level = 9; level >= 1; --level) {
        for (Compte* x : byLevel[level]) {
            if (x->group[0] == 0)
                continue;
            // The exclusion lists apply only to accounts that are not groups.
            if (!x->IsGroupe() && (Listed(excludedClosing, x->closing) || Listed(excludedAccounts, x->number)))
                continue;
            Compte* g = CompteMapGet(core, x->group);
            if (g == nullptr)
                continue;
            const int s = vedrin_categorie_compatible(x, g);
            const Compte* from = x;
            Montant lastYear = x->previous[0];
            // A mirror adds its partner's amounts only while the partner's balance is negative,
            // with the previous year negated. Its partner in turn is skipped unless its own
            // balance is positive. Example: A at -300 with mirror M gives A's amounts to M's
            // group, not to A's.
            if (x->IsMiroir() && mirrors) {
                const Compte* m = CompteMapGet(core, x->mirrorPartner);
                if (m == nullptr || m->GetSolde() >= 0)
                    continue;
                from = m;
                lastYear = -m->previous[0];
            } else if (x->partner != nullptr && x->GetSolde() <= 0) {
                continue;
            }
            g->debit += from->debit;
            g->credit += from->credit;
            // Currency totals add only when the group's sameCurrency is 1.
            if (g->sameCurrency == 1) {
                g->currencyDebit += from->currencyDebit;
                g->currencyCredit += from->currencyCredit;
            }
            // The compatibility result changes only the sign of the previous-year amount; debit
            // and credit add regardless.
            g->previous[0] += s == 1 ? lastYear : -lastYear;
        }
    }
    // Only the accounts in bucket 9 are checked; any loop found sets the error, and the totals
    // built above are kept.
    int loops = 0;
    for (Compte* a : byLevel[9])
        if (vedrin_groupe_verifie_circulaire(core, a) == 0)
            loops = engine::ERR_GROUPE_CIRCULAIRE;
    return loops;
}

int vedrin_miroir_etat(Vizadu* core, Compte* copy, bool useMirrors)
{
    if (copy->IsMiroir() && useMirrors) {
        // The pointer set by vedrin_groupes_calcule is preferred; the number index serves when it
        // is null.
        const Compte* p = copy->partner ? copy->partner : CompteMapGet(core, copy->mirrorPartner);
        if (p == nullptr || p->GetSolde() >= 0)
            return 1;
        copy->Assign(*p);
        std::uint16_t& cat = copy->category;
        // Only the first matching category bit is swapped, so the copy shows the partner's amounts
        // on the opposite side.
        if (cat & kCatActif)
            cat = static_cast<std::uint16_t>((cat & ~kCatActif) | kCatPassif);
        else if (cat & kCatPassif)
            cat = static_cast<std::uint16_t>((cat & ~kCatPassif) | kCatActif);
        else if (cat & kCatCharge)
            cat = static_cast<std::uint16_t>((cat & ~kCatCharge) | kCatProduit);
        else if (cat & kCatProduit)
            cat = static_cast<std::uint16_t>((cat & ~kCatProduit) | kCatCharge);
        return 0;
    }
    return copy->partner != nullptr && copy->GetSolde() < 0 ? 2 : 3;
}

// items must not be null, which Listed checks. An item longer than 24 characters never matches.
int vedrin_liste_tab_cherche(const char* items, const char* number)
{
    const char* p = items;
    for (;;) {
        const char* end = std::strchr(p, '\t');
        const std::size_t n = end ? static_cast<std::size_t>(end - p) : std::strlen(p);
        if (n <= 24 && n == std::strlen(number) && std::memcmp(p, number, n) == 0)
            return 0;
        if (end == nullptr)
            return 1;
        p = end + 1;
    }
}
