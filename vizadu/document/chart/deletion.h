// Deleting accounts on the document: the engine deletes, the document first decides which accounts it
// still needs (VAT code accounts, special accounts) and afterwards drops what it kept under a deleted
// number (dated balances, attachments, period accounts, cost-centre budgets) and checks its special
// accounts.
#pragma once

#include <string>

class CVedrinDoc;
struct Compte;
struct PtrList;

// The number is one of a VAT code's two accounts, or an account's VAT account.
bool UtiliseParCodeTVA(CVedrinDoc& doc, const std::string& number);
// Called by the engine for each account about to go: true when the document uses the number nowhere
// (the account's dated balances and attachment set are then dropped); false keeps the account.
bool HookSuppressionCompte(CVedrinDoc& doc, const Compte& account);
// Each special account that is no longer in the chart is emptied, and the switch turned off.
void VerifieComptesSpeciaux(CVedrinDoc& doc);
// Deletes the account at index of list: 0 (also when the document keeps it), 41201, 41150 or 41347.
int SupprimeCompte(CVedrinDoc& doc, PtrList* list, int index);
// Deletes the account at index with its members as the mode says (0 the account only, 1 its direct
// members too, 2 everything below): 0 or the engine's error. Mode -2 deletes without asking the
// document whether it still needs the accounts.
int SupprimeCompteGroupe(CVedrinDoc& doc, PtrList* list, int index, int mode);
