/*
 * Carries out document operations on cost centres, VAT codes, spreadsheet tables and accounts.
 * Each deletion clears the references it handles, then unlinks the record from its document list
 * and marks the document modified. The VAT-account check and the chosen-centre text read the same
 * document lists, and the marked-entry recount goes through the document's entry road. The
 * previous-year balances fill a two-level map, keyed by account number and entry group, that the
 * caller owns. The remaining helpers build a VAT model path and pick a comparison amount; no
 * function keeps state between calls.
 */
#include "vizadu/fileformat/document/doc_filesvc_records.h"

#include <algorithm>
#include <vector>

#include "vizadu/engine/records/centre_charge.h"
#include "vizadu/engine/core/chart.h"
#include "vizadu/document/budgets/budget_store.h"
#include "vizadu/document/chart/budgets.h"
#include "vizadu/engine/core/records.h"
#include "vizadu/document/vat/vat_codes.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/res/resource.h"

namespace {

constexpr int kUsageCompteTVA = 8;   // engine usage bit: an account names it as VAT account

}  // namespace

void DeleteCentreCharge(CVedrinDoc& doc, CCentreCharge* centre)
{
    // A null centre is ignored, so the result of a failed lookup can be passed straight in.
    if (centre == nullptr) return;
    // Unlinking comes last because the steps before it use the centre object, here also its code,
    // which must still be reachable through the pointer.
    SupprimeCentreBudgets(doc, *centre);
    budgets::ResetBudgetCalcForCentre(doc, *centre);
    doc.Params().NotifyCompteChanged(CDocFavori::kCentreSupprime, centre->GetCode(), {});
    centre->RemoveFromList(doc.Listes().centres);
    doc.SetModifiedFlag(true);
}

void DeleteTVACode(CVedrinDoc& doc, CTVACode* code,
                   const std::function<void(std::uint16_t, const std::string&)>& autresReferences)
{
    if (code == nullptr) return;
    // The id is copied first because the code itself is unlinked at the end.
    const std::uint16_t id = code->GetId();
    if (Vizadu* core = doc.GetVizadu()) {
        // Walks every account of the core by index and skips null slots; only accounts carrying
        // exactly this id are reset to 0. Entries are not touched here.
        for (int i = 0, n = vedrin_liste_nombre(&core->comptes); i < n; ++i) {
            Compte* account = GetCompteAtOrNull(core, i);
            if (account != nullptr && account->vatCode == id) account->vatCode = 0;
        }
    }
    // The callback gets the id and the name while the code is still listed.
    if (autresReferences) autresReferences(id, code->GetName());
    code->RemoveFromList(doc.Listes().codesTVA);
    doc.SetModifiedFlag(true);
}

void RemoveTableur(CVedrinDoc& doc, CIDObject* table)
{
    if (table == nullptr) return;
    table->RemoveFromList(doc.Listes().tableurs);
    doc.SetModifiedFlag(true);
}

int IsTVACodeCompte(CVedrinDoc& doc, const Compte& record)
{
    // Only a record that would become a group, title or mirror account is checked; any other
    // account may keep a number that VAT codes use, so 0 comes back at once, as it does for an
    // empty number.
    if (!record.IsGroupe() && !record.IsTitre() && !record.IsMiroir()) return 0;
    const std::string number = record.GetNumero();
    if (number.empty()) return 0;
    // First check: both account fields of every VAT code in the document list, compared as exact
    // strings; the static_cast relies on that list holding only CTVACode objects.
    for (CIDObject* r : doc.Listes().codesTVA) {
        const auto* code = static_cast<const CTVACode*>(r);
        if (code->compte == number || code->compte2 == number) return IDS_ACCOUNT_USED_BY_VAT_CODE;
    }
    const Vizadu* core = doc.GetVizadu();
    // Second check: the core's usage bits for the number. A document without a core skips this
    // check.
    if (core != nullptr && (vedrin_compte_usages(core, number.c_str()) & kUsageCompteTVA) != 0) return IDS_ACCOUNT_USED_BY_VAT_CODE;
    return 0;
}

std::string GetVatModelPath(const std::string& dataFolder, bool germanCodes, const std::string& name)
{
    std::string path = dataFolder;
    // A separator is added only to a non-empty folder that lacks one, so "data" and "data/" both
    // give "data/VAT/TVA<name>.vdq"; an empty folder gives the relative "VAT/..." path.
    if (!path.empty() && path.back() != '/' && path.back() != '\\') path += '/';
    return path + "VAT/" + (germanCodes ? "MWST" : "TVA") + name + ".vdq";
}

std::string GetActiveCentresText(CVedrinDoc& doc, const std::function<bool(const CCentreCharge&)>& choisi)
{
    // Pointers are collected first, so the predicate sees each centre once and the sort leaves the
    // document list in its order.
    std::vector<const CCentreCharge*> chosen;
    for (CIDObject* r : doc.Listes().centres) {
        const auto* centre = static_cast<const CCentreCharge*>(r);
        if (choisi(*centre)) chosen.push_back(centre);
    }
    std::sort(chosen.begin(), chosen.end(),
              [](const CCentreCharge* a, const CCentreCharge* b) { return a->GetCode() < b->GetCode(); });
    // Exactly one chosen centre gives its title rather than its code; for example, with A and B
    // chosen the text is "A, B", with only A it is A's title, and with none it is empty.
    if (chosen.size() == 1) return chosen.front()->GetLibelle();
    std::string text;
    for (const CCentreCharge* centre : chosen) {
        if (!text.empty()) text += ", ";
        text += centre->GetCode();
    }
    return text;
}

void RecountMarked(CVedrinDoc& doc)
{
    CEntryRoad& road = doc.EntryRoad();
    PtrList* list = doc.Selection();
    // Only the journal with a selection list recounts; every other case only recomputes the sums.
    if (doc.GetPresentationKind() == presentation::kJournal && list != nullptr) {
        // After the list's marks are recounted, the road's count moves by the difference: with 5
        // in the road and 3 now marked, CountMarkChange gets -2 and an entry emptied by Clear.
        vedrin_liste_recompte_marquees(list);
        int marked = 0;
        vedrin_liste_marquees(list, &marked);
        // The count moves by the difference; the sums are recomputed from the marks just below.
        Ecriture neutre{};
        neutre.Clear();
        road.CountMarkChange(marked - road.GetMarkedCount(), neutre);
    }
    // Runs in every case, so the sums follow the marks even outside the journal.
    road.RecomputeMarkedSums();
}

void AddSoldePrecedentGroupe(CSoldesPrecedents& soldes, Compte& account, const Ecriture& entry)
{
    // Accounts whose debtorCreditor is 0 get no balance, and no map slot is created for them.
    if (account.debtorCreditor == 0) return;
    // operator[] creates the account's map and the group's balance with zero amounts on first use;
    // compte and groupe are set again on each call, to the same values.
    CSoldePrecedent& solde = soldes[account.GetNumero()][entry.GetGroupe()];
    solde.compte = &account;
    solde.groupe = entry.GetGroupe();
    // debitAccount is turned into a std::string for the comparison; any entry whose debit account
    // is not this account lands on the credit side.
    if (std::string(entry.debitAccount) == account.GetNumero()) {
        MontantAddTo(solde.debit, entry.amount);
        MontantAddTo(solde.debitDevise, entry.currencyAmount);
    } else {
        MontantAddTo(solde.credit, entry.amount);
        MontantAddTo(solde.creditDevise, entry.currencyAmount);
    }
}

// Settings 0 and 1 read budgets 0 and 1, and setting 2 reads previous amount 0; for example,
// comparison 1 returns GetBudget(1). Any other value, negative ones included, gives zero.
Montant GetMontantComparaison(const Compte& account, int comparaison)
{
    switch (comparaison) {
    case 0:
        return account.GetBudget(0);
    case 1:
        return account.GetBudget(1);
    case 2:
        return account.GetMontantPrecedent(0);
    default:
        return 0;
    }
}
