// Balances and group totals: the accounts' totals recomputed from the entries for a period, some
// journals or origins, with or without opening and closing entries; group totals built bottom-up from
// their members with the pairing of mirror accounts; the balance rules of a single account.
//
// The accumulation walks the entries once and allocates nothing: the master list in memory order over
// its entry slabs (sums do not depend on the order), any other list in its own order, prefetching the
// record lines it reads. Each entry finds its accounts through the pointers set when it was stored
// (checked against its account texts) and falls back on the number index, so a recompute of a
// million entries stays under 100 ms.
#pragma once

#include "vizadu/engine/core/vizadu.h"

// Filters of an accumulation; a date or period of 0 means no limit. The period filter is in force
// only when both periods are not 0, and then replaces the date filter.
struct FiltreSoldes {
    std::int32_t fromDate = 0;
    std::int32_t toDate = 0;
    bool openingOnly = false;
    bool closingRule = false;
    std::uint16_t fromPeriod = 0;
    std::uint16_t toPeriod = 0;
    const unsigned char (*origins)[16] = nullptr;  // GUIDs an entry must come from
    int originCount = 0;                           // > 0 in force; < 0 takes no entry
    bool noBalanceSheetException = false;
    bool currencyOnly = false;
    bool withoutOpening = false;
};

// Every account's debit, credit, currency and quantity totals become 0.
void vedrin_soldes_efface(Vizadu* core);
// Adds the entries of list that pass the filters into the accounts' totals.
void vedrin_soldes_calcule(Vizadu* core, const PtrList* list, const FiltreSoldes& filter);
// vedrin_soldes_efface, then vedrin_soldes_calcule over the master list: 0.
int ComputeSoldesComptes(Vizadu* core, const FiltreSoldes& filter);
// vedrin_soldes_efface, then every entry of list that is not pre-entered: 0.
int vedrin_soldes_recalcule(Vizadu* core, const PtrList* list);
// Recomputes the group totals bottom-up; each exclusion is a text of tab-separated numbers or null.
// 0, or 41024 when a group chain loops (the totals of the groups on the loop are then incomplete).
int vedrin_groupes_calcule(Vizadu* core, const char* excludedClosing, const char* excludedAccounts);
// 1 when the member's amounts add to the group, 0 when they subtract.
int vedrin_categorie_compatible(const Compte* member, const Compte* group);
// 0 the copy now shows its partner, 1 mirror left as is, 2 partner with negative balance, 3 other.
int vedrin_miroir_etat(Vizadu* core, Compte* copy, bool useMirrors);
// 0 when number is one of the tab-separated items, else 1.
int vedrin_liste_tab_cherche(const char* items, const char* number);
