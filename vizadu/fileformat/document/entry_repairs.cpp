// Repairs of the entries after load.
#include "vizadu/fileformat/document/entry_repairs.h"

#include <algorithm>
#include <set>
#include <vector>

#include "vizadu/engine/records/centre_charge.h"
#include "vizadu/document/services/amount_display.h"
#include "vizadu/document/vat/entries.h"
#include "vizadu/engine/records/monnaie.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/posting.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/fileformat/document/currency_amounts.h"
#include "vizadu/text/date_text.h"

namespace fileformat {

namespace {

// The first number that RenumberLiens gives to a link run.
constexpr std::int32_t kFirstLinkNumber = 2;
constexpr std::uint8_t kModeCoursMensuel = 1;    // rate taken from the monthly table
constexpr std::uint8_t kModeCoursEcriture = 2;   // rate of the entry's own amounts
// The rate source that marks a computed rate, the only source that RecalcCoursEcriture rewrites.
constexpr std::uint8_t kSourceCoursCalcule = 3;

// A snapshot of the master list's entry pointers that skips pre-entries unless asked for them; the
// steps that look at neighbours index into it.
PtrListCopy<Ecriture> Entries(Vizadu* core, bool withPresaisies)
{
    PtrListCopy<Ecriture> out;
    out.reserve(static_cast<std::size_t>(PtrListGetCount(&core->ecritures)));
    // The walker's callback returns true, so it goes on through every run.
    PtrListWalkRuns(&core->ecritures, [&](void* const* items, int n) {
        for (int k = 0; k < n; ++k) {
            auto* e = static_cast<Ecriture*>(items[k]);
            if (withPresaisies || !e->IsPresaisie()) out.push_back(e);
        }
        return true;
    });
    return out;
}

// Calls f(entry) for every entry of the master list in order, without a copy of the list: the steps
// that need no neighbours walk the million entries of large books this way.
template <class F>
void VisitEntries(Vizadu* core, bool withPresaisies, F&& f)
{
    PtrListWalkRuns(&core->ecritures, [&](void* const* items, int n) {
        for (int k = 0; k < n; ++k) {
            auto* e = static_cast<Ecriture*>(items[k]);
            if (withPresaisies || !e->IsPresaisie()) f(e);
        }
        return true;
    });
}

// Last index of the row of entries from `first` on for which same(entries[first], entries[i]) holds.
template <class Same>
std::size_t RunEnd(const PtrListCopy<Ecriture>& entries, std::size_t first, Same same)
{
    // For example, multiple numbers 7, 7, 7, 9 starting at index 0 give 2; a first entry that
    // matches nothing after it gives first itself.
    std::size_t last = first;
    while (last + 1 < entries.size() && same(*entries[first], *entries[last + 1])) ++last;
    return last;
}

bool SameMultiple(const Ecriture& a, const Ecriture& b)
{
    // Two entries that are not multiple lines never match, even when their multiple numbers are
    // equal.
    return a.IsMultiple() && b.IsMultiple() && a.multiple == b.multiple;
}

// Bounds of the multiple entry holding index i; a line that is no multiple line is its own bounds.
std::pair<std::size_t, std::size_t> MultipleBounds(const PtrListCopy<Ecriture>& entries, std::size_t i)
{
    if (!entries[i]->IsMultiple()) return {i, i};
    // Walks back while the previous entry belongs to the same multiple, so i may lie anywhere
    // inside it.
    std::size_t first = i;
    while (first > 0 && SameMultiple(*entries[i], *entries[first - 1])) --first;
    return {first, RunEnd(entries, i, SameMultiple)};
}

// The account of one side of the entry, through the account pointer the entry carries; null for a
// placeholder.
const Compte* EntrySideAccount(Vizadu* core, Ecriture* e, int side)
{
    // Placeholder account numbers are tested on the entry's own text first; only real accounts go
    // through the core's lookup.
    return vedrin_compte_est_special(side == 0 ? e->debitAccount : e->creditAccount) ? nullptr
                                                                                       : vedrin_ecriture_compte(core, e, side);
}

bool SameLink(const Ecriture& a, const Ecriture& b)
{
    return a.vatLink == b.vatLink;
}

// Bounds of the link run holding index i; an entry without link is its own bounds.
std::pair<std::size_t, std::size_t> LinkBounds(const PtrListCopy<Ecriture>& entries, std::size_t i)
{
    if (entries[i]->vatLink == 0) return {i, i};
    std::size_t first = i;
    while (first > 0 && SameLink(*entries[i], *entries[first - 1])) --first;
    return {first, RunEnd(entries, i, SameLink)};
}

// The currency of the entry's account, the debit account else the credit account; null when that
// account has no currency or the file does not define it.
const CMonnaie* AccountCurrency(CVedrinDoc& doc, Ecriture& e)
{
    Vizadu* core = doc.GetVizadu();
    const Compte* account = EntrySideAccount(core, &e, 0);
    // The credit account is used only when the debit side gives no account.
    if (account == nullptr) account = EntrySideAccount(core, &e, 1);
    return account != nullptr ? GetMonnaieCours(doc, account->currency) : nullptr;
}

// A VAT split a, b, c (or a, b, c, d) on a currency account: the lines before the one before the last
// are converted with the last line's rate, the line before the last takes the remainder of the last
// line's currency amount, and all of them take that rate.
void CompleteLinkRun(CVedrinDoc& doc, const PtrListCopy<Ecriture>& entries, std::size_t first, std::size_t last)
{
    // Only runs of 3 or 4 lines are completed; runs of other lengths keep their amounts.
    const std::size_t length = last - first + 1;
    if (length != 3 && length != 4) return;
    Ecriture& tail = *entries[last];
    const CMonnaie* currency = AccountCurrency(doc, tail);
    const std::size_t remainder = last - 1;
    // The run is left alone when the first line or the remainder line already has a currency
    // amount, or when the account has no usable currency.
    if (currency == nullptr || entries[first]->currencyAmount != 0 || entries[remainder]->currencyAmount != 0) return;
    // For example, in a run of 4 whose tail d holds 100.00 in currency, if a and b convert to
    // 30.00 and 50.00, then c gets 20.00; the lines before the tail then add up to the tail's
    // currency amount.
    Montant rest = tail.currencyAmount;
    for (std::size_t k = first; k < remainder; ++k) {
        entries[k]->currencyAmount = ConvertFromBase(entries[k]->amount, tail.rate, currency->unite);
        entries[k]->rate = tail.rate;
        rest -= entries[k]->currencyAmount;
    }
    entries[remainder]->currencyAmount = rest;
    entries[remainder]->rate = tail.rate;
}

// The lines of the multiple entry first..last without currency or currency amount: their amounts at
// the counterpart's rate, when the counterpart has a currency.
void CompleteMultiple(CVedrinDoc& doc, const PtrListCopy<Ecriture>& entries, std::size_t first, std::size_t last)
{
    const auto begin = entries.begin() + static_cast<std::ptrdiff_t>(first);
    const auto end = entries.begin() + static_cast<std::ptrdiff_t>(last) + 1;
    // The first counterpart line of the multiple gives the currency and the rate; a multiple
    // without a counterpart is left as it is.
    const auto counterpart = std::find_if(begin, end, [](const Ecriture* e) { return e->IsContrepartie(); });
    if (counterpart == end) return;
    const Ecriture& cp = **counterpart;
    const CMonnaie* currency = GetMonnaieCours(doc, cp.currency);
    if (currency == nullptr) return;
    for (auto it = begin; it != end; ++it) {
        Ecriture& line = **it;
        // Lines that already have both a currency and a currency amount keep them, and the
        // counterpart itself is never rewritten; only currencyAmount and rate are set, not
        // currency.
        if (&line == &cp || (line.currency != 0 && line.currencyAmount != 0)) continue;
        line.currencyAmount = ConvertFromBase(line.amount, cp.rate, currency->unite);
        line.rate = cp.rate;
    }
}

}  // namespace

void RepairEcrituresFlags(CVedrinDoc& doc)
{
    const bool netTaxRate = (doc.Options().options & OptionsFichier::kMethodeTauxNet) != 0;
    const std::int32_t first = doc.Options().dateMin;
    const std::int32_t last = doc.Options().dateMax;
    VisitEntries(doc.GetVizadu(), true, [&](Ecriture* e) {
        // Closing and VAT-closing entries with a quantity of 0 get the no-quantity marker instead.
        if ((e->flags & (kEcrBouclement | kEcrClotureTVA)) && e->quantity == 0) {
            e->quantity = kQuantiteAucune;
            e->quantityGiven = 0;
        }
        // For each entry, pre-entries included, SetPermuteFromTVACodeEx runs before
        // NettoieFlagsSpeciaux.
        SetPermuteFromTVACodeEx(doc, *e, netTaxRate);
        CVedrinDoc::NettoieFlagsSpeciaux(*e);
        // An entry with a VAT code keeps its reopening flag only on the first or the last day of
        // the year.
        if (e->vatCode != 0 && e->IsReouverture() && e->date != first && e->date != last)
            e->flags &= ~kEcrReouverture;
    });
}

void RepairLiens(CVedrinDoc& doc)
{
    // Pre-entries are left out of the link repair.
    const PtrListCopy<Ecriture> entries = Entries(doc.GetVizadu(), false);
    for (std::size_t i = 0; i < entries.size();) {
        Ecriture& head = *entries[i];
        if (head.vatLink == 0) {
            ++i;
            continue;
        }
        const std::size_t last = RunEnd(entries, i, SameLink);
        // A link run of a single entry is no link, so its link number is cleared.
        if (last == i) {
            head.vatLink = 0;
            ++i;
            continue;
        }
        // The run is compared with the bounds of the multiple that holds its first line; when they
        // match, the run's last line is flagged as the last line.
        const bool wholeMultiple = MultipleBounds(entries, i) == std::make_pair(i, last);
        bool mixedCodes = false;
        for (std::size_t k = i; k <= last; ++k) {
            // Every line of the run takes the head's multiple number, and the same loop tests for
            // mixed codes.
            entries[k]->multiple = head.multiple;
            mixedCodes = mixedCodes || entries[k]->vatCode != head.vatCode;
        }
        if (wholeMultiple) entries[last]->flags |= kEcrDerniereLigne;
        // A run that mixes VAT codes loses all of its codes, rates and links; for example, codes
        // 5, 5, 6 all become 0.
        if (mixedCodes) {
            for (std::size_t k = i; k <= last; ++k) {
                entries[k]->vatCode = 0;
                entries[k]->vatRate = 0.0f;
                entries[k]->vatLink = 0;
            }
        }
        i = last + 1;
    }
}

int ClampPresaisiesDates(CVedrinDoc& doc)
{
    const std::int32_t first = doc.Options().dateMin;
    const std::int32_t last = doc.Options().dateMax;
    // Without both year bounds nothing is moved and 0 is returned.
    if (first == 0 || last == 0) return 0;
    int postedOutside = 0;
    VisitEntries(doc.GetVizadu(), true, [&](Ecriture* e) {
        if (!e->IsPresaisie()) {
            // Posted entries outside the year are only counted, never moved; a date of 0 is not
            // counted.
            if (e->date != 0 && (e->date < first || e->date > last)) ++postedOutside;
            return;
        }
        // Each pre-entry date is stepped through AddToDate until it no longer lies before dateMin
        // or after dateMax.
        vizui::DayNumber day = e->date;
        while (day < first) vizui::AddToDate(day, 1, 0, 0);
        while (day > last) vizui::AddToDate(day, -1, 0, 0);
        e->date = day;
    });
    return postedOutside;
}

int ApplyMonthlyRates(CVedrinDoc& doc, const std::string* compte)
{
    Vizadu* core = doc.GetVizadu();
    // With an account given, the step runs only when that account exists and carries a currency;
    // otherwise 0 comes back and nothing changes. The account does not narrow which entries are
    // processed.
    if (compte != nullptr) {
        const Compte* guard = CompteMapGet(core, compte->c_str());
        if (guard == nullptr || guard->currency == 0) return 0;
    }
    const PtrListCopy<Ecriture> entries = Entries(core, false);
    for (Ecriture* e : entries) {
        const Compte* debit = EntrySideAccount(core, e, 0);
        const Compte* credit = EntrySideAccount(core, e, 1);
        // Entries with placeholders on both sides keep their currency.
        if (debit == nullptr && credit == nullptr) continue;
        // The debit account's currency wins; the credit account's is used when the debit side has
        // none or is a placeholder.
        std::uint16_t currency = debit != nullptr ? debit->currency : 0;
        if (currency == 0 && credit != nullptr) currency = credit->currency;
        e->currency = currency;
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i]->IsMultiple()) continue;
        const std::size_t last = RunEnd(entries, i, SameMultiple);
        const auto counterpart = std::find_if(entries.begin() + static_cast<std::ptrdiff_t>(i),
                                              entries.begin() + static_cast<std::ptrdiff_t>(last) + 1,
                                              [](const Ecriture* e) { return e->IsContrepartie(); });
        // Lines of a multiple without a currency take the counterpart's, when the counterpart has
        // one.
        if (counterpart != entries.begin() + static_cast<std::ptrdiff_t>(last) + 1 && (*counterpart)->currency != 0)
            for (std::size_t k = i; k <= last; ++k)
                if (entries[k]->currency == 0) entries[k]->currency = (*counterpart)->currency;
        // The loop's own increment then moves past the multiple.
        i = last;
    }
    // Returns 1 whenever the entries were processed.
    return 1;
}

void RecalcCoursEcriture(CVedrinDoc& doc, const PtrListCopy<Ecriture>& entries, std::size_t index)
{
    Ecriture& e = *entries[index];
    // Only entries that have a currency, are in monthly-rate mode and have a computed rate source
    // are switched to their own rate.
    if (e.currency == 0 || e.rateMode != kModeCoursMensuel || e.rateSource != kSourceCoursCalcule) return;
    const CMonnaie* currency = GetMonnaieCours(doc, e.currency);
    if (currency == nullptr) return;
    e.rateMode = kModeCoursEcriture;
    // The rate is derived from the entry's two amounts and the currency unit, then copied with the
    // mode over the entry's whole link run.
    e.rate = ComputeRate(e.amount, e.currencyAmount, currency->unite);
    const auto [first, last] = LinkBounds(entries, index);
    for (std::size_t k = first; k <= last; ++k) {
        entries[k]->rateMode = e.rateMode;
        entries[k]->rate = e.rate;
    }
}

int PurgeCentresInutilises(CVedrinDoc& doc)
{
    // Only analytic books purge centres; otherwise 0 is returned.
    if (!doc.IsAnalytique()) return 0;
    CIDObList& centres = doc.Listes().centres;
    std::set<std::uint16_t> used;
    VisitEntries(doc.GetVizadu(), true, [&](const Ecriture* e) {
        // Each used id is handled once, because a repeated id returns before the lookup; a
        // repartition centre adds its targets to the used set.
        if (e->costCentre == 0 || !used.insert(e->costCentre).second) return;
        const auto* centre = dynamic_cast<const CCentreCharge*>(centres.GetById(e->costCentre));
        if (centre == nullptr || centre->kind != CCentreCharge::kRepartition) return;
        for (std::size_t k = 0; k < centre->GetRepartitionCount(); ++k) used.insert(centre->GetRepartitionAt(k).target);
    });
    std::vector<CIDObject*> unused;
    for (CIDObject* record : centres) {
        const auto* centre = dynamic_cast<const CCentreCharge*>(record);
        // Only manual centres that no entry and no used repartition names are removed; they are
        // collected first, so the removal does not disturb the walk over the list.
        if (centre != nullptr && centre->manuel != 0 && used.count(centre->GetId()) == 0) unused.push_back(record);
    }
    for (CIDObject* record : unused) record->RemoveFromList(centres);
    return static_cast<int>(unused.size());
}

void RepairMontantsMonnaie(CVedrinDoc& doc)
{
    const PtrListCopy<Ecriture> entries = Entries(doc.GetVizadu(), true);
    for (std::size_t i = 0; i < entries.size();) {
        Ecriture& e = *entries[i];
        if (e.vatLink == 0) {
            // An entry outside any link that has a code but a rate of 0 gets its rate from the
            // code through the document's rate table.
            if (e.vatCode != 0 && e.vatRate == 0.0f) CompleteTauxFromCode(doc, doc.TauxTVA(), e);
            ++i;
            continue;
        }
        const std::size_t last = RunEnd(entries, i, SameLink);
        CompleteLinkRun(doc, entries, i, last);
        i = last + 1;
    }
    // A second pass over the multiple entries, in which the loop increment moves past each
    // multiple.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i]->IsMultiple()) continue;
        const std::size_t last = RunEnd(entries, i, SameMultiple);
        CompleteMultiple(doc, entries, i, last);
        i = last;
    }
}

void RepairEcrituresRefs(CVedrinDoc& doc, const std::function<bool(std::uint32_t)>& attachmentExists)
{
    const CIDObList& centres = doc.Listes().centres;
    const PtrListCopy<Ecriture> entries = Entries(doc.GetVizadu(), true);
    // Rates are recomputed over the whole list, pre-entries included, before any references are
    // checked.
    for (std::size_t i = 0; i < entries.size(); ++i) RecalcCoursEcriture(doc, entries, i);
    for (Ecriture* e : entries) {
        // Attachment sets that the callback reports as missing are cleared; without a callback,
        // every set stays.
        if (e->attachmentSet != 0 && attachmentExists && !attachmentExists(e->attachmentSet)) e->attachmentSet = 0;
        const auto* centre = dynamic_cast<const CCentreCharge*>(centres.GetById(e->costCentre));
        if (centre == nullptr || centre->kind != CCentreCharge::kRepartition) continue;
        // An entry on a repartition centre without targets loses its centre; with exactly one
        // target, billing and salary entries point straight at that target.
        if (centre->GetRepartitionCount() == 0)
            e->costCentre = 0;
        else if (centre->GetRepartitionCount() == 1 && (e->flags & (kEcrFacturation | kEcrSalaires)))
            e->costCentre = centre->GetRepartitionAt(0).target;
    }
    // The purge runs after the redirects, so a centre that only the redirected entries named can
    // now be removed.
    PurgeCentresInutilises(doc);
}

void RenumberLiens(CVedrinDoc& doc)
{
    // number starts one below kFirstLinkNumber, so the first run gets 2.
    std::int32_t number = kFirstLinkNumber - 1;
    std::int32_t previous = 0;
    VisitEntries(doc.GetVizadu(), true, [&](Ecriture* e) {
        // An entry without a code or a link breaks the sequence and keeps its own link value, so
        // two runs with the same old number get distinct new ones; for example, links 7, 7, 0, 7
        // become 2, 2, 0, 3.
        if (e->vatCode == 0 || e->vatLink == 0) {
            previous = 0;
            return;
        }
        if (e->vatLink != previous) ++number;
        previous = e->vatLink;
        e->vatLink = number;
    });
}

void OrderOuvertureEcritures(CVedrinDoc& doc)
{
    PtrList* list = &doc.GetVizadu()->ecritures;
    PtrListCopy<Ecriture> entries = Entries(doc.GetVizadu(), true);
    // Only the day of the first opening entry is ordered; entries of other days are not touched.
    const auto opening = std::find_if(entries.begin(), entries.end(), [](const Ecriture* e) { return e->IsOuverture(); });
    if (opening == entries.end()) return;
    const std::int32_t day = (*opening)->date;
    auto first = opening;
    while (first != entries.begin() && (*(first - 1))->date == day) --first;
    auto last = opening;
    while (last != entries.end() && (*last)->date == day) ++last;
    // The stable partition puts that day's opening entries first, with each group keeping its
    // order; the snapshot includes pre-entries, so its indices match the master list's slots
    // written back here.
    std::stable_partition(first, last, [](const Ecriture* e) { return e->IsOuverture(); });
    for (auto it = first; it != last; ++it)
        PtrListSet(list, static_cast<int>(it - entries.begin()), *it);
}

void RepairDuplicateAttachments(CVedrinDoc& doc)
{
    Vizadu* core = doc.GetVizadu();
    std::set<std::uint32_t> seen;
    VisitEntries(core, true, [&](Ecriture* e) {
        // The first entry with a given attachment set keeps it and later duplicates are cleared;
        // accounts are checked with a fresh set, so an entry and an account may share a set.
        if (e->attachmentSet != 0 && !seen.insert(e->attachmentSet).second) e->attachmentSet = 0;
    });
    seen.clear();
    PtrListWalk<Compte>(&core->comptes, 0, [&](Compte* a, int) {
        if (a->attachmentSet != 0 && !seen.insert(a->attachmentSet).second) a->attachmentSet = 0;
        return true;
    });
}

}  // namespace fileformat
