// Renumbering an account or a cost centre on the document, with everything that names it beside the
// engine: VAT codes, budgets, favourites and parameters, entry templates, period sets, spreadsheets,
// dated balances and the account numbers the document remembers; and small chart upkeep and queries
// of the presentations and the structure dialogs.
#pragma once

#include <cstdint>
#include <string>

class CVedrinDoc;
struct Compte;
struct Ecriture;

// Renames oldNumber to newNumber in every account field and entry of the books and everywhere the
// document keeps it: 0 or the engine's error. The caller has made sure no account bears newNumber.
int RenommeCompte(CVedrinDoc& doc, const std::string& oldNumber, const std::string& newNumber);
// Gives the account at *position of the shown list the number of record: first everything that names
// the old number moves to the new one (RenommeCompte: entries, VAT codes, budgets, parameter blocks and
// the rest), then the record is stored over the account. When the record is refused, the references
// move back, so that no entry is left naming a number no account bears. 41101 when an account already
// bears the new number (nothing moves); else 0 or the refusal of the change.
int RenumeroteCompte(CVedrinDoc& doc, int* position, const Compte& record, const std::string& oldNumber);
// A cost centre's code changes in the templates, the budgets and the favourites: 0.
int RenommeCentre(CVedrinDoc& doc, const std::string& oldCode, const std::string& newCode);
// In the journal the entry at index (with its multiple entry or VAT-linked run when keepRun) moves by
// step; in every other presentation the account at index does. A non-zero result marks the document
// modified.
int MoveEcriture(CVedrinDoc& doc, int index, int step, bool keepRun);
// Inserts the account at a position of the shown chart; the presentation's line count follows.
int InsertCompteAt(CVedrinDoc& doc, const Compte& record, int position);
// Sorts the chart and the shown account list by number.
void SortComptes(CVedrinDoc& doc);
// The shown statement covers the accounts matching its account pattern, not a single account.
bool IsExtraitListe(CVedrinDoc& doc);
// The number is the shown statement's account, that of account (when given), or one of the accounts
// the statement covers.
bool IsCompteOfExtrait(CVedrinDoc& doc, const std::string& number, const Compte* account);
// Marks the operating accounts that the closing chains of the expense and revenue accounts reach.
void MarkBouclementExploitation(CVedrinDoc& doc);
// The account title, preceded by " > " once per level above minLevel when indent is set.
std::string GetCompteTitreIndente(CVedrinDoc& doc, Compte& account, bool indent, int minLevel);
// The account number of an imported account field, empty when no such account exists.
std::string ImportCompteTexte(CVedrinDoc& doc, const std::string& text);
// The text with a '.' in front, unless it is empty or starts with one.
std::string PrefixePoint(const std::string& text);
// Drops the cache lists of the dated balances: true when the map is then empty.
bool PurgeSoldeCache(CVedrinDoc& doc);
// Before saving in an older format: every document number is cut after 11 characters.
void CutPiecesForOldFormat(CVedrinDoc& doc);
// Every entry of all journals takes the imputation period that holds its date; the document is
// marked modified.
void ReassignPeriodesImputation(CVedrinDoc& doc);
// When the entry's cost centre is duplicated with each entry, the entry takes a new duplicate.
void DuplicateCentreOfEcriture(CVedrinDoc& doc, Ecriture& entry);
// The presentation kinds whose filter command may be used.
bool CanFiltreKind(int kind);
// What the filter command of the shown presentation depends on beside the document.
struct FiltrePresentationEtat {
    bool declarationTVA = false;    // a current VAT statement is held
    bool tableurFiltrable = false;  // the shown spreadsheet lets its rows be filtered
};
// The filter command may be used on the shown presentation: the journal unless a multiple entry is
// being typed, the VAT summary only in a file without VAT codes, the VAT statement with a current
// statement, the spreadsheet when it allows it, the other kinds by CanFiltreKind.
bool CanFiltrePresentation(CVedrinDoc& doc, const FiltrePresentationEtat& state);
