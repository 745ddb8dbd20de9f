// The budget containers of the document beside the account records: the period budgets of accounts
// and cost centres, the budgets of accounts per cost centre and period, and the annual amount of each
// account for each cost centre; the imputation-period lookups they are keyed by; the purges after
// loading. Every container lives in DocChartState::budgets (keys are account numbers and cost-centre
// codes as the chart and the centre list spell them).
//
// Invariants: a budget value created by a lookup starts with its four amounts at 0; the account-centre
// amounts only exist for cost centres of the list at the time they were stored.
#pragma once

#include <cstdint>
#include <string>

#include "vizadu/document/chart/chart_state.h"
#include "vizadu/engine/core/montant.h"

class CCentreCharge;
class CVedrinDoc;
struct Compte;

namespace budgets {

// Which map of a period a lookup reads.
inline constexpr int kCarteComptes = 0;   // the accounts' map (or the filtered centre's accounts)
inline constexpr int kCarteCentres = 1;   // the cost centres' map (key: centre code)

// Where a day falls inside its period (GetPeriodeOfDate's position).
inline constexpr int kPositionInterieure = 0;
inline constexpr int kPositionPremierJour = 1;
inline constexpr int kPositionDernierJour = 2;

// Period lookups -----------------------------------------------------------------------------------

// The number of period records in use (0 to 200).
int PeriodCount(const CVedrinDoc& doc);
// The imputation period (1 .. count - 1) holding the day, 0 before the first period or after the year.
// position (may be null) becomes kPositionPremierJour on a period's first day and kPositionDernierJour
// on its last day (the year's last day for the last period), else kPositionInterieure.
std::uint16_t GetPeriodeOfDate(const CVedrinDoc& doc, std::int32_t day, int* position);
// First day of period n (clamped to 1 .. count); for n = count, the day after the year's last day.
std::int32_t GetPeriodeStart(const CVedrinDoc& doc, int n);
// Moves the first day of every period record one year on.
void ShiftPeriodesOneYear(CVedrinDoc& doc);

// Period budget values ---------------------------------------------------------------------------

// The centre whose accounts a lookup of kCarteComptes reads: the budget presentation's cost-centre
// filter while it is shown (kind 18), else none (empty).
std::string CentreFiltreBudget(CVedrinDoc& doc);
// The value under key in the period's map; null for a period outside 0..199, or for a missing key
// when noCreate; else a missing key is inserted with zero amounts.
vizui::CBudget* FindBudgetValue(CVedrinDoc& doc, int period, const std::string& key, bool noCreate, int which);
// The account's value of a period: from the period map chosen as FindBudgetValue does (never
// creating), or else summed over the centres of the period's centre table that carry their budget
// selection mark (centreId 0), or that one centre's. The working amounts of out are 0.
void GetBudgetValue(CVedrinDoc& doc, int period, const std::string& account, vizui::CBudget& out,
                    bool fromPeriodMap, std::uint16_t centreId);
// The amount the shown presentation reads for the key and period ("Budget" or "Budget +1"); reading
// creates a missing value. fromRow: the account's budget column in the filtered profit and loss.
Montant GetBudgetPeriode(CVedrinDoc& doc, int period, const std::string& key, int which, bool fromRow);
// Stores "Budget" (or "Budget +1" when the budget presentation shows the next year's budgets).
void SetBudgetPeriode(CVedrinDoc& doc, int period, const std::string& key, Montant amount, int which);
// The centre's map of accounts in the period's centre table, made when missing; null for a period
// outside the table or an id naming no cost centre.
BudgetsComptes* GetBudgetMapCentre(CVedrinDoc& doc, int period, std::uint16_t centreId);

// Account-centre amounts -------------------------------------------------------------------------

// Stores the account's annual amount for the centre; false (nothing stored) for an id naming no
// cost centre.
bool SetBudgetCentreCompte(CVedrinDoc& doc, const std::string& account, std::uint16_t centreId, Montant amount);
// The same for a centre record; with recompute, a detail account in mode 1 takes the new sum as its
// current-year budget.
void SetBudgetCentre(CVedrinDoc& doc, const std::string& account, const CCentreCharge& centre, Montant amount,
                     bool recompute);
// The account's amount for one centre, 0 when it has none.
Montant GetBudgetCentreCompte(CVedrinDoc& doc, const std::string& account, const std::string& centreCode);
// The sum of the account's per-centre amounts (0 when it has none).
Montant SumBudgetCentres(CVedrinDoc& doc, const std::string& account);
// Any account-centre amount, or centres chosen for the centre-by-account presentation.
bool HasBudgetsCentresComptes(CVedrinDoc& doc);
int GetCentresCount(CVedrinDoc& doc);
// A deleted distribution code: the detail accounts distributed over it go back to mode 0.
void ResetBudgetCalcForCentre(CVedrinDoc& doc, const CCentreCharge& centre);

// The budget calculation mode an account acts on (values above 3 act as 0).
std::uint32_t ModeCalcul(const Compte& account);

// The option "the budgets of the group accounts are recomputed automatically".
bool IsBudgetsAuto(const CVedrinDoc& doc);
void SetBudgetsAuto(CVedrinDoc& doc, bool on);

// Purges after loading ----------------------------------------------------------------------------

// Drops the period account budgets of accounts the chart does not hold.
void PurgePeriodBudgets(CVedrinDoc& doc);
// Drops the account-centre amounts of accounts the chart does not hold.
void PurgeBudgetsCentresComptes(CVedrinDoc& doc);
// Drops from the centre tables the centres the list does not hold.
void PurgeBudgetCentresPeriodes(CVedrinDoc& doc);

}  // namespace budgets
