/*
 * Builds and tears down the engine core, and serves everything else through it: settings fields
 * and option bits, the entry storage pool, pointer lists and the account lookups. Accounts are
 * reached in two ways. The hash index by number answers presence quickly. A linear scan of the
 * chart list gives a position or an insertion point. vedrin_compte_par_numero and
 * vedrin_compte_copie ask the index first and scan only for the position. The three filter hooks
 * are file-level statics shared by every core in the process. vedrin_vizadu_detruit deletes the
 * accounts first, then the list storage, then the pool that holds the entries.
 */
#include "vizadu/engine/core/vizadu.h"

#include "vizadu/engine/core/entry_pool.h"

#include <cstring>
#include <new>

namespace {

// Process-wide hooks: a value set here applies to every core until it is set again or cleared with
// null.
FiltreEcriture g_filtreEcritures = nullptr;
FiltreCompte g_filtreComptes = nullptr;
ControleSuppression g_controleSuppression = nullptr;


}  // namespace

Vizadu* vedrin_vizadu_cree(std::uint32_t accessMode, std::uint32_t entryOptions)
{
    // The nothrow new lets short memory reach the caller as null instead of an exception, and the
    // empty braces start the scalar fields at zero.
    Vizadu* core = new (std::nothrow) Vizadu{};
    if (core == nullptr)
        return nullptr;
    core->entryPool = new (std::nothrow) engine::detail::EntryPool;
    // If any of the three allocations fails, the others are undone, so the caller gets either a
    // complete core or null.
    if (core->entryPool == nullptr || PtrListCreate(&core->comptes, kListeComptes, false) != 0 ||
        PtrListCreate(&core->ecritures, kListeEcritures, false) != 0) {
        delete core->entryPool;
        // The items checks free only lists whose creation got as far as holding storage; deleting
        // a null pool does nothing.
        if (core->comptes.items)
            PtrListFree(&core->comptes);
        if (core->ecritures.items)
            PtrListFree(&core->ecritures);
        delete core;
        return nullptr;
    }
    core->accessMode = accessMode;
    core->entryOptions = entryOptions;
    // Mirrors start switched on; the other switches stay at zero from the braces.
    core->mirrorSwitch = 1;
    // With a load factor of 1, the index rehashes once it holds more accounts than buckets; the
    // rehash here gives it at least 8 buckets from the start.
    core->index.max_load_factor(1.0f);
    core->index.rehash(8);
    return core;
}

int vedrin_vizadu_detruit(Vizadu* core)
{
    // A null core is answered with 1 and nothing is touched.
    if (core == nullptr)
        return 1;
    // The chart owns its accounts, so each one is deleted before the list storage goes; the lambda
    // returns true to keep walking to the end.
    PtrListWalk<Compte>(&core->comptes, 0, [](Compte* c, int) {
        delete c;
        return true;
    });
    PtrListFree(&core->comptes);
    // Only the master list's pointer array is freed here.
    PtrListFree(&core->ecritures);
    delete core->entryPool;  // every entry of the master list with it
    delete core;
    return 0;
}

void vedrin_option_fixe(Vizadu* core, std::uint32_t bits, bool on)
{
    // Sets or clears every bit of the mask at once: options 0x1 with bits 0x4 switched on give
    // 0x5, and 0x5 with 0x1 switched off gives 0x4.
    core->entryOptions = on ? (core->entryOptions | bits) : (core->entryOptions & ~bits);
}

bool vedrin_option_teste(const Vizadu* core, std::uint32_t bits)
{
    // True only when every bit of the mask is set: with options 0x1, testing 0x1 gives true and
    // testing 0x5 gives false.
    return (core->entryOptions & bits) == bits;
}

void vedrin_langue_fixe(Vizadu* core, int slot)
{
    // A slot outside 0..4 is ignored, and the previous language stays.
    if (slot >= 0 && slot < 5)
        core->language = slot;
}

void vedrin_analytique_libre_fixe(Vizadu* core, std::uint32_t value) { core->freeCostCentres = value; }
std::uint32_t vedrin_analytique_libre(const Vizadu* core) { return core->freeCostCentres; }
void vedrin_miroirs_fixe(Vizadu* core, std::uint32_t value) { core->mirrorSwitch = value; }
std::uint32_t vedrin_miroirs_actifs(const Vizadu* core) { return core->mirrorSwitch; }
void vedrin_sans_controle_fixe(Vizadu* core, std::uint32_t value) { core->freePosting = value; }
void vedrin_communal_fixe(Vizadu* core, std::uint32_t value) { core->municipal = value; }

void SetHeaderLink(Vizadu* core, const char* number, std::uint32_t on)
{
    CopyField(core->openingAccount, number, 27);
    core->openingSwitch = on;
}

void SetComptesSpeciaux(Vizadu* core, const char* a, const char* b, const char* c, const char* d)
{
    const char* numbers[4] = {a, b, c, d};
    // The numbers go into the slots in argument order, a into slot 0 through d into slot 3.
    for (int i = 0; i < 4; ++i)
        CopyField(core->resultAccounts[i], numbers[i], 24);
}

void vedrin_filtre_ecritures_fixe(FiltreEcriture f) { g_filtreEcritures = f; }
void vedrin_filtre_comptes_fixe(FiltreCompte f) { g_filtreComptes = f; }
void vedrin_controle_suppression_fixe(ControleSuppression f) { g_controleSuppression = f; }
FiltreEcriture vedrin_filtre_ecritures() { return g_filtreEcritures; }

int FiltreEcritureVerdict(const Ecriture* entry)
{
    // Without a hook, every entry is taken.
    if (g_filtreEcritures == nullptr)
        return 0;
    const int verdict = g_filtreEcritures(entry);
    // Any answer other than 1 or 2 counts as take: a hook returning 5 or -1 gives 0.
    return verdict == 1 || verdict == 2 ? verdict : 0;
}
FiltreCompte vedrin_filtre_comptes() { return g_filtreComptes; }
ControleSuppression vedrin_controle_suppression() { return g_controleSuppression; }

Ecriture* vedrin_ecriture_nouvelle(Vizadu* core) { return core->entryPool->Allocate(); }

char* vedrin_ecriture_texte_garde(Vizadu* core, const char* text, std::size_t n)
{
    return core->entryPool->KeepText(text, n);
}

void vedrin_ecritures_prevues(Vizadu* core, std::size_t count)
{
    // A non-zero count announces a batch, and a count of zero closes it.
    if (count != 0)
        core->entryPool->Expect(count);
    else
        core->entryPool->EndExpect();
}

void vedrin_ecriture_libere(Vizadu* core, Ecriture* entry)
{
    // Free reports whether the entry was pool storage; only an entry it refuses is deleted here.
    if (!core->entryPool->Free(entry))
        delete entry;  // an owned copy made outside the pool
}

// ---- Lists -----------------------------------------------------------------------------------------

int vedrin_liste_nouvelle(Vizadu*, PtrList** out)
{
    *out = nullptr;
    // A failed allocation or list creation leaves *out null and returns ERR_MEMOIRE_PLEINE.
    PtrList* list = new (std::nothrow) PtrList;
    if (list == nullptr)
        return engine::ERR_MEMOIRE_PLEINE;
    // New lists take the same kind and flag as the core's own entry list.
    if (PtrListCreate(list, kListeEcritures, false) != 0) {
        delete list;
        return engine::ERR_MEMOIRE_PLEINE;
    }
    *out = list;
    return 0;
}

// The core is not used; the result is PtrListAppend's own.
int vedrin_liste_ajoute(Vizadu*, PtrList* list, void* item) { return PtrListAppend(list, item); }
int vedrin_liste_nombre(const PtrList* list) { return list->count; }
int vedrin_ecritures_nombre(const Vizadu* core) { return core->ecritures.count; }

int vedrin_liste_element(const Vizadu*, const PtrList* list, int index, void** out)
{
    // An index out of range gives 1 and leaves *out untouched.
    if (index < 0 || index >= list->count)
        return 1;
    *out = PtrListAt(list, index);
    return 0;
}

int vedrin_liste_index(const PtrList* list, const void* item)
{
    int found = -1;
    // Compares pointers, not contents, and stops at the first match, so an item listed twice gives
    // its lower position.
    PtrListWalk<void>(list, 0, [&](void* p, int i) {
        if (p != item)
            return true;
        found = i;
        return false;
    });
    return found;
}

int vedrin_liste_marquees(const PtrList* list, int* out)
{
    *out = list->marquees;
    return 0;
}

int vedrin_liste_recompte_marquees(PtrList* list)
{
    int n = 0;
    // Scans every entry of the list and overwrites the stored count with the fresh total.
    PtrListWalk<Ecriture>(list, 0, [&](Ecriture* e, int) {
        n += e->IsMarquee() ? 1 : 0;
        return true;
    });
    list->marquees = n;
    return 0;
}

void FreeEcritureList(PtrList** list)
{
    // A null list does nothing; afterwards the caller's pointer is null, so a second call also
    // does nothing.
    if (*list == nullptr)
        return;
    PtrListFree(*list);
    // The list shell is deleted along with its storage, so only lists allocated with new, as
    // vedrin_liste_nouvelle does, may be passed here.
    delete *list;
    *list = nullptr;
}

int GetCompteAt(const Vizadu* core, int index, Compte** out)
{
    // An index out of range gives 1 with *out untouched.
    if (index < 0 || index >= core->comptes.count)
        return 1;
    *out = static_cast<Compte*>(PtrListAt(&core->comptes, index));
    return 0;
}

int GetEcritureAt(const Vizadu* core, int index, Ecriture** out)
{
    if (index < 0 || index >= core->ecritures.count)
        return 1;
    *out = static_cast<Ecriture*>(PtrListAt(&core->ecritures, index));
    return 0;
}

Compte* GetCompteAtOrNull(const Vizadu* core, int index)
{
    // The index goes to PtrListAt without a range check here.
    return static_cast<Compte*>(PtrListAt(&core->comptes, index));
}

Ecriture** vedrin_ecriture_case(Vizadu* core, int index)
{
    // The slot's address lets the caller replace the entry pointer in place without changing the
    // list's count.
    return reinterpret_cast<Ecriture**>(PtrListSlot(&core->ecritures, index));
}

int vedrin_compte_compare_numeros(const void* a, const void* b)
{
    // Receives two account pointers and orders them by the bytes of their numbers.
    return CompareBytes(static_cast<const Compte*>(a)->number, static_cast<const Compte*>(b)->number);
}

void vedrin_comptes_trie(Vizadu* core, PtrList* second)
{
    // The optional second list is sorted first with the same comparator, then the chart.
    if (second != nullptr)
        PtrListSort(second, vedrin_compte_compare_numeros);
    PtrListSort(&core->comptes, vedrin_compte_compare_numeros);
}

int AreComptesSortedByNumber(const Vizadu* core)
{
    const Compte* previous = nullptr;
    bool sorted = true;
    PtrListWalk<Compte>(&core->comptes, 0, [&](Compte* c, int) {
        // The walk stops at the first descending pair; equal numbers count as sorted, and an empty
        // or one-account chart gives 1.
        sorted = previous == nullptr || CompareBytes(previous->number, c->number) <= 0;
        previous = c;
        return sorted;
    });
    return sorted ? 1 : 0;
}

// ---- Account lookups -------------------------------------------------------------------------------

int CompteMapFind(const Vizadu* core, const char* number, Compte** out, bool skipHidden)
{
    // Placeholder numbers give 1 without an index lookup.
    if (vedrin_compte_est_special(number))
        return 1;
    // The key view runs up to the terminating zero, so trailing spaces are part of the key.
    const auto it = core->index.find(std::string_view(number));
    // A hidden account is refused only when skipHidden is set.
    if (it == core->index.end() || (skipHidden && it->second->IsCache()))
        return 1;
    if (out)
        *out = it->second;
    return 0;
}

Compte* CompteMapGet(const Vizadu* core, const char* number)
{
    Compte* c = nullptr;
    // Hidden accounts are returned too, because skipHidden is false here.
    return CompteMapFind(core, number, &c, false) == 0 ? c : nullptr;
}

int FindCompteIndex(const char* number, Compte** out, const PtrList* list, int* index)
{
    if (out)
        *out = nullptr;
    // A placeholder sets index 0 and returns 1 without scanning.
    if (vedrin_compte_est_special(number)) {
        *index = 0;
        return 1;
    }
    int insertAt = -1;
    int found = -1;
    // The scan does not stop at the first greater number, because the chart may have been
    // reordered; with 1000, 3000, 2000, a search for 2000 notes insertAt 1 at 3000 and then finds
    // the number at 2. With 1000, 2000, 3000, a search for 2500 ends with insertAt 2 and returns
    // 1.
    PtrListWalk<Compte>(list, 0, [&](Compte* c, int i) {
        const int cmp = CompareBytes(c->number, number);
        if (cmp == 0) {
            found = i;
            if (out)
                *out = c;
            return false;
        }
        if (cmp > 0 && insertAt < 0)
            insertAt = i;
        return true;
    });
    if (found >= 0) {
        *index = found;
        return 0;
    }
    *index = insertAt >= 0 ? insertAt : list->count;
    return 1;
}

int vedrin_compte_cherche(const char* number, Compte** out, const Vizadu* core, int* index)
{
    return FindCompteIndex(number, out, &core->comptes, index);
}

int vedrin_compte_cherche_sans_blancs(char* text, Compte** out, const Vizadu* core, int* index,
                                      bool retry)
{
    const int r = vedrin_compte_cherche(text, out, core, index);
    // When the first search succeeds or retry is off, that result stands and text is unchanged.
    if (r == 0 || !retry)
        return r;
    std::size_t n = std::strlen(text);
    // Trailing spaces are cut in the caller's own buffer: "4000  " becomes "4000" and stays that
    // way after the call.
    while (n > 0 && text[n - 1] == ' ')
        text[--n] = 0;
    return vedrin_compte_cherche(text, out, core, index);
}

int vedrin_compte_par_numero(const Vizadu* core, const char* number, Compte** out, int* index)
{
    Compte* found = nullptr;
    // The index decides presence; the chart is scanned only when a position is asked for.
    if (CompteMapFind(core, number, &found, false) != 0)
        return 1;
    if (out)
        *out = found;
    if (index)
        FindCompteIndex(number, nullptr, &core->comptes, index);
    return 0;
}

int vedrin_compte_copie(const Vizadu* core, const char* number, Compte* out, int* index,
                        bool skipHidden)
{
    // Cleared before the lookup, so a failed search leaves an empty account rather than stale
    // data.
    out->Clear();
    Compte* found = nullptr;
    if (CompteMapFind(core, number, &found, skipHidden) != 0)
        return 1;
    out->Assign(*found);
    if (index) {
        // The position comes from the chart scan and is written to *index only once it is known.
        int at = 0;
        FindCompteIndex(number, nullptr, &core->comptes, &at);
        *index = at;
    }
    return 0;
}

int vedrin_index_retire(CompteIndex* index, const char* number)
{
    // Erasing by key returns how many were removed, 0 or 1, which maps straight to the result.
    return index->erase(std::string_view(number)) == 1 ? 1 : 0;
}
