// What the balance sheet and the profit and loss stand on besides the hierarchy totals: the statement
// line array of the document, the options of the shown statement, the comparison amounts of an account
// (budget, next year's budget, previous year), the groups whose members carry a balance, the currency
// text of a line and the foreign-currency group accounts whose members mix currencies.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "vizadu/engine/core/montant.h"

class CVedrinDoc;
struct Compte;
struct LigneEtat;

namespace pres {

class CBilan;

// The statement lines ---------------------------------------------------------------------------------

// Deletes every line of the document's statement array.
void FreeLignesEtat(CVedrinDoc& doc);
// Copies line i into dest when the array has it and the slot is not null; false (dest unchanged)
// otherwise.
bool CopyLigneEtat(const CVedrinDoc& doc, LigneEtat& dest, int i);
// The account shown in a cell of a statement line (the half its column belongs to), or null.
Compte* GetCompteAtCell(CVedrinDoc& doc, int line, int column);

// The shown statement -------------------------------------------------------------------------------

// The option word of the balance sheet when it is shown, else that of the profit and loss.
std::uint32_t GetFlagsEtat(const CVedrinDoc& doc);
bool IsUneColonne(const CVedrinDoc& doc);
// The layout of the statement cells: 3 one column (or one half only), 1 two halves without comparison,
// 2 two halves with comparison.
int GetModeEtat(const CVedrinDoc& doc);
// The closing-account list of the shown statement when its switch is on, else empty.
std::string GetFiltreBoucle(const CVedrinDoc& doc);
// A detail account of one of the categories is a mirror account.
bool HasComptesMiroirs(const CVedrinDoc& doc, std::uint16_t categories);

// Comparison amounts --------------------------------------------------------------------------------

// The previous-year amount of an account: 0 for a title; at year end (or without an active filter) the
// amount of the hierarchy totals when a statement is being built (bilan), else the account's own; with
// an active filter, the account's dated balances over the filter's dates one year earlier.
Montant GetMontantPrecedent(const CVedrinDoc& doc, const Compte& account, bool finAnnee, const CBilan* bilan);
// The comparison amount of an account: budget 1 with the budget switch, budget 2 with budget +1, else
// the previous-year amount; a budget prorated to the statement's dates with the prorate switch.
Montant GetMontantComparaison(const CVedrinDoc& doc, const Compte& account, bool budget, bool budget1,
                              bool prorata, const CBilan* bilan);

// Groups and currencies -----------------------------------------------------------------------------

// The numbers of the groups (among accounts) with a direct member, detail or group, whose balance by the
// engine's totals is not 0; sub-groups are examined first.
std::set<std::string> MarqueGroupesNonNuls(const CVedrinDoc& doc, const std::vector<Compte*>& accounts);
// Appends a tab, the account's currency name, ": " and the amount with 2 decimals.
void AppendMontantMonnaie(CVedrinDoc& doc, const Compte& account, std::string& text, Montant amount);
// The group accounts of a currency, meeting the statement's categories, whose members do not all share
// their currency: the numbers the foreign-currency warning lists (empty: no warning). Only with the
// statement's option 0x100.
std::vector<std::string> GroupesMonnaieMelangee(CVedrinDoc& doc, int kind);

}  // namespace pres
