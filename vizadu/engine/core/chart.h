// Chart of accounts operations: adding, changing, deleting and renaming accounts under the rules that
// keep the chart sound, the group hierarchy (levels, members, terminal and same-currency groups), the
// queries of use and the filtered lists and vectors of accounts.
//
// Every walk along a group or closing chain is bounded by the number of accounts in the chart: a
// chain that loops (possible only in a damaged file) ends the walk and is reported, never followed
// for ever.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "vizadu/engine/core/vizadu.h"

// Changing the chart ------------------------------------------------------------------------------

// Adds a copy of record. list: the chart list the user works in (full checks), or null (file reader:
// only the mirror rule). *position: the list position when listPositionGiven; reports the place.
// 0, 41201, 41100, 41101, 41121, 41102, 41107, 41108, 41110, 41112, 41111, 41126, 41113 or 41206.
int vedrin_compte_ajoute(Vizadu* core, PtrList* list, int* position, const Compte* record,
                         bool append, bool listPositionGiven);
// Stores newRecord over the account at *position of list; oldNumber is the number the index holds.
// 0, 41201, 41100, 41121, 41024, 41115, 41101, 41102, 41123, 41105, 41116, 41106, 41107, 41108,
// 41110, 41112, 41111, 41120, 41113, or -1 when the position is out of range.
int vedrin_compte_modifie(Vizadu* core, PtrList* list, int* position, const Compte* newRecord,
                          bool resort, const char* oldNumber);
// 0, 41201, 41150, 41347, or 1 when the position is out of range. Without list the position is one
// of the chart and nothing is checked.
int vedrin_compte_supprime(Vizadu* core, PtrList* list, int position);
// Deletes the group at position as the mode says: 0 the account only (its members move up to its own
// group, levels recomputed), 1 with its direct members, 2 with everything below; members in use stay,
// one level up. The group's own refusals (41201, 41150, 41347) come before anything moves. Any other
// account is deleted as by vedrin_compte_supprime.
int vedrin_compte_supprime_groupe(Vizadu* core, PtrList* list, int position, int mode);
// Every group, closing, VAT and mirror field and every entry side equal to oldNumber takes newNumber.
int vedrin_compte_renomme(Vizadu* core, const char* oldNumber, const char* newNumber);
int vedrin_compte_ecrit(Vizadu* core, PtrList* list, int position, const Compte* record); // 0 or -1
int vedrin_compte_lit(const Vizadu* core, const PtrList* list, int position, Compte* out); // 0 or 1
// The comment becomes an owned copy of text (none for an empty text): 1.
int vedrin_compte_commentaire_fixe(Compte* account, const char* text);

// Rules and queries -------------------------------------------------------------------------------

int vedrin_miroir_verifie_unique(const Compte* account, const Vizadu* core, const Compte* ignore);
// 0 when the chain from the account's group comes back to the account, or loops elsewhere; else 1.
int vedrin_groupe_verifie_circulaire(const Vizadu* core, const Compte* account);
// Placeholders (vedrin_compte_est_special) are never used, have no usages and are never renamed.
int vedrin_compte_est_utilise(const Vizadu* core, const char* number, bool* entryBlocked);
int vedrin_compte_usages(const Vizadu* core, const char* number);
int vedrin_compte_compare(const Compte* a, const Compte* b);
int vedrin_compte_niveau(const Vizadu* core, const Compte* account);
// Recomputes every level and the maximum level: 0, or 41024 when some group chain loops.
int vedrin_niveaux_calcule(Vizadu* core);
void vedrin_niveau_calcule_recursif(Vizadu* core, Compte* account);
int vedrin_niveau_max(Vizadu* core);
void vedrin_groupes_marque_terminaux(Vizadu* core);
void vedrin_monnaie_groupes(Vizadu* core, const PtrList* list);
void vedrin_monnaie_groupes_tous(Vizadu* core);
int vedrin_compte_dans_groupe(const Vizadu* core, const char* number, const char* groupNumber);
int vedrin_compte_dans_groupe_compte(const Vizadu* core, const char* number, const Compte* group);
int vedrin_compte_sous_groupe(const Vizadu* core, const char* number, const Compte* group);
// In the municipal mode: 1 and the full number whose part after the chart's balance-sheet prefix (up
// to its first '.') equals the short number; otherwise 0 and the short number (at most 24 characters).
int vedrin_compte_complete_numero(const Vizadu* core, const char* shortNumber, std::string* out);
// 0 when no group chain and no closing chain of the chart loops; 41024 for a looping group chain,
// 41120 for a looping closing chain.
int vedrin_chaines_verifie(const Vizadu* core);
// Follows the closing chain from the account to its last account: 0 and that account, 41120 when
// the chain loops.
int vedrin_boucle_dernier(const Vizadu* core, const Compte* account, Compte** last);

// Lists, vectors and maps -------------------------------------------------------------------------

int vedrin_comptes_liste(Vizadu* core, PtrList** out, const Compte* filter, bool withGroups,
                         bool withDetails, bool onlyUsed, bool withoutMirrors, bool withoutHidden);
void vedrin_comptes_vecteur(std::vector<Compte*>* out, Vizadu* core, const Compte* filter,
                            bool withGroups, bool withDetails, bool onlyUsed, bool withoutMirrors,
                            bool withoutHidden);
void vedrin_comptes_imputables(std::vector<Compte*>* out, const Vizadu* core);
void vedrin_groupe_membres(const Vizadu* core, const Compte* group, std::vector<Compte*>* out);
int vedrin_groupe_membres_recursif(PtrList* out, const PtrList* source, const char* groupNumber,
                                   bool onlyWithMovements, bool withGroups);
int BuildCompteSubList(Vizadu* core, PtrList** out, const char* groupNumber, bool onlyWithMovements,
                       bool withGroups);
void vedrin_compte_avec_membres(Vizadu* core, const PtrList* list, int position, int mode,
                                std::vector<Compte*>* out);
void vedrin_comptes_utilises(const Vizadu* core, std::vector<Compte*>* out);
void vedrin_comptes_boucle(const Vizadu* core, std::map<std::string, Compte*>* out);
void vedrin_comptes_mouvementes(const Vizadu* core, std::map<std::string, Compte*>* out);
void vedrin_comptes_marque_utilises(Vizadu* core);

// Pattern matching: 0 when the text matches, -1 otherwise. A leading '*' asks for a suffix, a
// trailing one for a prefix, both for a part anywhere, none for equality; case and accents are
// ignored. With usePatternList the pattern is a list matched by the matcher set below (the exchange
// subsystem provides it); without one, the list is taken as a single pattern.
int vedrin_joker_compare(const char* text, const char* pattern, bool usePatternList);
using MatcherListeMotifs = bool (*)(const char* patternList, const char* text, int options);
void vedrin_liste_motifs_fixe(MatcherListeMotifs matcher);
