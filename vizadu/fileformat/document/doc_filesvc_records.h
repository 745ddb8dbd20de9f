// Operations of the document on its identified records and accounts that the file format's users
// call: deleting cost centres, VAT codes and spreadsheet tables with their references, the check that
// protects VAT accounts, the VAT model path, the text of the chosen cost centres, the recount of the
// marked entries, the per-group previous-year balances of the year take-over and the comparison
// amount of an account.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "vizadu/engine/core/montant.h"

class CCentreCharge;
class CIDObject;
class CTVACode;
class CVedrinDoc;
struct Compte;
struct Ecriture;

// Removes a cost centre: its budgets, its name from every favourite and parameter block, then the
// centre itself; the document is modified.
void DeleteCentreCharge(CVedrinDoc& doc, CCentreCharge* centre);

// Removes a VAT code: accounts that carry it lose it, autresReferences (given the code's id and
// name, when set) drops it from the statement form and the code equivalences, then the code is
// freed; the document is modified. Entries keep the id until the next load repairs them.
void DeleteTVACode(CVedrinDoc& doc, CTVACode* code,
                   const std::function<void(std::uint16_t id, const std::string& name)>& autresReferences = {});

// Removes a spreadsheet table from the document's list and frees it; the document is modified.
void RemoveTableur(CVedrinDoc& doc, CIDObject* table);

// 41377 when the record would make a group, title or mirror account of a number that a VAT code
// (either of its account fields) or an account's VAT account fields use; else 0.
int IsTVACodeCompte(CVedrinDoc& doc, const Compte& record);

// The VAT model file of a name: the installation's VAT folder, then "MWST" for German code naming
// or "TVA", the name and ".vdq".
std::string GetVatModelPath(const std::string& dataFolder, bool germanCodes, const std::string& name);

// Over the cost centres sorted by code: the title of the only chosen one, else the codes of the
// chosen ones joined by ", " (empty when none is chosen).
std::string GetActiveCentresText(CVedrinDoc& doc, const std::function<bool(const CCentreCharge&)>& choisi);

// While the journal is shown, the marked entries of the current list are counted again; then the
// sums of the marked entries are recomputed.
void RecountMarked(CVedrinDoc& doc);

// The previous-year balance of one debtor/creditor account for one entry group.
struct CSoldePrecedent {
    Compte* compte = nullptr;
    std::string groupe;
    Montant debit = 0, credit = 0;                  // hundredths
    Montant debitDevise = 0, creditDevise = 0;      // hundredths of the account's currency
    Montant GetSolde() const { return MontantSub(debit, credit); }
    Montant GetSoldeDevise() const { return MontantSub(debitDevise, creditDevise); }
};
// Account number -> group text -> balance; groups in ascending byte order.
using CSoldesPrecedents = std::map<std::string, std::map<std::string, CSoldePrecedent>>;
// For a debtor/creditor account only: adds the entry to the account's balance of the entry's group,
// on the debit side when the entry's debit account is the account, else on the credit side.
void AddSoldePrecedentGroupe(CSoldesPrecedents& soldes, Compte& account, const Ecriture& entry);

// The comparison amount of an account by the comparison setting: 0 budget 1, 1 budget 2, 2 last
// year's amount, 0 for any other setting.
Montant GetMontantComparaison(const Compte& account, int comparaison);
