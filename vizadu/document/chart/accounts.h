// Creating, changing and deleting accounts on the document: around the engine's own operations the
// number is cleaned, the group flags, in-use marks and the chart-check window follow, and a change
// that would break a VAT code, or a deletion the fiduciary copy forbids, is refused.
#pragma once

#include <string>

class CVedrinDoc;
struct Compte;
struct PtrList;

// Adds the account (trailing blanks of its number removed unless the file keeps them): 0 or the
// engine's error. The arguments after the record are those of vedrin_compte_ajoute. The document is
// not marked modified; the caller does it.
int InsertCompte(CVedrinDoc& doc, PtrList* list, int* position, Compte record, bool append,
                 bool listPositionGiven);
// Stores record over the account at *position of the current list: 0, 41377 or the engine's error.
// The document is marked modified only when the account changed.
int ModifieCompte(CVedrinDoc& doc, int* position, Compte record, const std::string& oldNumber);
// Refreshes the hidden flags of the group with that number and of the title above it.
void MajGroupeCompte(CVedrinDoc& doc, const std::string& number);
// The title above the account takes the hidden flag when everything under it is hidden.
void UpdateTitreFlagOf(CVedrinDoc& doc, const Compte& account);
// 0 for the placeholder texts "..." and "(aucun)", else the engine's usage bits of the number.
int GetUsagesCompte(CVedrinDoc& doc, const std::string& number);
// Accounts with an attachment set among the account at index of the current list and its members
// (mode 1 direct members, 2 everything below); 0 when the file may not be changed.
int CompteNbAvecPiecesJointes(CVedrinDoc& doc, int index, int mode);
// Deletes the account at index of the current list: 1 without books or list; 41476 for a group
// account while the file is the fiduciary's copy (nothing deleted); else SupprimeCompteGroupe's result.
int SupprimeCompteSelection(CVedrinDoc& doc, int index, int mode);
// The text of the fiduciary-link state (an item of string 44143).
std::string GetFiduciaireStateText(CVedrinDoc& doc);
// Asks the open chart-check window to refresh.
void RefreshVerifPlan(CVedrinDoc& doc);
