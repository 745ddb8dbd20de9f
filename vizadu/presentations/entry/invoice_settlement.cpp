/*
 * Classifies a range of a multiple entry's lines as one of four invoice or credit-note shapes,
 * then turns the settlement dialog's answers into entry-line field texts. AnalyseSoldeFacture runs
 * first. The SoldeFacture it returns tells RemplitPaiementFacture three things: which side takes
 * the payment account, whether the foreign-currency fields are filled, and which entry-type button
 * goes with a discount. Both functions read account categories through the local helpers, which
 * look them up in the document's account map.
 */
#include "vizadu/presentations/entry/invoice_settlement.h"

#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/services/input.h"
#include "vizadu/engine/core/posting.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/presentations/entry/entry_commit.h"
#include "vizadu/presentations/rate_texts.h"

namespace entryline {
namespace {

// The category of the account a side names; 0 for a placeholder or an unknown number.
std::uint16_t Categorie(const CVedrinDoc& doc, const char* number)
{
    Compte* account = nullptr;
    // Placeholders, empty numbers and numbers the map does not know all give category 0, so such a
    // side counts as neither debtor, creditor, expense nor revenue.
    if (vedrin_compte_est_special(number) || number[0] == 0 ||
        CompteMapFind(doc.GetVizadu(), number, &account, false) != 0 || account == nullptr)
        return 0;
    return account->category;
}

bool Tiers(const CVedrinDoc& doc, const char* number)
{
    // A VAT account can carry a balance-sheet category too, so it is excluded here; otherwise an
    // invoice's VAT line would add a second debtor or creditor and leave the count above one.
    return (Categorie(doc, number) & kCatMaskBilan) != 0 && !doc.IsCompteTVA(number);
}

}  // namespace

SoldeFacture AnalyseSoldeFacture(const CVedrinDoc& doc, PtrList* list, int first, int last)
{
    SoldeFacture s;
    int debiteurs = 0, crediteurs = 0;
    int chargeDebit = 0, chargeCredit = 0, produitDebit = 0, produitCredit = 0;
    for (int i = first; i <= last; ++i) {
        const auto* line = static_cast<const Ecriture*>(PtrListAt(list, i));
        if (line == nullptr) continue;
        // Each debtor or creditor side overwrites the kept amount, currency and rate, so with
        // several the last one seen stays; only a count of exactly one reaches a settleable shape
        // anyway.
        auto keep = [&] {
            s.montant = line->amount;
            s.montantDevise = line->currencyAmount;
            s.monnaie = line->currency;
            s.cours = line->rate;
        };
        // A line with such accounts on both sides counts once as debtor and once as creditor.
        if (Tiers(doc, line->debitAccount)) {
            ++debiteurs;
            s.compteClient = line->debitAccount;
            keep();
        }
        if (Tiers(doc, line->creditAccount)) {
            ++crediteurs;
            s.compteFournisseur = line->creditAccount;
            keep();
        }
        const std::uint16_t debit = Categorie(doc, line->debitAccount);
        const std::uint16_t credit = Categorie(doc, line->creditAccount);
        chargeDebit += (debit & kCatCharge) != 0;
        produitDebit += (debit & kCatProduit) != 0;
        chargeCredit += (credit & kCatCharge) != 0;
        produitCredit += (credit & kCatProduit) != 0;
    }
    s.achat = chargeDebit + chargeCredit > 0;
    // The shapes are tested in this order and the first that holds wins. Example: a line debiting
    // the customer against a placeholder, plus lines crediting revenue and VAT, give debiteurs 1,
    // crediteurs 0, produitCredit 1 and chargeDebit 0, which is a customer invoice.
    if (debiteurs == 1 && produitCredit > 0 && chargeDebit == 0 && crediteurs == 0)
        s.genre = GenreSolde::kFactureClient;
    else if (crediteurs == 1 && chargeDebit > 0 && produitCredit == 0 && debiteurs == 0)
        s.genre = GenreSolde::kFactureFournisseur;
    else if (crediteurs == 1 && produitDebit > 0 && debiteurs == 0 && chargeDebit == 0)
        s.genre = GenreSolde::kNoteCreditClient;
    else if (debiteurs == 1 && chargeCredit > 0 && crediteurs == 0 && produitDebit == 0)
        s.genre = GenreSolde::kNoteCreditFournisseur;
    return s;
}

int RemplitPaiementFacture(const CVedrinDoc& doc, const SoldeFacture& invoice, const PaiementFacture& payment,
                           ChampsSaisie& fields)
{
    // For a settled debtor line the payment account goes to field 102 and the debtor account to
    // 103; otherwise the two swap, so the payment always sits opposite the settled account.
    if (invoice.Client()) {
        fields.SetFieldText(102, payment.comptePaiement);
        fields.SetFieldText(103, invoice.compteClient);
    } else {
        fields.SetFieldText(103, payment.comptePaiement);
        fields.SetFieldText(102, invoice.compteFournisseur);
    }
    Montant paid = 0, due = 0;
    const bool paidRead = ParseMontantAuto(doc, payment.montantPaye.c_str(), &paid, -1) == 0;
    const bool dueRead = ParseMontantAuto(doc, payment.montantDu.c_str(), &due, -1) == 0;
    // An amount text that does not parse counts as a difference, so a discount is assumed unless
    // both texts read and are equal.
    const bool discount = !(paidRead && dueRead && paid == due);
    fields.SetFieldText(108, payment.compteEscompte);
    fields.SetFieldText(105, payment.libelle);
    // An invoice in another currency gets the amounts in the currency fields plus its rate; in the
    // base currency the paid amount goes to field 106 instead.
    if (invoice.monnaie != 0) {
        fields.SetFieldText(112, payment.montantPaye);
        fields.SetFieldText(110, payment.montantDu);
        fields.SetFieldText(111, pres::FormatMontantSansZeros(doc, invoice.cours, true));
    } else {
        fields.SetFieldText(106, payment.montantPaye);
        fields.SetFieldText(110, payment.montantDu);
    }
    if (!discount) return 0;
    return invoice.Client() ? kTypeVenteEncaissement : kTypeAchatPaiement;
}

}  // namespace entryline
