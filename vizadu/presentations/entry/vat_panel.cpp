/*
 * Turns the VAT panel's typed texts into decisions, only reading the document. Account texts are
 * looked up in the engine, and the side marks and proposed code come from the accounts' categories
 * and default VAT codes. The amounts are computed in hundredths by the VAT posting routines and
 * only then cut to the document's decimals. Two formatting helpers render those amounts in the
 * document's amount format for the panel.
 */
#include "vizadu/presentations/entry/vat_panel.h"

#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/services/input.h"
#include "vizadu/document/vat/vat_codes.h"
#include "vizadu/document/vat/vat_posting.h"
#include "vizadu/engine/core/montant_texte.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/text/text_functions.h"

namespace entryline {

namespace {

const Compte* CompteDuTexte(const CVedrinDoc& doc, const std::string& text)
{
    // An empty text or a document without an engine finds no account. A lookup finds one only when
    // it returns 0.
    if (text.empty() || doc.GetVizadu() == nullptr) return nullptr;
    Compte* found = nullptr;
    int index = -1;
    return vedrin_compte_cherche(text.c_str(), &found, doc.GetVizadu(), &index) == 0 ? found : nullptr;
}

bool ChargeOuProduit(const Compte* account)
{
    // A null account counts as neither an expense nor a revenue, so unknown texts never mark a
    // side here.
    return account != nullptr && (account->category & (kCatCharge | kCatProduit)) != 0;
}

// The account's VAT code: its default one, else the code whose VAT account it is (none for a
// liability account).
int CodeDuCompte(const CVedrinDoc& doc, const Compte* account)
{
    // The first code in list order whose VAT account is this number wins. A liability account with
    // no default code never gets one through this search.
    if (account == nullptr) return 0;
    if (account->vatCode != 0) return account->vatCode;
    if ((account->category & kCatPassif) != 0) return 0;
    for (const CIDObject* object : doc.Listes().codesTVA) {
        const auto* code = dynamic_cast<const CTVACode*>(object);
        if (code != nullptr && !code->compte.empty() && code->compte == account->number) return code->GetId();
    }
    return 0;
}

// Hundredths brought to the document's decimals: cut, never rounded.
Montant AuxDecimales(const CVedrinDoc& doc, Montant hundredths)
{
    // Integer division truncates toward zero. With 0 decimals, 1299 becomes 12 and -1299 becomes
    // -12; with 3 decimals, 1299 becomes 12990.
    int d = doc.Formats().montant.decimals;
    Montant value = hundredths;
    for (; d < 2; ++d) value /= 10;
    for (; d > 2; --d) value *= 10;
    return value;
}

}  // namespace

MarquesCote MarquesCoteCode(const CVedrinDoc& doc, const std::string& debit, const std::string& credit,
                            std::uint32_t codeFlags)
{
    const Compte* d = CompteDuTexte(doc, debit);
    const Compte* c = CompteDuTexte(doc, credit);
    MarquesCote marks;
    if (ChargeOuProduit(c)) {
        marks.credit = true;
        marks.debit = ChargeOuProduit(d);
    } else if (ChargeOuProduit(d) || (d != nullptr && d->vatCode != 0)) {
        marks.debit = true;
    } else if (c != nullptr && c->vatCode != 0) {
        marks.credit = true;
    } else {
        marks.debit = true;
    }
    // The swap comes after every branch, so even two unknown accounts mark the credit under an
    // inverse code.
    if ((codeFlags & kCodeTVACoteInverse) != 0) std::swap(marks.debit, marks.credit);
    return marks;
}

DefautsComptes DefautsTVAComptes(const CVedrinDoc& doc, const std::string& debit, const std::string& credit, int flags)
{
    const Compte* d = CompteDuTexte(doc, debit);
    const Compte* c = CompteDuTexte(doc, credit);
    const int debitCode = CodeDuCompte(doc, d);
    const int creditCode = CodeDuCompte(doc, c);
    DefautsComptes out;
    out.debitACode = debitCode != 0;
    out.creditACode = creditCode != 0;
    // The credit's code is tried first, so with both bits set and both accounts coded the credit
    // wins with side 1.
    if (creditCode != 0 && (flags & 2) != 0) {
        out.code = creditCode;
        out.cote = 1;
    } else if (debitCode != 0 && (flags & 1) != 0) {
        out.code = debitCode;
        out.cote = 0;
    }
    // Between a VAT account and an operating account the entry is the VAT itself: no code.
    const bool vatAccount = doc.IsCompteTVA(debit) || doc.IsCompteTVA(credit);
    const bool exploitation = (d != nullptr && (d->category & kCatExploitation) != 0) ||
                              (c != nullptr && (c->category & kCatExploitation) != 0);
    // Code 0 means no code, which differs from kCodeInchange: the line's code is cleared, not
    // kept.
    if (vatAccount && exploitation) out.code = 0;
    // The side follows whichever single account has a code, whatever the flags allow. With flags 1
    // and 4000/1025, the code stays kCodeInchange, yet the side becomes 1.
    if (creditCode != 0 && debitCode == 0) out.cote = 1;
    else if (debitCode != 0 && creditCode == 0) out.cote = 0;
    return out;
}

ChampsTVA CalculeChampsTVA(const CVedrinDoc& doc, const CTVACode* code, float rate, bool gross,
                           const std::string& amountText, const std::string& debit, const std::string& credit,
                           const std::string* typedVat)
{
    Montant amount = 0;
    // The amount is read with 2 decimals, so all the arithmetic below works in hundredths,
    // whatever the document shows.
    ParseMontantAuto(doc, amountText.c_str(), &amount, 2);
    ChampsTVA out;
    if (code == nullptr) {
        out.brut = amount;
    } else if (doc.IsCompteTVA(debit) || doc.IsCompteTVA(credit)) {
        out.net = CalcNetFromTVA(amount, rate);
        out.tva = amount;
        out.brut = out.net + out.tva;
    } else {
        Montant typed = 0;
        bool waiting = false;
        // waiting becomes true only when the typed text parses. Both addresses go into the
        // rounding settings for CalcMontantTVA to use.
        if (typedVat != nullptr)
            waiting = TextToMontant(doc.Formats().montant, typedVat->c_str(), &typed, doc.Formats().montant.decimals) == 0;
        const MontantsTVA m = CalcMontantTVA(amount, rate, gross, 100.0,
                                             ArrondiTVA{IsArrondiTVA5Centimes(doc), &typed, &waiting});
        out = ChampsTVA{m.net, m.tva, m.brut};
    }
    // All three amounts are cut separately after the computation, never rounded.
    out.net = AuxDecimales(doc, out.net);
    out.tva = AuxDecimales(doc, out.tva);
    out.brut = AuxDecimales(doc, out.brut);
    return out;
}

std::string TexteMontantPanneau(const CVedrinDoc& doc, Montant amount)
{
    std::string text;
    // Decimals -1 uses the document's own amount format; the test's document shows 800 as 8.00.
    FormatMontant(doc, amount, text, -1, false);
    return text;
}

std::string TexteResumeTVA(const CVedrinDoc& doc, const std::string& templateText, const ChampsTVA& amounts)
{
    // The template's two placeholders take the net, then the gross. The VAT amount is not part of
    // the summary.
    return vizui::FillStringPlaceholders(templateText,
                                  {TexteMontantPanneau(doc, amounts.net), TexteMontantPanneau(doc, amounts.brut)});
}

}  // namespace entryline
