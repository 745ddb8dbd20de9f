/*
 * Totals an account statement's entries into a TotauxExtrait of amount, currency amount and
 * quantity, adding lines that debit the statement and subtracting lines that credit it.
 * SoldeCompteSelection picks the source. For a statement over a list of accounts it sums the
 * document's current selection through SommeListe. Otherwise it runs the given filter on the core
 * and tests each selected entry against the account, or against its sub-accounts when the account
 * is a group. Ajoute does the per-line arithmetic for both paths.
 */
#include "vizadu/document/periphery/statement_totals.h"

#include "vizadu/engine/core/chart.h"
#include "vizadu/document/chart/renumbering.h"
#include "vizadu/engine/core/ptrlist.h"
#include "vizadu/engine/core/records.h"
#include "vizadu/engine/core/selection.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/vizadu.h"

namespace {

// Adds (sign 1) or subtracts (sign -1) the line's three values.
void Ajoute(TotauxExtrait& totals, const Ecriture& line, int sign)
{
    // A line without quantity counts 0, so the marker value never enters the sum.
    const Montant quantity = line.quantity == kQuantiteAucune ? 0 : line.quantity;
    if (sign > 0) {
        MontantAddTo(totals.montant, line.amount);
        MontantAddTo(totals.devise, line.currencyAmount);
        MontantAddTo(totals.quantite, quantity);
    } else {
        MontantSubFrom(totals.montant, line.amount);
        MontantSubFrom(totals.devise, line.currencyAmount);
        MontantSubFrom(totals.quantite, quantity);
    }
}

void SommeListe(CVedrinDoc& doc, const PtrList* shown, TotauxExtrait& totals)
{
    for (int i = 0, n = shown != nullptr ? PtrListGetCount(shown) : 0; i < n; ++i) {
        const auto* line = static_cast<const Ecriture*>(PtrListAt(shown, i));
        // The debit side is tested first, so a line with the statement on both sides counts once,
        // as a debit.
        if (IsCompteOfExtrait(doc, line->debitAccount, nullptr))
            Ajoute(totals, *line, 1);
        else if (IsCompteOfExtrait(doc, line->creditAccount, nullptr))
            Ajoute(totals, *line, -1);
    }
}

}  // namespace

int SoldeCompteSelection(CVedrinDoc& doc, const std::string& account, const CritereSelection* filter,
                         TotauxExtrait& totals)
{
    // Totals are reset first, so every early return, including the no-filter case, leaves zeros.
    totals = {};
    if (IsExtraitListe(doc)) {
        SommeListe(doc, doc.Selection(), totals);
        return 0;
    }
    Vizadu* core = doc.GetVizadu();
    const Compte* record = core != nullptr ? CompteMapGet(core, account.c_str()) : nullptr;
    if (filter == nullptr || record == nullptr)
        return 0;
    PtrList* selected = nullptr;
    // On a selection error the list is freed before the error code is returned.
    if (const int error = vedrin_ecritures_selection(core, &selected, *filter)) {
        FreeEcritureList(&selected);
        return error;
    }
    for (int i = 0, n = PtrListGetCount(selected); i < n; ++i) {
        const auto* line = static_cast<const Ecriture*>(PtrListAt(selected, i));
        // For a group account, membership goes through the sub-group test on each side; for a
        // plain account it is an exact number match.
        const bool debit = record->IsGroupe() ? vedrin_compte_sous_groupe(core, line->debitAccount, record) != 0
                                              : account == line->debitAccount;
        const bool credit = record->IsGroupe() ? vedrin_compte_sous_groupe(core, line->creditAccount, record) != 0
                                               : account == line->creditAccount;
        if (debit)
            Ajoute(totals, *line, 1);
        else if (credit)
            Ajoute(totals, *line, -1);
    }
    FreeEcritureList(&selected);
    return 0;
}
