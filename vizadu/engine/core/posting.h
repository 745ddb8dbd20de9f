// Entry validation and posting: the content check, the usability of the two accounts, the cost-centre
// and quantity rules, serial numbers, insertion by date into a journal list and the master list, and
// the account totals kept in step; then replacing, modifying and deleting with the reverse update.
//
// Places by date are found by binary search over the date-ordered lists, and the counted lists insert
// in O(log n), so posting one entry costs O(log n) plus the entries sharing its date.
#pragma once

#include "vizadu/engine/core/vizadu.h"

// Options of vedrin_ecriture_ajoute.
struct OptionsAjout {
    bool checkOnly = false;        // validate and stop before storing
    int masterPosition = -1;       // -1 same as the position (by date when -1), -2 after the journal
                                   // list's previous entry in the master list, else a master index
    bool listPlaced = false;       // the entry is already in the journal list
    bool skipChecks = false;       // no content check; numbers retried without trailing spaces
    std::int32_t* serialOut = nullptr;
    bool skipAccountRules = false; // no cost-centre and quantity rules
    bool skipProtection = false;   // no access-mode check and no content check
    // The accounts of the entry's debit and credit numbers when the caller has just looked them up
    // (the file reader does, for its range checks): the store does not look them up a second time.
    Compte* const* knownAccounts = nullptr;
};

// Content check only: 0 or 41000, 41050, 41002..41011, 41017/41018, 41027/41028, 41035/41036, 41051,
// 41012, 41013.
int vedrin_ecriture_verifie(const Ecriture* entry, const Vizadu* core);
// side 0 debit, 1 credit: 0 or 41004/41005, 41028/41027, 41006/41007, 41008/41009, 41017/41018,
// 41010/41011, 41035/41036.
int vedrin_compte_verifie_imputable(const Vizadu* core, const char* number, int side);
// Clears the entry's cost-centre code when no account of the entry may carry one.
void vedrin_ecriture_verifie_analytique(const Vizadu* core, Ecriture* entry);
// 1 when the entry qualifies as an opening entry.
int vedrin_ouverture_valide(const Vizadu* core, const Ecriture* entry, const Compte* debit,
                            const Compte* credit);
// Clears the opening flag when the entry does not qualify.
void vedrin_ouverture_verifie(const Vizadu* core, Ecriture* entry);

// Posts a copy of entry. list: the journal list the user works in, or null (then only the master
// list at *position, as the file reader appends). *position: -1 by date, else an index of the list;
// reports the place. 0, 41201, 41206, 41014 when the entry would carry an account's total out of
// the range of amounts, or a check's error number.
int vedrin_ecriture_ajoute(Vizadu* core, PtrList* list, int* position, Ecriture* entry,
                           const OptionsAjout& options = {});
// Posts an entry read in place into a record of vedrin_ecriture_nouvelle, at the master list's
// position, as vedrin_ecriture_ajoute posts a copy without list: 0, or 41206 with the record freed.
int vedrin_ecriture_place(Vizadu* core, int position, Ecriture* stored, const OptionsAjout& options = {});
// Copies newEntry over the stored entry at index, moving its amounts between accounts: 0 or -1.
int vedrin_ecriture_remplace(Vizadu* core, PtrList* list, int index, const Ecriture* newEntry,
                             bool oldRemoved);
// Checks and stores newEntry at *index; a new date moves it to the end of that date: 0, -1, 41201 or
// a check's error number.
int vedrin_ecriture_modifie(Vizadu* core, PtrList* list, int* index, Ecriture* newEntry);
// 0, 41201, or -1 when the index is out of range; reports the master index when asked.
int DeleteEcritureAt(Vizadu* core, PtrList* list, int index, int* masterIndex);

// The account one side (0 debit, 1 credit) of a stored entry names: the account pointer the entry
// carries while that account still has the number, else a lookup by number; null for a placeholder
// or an unknown number.
Compte* vedrin_ecriture_compte(const Vizadu* core, Ecriture* entry, int side);

// A negative amount becomes positive and the account texts are swapped. An entry whose amount or
// currency amount lies outside the range of amounts cannot change sign and is left as it is.
void vedrin_ecriture_normalise_signe(Ecriture* entry);

// Whether adding the entry's amount and currency amount to the debit and credit totals of these
// accounts (either may be null) keeps every total inside the range of amounts.
bool vedrin_ecriture_totaux_dans_plage(const Ecriture* entry, const Compte* debit, const Compte* credit);
void SwapEcritureIfNegative(Ecriture* entry);
Ecriture* vedrin_ecriture_normalise_journal(Ecriture* entry);
// VAT entry type normalisation of a multiple-entry line (2 <-> 5 by the placeholder side).
void vedrin_ecriture_normalise_tva(Ecriture* entry);
int vedrin_ecriture_lit(Vizadu* core, PtrList* list, int index, Ecriture* out);        // 0 or -1
int vedrin_ecriture_pointeur(Vizadu* core, PtrList* list, int index, Ecriture** out); // 0 or -1
// Position after the last entry whose date is not later than the entry's (binary search).
int vedrin_ecriture_position_date(const PtrList* list, const Ecriture* entry);
// Index of the entry pointer in a date-ordered list, or -1: binary search to its date, then a scan
// of that date.
int vedrin_ecriture_index_pointeur(const PtrList* list, const Ecriture* entry);
// 0 and the first entry with that serial (and origin when given); 1 when none.
int vedrin_ecriture_cherche_id(Vizadu* core, const unsigned char* origin, std::int32_t serial,
                               Ecriture** out);
