/*
 * Posts entries to the core's lists and keeps each account's debit and credit totals in step with
 * them. A post runs in a fixed order: the entry is prepared and checked, its accounts are found,
 * the sums are checked against the totals' range, a new record copies the entry and is completed,
 * it goes into the journal list and the master list, and only then are the totals applied. Totals
 * change through ApplyTotals: removals call it with -1 before the record is unlinked and freed,
 * and inserts into a journal list call it with 1 afterwards. The master list is kept in date
 * order, which the binary searches of vedrin_ecriture_position_date and
 * vedrin_ecriture_index_pointeur rely on; replace, modify, delete and lookup work on the same
 * records by index or pointer.
 */
#include "vizadu/engine/core/posting.h"

#include "vizadu/engine/core/posting_internal.h"

#include <cstring>
#include <new>

using namespace engine;

namespace {

bool IsPlaceholder(const char* text) { return vedrin_compte_est_special(text); }

bool SameText(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

// The same for account numbers, a few characters long, compared in line: every walk over a million
// entries checks each entry's account pointers against its numbers this way.
bool SameNumber(const char* a, const char* b)
{
    // Stops at the first difference or at a's end; equal only when both stop on the same
    // character, so "411" and "4110" differ.
    while (*a != 0 && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

bool IsOpeningAccountText(const Vizadu* core, const Ecriture* e)
{
    // An empty opening account in the core matches no entry.
    return core->openingAccount[0] != 0 &&
           (SameText(e->debitAccount, core->openingAccount) ||
            SameText(e->creditAccount, core->openingAccount));
}

// Posting refuses an entry that would carry a total out of range, so a change that does not fit
// can only come from totals already wrong in the file; the total is then left as it was.
void AddToTotal(Montant& total, Montant amount, int sign)
{
    Montant change = 0;
    if (MontantMulDansPlage(amount, sign, &change))
        MontantAddDansPlage(total, change, &total);
}

bool SumInRange(Montant total, Montant amount)
{
    Montant sum = 0;
    return MontantAddDansPlage(total, amount, &sum);
}

}  // namespace

// Adds (sign 1) or removes (sign -1) the amount on the debit account's debit and the credit
// account's credit, and the currency amount too on accounts with a currency. It uses the cached
// accounts pointers as they stand, so callers refresh them first; pre-entered entries never touch
// totals.
void engine::detail::ApplyTotals(Ecriture* e, int sign)
{
    if (e->IsPresaisie())
        return;
    if (Compte* d = e->accounts[0]) {
        AddToTotal(d->debit, e->amount, sign);
        if (d->currency != 0)
            AddToTotal(d->currencyDebit, e->currencyAmount, sign);
    }
    if (Compte* c = e->accounts[1]) {
        AddToTotal(c->credit, e->amount, sign);
        if (c->currency != 0)
            AddToTotal(c->currencyCredit, e->currencyAmount, sign);
    }
}

// Mirrors ApplyTotals with sign 1: true when both amounts are in range and each total that would
// change stays in range. A null account receives nothing and is not checked.
bool vedrin_ecriture_totaux_dans_plage(const Ecriture* e, const Compte* debit, const Compte* credit)
{
    if (!MontantDansPlage(e->amount) || !MontantDansPlage(e->currencyAmount))
        return false;
    if (debit != nullptr && (!SumInRange(debit->debit, e->amount) ||
                             (debit->currency != 0 && !SumInRange(debit->currencyDebit, e->currencyAmount))))
        return false;
    return credit == nullptr ||
           (SumInRange(credit->credit, e->amount) &&
            (credit->currency == 0 || SumInRange(credit->currencyCredit, e->currencyAmount)));
}

// The cached pointer is kept while its number still matches the entry's; otherwise the account is
// looked up and cached again, null included, so an entry whose account text changed is relinked on
// its next use.
Compte* engine::detail::EntryAccount(const Vizadu* core, Ecriture* e, int side)
{
    const char* number = side == 0 ? e->debitAccount : e->creditAccount;
    Compte* p = e->accounts[side];
    if (p != nullptr && SameNumber(p->number, number))
        return p;
    p = CompteMapGet(core, number);
    e->accounts[side] = p;
    return p;
}

Compte* vedrin_ecriture_compte(const Vizadu* core, Ecriture* entry, int side)
{
    return engine::detail::EntryAccount(core, entry, side);
}

namespace {

using engine::detail::ApplyTotals;

// Unlike EntryAccount, always looks both accounts up again.
void LinkAccounts(const Vizadu* core, Ecriture* e)
{
    e->accounts[0] = CompteMapGet(core, e->debitAccount);
    e->accounts[1] = CompteMapGet(core, e->creditAccount);
}

void Normalise(Ecriture* e)
{
    if (e->journal == kJournalNonAssigne)
        e->journal = kJournalDefaut;
    // quantityGiven follows quantity: 1 unless it holds kQuantiteAucune.
    e->quantityGiven = e->quantity != kQuantiteAucune ? 1 : 0;
}

void TrimTrailingSpaces(char* text)
{
    std::size_t n = std::strlen(text);
    while (n > 0 && text[n - 1] == ' ')
        text[--n] = 0;
}

// Cost-centre and quantity rules of one account: 0 or the side's error number.
int AccountRules(const Compte* a, const Ecriture* e, int side)
{
    // The first failing rule answers: cost-centre mode 1 requires a centre, mode 2 requires the
    // account's own one; quantity mode 1 requires a quantity and mode 2 forbids one.
    if (a->costCentreMode == 1 && e->costCentre == 0)
        return side == 0 ? ERR_ANALYTIQUE_DEBIT_OBLIGATOIRE : ERR_ANALYTIQUE_CREDIT_OBLIGATOIRE;
    if (a->costCentreMode == 2 && e->costCentre != a->costCentre) {
        // Under mode 2 a mismatch is the 'different' error when the account has a centre, else the
        // 'forbidden' error, since the entry then carries a centre where none may stand.
        if (a->costCentre != 0)
            return side == 0 ? ERR_ANALYTIQUE_DEBIT_DIFFERENT : ERR_ANALYTIQUE_CREDIT_DIFFERENT;
        return side == 0 ? ERR_ANALYTIQUE_DEBIT_INTERDIT : ERR_ANALYTIQUE_CREDIT_INTERDIT;
    }
    if (a->quantityMode == 1 && e->quantity == kQuantiteAucune)
        return side == 0 ? ERR_QUANTITE_DEBIT_OBLIGATOIRE : ERR_QUANTITE_CREDIT_OBLIGATOIRE;
    if (a->quantityMode == 2 && e->quantity != kQuantiteAucune)
        return side == 0 ? ERR_QUANTITE_DEBIT_INTERDITE : ERR_QUANTITE_CREDIT_INTERDITE;
    return 0;
}

// Removes the entry from the master list (found by pointer); reports its master index.
int RemoveFromMaster(Vizadu* core, const Ecriture* e)
{
    // -1 when the entry is not in the master list, which is then left unchanged.
    const int at = vedrin_ecriture_index_pointeur(&core->ecritures, e);
    if (at >= 0)
        PtrListRemoveAt(&core->ecritures, at);
    return at;
}

// Takes the entry at index out of the journal list and the master list and frees it.
void Unlink(Vizadu* core, PtrList* list, int index, Ecriture* e, int* masterIndex)
{
    // The journal list goes first; when it is the master list, its index is the master index and
    // no second removal is made.
    PtrListRemoveAt(list, index);
    const int master = list == &core->ecritures ? index : RemoveFromMaster(core, e);
    if (masterIndex)
        *masterIndex = master;
    // A marked entry lowers the list's mark count by one.
    if (e->IsMarquee())
        PtrListAddMarquees(list, -1);
    --list->nbJournal;
    // Freed last; totals are not touched here, so callers remove them before, while the record
    // still exists.
    vedrin_ecriture_libere(core, e);
}

}  // namespace

// The first failing test answers, so a missing account is reported before any other rule.
// freePosting waives only the blocked and closing-use rules; kOptionComptesBouclement also waives
// the closing-use rule.
int vedrin_compte_verifie_imputable(const Vizadu* core, const char* number, int side)
{
    const Compte* a = CompteMapGet(core, number);
    const bool debit = side == 0;
    if (a == nullptr)
        return debit ? ERR_DEBIT_INEXISTANT : ERR_CREDIT_INEXISTANT;
    if (a->flags & kCompteResultatInter)
        return debit ? ERR_DEBIT_RESULTAT_INTER : ERR_CREDIT_RESULTAT_INTER;
    if (a->IsTitre())
        return debit ? ERR_DEBIT_TITRE : ERR_CREDIT_TITRE;
    if (a->IsGroupe())
        return debit ? ERR_DEBIT_GROUPE : ERR_CREDIT_GROUPE;
    if (a->IsMiroir())
        return debit ? ERR_DEBIT_MIROIR : ERR_CREDIT_MIROIR;
    if (core->freePosting)
        return 0;
    if (a->flags & kCompteBloque)
        return debit ? ERR_DEBIT_BLOQUE : ERR_CREDIT_BLOQUE;
    if (a->closingUse != 0 && !(core->entryOptions & kOptionComptesBouclement))
        return debit ? ERR_DEBIT_BOUCLEMENT : ERR_CREDIT_BOUCLEMENT;
    return 0;
}

int vedrin_ecriture_verifie(const Ecriture* e, const Vizadu* core)
{
    if (e->date == 0)
        return ERR_DATE_MANQUANTE;
    // Both sides on one account are refused except on a VAT closing entry.
    if (SameText(e->debitAccount, e->creditAccount) && !e->IsClotureTVA())
        return ERR_MEMES_COMPTES;
    if (e->debitAccount[0] == 0)
        return ERR_DEBIT_MANQUANT;
    // Placeholder accounts skip the posting tests.
    if (!IsPlaceholder(e->debitAccount))
        if (int r = vedrin_compte_verifie_imputable(core, e->debitAccount, 0))
            return r;
    if (e->creditAccount[0] == 0)
        return ERR_CREDIT_MANQUANT;
    if (!IsPlaceholder(e->creditAccount))
        if (int r = vedrin_compte_verifie_imputable(core, e->creditAccount, 1))
            return r;
    // A cost centre needs at least one found account with a result category in the low byte of its
    // category.
    if (e->costCentre != 0 && !core->freeCostCentres) {
        const Compte* d = CompteMapGet(core, e->debitAccount);
        const Compte* c = CompteMapGet(core, e->creditAccount);
        const int cats = (d ? d->category & 0xFF : 0) | (c ? c->category & 0xFF : 0);
        if (!(cats & kCatMaskResultat))
            return ERR_ANALYTIQUE_SANS_RESULTAT;
    }
    if (e->text[0] == 0)
        return ERR_LIBELLE_MANQUANT;
    // A zero amount passes under kOptionMontantNul, with a currency amount, on a counter-entry or
    // last line, or on an opening entry with attachmentSet.
    const bool amountOk = (core->entryOptions & kOptionMontantNul) || e->amount != 0 ||
                          e->currencyAmount != 0 ||
                          (e->flags & (kEcrContrepartie | kEcrDerniereLigne)) ||
                          (e->IsOuverture() && e->attachmentSet != 0);
    return amountOk ? 0 : ERR_MONTANT_MANQUANT;
}

// Instead of refusing, drops the cost centre when neither account's category carries a result bit.
void vedrin_ecriture_verifie_analytique(const Vizadu* core, Ecriture* e)
{
    if (e->costCentre == 0 || core->freeCostCentres)
        return;
    const Compte* d = CompteMapGet(core, e->debitAccount);
    const Compte* c = CompteMapGet(core, e->creditAccount);
    const int cats = (d ? d->category : 0) | (c ? c->category : 0);
    if (!(cats & kCatMaskResultat))
        e->costCentre = 0;
}

int vedrin_ouverture_valide(const Vizadu* core, const Ecriture* e, const Compte* d, const Compte* c)
{
    // An entry with a multiple placeholder account is never a valid opening.
    if (e->HasCompteMultiple())
        return 0;
    // With the header link on, both sides must be booked against the core's opening account;
    // otherwise each account names its own closing account.
    const bool headerLink = core->openingAccount[0] != 0 && core->openingSwitch;
    const char* needD = headerLink ? core->openingAccount : (d ? d->closing : "");
    const char* needC = headerLink ? core->openingAccount : (c ? c->closing : "");
    // Valid when a balance-sheet debit account is booked against its required account on the
    // credit side, or the other way round: a debit account whose closing is "9100" with credit
    // account "9100" gives 1.
    if (d && (d->category & kCatMaskBilan) && needD[0] != 0 && SameText(e->creditAccount, needD))
        return 1;
    if (c && (c->category & kCatMaskBilan) && needC[0] != 0 && SameText(e->debitAccount, needC))
        return 1;
    // Failing that, valid only when both accounts are result accounts of the core; an empty number
    // never is.
    auto isResult = [core](const char* number) {
        if (number[0] == 0)
            return false;
        for (const auto& r : core->resultAccounts)
            if (SameText(r, number))
                return true;
        return false;
    };
    return isResult(e->debitAccount) && isResult(e->creditAccount) ? 1 : 0;
}

void vedrin_ouverture_verifie(const Vizadu* core, Ecriture* e)
{
    // Only opening entries not booked on the opening account itself are checked; an invalid one
    // loses its opening flag.
    if (!e->IsOuverture() || IsOpeningAccountText(core, e))
        return;
    if (!vedrin_ouverture_valide(core, e, CompteMapGet(core, e->debitAccount), CompteMapGet(core, e->creditAccount)))
        e->flags &= ~kEcrOuverture;
}

// The index after every entry dated on or before the entry's date, so equal dates keep their
// posting order: dates 1, 2, 2, 3 and a new 2 give 3. Needs the list in date order; an empty list
// gives 0.
int vedrin_ecriture_position_date(const PtrList* list, const Ecriture* entry)
{
    // Books are mostly typed and read in date order: an entry not earlier than the last goes last.
    const Ecriture* last = static_cast<const Ecriture*>(PtrListAt(list, list->count - 1));
    if (last == nullptr || last->date <= entry->date)
        return list->count;
    int lo = 0, hi = list->count;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (static_cast<const Ecriture*>(PtrListAt(list, mid))->date <= entry->date)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

// Binary search for the first entry of the same date, then a walk over that date comparing
// pointers.
int vedrin_ecriture_index_pointeur(const PtrList* list, const Ecriture* entry)
{
    int lo = 0, hi = list->count;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (static_cast<const Ecriture*>(PtrListAt(list, mid))->date < entry->date)
            lo = mid + 1;
        else
            hi = mid;
    }
    int found = -1;
    PtrListWalk<Ecriture>(list, lo, [&](Ecriture* e, int i) {
        if (e == entry)
            found = i;
        // The walk stops at the entry or at the first later date.
        return found < 0 && e->date == entry->date;
    });
    // A list that a caller filled out of date order is still searched, at linear cost.
    return found >= 0 ? found : vedrin_liste_index(list, entry);
}

namespace {

// The first steps of a post, on the entry as given: run-time marks off.
void PrepareEntry(Ecriture* entry)
{
    // Programmed entries without a VAT code lose their VAT link. These steps change the caller's
    // entry itself.
    if ((entry->flags & kEcrMaskProgrammes) && entry->vatCode == 0)
        entry->vatLink = 0;
    entry->flags &= ~kEcrStockBit;
    entry->copiedFrom = nullptr;
}

// The entry's accounts, from the caller or by number; with skipChecks, numbers not found are tried
// again without their trailing spaces (which the entry loses).
void FindAccounts(Vizadu* core, Ecriture* entry, const OptionsAjout& options, Compte** debit, Compte** credit)
{
    *debit = options.knownAccounts ? options.knownAccounts[0] : CompteMapGet(core, entry->debitAccount);
    *credit = options.knownAccounts ? options.knownAccounts[1] : CompteMapGet(core, entry->creditAccount);
    // Trimming is tried only for numbers not found that are not placeholders.
    if (options.skipChecks) {
        if (*debit == nullptr && !IsPlaceholder(entry->debitAccount)) {
            TrimTrailingSpaces(entry->debitAccount);
            *debit = CompteMapGet(core, entry->debitAccount);
        }
        if (*credit == nullptr && !IsPlaceholder(entry->creditAccount)) {
            TrimTrailingSpaces(entry->creditAccount);
            *credit = CompteMapGet(core, entry->creditAccount);
        }
    }
}

// The steps of a post on the record that will be stored: its accounts, opening flag, serial and
// normal form.
void CompleteStored(Vizadu* core, Ecriture* stored, Compte* debit, Compte* credit, const OptionsAjout& options)
{
    // The VAT type survives only on entries with a multiple placeholder account.
    if (!stored->HasCompteMultiple())
        stored->vatType = 0;
    stored->accounts[0] = debit;
    stored->accounts[1] = credit;
    // The same opening test as vedrin_ouverture_verifie, with the accounts found for this post.
    if (!IsOpeningAccountText(core, stored) && stored->IsOuverture() &&
        !vedrin_ouverture_valide(core, stored, debit, credit))
        stored->flags &= ~kEcrOuverture;
    // A zero serial takes the next one; a larger positive serial raises the counter so later
    // serials stay above it. Counter 41 and serial 0 give serial 42 and counter 42; serial 100
    // gives counter 100. Negative serials are kept and leave the counter alone.
    if (stored->serial == 0)
        stored->serial = static_cast<std::int32_t>(core->serialCounter + 1);
    if (stored->serial > 0 && core->serialCounter < static_cast<std::uint32_t>(stored->serial))
        core->serialCounter = static_cast<std::uint32_t>(stored->serial);
    if (options.serialOut)
        *options.serialOut = stored->serial;
    Normalise(stored);
    stored->ReplaceTabs();
    // A rate without a VAT code is cleared.
    if (stored->vatCode == 0)
        stored->vatRate = 0;
}

}  // namespace

// Inserts the record straight into the master list at position: no checks, no totals, no nbJournal
// change. The record is owned from here and freed when the insert fails.
int vedrin_ecriture_place(Vizadu* core, int position, Ecriture* stored, const OptionsAjout& options)
{
    PrepareEntry(stored);
    Compte* debit = nullptr;
    Compte* credit = nullptr;
    FindAccounts(core, stored, options, &debit, &credit);
    CompleteStored(core, stored, debit, credit, options);
    if (PtrListInsert(&core->ecritures, stored, position) != 0) {
        vedrin_ecriture_libere(core, stored);
        return ERR_MEMOIRE_PLEINE;
    }
    return 0;
}

int vedrin_ecriture_ajoute(Vizadu* core, PtrList* list, int* position, Ecriture* entry,
                           const OptionsAjout& options)
{
    PrepareEntry(entry);

    // Protection and entry checks apply only to posts into a list, and skipProtection waives both.
    if (list != nullptr && !options.skipProtection) {
        if (core->accessMode != kAccesEcriture)
            return ERR_FICHIER_PROTEGE;
        if (!options.skipChecks)
            if (int r = vedrin_ecriture_verifie(entry, core))
                return r;
    }
    Compte* debit = nullptr;
    Compte* credit = nullptr;
    FindAccounts(core, entry, options, &debit, &credit);
    // Account rules are waived for closing entries and by any one of the three options.
    if (!options.skipChecks && !options.skipProtection && !entry->IsBouclement() &&
        !options.skipAccountRules) {
        if (debit)
            if (int r = AccountRules(debit, entry, 0))
                return r;
        if (credit)
            if (int r = AccountRules(credit, entry, 1))
                return r;
    }
    // Only an entry posted to a journal list reaches the account totals here; the file reader's
    // appends to the master list are summed after the load and bounded by the reader.
    if (list != nullptr && !entry->IsPresaisie() && !vedrin_ecriture_totaux_dans_plage(entry, debit, credit))
        return ERR_MONTANT_INCORRECT;
    // checkOnly returns after every check, before any record is made; vedrin_ecriture_modifie uses
    // it to test a new entry.
    if (options.checkOnly)
        return 0;

    Ecriture* stored = vedrin_ecriture_nouvelle(core);
    if (stored == nullptr)
        return ERR_MEMOIRE_PLEINE;
    // A new record copies the entry, so the caller's entry stays the caller's.
    stored->Assign(*entry);
    CompleteStored(core, stored, debit, credit, options);

    PtrList* master = &core->ecritures;
    // Without a list the record goes into the master list at *position, with no totals and no
    // journal count.
    if (list == nullptr) {
        if (PtrListInsert(master, stored, *position) != 0) {
            vedrin_ecriture_libere(core, stored);
            return ERR_MEMOIRE_PLEINE;
        }
        return 0;
    }

    int at = *position;
    // *position -1 places the entry by date, in the journal list and the master list alike.
    const bool byDate = at == -1;
    // With listPlaced the journal list is left as it is and *position is taken as the entry's
    // index there.
    if (!options.listPlaced) {
        if (byDate)
            at = vedrin_ecriture_position_date(list, stored);
        if (PtrListInsert(list, stored, at) != 0) {
            vedrin_ecriture_libere(core, stored);
            return ERR_MEMOIRE_PLEINE;
        }
        // A position outside the list is reported as the last index.
        if (at < 0 || at > list->count - 1)
            at = list->count - 1;
    }
    *position = at;
    if (list != master) {
        int masterAt = options.masterPosition;
        if (byDate) {
            masterAt = vedrin_ecriture_position_date(master, stored);
        } else if (masterAt == -2) {
            const Ecriture* before = at > 0 ? static_cast<Ecriture*>(PtrListAt(list, at - 1)) : nullptr;
            const int beforeAt = before ? vedrin_ecriture_index_pointeur(master, before) : -1;
            masterAt = beforeAt >= 0 ? beforeAt + 1 : 0;
        } else if (masterAt == -1) {
            masterAt = at;
        }
        // When the master insert fails the journal insert is undone, so the record sits in neither
        // list when it is freed.
        if (PtrListInsert(master, stored, masterAt) != 0) {
            if (!options.listPlaced)
                PtrListRemoveAt(list, at);
            vedrin_ecriture_libere(core, stored);
            return ERR_MEMOIRE_PLEINE;
        }
    }
    // Count and totals change only once the record sits in its lists.
    ++list->nbJournal;
    ApplyTotals(stored, 1);
    return 0;
}

int vedrin_ecriture_remplace(Vizadu* core, PtrList* list, int index, const Ecriture* newEntry,
                             bool oldRemoved)
{
    // The record keeps its place and pointer and is not re-sorted by date, so
    // vedrin_ecriture_modifie calls this only for an unchanged date.
    Ecriture* stored = static_cast<Ecriture*>(PtrListAt(list, index));
    if (stored == nullptr)
        return -1;
    // Totals hold exactly the entries that are not pre-entered: the old amounts leave unless the caller
    // took them off already, and the new ones come in unless the new entry is pre-entered, also when
    // a pre-entered entry becomes a real one.
    if (!oldRemoved)
        ApplyTotals(stored, -1);
    stored->Assign(*newEntry);
    stored->flags &= ~kEcrStockBit;
    Normalise(stored);
    // Account pointers are looked up again before the new totals, since the numbers may have
    // changed.
    LinkAccounts(core, stored);
    ApplyTotals(stored, 1);
    return 0;
}

int vedrin_ecriture_modifie(Vizadu* core, PtrList* list, int* index, Ecriture* newEntry)
{
    Ecriture* stored = static_cast<Ecriture*>(PtrListAt(list, *index));
    if (stored == nullptr)
        return -1;
    if (core->accessMode != kAccesEcriture)
        return ERR_FICHIER_PROTEGE;
    if (int r = vedrin_ecriture_verifie(newEntry, core))
        return r;
    // Tabs are replaced in the caller's entry before either path.
    newEntry->ReplaceTabs();
    // An unchanged date keeps the entry where it stands.
    if (newEntry->date == stored->date)
        return vedrin_ecriture_remplace(core, list, *index, newEntry, false);

    // The new entry is checked in full before the stored one goes, so a refusal loses nothing.
    OptionsAjout check;
    check.checkOnly = true;
    // The probe's position is never used: checkOnly returns before any placement.
    int probe = -1;
    if (int r = vedrin_ecriture_ajoute(core, list, &probe, newEntry, check))
        return r;
    // Totals leave while the old record exists; Unlink then frees it, and the new entry is posted
    // by date with default options.
    ApplyTotals(stored, -1);
    Unlink(core, list, *index, stored, nullptr);
    int at = -1;
    const int r = vedrin_ecriture_ajoute(core, list, &at, newEntry);
    // *index changes only when the post succeeds.
    if (r == 0)
        *index = at;
    return r;
}

int DeleteEcritureAt(Vizadu* core, PtrList* list, int index, int* masterIndex)
{
    if (core->accessMode != kAccesEcriture)
        return ERR_FICHIER_PROTEGE;
    Ecriture* stored = static_cast<Ecriture*>(PtrListAt(list, index));
    if (stored == nullptr)
        return -1;
    // Totals first, since Unlink frees the record.
    ApplyTotals(stored, -1);
    Unlink(core, list, index, stored, masterIndex);
    return 0;
}

void vedrin_ecriture_normalise_signe(Ecriture* e)
{
    // Only negative amounts change, and only while both amounts are in range. Example: -50 on
    // debit A and credit B becomes 50, with the currency amount negated and the entry passed to
    // vedrin_ecriture_echange_comptes.
    if (e->amount >= 0 || !MontantDansPlage(e->amount) || !MontantDansPlage(e->currencyAmount))
        return;
    e->amount = -e->amount;
    e->currencyAmount = -e->currencyAmount;
    vedrin_ecriture_echange_comptes(e);
}

void SwapEcritureIfNegative(Ecriture* e) { vedrin_ecriture_normalise_signe(e); }

Ecriture* vedrin_ecriture_normalise_journal(Ecriture* e)
{
    if (e->journal == kJournalNonAssigne)
        e->journal = kJournalDefaut;
    // Returns the entry so the call can sit inside an expression.
    return e;
}

void vedrin_ecriture_normalise_tva(Ecriture* e)
{
    // VAT type 2 becomes 5 when the credit side holds the multiple placeholder, and 5 becomes 2
    // when the debit side is multiple.
    if (static_cast<unsigned char>(e->creditAccount[0]) == kCompteMultiple && e->vatType == 2)
        e->vatType = 5;
    else if (e->IsDebitMultiple() && e->vatType == 5)
        e->vatType = 2;
}

int vedrin_ecriture_pointeur(Vizadu* core, PtrList* list, int index, Ecriture** out)
{
    // A null list means the master list. The stored entry's VAT type is normalised on every read.
    Ecriture* e = static_cast<Ecriture*>(PtrListAt(list ? list : &core->ecritures, index));
    if (e == nullptr)
        return -1;
    vedrin_ecriture_normalise_tva(e);
    *out = e;
    return 0;
}

int vedrin_ecriture_lit(Vizadu* core, PtrList* list, int index, Ecriture* out)
{
    Ecriture* e = nullptr;
    if (vedrin_ecriture_pointeur(core, list, index, &e) != 0)
        return -1;
    // A copy, so the caller may change it without touching the stored record.
    out->Assign(*e);
    return 0;
}

int vedrin_ecriture_cherche_id(Vizadu* core, const unsigned char* origin, std::int32_t serial,
                               Ecriture** out)
{
    Ecriture* found = nullptr;
    // The first match in master order wins; a null origin matches any origin, otherwise all 16
    // origin bytes must be equal.
    PtrListWalk<Ecriture>(&core->ecritures, 0, [&](Ecriture* e, int) {
        if (e->serial == serial && (origin == nullptr || std::memcmp(e->origin, origin, 16) == 0))
            found = e;
        return found == nullptr;
    });
    // 1 when nothing matches, with *out untouched.
    if (found == nullptr)
        return 1;
    *out = found;
    return 0;
}
