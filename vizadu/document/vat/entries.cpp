/*
 * Decides for one VAT entry which side carries the VAT by setting or clearing kEcrPermute, fills a
 * missing rate from the entry's VAT code, and strips VAT codes from the document. The swap setters
 * run in a fixed order: first the code's VAT account, then the account categories, and last the
 * multiple-entry placeholders, so a later step overrides an earlier one. A rate comes from the
 * code's slot in the current sets, or from the old and new pair chosen by date.
 */
#include "vizadu/document/vat/entries.h"

#include <cstring>

#include "vizadu/engine/core/records.h"
#include "vizadu/document/vat/vat_codes.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/vizadu.h"

namespace {

CTVACode* CodeOf(CVedrinDoc& doc, const Ecriture& entry) {
    if (entry.vatCode == 0) return nullptr;
    return static_cast<CTVACode*>(doc.Listes().codesTVA.GetById(entry.vatCode));
}

Compte* AccountOf(const CVedrinDoc& doc, const char* number) {
    Vizadu* core = doc.GetVizadu();
    // Empty or special account numbers never resolve, so the category tests fail on those sides.
    if (!core || !number[0] || vedrin_compte_est_special(number)) return nullptr;
    return CompteMapGet(core, number);
}

bool HasCategory(const Compte* account, std::uint16_t mask) { return account && (account->category & mask); }

void SetPermute(Ecriture& entry, bool swapped) {
    if (swapped)
        entry.flags |= kEcrPermute;
    else
        entry.flags &= ~static_cast<std::uint32_t>(kEcrPermute);
}

// The VAT-account tests: true when one of the sides is the code's VAT account.
bool PermuteByVatAccount(const CTVACode& code, Ecriture& entry) {
    // The debit side is tested first, so when both sides equal the VAT account the entry is
    // swapped.
    if (code.compte.empty()) return false;
    if (code.compte == entry.debitAccount) {
        SetPermute(entry, true);
        return true;
    }
    if (code.compte == entry.creditAccount) {
        SetPermute(entry, false);
        return true;
    }
    return false;
}

// A side of a multiple-entry line without account fixes the side of the VAT.
void PermuteByPlaceholder(Ecriture& entry) {
    // This runs after the other tests and overrides them; with both sides as placeholders the
    // debit test wins and the entry ends not swapped.
    if (static_cast<unsigned char>(entry.debitAccount[0]) == kCompteMultiple)
        SetPermute(entry, false);
    else if (static_cast<unsigned char>(entry.creditAccount[0]) == kCompteMultiple)
        SetPermute(entry, true);
}

}  // namespace

float GetTVACodeTauxBySet(const TauxTVASlots& rates, const CTVACode& code) {
    // Example: slot 3 reads index 2 of set 2 for a forfaitaire code and of set 1 otherwise; slot 0
    // keeps the code's own rate.
    if (code.slot < 0) return 0.0f;
    if (code.slot == 0) return code.taux;
    return rates.GetTauxTVANouveau(code.slot - 1, code.forfaitaire ? 2 : 1);
}

void SetPermuteFromTVACode(CVedrinDoc& doc, Ecriture& entry) {
    if (entry.vatCode == 0) return;
    CTVACode* code = CodeOf(doc, entry);
    // Entries flagged kEcrMultiple skip the account and category tests and are decided only by the
    // placeholders.
    if (code && !(entry.flags & kEcrMultiple) && !PermuteByVatAccount(*code, entry)) {
        if (HasCategory(AccountOf(doc, entry.debitAccount), kCatMaskResultat))
            SetPermute(entry, true);
        else if (HasCategory(AccountOf(doc, entry.creditAccount), kCatMaskResultat))
            SetPermute(entry, false);
    }
    PermuteByPlaceholder(entry);
}

void SetPermuteFromTVACodeEx(CVedrinDoc& doc, Ecriture& entry, bool netTaxRateMethod) {
    if (entry.vatCode == 0) return;
    CTVACode* code = CodeOf(doc, entry);
    if (code && !(entry.flags & kEcrMultiple)) PermuteByVatAccount(*code, entry);
    // With this method the categories override the VAT-account result. Example: a balance-sheet
    // debit with an expense or revenue credit gives not swapped. Two balance-sheet accounts, or
    // accounts of neither kind, leave the flag as it was.
    if (netTaxRateMethod) {
        const Compte* debit = AccountOf(doc, entry.debitAccount);
        const Compte* credit = AccountOf(doc, entry.creditAccount);
        bool debitBilan = HasCategory(debit, kCatMaskBilan);
        bool creditBilan = HasCategory(credit, kCatMaskBilan);
        if (HasCategory(debit, kCatMaskResultat))
            SetPermute(entry, true);
        else if (HasCategory(credit, kCatMaskResultat) || (creditBilan && !debitBilan))
            SetPermute(entry, false);
        else if (debitBilan && !creditBilan)
            SetPermute(entry, true);
    }
    PermuteByPlaceholder(entry);
}

void CompleteTauxFromCode(CVedrinDoc& doc, const TauxTVASlots& rates, Ecriture& entry) {
    CTVACode* code = CodeOf(doc, entry);
    if (code && entry.vatRate == 0.0f) entry.vatRate = GetTVACodeTauxBySet(rates, *code);
}

bool GestionAnciensNouveaux(const CVedrinDoc& doc) { return doc.Reglages().tva.interrupteurTaux2011 != 0; }

float GetTVATauxAtDate(CVedrinDoc& doc, const CTVACode& code, std::int32_t day) {
    const ReglagesTVA& tva = doc.Reglages().tva;
    if (!GestionAnciensNouveaux(doc)) return code.taux;
    const TauxPaire pair = GetTVACodeTauxPair(doc.TauxTVA(), code);
    // Example: a day before the change gives the old rate. A day after it whose new rate is 0
    // still gives the old rate.
    return day < tva.dateChangement || pair.nouveau == 0.0f ? pair.ancien : pair.nouveau;
}

void CheckEcritureTVACode(CVedrinDoc& doc, Ecriture& entry) {
    CTVACode* code = CodeOf(doc, entry);
    if (!code || !(code->flags & CTVACode::kTauxLibre)) return;
    const Compte* debit = AccountOf(doc, entry.debitAccount);
    const Compte* credit = AccountOf(doc, entry.creditAccount);
    // Both accounts must resolve. The side whose account carries a VAT code while the other's does
    // not decides; for example, a debit with a code and a credit without one gives swapped.
    if (debit && credit) {
        if (debit->vatCode != 0 && credit->vatCode == 0)
            SetPermute(entry, true);
        else if (debit->vatCode == 0 && credit->vatCode != 0)
            SetPermute(entry, false);
    }
    if (entry.vatRate == 0.0f) {
        entry.flags |= kEcrTauxDuCode;
        entry.vatRate = GetTVATauxAtDate(doc, *code, entry.date);
    }
}

void RemoveTVACodes(CVedrinDoc& doc, bool clearAccounts) {
    CIDObList& codes = doc.Listes().codesTVA;
    if (Vizadu* core = doc.GetVizadu()) {
        for (int i = 0, n = PtrListGetCount(&core->ecritures); i < n; ++i)
            static_cast<Ecriture*>(PtrListAt(&core->ecritures, i))->vatCode = 0;
        for (int i = 0, n = PtrListGetCount(&core->comptes); i < n; ++i) {
            Compte* account = static_cast<Compte*>(PtrListAt(&core->comptes, i));
            if (clearAccounts) {
                account->vatAccount[0] = '\0';
                account->vatAccount2[0] = '\0';
            } else if (!account->vatAccount[0] && account->vatCode != 0) {
                if (auto* code = static_cast<CTVACode*>(codes.GetById(account->vatCode))) {
                    account->vatRate = code->taux;
                    std::strncpy(account->vatAccount, code->compte.c_str(), sizeof account->vatAccount - 1);
                    // strncpy leaves no terminator when the source fills the buffer, so the last
                    // byte is set explicitly.
                    account->vatAccount[sizeof account->vatAccount - 1] = '\0';
                }
            }
            account->vatCode = 0;
        }
    }
    // The codes are deleted last because the account loop above still looks them up by id.
    codes.DeleteAll();
}
