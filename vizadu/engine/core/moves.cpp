/*
 * Finds the runs of an entry list that must move together and moves them. Two kinds of run exist:
 * neighbouring lines sharing the non-zero multiple value of a multiple line, and neighbouring
 * lines sharing a non-zero vatLink. The move functions pick a block from these bounds, check that
 * the neighbour carries the block's date, and shift the block one position at a time with
 * MoveRange; vedrin_ecriture_deplace then repeats the move in the core's master list when it was
 * made in a journal list. Account moves follow the same pattern between a chart list and the
 * core's chart, and vedrin_multiples_recalcule rewrites each total line of a multiple entry from
 * its member lines.
 */
#include "vizadu/engine/core/moves.h"

#include <vector>

#include "vizadu/engine/core/posting.h"
#include "vizadu/engine/core/posting_internal.h"

using namespace engine;

namespace {

Ecriture* EcritureAt(const PtrList* list, int i) { return static_cast<Ecriture*>(PtrListAt(list, i)); }

bool IsMultipleLine(const Ecriture* e) { return e->multiple != 0 && e->IsMultiple(); }

// Bounds of the run of neighbours that share key(e) with the line at index.
template <class Key>
void RunBounds(const PtrList* list, int index, Key key, int* first, int* last)
{
    // Only contiguous neighbours count: each direction stops at the first line with another key.
    const auto k = key(EcritureAt(list, index));
    int f = index, l = index;
    while (f > 0 && key(EcritureAt(list, f - 1)) == k)
        --f;
    while (l + 1 < list->count && key(EcritureAt(list, l + 1)) == k)
        ++l;
    *first = f;
    *last = l;
}

int MultipleBounds(const PtrList* list, int index, int* first, int* last)
{
    const Ecriture* e = EcritureAt(list, index);
    if (e == nullptr)
        return 1;
    // A line that is not a multiple line is its own block: both bounds become index, yet 1 is
    // returned.
    if (!IsMultipleLine(e)) {
        *first = *last = index;
        return 1;
    }
    // Neighbours join on the multiple value alone, not on IsMultiple.
    RunBounds(list, index, [](const Ecriture* x) { return x->multiple; }, first, last);
    return 0;
}

int VatBounds(const PtrList* list, int index, int* first, int* last)
{
    const Ecriture* e = EcritureAt(list, index);
    // vatLink 0 means no link; the bounds are left untouched.
    if (e == nullptr || e->vatLink == 0)
        return 1;
    RunBounds(list, index, [](const Ecriture* x) { return x->vatLink; }, first, last);
    return 0;
}

// Moves the lines first..last by one position (step -1 up, +1 down); the passed line ends on the
// other side. Reports the passed line.
bool MoveRange(PtrList* list, int first, int last, int step, Ecriture** passed)
{
    // Refused when the block would leave the list; nothing moves and *passed is not written.
    if (first + step < 0 || last + step >= list->count)
        return false;
    if (passed)
        *passed = EcritureAt(list, step < 0 ? first - 1 : last + 1);
    // Swaps run from the end the block moves towards, so the passed line travels through the
    // block: X A B with first 1, last 2 and step -1 becomes A X B, then A B X.
    if (step < 0)
        for (int i = first; i <= last; ++i)
            PtrListSwap(list, i, -1, nullptr);
    else
        for (int i = last; i >= first; --i)
            PtrListSwap(list, i, 1, nullptr);
    return true;
}

}  // namespace

int vedrin_multiple_bornes(Vizadu* core, PtrList* list, int index, int* first, int* last)
{
    return MultipleBounds(list ? list : &core->ecritures, index, first, last);
}

int vedrin_multiple_bornes_tout(Vizadu* core, int index, int* first, int* last)
{
    return MultipleBounds(&core->ecritures, index, first, last);
}

int vedrin_lientva_bornes(Vizadu* core, PtrList* list, int index, int* first, int* last)
{
    return VatBounds(list ? list : &core->ecritures, index, first, last);
}

int vedrin_lientva_bornes_tout(Vizadu* core, int index, int* first, int* last)
{
    return VatBounds(&core->ecritures, index, first, last);
}

int vedrin_ecriture_deplace_lien(Vizadu* core, PtrList* list, int first, int step, Ecriture** passed,
                                 bool multiple)
{
    if (core->accessMode != kAccesEcriture)
        return ERR_FICHIER_PROTEGE;
    if (EcritureAt(list, first) == nullptr)
        return -1;
    int f = first, l = first;
    // The multiple entry is used only when asked for and the line is in one; otherwise the
    // VAT-linked run, otherwise the line alone. No date check is made here.
    if (!(multiple && MultipleBounds(list, first, &f, &l) == 0) && VatBounds(list, first, &f, &l) != 0)
        f = l = first;
    return MoveRange(list, f, l, step, passed) ? 0 : -1;
}

int vedrin_ecriture_deplace_bloc(Vizadu* core, PtrList* list, int index, int step, Ecriture** passed,
                                 bool wholeMultiple)
{
    if (core->accessMode != kAccesEcriture || EcritureAt(list, index) == nullptr || (step != 1 && step != -1))
        return 0;
    int mf = index, ml = index, vf = index, vl = index;
    const bool isMultiple = MultipleBounds(list, index, &mf, &ml) == 0;
    const bool isVat = VatBounds(list, index, &vf, &vl) == 0;
    // A multiple entry whose lines form exactly one VAT-linked run moves whole even without
    // wholeMultiple.
    const bool multipleIsRun = isMultiple && isVat && mf == vf && ml == vl;
    int bf = index, bl = index;
    if (isMultiple && (wholeMultiple || multipleIsRun)) {
        bf = mf;
        bl = ml;
    } else if (isVat) {
        bf = vf;
        bl = vl;
    }
    // inside: the block is a VAT run or a single line within a larger multiple entry, so it may
    // only move among that entry's lines.
    const bool inside = isMultiple && !(bf == mf && bl == ml);
    const int n = step < 0 ? bf - 1 : bl + 1;
    const Ecriture* neighbour = EcritureAt(list, n);
    // Moves never cross a date: the neighbour must carry the date of the block's first line.
    if (neighbour == nullptr || neighbour->date != EcritureAt(list, bf)->date)
        return 0;
    int times = 1;
    // Outside a multiple entry, a neighbouring multiple entry is passed whole: with the block at
    // 5..6, step +1 and a neighbour entry at 7..9, times is 3 and the block ends at 8..9.
    if (!inside) {
        int nf = n, nl = n;
        if (MultipleBounds(list, n, &nf, &nl) == 0)
            times = nl - nf + 1;
    } else {
        // Inside, the neighbour must belong to the same multiple entry, and its whole VAT run is
        // passed.
        if (n < mf || n > ml)
            return 0;
        int nf = n, nl = n;
        if (VatBounds(list, n, &nf, &nl) == 0)
            times = nl - nf + 1;
    }
    // One position per round; *passed ends as the last line passed.
    for (int i = 0; i < times; ++i) {
        if (!MoveRange(list, bf, bl, step, passed))
            return 0;
        bf += step;
        bl += step;
    }
    // After a move inside an entry its last position may hold another line, so the last-line mark
    // is set again on every line of the entry.
    if (inside)
        for (int i = mf; i <= ml; ++i)
            EcritureAt(list, i)->SetDerniereLigne(i == ml);
    return step * times;
}

int vedrin_ecriture_deplace(Vizadu* core, PtrList* list, int index, int step, bool wholeMultiple)
{
    // The index goes to the block's first line, so the block recorded below starts where
    // vedrin_ecriture_deplace_bloc's block does.
    int f = index, l = index;
    if (wholeMultiple && MultipleBounds(list, index, &f, &l) == 0)
        index = f;
    else if (VatBounds(list, index, &f, &l) == 0)
        index = f;
    // The block as it stands, to find it again in the master list.
    int mf = index, ml = index, vf = index, vl = index;
    const bool isMultiple = MultipleBounds(list, index, &mf, &ml) == 0;
    const bool isVat = VatBounds(list, index, &vf, &vl) == 0;
    int bf = index, bl = index;
    if (isMultiple && (wholeMultiple || (isVat && mf == vf && ml == vl))) {
        bf = mf;
        bl = ml;
    } else if (isVat) {
        bf = vf;
        bl = vl;
    }
    // Pointers, since the block's indexes in the journal list differ from those in the master
    // list.
    std::vector<Ecriture*> block;
    for (int i = bf; i <= bl; ++i)
        block.push_back(EcritureAt(list, i));

    Ecriture* passed = nullptr;
    const int moved = vedrin_ecriture_deplace_bloc(core, list, index, step, &passed, wholeMultiple);
    PtrList* master = &core->ecritures;
    // Nothing to repeat when nothing moved, when the move was made in the master list itself, or
    // when no line was passed.
    if (moved == 0 || list == master || passed == nullptr)
        return moved;
    const int px = vedrin_ecriture_index_pointeur(master, passed);
    int pf = vedrin_ecriture_index_pointeur(master, block.front());
    const int size = static_cast<int>(block.size());
    // Either line missing from the master list leaves it unchanged.
    if (px < 0 || pf < 0)
        return moved;
    for (int i = 1; i < size; ++i)
        if (EcritureAt(master, pf + i) != block[static_cast<std::size_t>(i)])
            return moved;  // not one piece in the master list: leave it as it is
    // Moving up stops once the block starts where the passed line stood, leaving that line just
    // after it; moving down stops once the block ends there. Master lines between them that are
    // not in the journal list are passed as well.
    if (step < 0)
        while (pf > px && MoveRange(master, pf, pf + size - 1, -1, nullptr))
            --pf;
    else
        while (pf + size - 1 < px && MoveRange(master, pf, pf + size - 1, 1, nullptr))
            ++pf;
    return moved;
}

int vedrin_compte_deplace(Vizadu* core, PtrList* chartList, int index, int step)
{
    // 0 when the file is not writable, either index is outside the chart list, or step is 0.
    if (core->accessMode != kAccesEcriture || index < 0 || index >= chartList->count ||
        index + step < 0 || index + step >= chartList->count || step == 0)
        return 0;
    // Both accounts are taken before the exchange so they can be found again by pointer.
    Compte* account = static_cast<Compte*>(PtrListAt(chartList, index));
    Compte* other = static_cast<Compte*>(PtrListAt(chartList, index + step));
    PtrListSwap(chartList, index, step, nullptr);
    PtrList* chart = &core->comptes;
    if (chartList == chart)
        return step;
    int pa = vedrin_liste_index(chart, account);
    const int pb = vedrin_liste_index(chart, other);
    // Accounts missing from the core's chart leave it unchanged; the step is still returned.
    if (pa < 0 || pb < 0)
        return step;
    // In the core's chart the account walks one place at a time to the other's position: with pa 3
    // and pb 6 it ends at 6, the other at 5, and the lines between shift by one, so only
    // neighbours are simply exchanged.
    const int dir = pb > pa ? 1 : -1;
    for (; pa != pb; pa += dir)
        PtrListSwap(chart, pa, dir, nullptr);
    return step;
}

int vedrin_multiples_recalcule(Vizadu* core)
{
    Montant sum = 0, currencySum = 0;
    std::uint16_t runCurrency = 0;
    bool started = false, mixed = false, sawPlaceholder = false;
    // The walk goes on while the callback returns true; pre-entered lines are skipped.
    PtrListWalk<Ecriture>(&core->ecritures, 0, [&](Ecriture* e, int) {
        if (e->IsPresaisie())
            return true;
        // Verdict 1 skips the entry; any other non-zero verdict ends the walk.
        const int verdict = FiltreEcritureVerdict(e);
        if (verdict != 0)
            return verdict == 1;
        // Every visited line is normalised first, as vedrin_ecriture_pointeur does on read.
        vedrin_ecriture_normalise_tva(e);
        if (e->IsMultiple() && !e->IsDerniereLigne()) {
            const bool placeholder = e->HasCompteMultiple();
            // Once a placeholder line has been summed, a later non-placeholder member starts a new
            // sum, discarding what came before.
            if (!placeholder && sawPlaceholder) {
                sum = currencySum = 0;
                started = mixed = sawPlaceholder = false;
            }
            sawPlaceholder = sawPlaceholder || placeholder;
            if (!started) {
                runCurrency = e->currency;
                started = true;
            } else if (e->currency != runCurrency) {
                mixed = true;
            }
            sum += e->amount;
            currencySum += e->currencyAmount;
        } else if (e->IsDerniereLigne()) {
            // Example: members 100 and 250 under a total line of 300: its accounts lose 300, the
            // line gets 350 and its accounts gain 350.
            if (sum != e->amount) {
                // The total line is posted on its account: the totals follow the new amount.
                engine::detail::ApplyTotals(e, -1);
                e->amount = sum;
                e->workAmount = 0;
                // The currency amount is replaced only when members and total line share one
                // currency; otherwise it keeps its value.
                if (!mixed && runCurrency == e->currency)
                    e->currencyAmount = currencySum;
                engine::detail::ApplyTotals(e, 1);
            }
            // Flag and sums are reset after each total line, whether or not its amount changed.
            e->flags &= ~kEcrTravail2;
            sum = currencySum = 0;
            started = mixed = sawPlaceholder = false;
        }
        return true;
    });
    return 0;
}
