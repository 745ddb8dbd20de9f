// The engine core: the chart of accounts and the entries of one accounting file in memory. Every
// engine function takes the core first and returns 0 or an error number of engine_errors.h (-1 or 1
// for an index out of range or an item not found, as each function says). Nothing here shows a
// message, touches a window or reads the registry.
//
// Invariants: every account of the account list is in the number index under its number and nothing
// else is; the master entry list is in date order (posting inserts by date, moves stay inside a
// date), which lets posting find places by binary search; an entry's account pointers are either
// null or point to a live account of the chart.
#pragma once

#include <cstdint>
#include <set>
#include <string_view>
#include <unordered_map>

#include "vizadu/engine/core/engine_errors.h"
#include "vizadu/engine/core/montant.h"
#include "vizadu/engine/core/ptrlist.h"
#include "vizadu/engine/core/records.h"

namespace engine::detail {
class EntryPool;
}

using CompteIndex = std::unordered_map<std::string_view, Compte*>;  // keys view the records' numbers

struct Vizadu {
    PtrList comptes;              // chart, in byte order of the numbers unless the user moved accounts
    PtrList ecritures;            // master entry list, by date then insertion; owns the entries
    std::uint32_t accessMode;     // 2 = the file may be changed
    std::uint32_t entryOptions;   // 0x1 zero amounts allowed, 0x4 closing accounts may take entries
    std::int32_t maxLevel;
    std::set<std::uint16_t> costCentreFilter;
    std::uint32_t serialCounter;  // highest entry serial given so far
    std::uint32_t mirrorSwitch;
    char openingAccount[28];      // account balancing opening entries
    std::uint32_t openingSwitch;
    std::uint32_t freePosting;    // generated entries: blocked and closing accounts accepted
    char resultAccounts[4][25];
    const void* attachmentMap;    // the document's attachment sets (not owned)
    std::int32_t language;        // title slot 0..4
    std::uint32_t freeCostCentres;
    CompteIndex index;
    std::uint32_t municipal;      // set by the document in the municipal mode of the program
    engine::detail::EntryPool* entryPool;  // storage of the master list's entries
};

inline constexpr std::uint32_t kAccesEcriture = 2;
inline constexpr std::uint32_t kOptionMontantNul = 0x1;
inline constexpr std::uint32_t kOptionComptesBouclement = 0x4;

// Creation and release -----------------------------------------------------------------------------

// A new empty core, or null (the caller answers 41206) when memory is short.
Vizadu* vedrin_vizadu_cree(std::uint32_t accessMode, std::uint32_t entryOptions);
// Frees every account with its comment, every entry, both lists and the index: 0, or 1 without core.
// Lists built from the core must be freed before.
int vedrin_vizadu_detruit(Vizadu* core);

// Settings -----------------------------------------------------------------------------------------

void vedrin_option_fixe(Vizadu* core, std::uint32_t bits, bool on);
bool vedrin_option_teste(const Vizadu* core, std::uint32_t bits);
void vedrin_langue_fixe(Vizadu* core, int slot);
void vedrin_analytique_libre_fixe(Vizadu* core, std::uint32_t value);
std::uint32_t vedrin_analytique_libre(const Vizadu* core);
void vedrin_miroirs_fixe(Vizadu* core, std::uint32_t value);
std::uint32_t vedrin_miroirs_actifs(const Vizadu* core);
void vedrin_sans_controle_fixe(Vizadu* core, std::uint32_t value);
void vedrin_communal_fixe(Vizadu* core, std::uint32_t value);
void SetHeaderLink(Vizadu* core, const char* number, std::uint32_t on);
void SetComptesSpeciaux(Vizadu* core, const char* a, const char* b, const char* c, const char* d);

// Process-wide hooks, set by the document around one operation ---------------------------------------

using FiltreEcriture = int (*)(const Ecriture*);   // 1 leave out, 2 stop the scan, else take
using FiltreCompte = int (*)(const Compte*);       // 1 leave out
using ControleSuppression = int (*)(const Compte*);// 0 keep the account
void vedrin_filtre_ecritures_fixe(FiltreEcriture f);
void vedrin_filtre_comptes_fixe(FiltreCompte f);
void vedrin_controle_suppression_fixe(ControleSuppression f);
FiltreEcriture vedrin_filtre_ecritures();
// The entry filter's verdict on an entry: 0 take it, 1 leave it out, 2 stop the scan.
int FiltreEcritureVerdict(const Ecriture* entry);
FiltreCompte vedrin_filtre_comptes();
ControleSuppression vedrin_controle_suppression();

// Entries of the master list are allocated and freed by the engine only.
Ecriture* vedrin_ecriture_nouvelle(Vizadu* core);  // zero-filled, or null when memory is short
void vedrin_ecriture_libere(Vizadu* core, Ecriture* entry);
// A zero-terminated copy of the first n characters of text, kept with the entries' storage for one
// field of one entry of vedrin_ecriture_nouvelle to hold (OutOfLineText::Lend); null when memory is
// short.
char* vedrin_ecriture_texte_garde(Vizadu* core, const char* text, std::size_t n);
// About `count` entries are about to be read: their storage is prepared ahead while they are read,
// until a count of 0 says the reading is over.
void vedrin_ecritures_prevues(Vizadu* core, std::size_t count);

// Lists ---------------------------------------------------------------------------------------------

int vedrin_liste_nouvelle(Vizadu* core, PtrList** out);       // 0 or 41206; kind 2, no secondary
int vedrin_liste_ajoute(Vizadu* core, PtrList* list, void* item);
int vedrin_liste_nombre(const PtrList* list);
int vedrin_ecritures_nombre(const Vizadu* core);
int vedrin_liste_element(const Vizadu* core, const PtrList* list, int index, void** out); // 0 or 1
int vedrin_liste_index(const PtrList* list, const void* item);  // position, -1 when absent
int vedrin_liste_marquees(const PtrList* list, int* out);
int vedrin_liste_recompte_marquees(PtrList* list);
void FreeEcritureList(PtrList** list);
int GetCompteAt(const Vizadu* core, int index, Compte** out);   // 0 or 1
int GetEcritureAt(const Vizadu* core, int index, Ecriture** out);
Compte* GetCompteAtOrNull(const Vizadu* core, int index);
Ecriture** vedrin_ecriture_case(Vizadu* core, int index);
void vedrin_comptes_trie(Vizadu* core, PtrList* second);
int vedrin_compte_compare_numeros(const void* a, const void* b);
int AreComptesSortedByNumber(const Vizadu* core);

// Account lookups (numbers compare byte-wise) --------------------------------------------------------

// Through the number index: 0 and the account; 1 when absent, hidden (with skipHidden) or a
// placeholder.
int CompteMapFind(const Vizadu* core, const char* number, Compte** out, bool skipHidden);
// The account with that number through the index, or null (also for a placeholder).
Compte* CompteMapGet(const Vizadu* core, const char* number);
// Linear scan of a list: 0 and the index of the first account with that number, else 1 and the
// insertion index (first greater number, or the count); a placeholder gives 1 and index 0.
int FindCompteIndex(const char* number, Compte** out, const PtrList* list, int* index);
int vedrin_compte_cherche(const char* number, Compte** out, const Vizadu* core, int* index);
// As vedrin_compte_cherche; with retry and nothing found, trims trailing spaces of text in place
// and searches again.
int vedrin_compte_cherche_sans_blancs(char* text, Compte** out, const Vizadu* core, int* index,
                                      bool retry);
int vedrin_compte_par_numero(const Vizadu* core, const char* number, Compte** out, int* index);
// 0 and a whole copy; 1 for a placeholder, an unknown number or (skipHidden) a hidden account. The
// copy is zeroed first in every case.
int vedrin_compte_copie(const Vizadu* core, const char* number, Compte* out, int* index,
                        bool skipHidden);
// 1 when the number was removed from the index, 0 when absent.
int vedrin_index_retire(CompteIndex* index, const char* number);
