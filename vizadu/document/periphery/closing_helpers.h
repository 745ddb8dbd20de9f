// Helpers of the VAT, currency-difference and year-end closings: posting one generated entry with a
// retry when a cost centre is missing, the sums of an account or of a VAT code since the last VAT
// closing, the bounds of a run of VAT-closing entries and the count of accounts still missing their
// closing account.
#pragma once

#include <functional>
#include <string>

#include "vizadu/engine/core/montant.h"

class CTVACode;
class CVedrinDoc;
struct Compte;
struct Ecriture;
struct PtrList;

// Posts a generated entry by date into the journal list and the books, default journal, no quantity.
// When the account wants a cost centre (or centreDefaut, the document option that applies every
// account's default code, is on) the entry takes the account's default code. A refusal for a missing
// code (41335, 41337) is retried once with the account's rule off and the entry flagged as generated
// by a closing; a retry that succeeds counts in retried. 0 or the error of the last addition.
int AddClotureEcriture(CVedrinDoc& doc, PtrList* list, const Compte* account, Ecriture entry, int* retried,
                       bool centreDefaut = false);
// Copies a whole record into the document's closing-entry record, or zeroes it.
void SetEcritureCloture(CVedrinDoc& doc, const Ecriture& entry);
void ClearEcritureCloture(CVedrinDoc& doc);

// Which entries the two sums read: the entries of all journals dated up to `to` (from `from` unless
// sinceLastClosing or noRange); with sinceLastClosing and not noRange, only those after the last
// VAT-closing entry that names the account; reopening entries left out with skipReopening (and then
// not taken for that closing).
struct PlageCloture {
    std::int32_t from = 0;        // day numbers
    std::int32_t to = 0;
    bool sinceLastClosing = false;
    bool noRange = false;
    bool skipReopening = false;
};

// Sums of an account: the entries that do not touch the account's VAT account into others (debit
// adds, credit subtracts), the others into vat (debit subtracts, credit adds). 0.
int SumCompteDepuisCloture(CVedrinDoc& doc, const char* account, const PlageCloture& range, Montant* others,
                           Montant* vat);

// Sums of a VAT code over its entries. vatAccount or the code's second account on a side makes that
// side count; entries between two expense or revenue accounts are left out; kind 1 keeps only the
// entries whose rate is one a legal change replaces (tauxChange), kind 2 only the others. 0.
int SumCodeTVADepuisCloture(CVedrinDoc& doc, const char* vatAccount, const std::string& secondAccount,
                            const PlageCloture& range, Montant* debitSide, Montant* creditSide, const CTVACode& code,
                            int kind, const std::function<bool(const Ecriture&)>& tauxChange);

// 1 when the line at index cannot be read; else 0 with the first and last index of the run of
// consecutive VAT-closing entries around it.
int GetClotureTVABounds(CVedrinDoc& doc, PtrList* list, int index, int* first, int* last);

// Accounts that the year-end closing concerns (expense, revenue or municipal result categories, not
// operating, not groups or titles) and how many of them lack a closing account; missing is -1 when
// every concerned account lacks one, which includes the case of none concerned.
void CountComptesBouclement(CVedrinDoc& doc, int* missing, int* concerned);

// 1 result category, 0 balance sheet, 2 operating, -1 none of them.
int CategorieKind(const Compte& account);
