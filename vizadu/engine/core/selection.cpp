/*
 * Selects accounting entries from the core's master entry list into new PtrList selections.
 * BuildEcritureList applies a few fixed filters, while vedrin_ecritures_selection runs every entry
 * through a Matcher built once from a CritereSelection and appends what passes through Take.
 * vedrin_ecritures_groupees runs two such selections, groups the first by reference or group text
 * and checks each group's balance with LignesCompte, then frees both sources with ReleaseSources.
 * Smaller helpers count pre-entries, find the earliest date or the first index at a date, maintain
 * the core's cost-centre filter set and build zero-padded piece sort keys.
 */
#include "vizadu/engine/core/selection.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <new>
#include <set>
#include <unordered_set>

#include "vizadu/engine/core/chart.h"
#include "vizadu/engine/core/posting.h"
#include "vizadu/engine/core/posting_internal.h"
#include "vizadu/text/folding.h"

using namespace engine;

namespace {

// Returns nullptr when allocation or PtrListCreate fails, after freeing any items already
// allocated. The flag decides whether the list gets a secondary list.
PtrList* NewSelection(bool withSecondary)
{
    PtrList* list = new (std::nothrow) PtrList;
    if (list == nullptr)
        return nullptr;
    if (PtrListCreate(list, kListeEcritures, withSecondary) != 0) {
        if (list->items)
            PtrListFree(list);
        delete list;
        return nullptr;
    }
    return list;
}

// kJournalDefaut passes everything except pre-entries. kJournalNonAssigne passes default and
// unassigned entries, and kJournalTout passes all. Any other specific journal also lets
// default-journal entries through.
bool JournalPasses(std::int16_t asked, std::int16_t journal)
{
    switch (asked) {
    case kJournalDefaut: return journal != kJournalPresaisie;
    case kJournalNonAssigne: return journal == kJournalDefaut || journal == kJournalNonAssigne;
    case kJournalPresaisie: return journal == kJournalPresaisie;
    case kJournalTout: return true;
    default: return journal == asked || journal == kJournalDefaut;
    }
}

bool SameNoCase(const char* a, const std::string& b)
{
    return vizui::CopyUpper(a) == vizui::CopyUpper(b);
}

bool FromInvoicing(const Ecriture* e) { return e->flags & kEcrFacturation; }
bool FromPayroll(const Ecriture* e) { return e->flags & kEcrSalaires; }
bool FromBanking(const Ecriture* e) { return e->flags & kEcrBanque; }

// Evaluation of the full selection's criteria on one entry.
struct Matcher {
    Vizadu* core;
    const CritereSelection& c;
    const Compte* extract;        // the extract account, when it exists
    bool extractIsGroup;
    std::string pieceFromKey, pieceToKey;
    std::unordered_set<const Compte*> belowGroup;  // accounts below the extract group, found once

    // A piece range counts only when both bounds are set. A half-open range is ignored.
    bool PieceInForce() const { return !c.piece.empty() || (!c.pieceFrom.empty() && !c.pieceTo.empty()); }
    bool Piece(const Ecriture* e) const
    {
        // An entry without a piece never reaches the pattern or range test.
        if (e->piece[0] == 0)
            return c.withoutPieceMatches;
        // When both a range and a piece pattern are set, the range wins. Keys are compared as
        // zero-padded strings, so piece 9 sorts before piece 10.
        if (!c.pieceFrom.empty() && !c.pieceTo.empty()) {
            const std::string key = vedrin_piece_cle_tri(e->piece);
            return key >= pieceFromKey && key <= pieceToKey;
        }
        return vedrin_joker_compare(e->piece, c.piece.c_str(), c.usePatternList) == 0;
    }
    bool Account(const Ecriture* e) const
    {
        // Matches if the debit, credit or secondary account matches. Without a pattern list, the
        // comparison is a case-insensitive equality.
        for (const char* side : {e->debitAccount, e->creditAccount, e->account2.c_str()}) {
            if (c.usePatternList ? vedrin_joker_compare(side, c.account.c_str(), true) == 0
                                 : SameNoCase(side, c.account))
                return true;
        }
        return false;
    }
    bool Text(const Ecriture* e) const { return vedrin_joker_compare(e->text, c.text.c_str(), c.usePatternList) == 0; }
    bool AmountInForce() const { return c.amountFrom != kQuantiteAucune; }
    bool Amount(const Ecriture* e) const
    {
        // With an upper bound the range is inclusive. Otherwise the amount must equal amountFrom
        // exactly.
        if (c.amountTo != kQuantiteAucune)
            return e->amount >= c.amountFrom && e->amount <= c.amountTo;
        return e->amount == c.amountFrom;
    }
    bool Origin(const Ecriture* e) const
    {
        const std::uint32_t o = c.origins;
        // Bits 0x1, 0x2 and 0x4 require at least one of the invoicing, payroll or banking origins.
        // Bits 0x8, 0x10 and 0x20 then exclude those origins. For example, origins 0x21 rejects an
        // entry flagged both invoicing and banking.
        if (o & 0x7) {
            const bool any = ((o & 0x1) && FromInvoicing(e)) || ((o & 0x2) && FromPayroll(e)) ||
                             ((o & 0x4) && FromBanking(e));
            if (!any)
                return false;
        }
        return !((o & 0x8) && FromInvoicing(e)) && !((o & 0x10) && FromPayroll(e)) &&
               !((o & 0x20) && FromBanking(e));
    }
    bool Brackets(const Ecriture* e) const
    {
        int n = 0;
        if (!e->GetNumeroCrochets(&n))
            return false;
        // A zero upper bound leaves the range open. A bound below bracketFrom is raised to it, so
        // from 5 to 3 accepts only 5.
        const int to = c.bracketTo == 0 ? 0 : std::max(c.bracketTo, c.bracketFrom);
        return n >= c.bracketFrom && (to == 0 || n <= to);
    }
    bool CostCentre(const Ecriture* e) const
    {
        const bool inList = std::find(c.costCentreList.begin(), c.costCentreList.end(), e->costCentre) !=
                            c.costCentreList.end();
        // The single code counts only while the list is not forced. List membership counts when
        // the list is either on or forced.
        return (e->costCentre == c.costCentre && !c.costCentreListForced) ||
               ((c.costCentreListOn || c.costCentreListForced) && inList);
    }
    // Reads the set filled by vedrin_filtre_code_ajoute and cleared by vedrin_filtre_codes_efface.
    bool CostCentreSet(const Ecriture* e) const { return core->costCentreFilter.count(e->costCentre) != 0; }
    bool Vat(const Ecriture* e) const
    {
        // A zero rate in the criteria accepts any rate for the matching code.
        return e->vatCode == c.vatCode && (c.vatRate == 0 || e->vatRate == c.vatRate);
    }
    // marks 1 demands a marked entry, and any other nonzero value demands an unmarked one.
    // Criteria only calls this while marks is nonzero. Blocked follows the same rule.
    bool Marks(const Ecriture* e) const { return c.marks == 1 ? e->IsMarquee() : !e->IsMarquee(); }
    bool Blocked(const Ecriture* e) const { return c.blocked == 1 ? e->IsBloquee() : !e->IsBloquee(); }
    bool Files(const Ecriture* e) const
    {
        // A missing callback or an entry with no attachment set never matches.
        return c.attachmentHasFiles && e->attachmentSet != 0 && c.attachmentHasFiles(core->attachmentMap, e->attachmentSet);
    }
    bool Comment(const Ecriture* e) const
    {
        return c.attachmentHasComment && e->attachmentSet != 0 &&
               c.attachmentHasComment(core->attachmentMap, e->attachmentSet);
    }

    // Step 3: the criteria in force, in AND or OR mode. Counts the entries matching the account.
    bool Criteria(const Ecriture* e, PtrList* list) const
    {
        const bool accountOn = !c.account.empty();
        const bool accountOk = accountOn && Account(e);
        // nbCompte is incremented before the other tests, so it also counts entries that later
        // fail.
        if (accountOk)
            ++list->nbCompte;
        struct Test {
            bool on;
            bool ok;
        };
        const bool originOn = c.origins != 0;
        // The origin test must stay at index 4, because the OR loop below ties bracket checks to
        // that position.
        const Test tests[] = {
            {PieceInForce(), PieceInForce() && Piece(e)},
            {accountOn, accountOk},
            {!c.text.empty(), !c.text.empty() && Text(e)},
            {AmountInForce(), AmountInForce() && Amount(e)},
            {originOn, originOn && Origin(e)},
            {c.vatCode != -1, c.vatCode != -1 && Vat(e)},
            {c.costCentre != 0, c.costCentre != 0 && CostCentre(e)},
            {c.costCentreSet, c.costCentreSet && CostCentreSet(e)},
            {!c.groupText.empty(), c.groupText == e->group},
            {!c.referenceText.empty(), c.referenceText == e->reference},
            {c.marks != 0, c.marks != 0 && Marks(e)},
            {c.vatClosingOnly, e->IsClotureTVA()},
            {c.reopeningOnly, e->IsReouverture()},
            {c.withAttachmentFiles, c.withAttachmentFiles && Files(e)},
            {c.withAttachmentComment, c.withAttachmentComment && Comment(e)},
            {c.blocked != 0, c.blocked != 0 && Blocked(e)},
        };
        // Brackets are in force only together with an origin criterion.
        const bool bracketsOn = c.brackets && originOn;
        // AND mode: every test in force must pass, and then the bracket number too.
        if (!c.matchAny) {
            for (const Test& t : tests)
                if (t.on && !t.ok)
                    return false;
            return !bracketsOn || Brackets(e);
        }
        bool anyOn = bracketsOn;
        // OR mode: the first passing test in force is enough.
        for (std::size_t i = 0; i < std::size(tests); ++i) {
            const Test& t = tests[i];
            anyOn = anyOn || t.on;
            if (!t.on || !t.ok)
                continue;
            if (i == 4 && bracketsOn && !Brackets(e))
                continue;  // an origin match counts only with its bracket number
            return true;
        }
        // A bracket match alone also passes, unless the entry is payroll with bit 0x1, invoicing
        // with 0x2 or banking with 0x4.
        if (bracketsOn && Brackets(e)) {
            const bool foreign = (FromPayroll(e) && (c.origins & 0x1)) || (FromInvoicing(e) && (c.origins & 0x2)) ||
                                 (FromBanking(e) && (c.origins & 0x4));
            if (!foreign)
                return true;
        }
        return !anyOn;  // nothing in force: the filter leaves every entry
    }

    // side 0 is the debit account and 1 the credit. For a plain account, the numbers are compared;
    // for a group, membership in belowGroup decides.
    bool BelowExtract(Ecriture* e, int side) const
    {
        if (extract == nullptr)
            return false;
        if (!extractIsGroup)
            return std::strcmp(side == 0 ? e->debitAccount : e->creditAccount, extract->number) == 0;
        return belowGroup.count(engine::detail::EntryAccount(core, e, side)) != 0;
    }

    bool Extract(Ecriture* e) const
    {
        if (c.extractAccount.empty())
            return true;
        // Matches when the text after the first dot of either account starts with the extract
        // account. With extract 20, a debit of 100.2001 passes.
        if (c.municipalShortNumbers) {
            for (const char* side : {e->debitAccount, e->creditAccount}) {
                const char* dot = std::strchr(side, '.');
                if (dot && std::strncmp(dot + 1, c.extractAccount.c_str(), c.extractAccount.size()) == 0)
                    return true;
            }
            return false;
        }
        // Plain accounts are compared as strings, so this works even when the extract number is
        // not found in the account map.
        if (!extractIsGroup)
            return c.extractAccount == e->debitAccount || c.extractAccount == e->creditAccount;
        return BelowExtract(e, 0) || BelowExtract(e, 1);
    }

    bool Guids(const Ecriture* e) const
    {
        // A zero or negative count turns the origin filter off. Otherwise the entry's 16 origin
        // bytes must equal one listed value.
        if (c.originGuidCount <= 0)
            return true;
        if (c.originGuids.empty()) {
            static const unsigned char kEmpty[16] = {};
            return std::memcmp(e->origin, kEmpty, 16) == 0;
        }
        for (const auto& g : c.originGuids)
            if (std::memcmp(e->origin, g.data(), 16) == 0)
                return true;
        return false;
    }

    bool DateOk(const Ecriture* e) const
    {
        // Periods are used only when neither date bound is set. For example, fromPeriod 3 with
        // toPeriod 0 keeps every period from 3 on. A zero bound is open.
        if (c.fromDate == 0 && c.toDate == 0 && (c.fromPeriod != 0 || c.toPeriod != 0))
            return (c.fromPeriod == 0 || e->period >= c.fromPeriod) && (c.toPeriod == 0 || e->period <= c.toPeriod);
        return (c.fromDate == 0 || e->date >= c.fromDate) && (c.toDate == 0 || e->date <= c.toDate);
    }
};

// Appends a taken entry (and its owned copy when both sides lie below the extract group).
bool Take(const Matcher& m, PtrList* list, Ecriture* e)
{
    // Only one side is recorded on the original entry: the debit side if it lies below the
    // extract, else the credit side.
    const bool debitBelow = m.BelowExtract(e, 0);
    const bool creditBelow = m.BelowExtract(e, 1);
    e->selectionAccounts[0] = debitBelow ? engine::detail::EntryAccount(m.core, e, 0) : nullptr;
    e->selectionAccounts[1] = !debitBelow && creditBelow ? engine::detail::EntryAccount(m.core, e, 1) : nullptr;
    // Resets the group-end and last-mark state so that flags from an earlier selection do not
    // carry over.
    e->groupEnd = 0;
    e->SetDerniereMarque(false);
    if (e->IsMarquee())
        ++list->marquees;
    if (PtrListAppend(list, e) != 0)
        return false;
    // When both sides lie below a grouped extract, an owned copy carrying the credit account is
    // appended. This makes the entry appear once per side. copiedFrom links the copy back to the
    // original.
    if (m.extractIsGroup && debitBelow && creditBelow) {
        Ecriture* copy = new (std::nothrow) Ecriture;
        // The original is already in the list when this fails, and the caller then frees the whole
        // list.
        if (copy == nullptr)
            return false;
        copy->Assign(*e);
        copy->flags |= kEcrCopiePossedee;
        copy->selectionAccounts[0] = nullptr;
        copy->selectionAccounts[1] = engine::detail::EntryAccount(m.core, e, 1);
        copy->copiedFrom = e;
        if (PtrListAppend(list, copy) != 0) {
            delete copy;
            return false;
        }
    }
    return true;
}

// Frees the two source selections of a grouped extract. Their owned copies that went into a result
// list now belong to it (its secondary list frees them); the others are freed here.
void ReleaseSources(PtrList** s1, PtrList** s2, const PtrList* l1, const PtrList* l2)
{
    // Owned copies that reached a result list must survive, so they are collected before the
    // sources are freed.
    std::set<const Ecriture*> kept;
    for (const PtrList* l : {l1, l2})
        if (l != nullptr)
            PtrListWalk<Ecriture>(l, 0, [&](Ecriture* e, int) {
                if (e->flags & kEcrCopiePossedee)
                    kept.insert(e);
                return true;
            });
    for (PtrList** s : {s1, s2}) {
        if (*s == nullptr)
            continue;
        if (PtrList* sec = (*s)->secondary) {
            (*s)->secondary = nullptr;
            PtrListWalk<Ecriture>(sec, 0, [&](Ecriture* e, int) {
                if ((e->flags & kEcrCopiePossedee) && !kept.count(e))
                    delete e;
                return true;
            });
            PtrListFree(sec);
            delete sec;
        }
        FreeEcritureList(s);
    }
}

}  // namespace

// Lines whose debit account is the group's account add their amount, and all others subtract it. A
// debit of 100 and a credit of 100 therefore give 1. Currency amounts are used only when asked for
// and the account has a currency. With no account, every line is subtracted.
int LignesCompte::IsSoldeNul(bool currency) const
{
    Montant sum = 0, currencySum = 0;
    for (const Ecriture* e : lines) {
        const bool debit = account && std::strcmp(e->debitAccount, account->number) == 0;
        sum += debit ? e->amount : -e->amount;
        currencySum += debit ? e->currencyAmount : -e->currencyAmount;
    }
    const bool inCurrency = currency && account && account->currency != 0;
    return (inCurrency ? currencySum : sum) == 0 ? 1 : 0;
}

int BuildEcritureList(Vizadu* core, PtrList** out, std::int32_t fromDate, std::int32_t toDate,
                      const char* account, const char* textPattern, std::int16_t journal, bool vatOnly,
                      bool costCentreOnly)
{
    *out = nullptr;
    PtrList* list = NewSelection(false);
    if (list == nullptr)
        return ERR_MEMOIRE_PLEINE;
    const bool withAccount = account != nullptr && account[0] != 0;
    const bool withPattern = textPattern != nullptr && textPattern[0] != 0;
    bool failed = false;
    PtrListWalk<Ecriture>(&core->ecritures, 0, [&](Ecriture* e, int) {
        // A nonzero verdict skips the entry, and only verdict 1 lets the walk go on.
        const int verdict = FiltreEcritureVerdict(e);
        if (verdict != 0)
            return verdict == 1;
        if ((costCentreOnly && e->costCentre == 0) || (vatOnly && e->vatCode == 0))
            return true;
        // nbJournal counts entries in exactly the asked journal, before the account filter.
        // nbCompte counts those left by the account filter, before the text, date and journal
        // tests.
        if (e->journal == journal)
            ++list->nbJournal;
        if (withAccount && std::strcmp(e->debitAccount, account) != 0 && std::strcmp(e->creditAccount, account) != 0)
            return true;
        ++list->nbCompte;
        const bool textOk = !withPattern || vedrin_joker_compare(e->text, textPattern, false) == 0;
        const bool dateOk = (fromDate == 0 || e->date >= fromDate) && (toDate == 0 || e->date <= toDate);
        if (textOk && dateOk && JournalPasses(journal, e->journal))
            failed = PtrListAppend(list, e) != 0;
        return !failed;
    });
    // On a failed append, the partial list is freed and *out stays null.
    if (failed) {
        FreeEcritureList(&list);
        return ERR_MEMOIRE_PLEINE;
    }
    *out = list;
    return 0;
}

int vedrin_ecritures_selection(Vizadu* core, PtrList** out, const CritereSelection& criteria)
{
    *out = nullptr;
    PtrList* list = NewSelection(true);
    if (list == nullptr)
        return ERR_MEMOIRE_PLEINE;
    const Compte* extract = criteria.extractAccount.empty() ? nullptr : CompteMapGet(core, criteria.extractAccount.c_str());
    // Field order matters here: the aggregate follows the member order of Matcher, and belowGroup
    // starts empty.
    Matcher m{core, criteria, extract, extract != nullptr && extract->IsGroupe(),
              vedrin_piece_cle_tri(criteria.pieceFrom.c_str()), vedrin_piece_cle_tri(criteria.pieceTo.c_str()), {}};
    // Accounts below a grouped extract are collected once, so each side test is a set lookup.
    if (m.extractIsGroup)
        PtrListWalk<Compte>(&core->comptes, 0, [&](Compte* c, int) {
            if (vedrin_compte_sous_groupe(core, c->number, extract) == 1)
                m.belowGroup.insert(c);
            return true;
        });
    const bool whole = criteria.wholeMultiple1 && criteria.wholeMultiple2;
    PtrList* master = &core->ecritures;
    bool failed = false;
    int skipThrough = -1;  // last line of a multiple entry already taken whole
    PtrListWalk<Ecriture>(master, 0, [&](Ecriture* e, int i) {
        if (i <= skipThrough)
            return true;
        const int verdict = FiltreEcritureVerdict(e);
        if (verdict != 0)
            return verdict == 1;
        if (criteria.withQuantity && e->quantity == kQuantiteAucune)
            return true;
        if (!JournalPasses(criteria.journal, e->journal))
            return true;
        ++list->nbJournal;
        // Filters run from cheapest to broadest. The Criteria test also feeds nbCompte.
        if (!m.DateOk(e) || (criteria.filterActive && !m.Criteria(e, list)))
            return true;
        if (!m.Extract(e) || (criteria.withoutClosing && e->IsBouclement()) || !m.Guids(e))
            return true;
        if (whole && e->IsMultiple() && e->multiple != 0) {
            // Lines before this one did not pass on their own, else the entry would be taken already.
            int first = i, last = i;
            while (first > 0 && static_cast<Ecriture*>(PtrListAt(master, first - 1))->multiple == e->multiple)
                --first;
            while (last + 1 < master->count &&
                   static_cast<Ecriture*>(PtrListAt(master, last + 1))->multiple == e->multiple)
                ++last;
            // Adds the following lines that will be skipped, as they were not counted through the
            // normal path.
            list->nbJournal += last - i;
            for (int k = first; k <= last && !failed; ++k)
                failed = !Take(m, list, static_cast<Ecriture*>(PtrListAt(master, k)));
            skipThrough = last;
            return !failed;
        }
        failed = !Take(m, list, e);
        return !failed;
    });
    if (failed) {
        FreeEcritureList(&list);
        return ERR_MEMOIRE_PLEINE;
    }
    *out = list;
    return 0;
}

int vedrin_ecritures_groupees(Vizadu* core, PtrList** out, PtrList** second,
                              const CritereSelection& criteria, const char* extractAccount,
                              const Groupement& grouping)
{
    // Without grouping, or with municipal short numbers, this is a plain selection on the extract
    // account.
    CritereSelection c1 = criteria;
    c1.extractAccount = extractAccount ? extractAccount : "";
    if (!grouping.on || criteria.municipalShortNumbers)
        return vedrin_ecritures_selection(core, out, c1);
    *out = nullptr;
    // The second selection keeps only the extract account, journal and whole-multiple flags. Its
    // other criteria keep their default values.
    CritereSelection c2;
    c2.extractAccount = c1.extractAccount;
    c2.journal = criteria.journal;
    c2.wholeMultiple1 = criteria.wholeMultiple1;
    c2.wholeMultiple2 = criteria.wholeMultiple2;
    PtrList *s1 = nullptr, *s2 = nullptr;
    PtrList* l1 = NewSelection(true);
    PtrList* l2 = NewSelection(true);
    // Frees both sources, then both result lists. Used for every error after this point.
    auto fail = [&](int r) {
        ReleaseSources(&s1, &s2, l1, l2);
        FreeEcritureList(&l1);
        FreeEcritureList(&l2);
        return r;
    };
    if (l1 == nullptr || l2 == nullptr)
        return fail(ERR_MEMOIRE_PLEINE);
    if (int r = vedrin_ecritures_selection(core, &s1, c1))
        return fail(r);
    if (int r = vedrin_ecritures_selection(core, &s2, c2))
        return fail(r);
    auto keyOf = [&](const Ecriture* e) { return std::string(grouping.byReference ? e->reference : e->group); };
    bool failed = false;
    // Mode 4 keeps only the entries without a key and leaves the second list empty.
    if (grouping.mode == 4) {
        PtrListWalk<Ecriture>(s1, 0, [&](Ecriture* e, int) {
            if (keyOf(e).empty())
                failed = PtrListAppend(l1, e) != 0;
            return !failed;
        });
    } else {
        PtrListWalk<Ecriture>(s2, 0, [&](Ecriture* e, int) {
            failed = PtrListAppend(l2, e) != 0;
            return !failed;
        });
        const Compte* account = CompteMapGet(core, c1.extractAccount.c_str());
        std::map<std::string, LignesCompte> groups;  // ascending byte order of the keys
        PtrListWalk<Ecriture>(s1, 0, [&](Ecriture* e, int) {
            vedrin_ecriture_normalise_tva(e);
            const std::string key = keyOf(e);
            // Entries without a key form their own group only in modes 0 and 5. Otherwise they are
            // dropped.
            if (!key.empty() || grouping.mode == 0 || grouping.mode == 5) {
                LignesCompte& g = groups[key];
                g.account = account;
                g.lines.push_back(e);
            }
            return true;
        });
        for (auto& [key, g] : groups) {
            const bool zero = g.IsSoldeNul(grouping.currency != 0) == 1;
            const int mode = grouping.mode;
            // Modes 0 and 1 show every group, and mode 2 only groups that sum to zero. Modes 3 and
            // 5 show non-zero groups, plus the empty-key group in mode 5.
            const bool shown = mode == 0 || mode == 1 || (mode == 2 && zero) ||
                               ((mode == 3 || mode == 5) && (!zero || key.empty()));
            if (!shown || failed)
                continue;
            // Layout 1 outputs the groups in ascending key order. The last line of each group gets
            // groupEnd, and an empty owned entry follows as a separator.
            if (grouping.layout == 1) {
                for (Ecriture* e : g.lines)
                    failed = failed || PtrListAppend(l1, e) != 0;
                g.lines.back()->groupEnd = 1;
                Ecriture* blank = new (std::nothrow) Ecriture{};
                if (blank == nullptr) {
                    failed = true;
                    break;
                }
                blank->flags = kEcrCopiePossedee;
                if (PtrListAppend(l1, blank) != 0) {
                    delete blank;
                    failed = true;
                }
            } else {
                // Other layouts only mark the lines here. The walk below then appends them in the
                // first selection's original order and clears the marks.
                for (Ecriture* e : g.lines)
                    e->selectionMark = 1;
            }
        }
        if (grouping.layout != 1 && !failed)
            PtrListWalk<Ecriture>(s1, 0, [&](Ecriture* e, int) {
                if (e->selectionMark) {
                    e->selectionMark = 0;
                    failed = PtrListAppend(l1, e) != 0;
                }
                return !failed;
            });
    }
    if (failed)
        return fail(ERR_MEMOIRE_PLEINE);
    // After the sources are freed, ownership of l1, and of l2 when asked for, passes to the
    // caller.
    ReleaseSources(&s1, &s2, l1, l2);
    *out = l1;
    if (second)
        *second = l2;
    else
        FreeEcritureList(&l2);
    return 0;
}

int vedrin_presaisies_nombre(Vizadu* core)
{
    int n = 0;
    PtrListWalk<Ecriture>(&core->ecritures, 0, [&](Ecriture* e, int) {
        // Every entry visited is normalised, not just pre-entries.
        vedrin_ecriture_normalise_tva(e);
        if (e->journal != kJournalPresaisie)
            return true;
        const int verdict = FiltreEcritureVerdict(e);
        // Counts only pre-entries whose verdict is 0. Verdict 2 stops the walk, while any other
        // verdict skips the entry.
        n += verdict == 0 ? 1 : 0;
        return verdict != 2;
    });
    return n;
}

std::int32_t vedrin_date_premiere_ecriture(const Vizadu* core)
{
    // Stays at the largest int32 value when every entry is an opening entry or the list is empty.
    std::int32_t first = 2147483647;
    PtrListWalk<Ecriture>(&core->ecritures, 0, [&](Ecriture* e, int) {
        if (!e->IsOuverture() && e->date < first)
            first = e->date;
        return true;
    });
    return first;
}

int vedrin_ecriture_index_date(Vizadu* core, PtrList* list, std::int32_t date, int* index)
{
    // Uses the master list when no list is given. The index is the first entry dated on or after
    // the date, or count if there is none. The function always returns 0.
    PtrList* l = list ? list : &core->ecritures;
    *index = l->count;
    PtrListWalk<Ecriture>(l, 0, [&](Ecriture* e, int i) {
        vedrin_ecriture_normalise_tva(e);
        if (e->date < date)
            return true;
        *index = i;
        return false;
    });
    return 0;
}

void vedrin_filtre_code_ajoute(Vizadu* core, std::uint16_t code) { core->costCentreFilter.insert(code); }
void vedrin_filtre_codes_efface(Vizadu* core) { core->costCentreFilter.clear(); }

// Pads with zeros so that the leading digit run fills 24 places before the piece is copied in. For
// example, 9 gets 23 zeros and 10 gets 22, so 9 sorts first. A digit run of 24 or more gets no
// padding.
void vedrin_piece_cle_tri_buffer(const char* piece, char* buffer)
{
    int digits = 0;
    while (piece[digits] >= '0' && piece[digits] <= '9')
        ++digits;
    int n = 0;
    for (; n < 24 - digits; ++n)
        buffer[n] = '0';
    CopyField(buffer + n, piece, 24);
}

std::string vedrin_piece_cle_tri(const char* piece)
{
    char buffer[64];
    vedrin_piece_cle_tri_buffer(piece, buffer);
    return buffer;
}
