// Loading a stored line into the entry line for modification: the working entry and the VAT
// settings, cost centre and side of the line; a VAT-linked run is loaded as one typed entry whose
// amounts the entry line shows.
#include "vizadu/document/entry_road/entry_road.h"
#include "vizadu/engine/core/moves.h"
#include "vizadu/engine/core/posting.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/vizadu.h"

namespace {

// Loads a stored journal line into the entry line's working state (m_saisie) so that it can be
// modified. ChargeLigneSaisie is the entry point, with three cases. A negative index starts a
// blank line. keepContext keeps only what the lines of one entry share. Otherwise the line and its
// VAT settings are copied, except that a VAT-linked line is handed to ChargeSuiteTVA, which
// rebuilds the whole run as one typed entry from its first line. CoteTVA derives the VAT side of a
// plain line, and the results reach the caller through the optional first, last, wholeRun and
// amounts.
constexpr std::uint16_t kAchatPaiement = 2;
constexpr std::uint16_t kVenteEncaissement = 5;
// Bit mask tested against an account's category in CoteTVA; a side having any of these bits
// decides the VAT side before any VAT code is consulted.
constexpr std::uint16_t kCategoriesResultat = 0x18;


// The VAT side of a plain line: 1 when either side is a placeholder; else from the categories and
// default VAT codes of its two accounts.
int CoteTVA(const Vizadu* core, const Ecriture& entry)
{
    // Placeholder sides decide first, before either account is looked up.
    if (vedrin_compte_est_special(entry.debitAccount) || vedrin_compte_est_special(entry.creditAccount))
        return 1;
    const Compte* debit = CompteMapGet(core, entry.debitAccount);
    const Compte* credit = CompteMapGet(core, entry.creditAccount);
    // An account missing from the map counts as neither in the mask nor VAT-coded. Examples: debit
    // in the mask and credit not gives 0; both in it gives 1; neither, with only the credit
    // account VAT-coded, gives 1.
    const bool debitResultat = debit != nullptr && (debit->category & kCategoriesResultat) != 0;
    const bool creditResultat = credit != nullptr && (credit->category & kCategoriesResultat) != 0;
    if (debitResultat)
        return creditResultat ? 1 : 0;
    if (creditResultat)
        return 1;
    // The debit account's own VAT code wins over the credit's, so both coded gives 0.
    if (debit != nullptr && debit->vatCode != 0)
        return 0;
    return credit != nullptr && credit->vatCode != 0 ? 1 : 0;
}

}  // namespace

int CEntryRoad::ChargeLigneSaisie(int index, int* first, int* last, int* wholeRun, bool keepContext,
                                  Montant amounts[3])
{
    LigneSaisie& s = m_saisie;
    if (wholeRun)
        *wholeRun = 0;
    if (index < 0) {
        s.ecriture.Clear();
        // The hook may pre-fill the cleared entry, so the VAT settings below are read from it
        // afterwards rather than reset to zero.
        if (m_hooks.chargeLigne)
            m_hooks.chargeLigne(-1, s.ecriture);
        s.tva.typeTVA = s.ecriture.vatType;
        s.tva.codeTVA = s.ecriture.vatCode;
        s.tauxTVA = s.ecriture.vatRate;
        // -1 leaves the VAT side undecided for a new line, and m_modification 0 takes the entry
        // line out of the modifying state that GetEtatEdition reports.
        s.coteTVA = -1;
        s.totalAuto = 0;
        s.ecriture.quantity = kQuantiteAucune;
        m_modification = 0;
        if (first)
            *first = -1;
        if (last)
            *last = -1;
        return 0;
    }
    Vizadu* core = m_doc.GetVizadu();
    PtrList* list = Liste();
    Ecriture entry{};
    // A missing list or a failed read returns without touching m_saisie or first and last.
    if (list == nullptr || vedrin_ecriture_lit(core, list, index, &entry) != 0)
        return 0;
    // Set before the branches, so the journal and cost centre hold for all three ways of loading;
    // ChargeSuiteTVA may still replace the centre from the run.
    m_modification = 1;
    s.journalModifie = entry.journal;
    s.centre = entry.costCentre;
    // With keepContext a VAT-linked line is treated like any other, and its run is not rebuilt.
    if (entry.vatLink != 0 && !keepContext)
        return ChargeSuiteTVA(list, index, first, last, wholeRun, amounts);

    if (keepContext) {
        // A new line of the same entry: only what the lines share stays.
        Ecriture kept{};
        kept.date = entry.date;
        kept.SetPiece(entry.piece);
        kept.flags = entry.flags;
        kept.multiple = entry.multiple;
        kept.currency = entry.currency;
        kept.rate = entry.rate;
        kept.period = m_doc.GetPeriodeOfDate(entry.date);  // recomputed: the period table may have changed
        // Placeholder accounts are kept by their first byte; ordinary accounts are left empty for
        // the new line.
        if (vedrin_compte_est_special(entry.debitAccount))
            kept.SetDebitSpecial(static_cast<unsigned char>(entry.debitAccount[0]));
        if (vedrin_compte_est_special(entry.creditAccount))
            kept.SetCreditSpecial(static_cast<unsigned char>(entry.creditAccount[0]));
        kept.quantity = kQuantiteAucune;
        // This branch sets neither first nor last nor the VAT fields, so they keep their earlier
        // values.
        s.ecriture.Assign(kept);
    } else {
        // A VAT-coded line shows its comment, when it has one, as its label.
        if (entry.vatCode != 0 && entry.comment[0] != 0)
            entry.SetLibelle(entry.comment);
        s.ecriture.Assign(entry);
        s.tva.typeTVA = entry.vatType;
        s.tva.codeTVA = entry.vatCode;
        s.tauxTVA = entry.vatRate;
        // totalAuto follows the counterpart flag of the stored line.
        s.totalAuto = (entry.flags & kEcrContrepartie) ? 1 : 0;
        s.coteTVA = CoteTVA(core, entry);
        if (first)
            *first = index;
        if (last)
            *last = index;
    }
    return 0;
}

// A VAT-linked run becomes one typed entry: its first line, with the amounts of the run.
int CEntryRoad::ChargeSuiteTVA(PtrList* list, int index, int* first, int* last, int* wholeRun, Montant amounts[3])
{
    Vizadu* core = m_doc.GetVizadu();
    LigneSaisie& s = m_saisie;
    int runFirst = index, runLast = index;
    // If the run's bounds can't be found, the line loads as a run of one: with no second line,
    // amounts, wholeRun and the run's VAT totals stay untouched.
    if (vedrin_lientva_bornes(core, list, index, &runFirst, &runLast) != 0)
        runFirst = runLast = index;
    if (first)
        *first = runFirst;
    if (last)
        *last = runLast;
    int multiFirst = 0, multiLast = 0;
    // whole holds when the run is exactly one multiple entry, the same test IsMultipleLienTVA
    // makes.
    const bool whole = vedrin_multiple_bornes(core, list, index, &multiFirst, &multiLast) == 0 &&
                       multiFirst == runFirst && multiLast == runLast;
    Ecriture working{};
    working.Assign(*PtrListItemAt<const Ecriture>(list, runFirst));
    const Ecriture& head = *PtrListItemAt<const Ecriture>(list, runFirst);
    const Ecriture& tail = *PtrListItemAt<const Ecriture>(list, runLast);
    const Ecriture* second = runLast > runFirst ? PtrListItemAt<const Ecriture>(list, runFirst + 1) : nullptr;
    // Filled only for runs of two or more lines. Example, not whole: head 100 and second 20 give
    // {100, 20, 120}; when whole, the third is the last line's amount.
    if (second != nullptr && amounts != nullptr) {
        amounts[0] = head.amount;
        amounts[1] = second->amount;
        amounts[2] = whole ? tail.amount : head.amount + second->amount;
    }
    // The debit side is tested before the credit side; a first line with neither side on
    // kCompteMultiple keeps its own accounts.
    if (second != nullptr && whole) {
        // The typed entry posts the run's total: its open side takes the last line's account.
        if (static_cast<unsigned char>(working.debitAccount[0]) == kCompteMultiple)
            working.SetCompteDebit(tail.debitAccount);
        else if (static_cast<unsigned char>(working.creditAccount[0]) == kCompteMultiple)
            working.SetCompteCredit(tail.creditAccount);
        if (wholeRun)
            *wholeRun = 1;
    }
    s.tva.codeTVA = head.vatCode;
    s.tauxTVA = head.vatRate;
    s.tva.typeTVA = head.vatType;
    // brut comes from the head's first VAT word; a value of 1 makes types other than payment and
    // collection add the second line's amount below.
    s.brut = head.vatWords[0];
    s.totalAuto = 0;
    // Cost centre is the head's, else the second line's, else the one ChargeLigneSaisie took from
    // the loaded line.
    if (head.costCentre != 0)
        s.centre = head.costCentre;
    else if (second != nullptr && second->costCentre != 0)
        s.centre = second->costCentre;
    if (second != nullptr) {
        // Without the kTVACodes option coteTVA is not set here and keeps its earlier value.
        if (m_doc.Options().options & OptionsFichier::kTVACodes)
            s.coteTVA = static_cast<unsigned char>(second->creditAccount[0]) == kCompteMultiple ? 0 : 1;
        if (s.tva.typeTVA == kAchatPaiement || s.tva.typeTVA == kVenteEncaissement) {
            // The continuation account is whichever side of the second line is not
            // kCompteMultiple; the credit is taken when the debit is.
            s.tva.compteSuite = static_cast<unsigned char>(second->debitAccount[0]) == kCompteMultiple
                                ? second->creditAccount
                                : second->debitAccount;
            if (whole) {
                s.tva.totalSuite = tail.amount;
                s.tva.totalSuiteDevise = tail.currencyAmount;
            } else {
                // When not whole, the total sums the first two lines, or the first three when the
                // run is longer. Example: a run of five lines sums lines runFirst to runFirst+2.
                const int lines = runLast - runFirst + 1 > 2 ? 3 : 2;
                s.tva.totalSuite = s.tva.totalSuiteDevise = 0;
                for (int i = runFirst; i < runFirst + lines; ++i) {
                    s.tva.totalSuite += PtrListItemAt<const Ecriture>(list, i)->amount;
                    s.tva.totalSuiteDevise += PtrListItemAt<const Ecriture>(list, i)->currencyAmount;
                }
            }
        } else if (s.brut == 1) {
            // With brut 1 the typed entry shows the first plus the second line's amounts, in both
            // currencies.
            working.amount += second->amount;
            working.currencyAmount += second->currencyAmount;
        }
    }
    // The head's comment, when present, replaces the label, as for single VAT-coded lines in
    // ChargeLigneSaisie.
    if (head.comment[0] != 0)
        working.SetLibelle(head.comment);
    s.ecriture.Assign(working);
    return 0;
}
