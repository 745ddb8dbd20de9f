// "Solder facture": a multiple entry read as an invoice or a credit note of one customer or supplier,
// and the payment of it prepared in the entry line. The classification decides whether the row
// command is offered and how it is titled; the payment fills the fields for the user to store.
#pragma once

#include <cstdint>
#include <string>

#include "vizadu/engine/core/montant.h"

class CVedrinDoc;
struct PtrList;

namespace entryline {

class ChampsSaisie;

enum class GenreSolde {
    kAucun,                 // not an invoice the command can settle
    kFactureClient,         // one debtor line, revenue credited
    kFactureFournisseur,    // one creditor line, expense debited
    kNoteCreditClient,      // one creditor line, revenue debited
    kNoteCreditFournisseur, // one debtor line, expense credited
};

// What the lines of a multiple entry say about it.
struct SoldeFacture {
    GenreSolde genre = GenreSolde::kAucun;
    std::string compteClient;       // the debtor line's account, empty without one
    std::string compteFournisseur;  // the creditor line's account, empty without one
    Montant montant = 0;            // hundredths of the debtor or creditor line
    Montant montantDevise = 0;      // hundredths of its currency
    std::uint16_t monnaie = 0;      // its currency id, 0 the base currency
    Montant cours = 0;              // its rate, millionths
    bool achat = false;             // an expense on either side: the purchase side's remembered texts

    bool Possible() const { return genre != GenreSolde::kAucun; }
    bool NoteCredit() const { return genre == GenreSolde::kNoteCreditClient || genre == GenreSolde::kNoteCreditFournisseur; }
    // A debtor line is settled (money comes in: a customer's invoice, a supplier's credit note).
    bool Client() const { return !compteClient.empty(); }
};

// Reads the lines first..last of list: a debit on an asset or liability account that is no VAT
// account is a debtor line, such a credit a creditor line; expense and revenue accounts are counted
// by side. kAucun unless exactly one of the four shapes holds.
SoldeFacture AnalyseSoldeFacture(const CVedrinDoc& doc, PtrList* list, int first, int last);

// The texts the settlement dialog gives back.
struct PaiementFacture {
    std::string montantPaye;        // as typed, in the document's amount format
    std::string montantDu;
    std::string comptePaiement;     // the account paid from or into
    std::string compteEscompte;
    std::string libelle;
};

// Entry-type buttons of the entry line that carry the discount.
inline constexpr int kTypeVenteEncaissement = 148;
inline constexpr int kTypeAchatPaiement = 138;

// Writes the payment into the entry line's fields (the line was emptied first): the payment and the
// settled account on their sides, the discount account, the text and the amounts (paid and due; in
// the foreign-currency fields with the rate for an invoice in another currency). Answers the
// entry-type button to select when the paid amount differs from the amount due, else 0.
int RemplitPaiementFacture(const CVedrinDoc& doc, const SoldeFacture& invoice, const PaiementFacture& payment,
                           ChampsSaisie& fields);

}  // namespace entryline
