/*
 * Budget figures are derived here for the presentations. GetBudgetOfRange turns a filter into a
 * budget, either by summing period values or by prorating the periods cut by its dates through
 * Range. FillBudgetColumn stores one such figure per account in budgetColumn. RollUpBudgetColumns
 * then adds member columns onto the values already in the groups, so it must run after a fill and
 * only once per fill. The remaining functions read the per-account, per-centre store in
 * ChartState.
 */
#include "vizadu/document/budgets/budget_figures.h"

#include <set>
#include <strings.h>

#include "vizadu/document/budgets/budget_store.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/services/input.h"
#include "vizadu/engine/core/balances.h"
#include "vizadu/engine/core/records.h"
#include "vizadu/engine/records/centre_charge.h"
#include "vizadu/params/doc_favori.h"
#include "vizadu/params/filtre_ecritures.h"
#include "vizadu/text/date_text.h"

namespace budgets {
namespace {

// Compared with the cost-centre presentation's m_nBudget.
constexpr int kColonneBudgetProrata = 7;  // cost-centre presentation: per-centre budgets over its dates
constexpr std::uint32_t kCompteToujoursRetenu = 0x400;

// For example, value 3000 with part 10 days of a 30-day whole gives 1000.
Montant Prorata(Montant value, Montant part, Montant whole) { return MontantDivSafe(value * part, whole); }

// The part of a range that imputation periods cover, prorated by months or by days.
class Range {
public:
    // Keeps a reference to the account string, which must outlive the Range.
    Range(CVedrinDoc& doc, const std::string& account, int which) : doc_(doc), account_(account), which_(which) {}

    Montant Value(int period) const { return GetBudgetPeriode(doc_, period, account_, which_, false); }
    std::int32_t First(int period) const { return GetPeriodeStart(doc_, period); }
    // A period ends the day before the next one starts. Dates therefore count as whole days, and
    // Days is a plain difference.
    std::int32_t Last(int period) const { return GetPeriodeStart(doc_, period + 1) - 1; }
    Montant Days(int period) const { return Montant{GetPeriodeStart(doc_, period + 1)} - GetPeriodeStart(doc_, period); }
    Montant Months(int period) const { return vizui::MonthsBetween(First(period), Last(period)); }

    // Both bounds are inclusive. When from is greater than to the sum is 0.
    Montant Sum(int from, int to) const
    {
        Montant sum = 0;
        for (int p = from; p <= to; ++p) sum += Value(p);
        return sum;
    }

    Montant Prorated(std::int32_t start, std::int32_t end, int periodStart, int periodEnd, bool byMonths) const
    {
        using vizui::MonthsBetween;
        // Within one period, the days variant counts end - start + 1 days inclusive. For a period
        // running from day 1 to day 30 with value 3000, a range from day 21 to day 30 gives 1000.
        if (periodStart == periodEnd) {
            const int p = periodStart;
            return byMonths ? Prorata(Value(p), MonthsBetween(start, end), Months(p))
                            : Prorata(Value(p), Montant{end} - start + 1, Days(p));
        }
        // The periods strictly between the two ends are counted whole. Only the two end periods
        // are prorated, each over the part the range covers.
        Montant sum = Sum(periodStart + 1, periodEnd - 1);
        if (byMonths) {
            sum += Prorata(Value(periodStart), MonthsBetween(start, Last(periodStart)), Months(periodStart));
            sum += Prorata(Value(periodEnd), MonthsBetween(First(periodEnd), end), Months(periodEnd));
        } else {
            sum += Prorata(Value(periodStart), Montant{GetPeriodeStart(doc_, periodStart + 1)} - start, Days(periodStart));
            sum += Prorata(Value(periodEnd), Montant{end} - First(periodEnd) + 1, Days(periodEnd));
        }
        return sum;
    }

private:
    CVedrinDoc& doc_;
    const std::string& account_;
    int which_;
};

// A group is marked only once counted as a member, so that a parent rolled up after it still counts
// it; chain guards a group chain that loops back.
void RollUp(Compte& group, const std::vector<Compte*>& accounts, const char* restriction, std::set<const Compte*>& chain)
{
    // A group already on the path returns at once, which ends a loop in the group links.
    if (!chain.insert(&group).second) return;
    for (Compte* member : accounts) {
        // Members already marked visited are skipped, so a member reached under two routes adds
        // its column once.
        if (member == &group || member->visited != 0 || strcasecmp(member->group, group.number) != 0) continue;
        if (restriction != nullptr && !(member->flags & kCompteToujoursRetenu) &&
            vedrin_liste_tab_cherche(restriction, member->number) != 0)
            continue;
        // The member group is rolled up first, so its column already holds its members before it
        // is added here.
        if (member->IsGroupe()) RollUp(*member, accounts, restriction, chain);
        member->visited = 1;
        group.budgetColumn += member->budgetColumn;
    }
    chain.erase(&group);
}

}  // namespace

Montant GetBudgetOfRange(CVedrinDoc& doc, const std::string& account, int which, const CFiltreEcritures& filter,
                         bool fromRow, bool roundPeriods)
{
    if (fromRow) {
        // Without a Vizadu or a record for the number, the result is 0.
        const Compte* record = doc.GetVizadu() ? CompteMapGet(doc.GetVizadu(), account.c_str()) : nullptr;
        return record != nullptr ? record->budgetColumn : 0;
    }
    const Range range(doc, account, which);
    // Mode 1 sums the filter's period indices inclusively and ignores its dates.
    if (filter.m_nModeDates == 1) return range.Sum(filter.m_nPeriodeDebut, filter.m_nPeriodeFin);

    // A zero date stands for an open end and falls back to the year's bound from the options.
    const std::int32_t start = filter.m_DateDebut != 0 ? filter.m_DateDebut : doc.Options().dateMin;
    const std::int32_t end = filter.m_DateFin != 0 ? filter.m_DateFin : doc.Options().dateMax;
    int startPosition = 0, endPosition = 0;
    const int periodStart = GetPeriodeOfDate(doc, start, &startPosition);
    const int periodEnd = GetPeriodeOfDate(doc, end, &endPosition);
    // The range is summed whole only when it begins on a period's first day and ends on a period's
    // last day.
    if (roundPeriods && PeriodCount(doc) > 0 && startPosition == kPositionPremierJour &&
        endPosition == kPositionDernierJour)
        return range.Sum(periodStart, periodEnd);
    std::uint16_t months = 0, yearMonths = 0;
    // The month and year counts filled in here are not used further; only the result chooses
    // months over days.
    const bool byMonths = roundPeriods && doc.GetMoisPeriode(start, end, months, yearMonths);
    return range.Prorated(start, end, periodStart, periodEnd, byMonths);
}

bool IsPPOptionColonnes(CVedrinDoc& doc)
{
    const auto& pp = doc.Params().pp.o;
    return doc.GetPresentationKind() == kind::kPP && (pp.m_bBudgetPeriodique != 0 || pp.m_bBudgetPeriodique1 != 0);
}

void FillBudgetColumn(CVedrinDoc& doc, const std::vector<Compte*>& accounts, bool budgetNotPrevious, bool nextYear,
                      const std::function<Montant(const Compte&)>& comparison)
{
    // The column choice is made once, not per account.
    const bool columns = IsPPOptionColonnes(doc);
    const auto& pp = doc.Params().pp.o;
    for (Compte* account : accounts) {
        if (columns) {
            // The column is reset before the detail test, so title and group accounts start from 0
            // before the roll-up adds into them.
            account->budgetColumn = 0;
            if (!account->IsDetail()) continue;
            account->budgetColumn = GetBudgetOfRange(doc, account->number, kCarteComptes, doc.GetFiltre(kind::kPP),
                                                     false, pp.m_bArrondiPeriodes != 0);
            if (pp.m_bArrondiBudgets != 0) MontantArrondiUnite(account->budgetColumn);
        } else if (doc.GetPresentationKind() == kind::kPP && comparison) {
            account->budgetColumn = comparison(*account);
        } else {
            account->budgetColumn = budgetNotPrevious ? account->budgets[1]
                                    : nextYear        ? account->budgets[2]
                                                      : account->previous[0];
        }
    }
}

void RollUpBudgetColumns(CVedrinDoc& doc, const std::vector<Compte*>& accounts, const char* restriction)
{
    // RollUp relies on these marks: a leftover mark would leave a member uncounted.
    for (Compte* account : accounts) account->visited = 0;
    // Only existing entries of group accounts are zeroed, in every period and for every centre.
    // Detail entries keep their amounts.
    for (BudgetsPeriode& record : doc.ChartState().budgets.periodes)
        for (auto& [code, map] : record.centres)
            for (const Compte* account : accounts) {
                if (!account->IsGroupe()) continue;
                const auto found = map.find(account->number);
                if (found != map.end()) found->second.amounts[0] = found->second.amounts[1] = 0;
            }
    std::set<const Compte*> chain;
    // A group already counted inside another group's roll-up is not started again, because its
    // column would be added twice.
    for (Compte* account : accounts)
        if (account->IsGroupe() && strcasecmp(account->number, account->group) != 0 && account->visited == 0)
            RollUp(*account, accounts, restriction, chain);
}

Montant GetMontantCentreCompte(CVedrinDoc& doc, const std::string& account, const CCentreCharge& centre, bool prorate)
{
    const Montant amount = GetBudgetCentreCompte(doc, account, centre.GetCode());
    // The amount is returned unscaled unless prorating is asked for and the cost-centre
    // presentation shows column kind 7.
    if (!prorate || doc.Params().analyt.o.m_nBudget != kColonneBudgetProrata) return amount;
    const CFiltreEcritures& filter = doc.GetFiltre(kind::kAnalyt);
    return ProrateMontant(doc, amount, true, filter.m_DateDebut, filter.m_DateFin, true);
}

Montant SumBudgetCentresSelection(CVedrinDoc& doc, const std::string& account)
{
    const auto& store = doc.ChartState().budgets.centresParCompte;
    const auto found = store.find(account);
    // An account with no per-centre amounts sums to 0.
    if (found == store.end()) return 0;
    const bool selection = doc.Params().pp.o.m_bCentres != 0;
    Montant sum = 0;
    for (const auto& [code, value] : found->second) {
        if (selection) {
            // An id that is not positive is treated as naming no centre, so that amount is left
            // out of the sum.
            const std::int16_t id = doc.Listes().centres.FindIdByName(code.c_str());
            const auto* centre = id > 0 ? dynamic_cast<const CCentreCharge*>(doc.Listes().centres.GetById(
                                              static_cast<std::uint16_t>(id)))
                                        : nullptr;
            // Centres that are not found, and centres whose flags[3] is 0, are left out only while
            // the centre option is on.
            if (centre == nullptr || centre->flags[3] == 0) continue;
        }
        // Only amount 0 ("Budget") is summed.
        sum += value.amounts[0];
    }
    return sum;
}

bool CentreHasBudget(CVedrinDoc& doc, const CCentreCharge& centre)
{
    const int column = doc.Params().analyt.o.m_nBudget;
    // Columns 0 to 2 test the centre's first budget and columns 3 to 5 its second. Any other
    // column outside 6 and 7 gives false.
    if (column >= 0 && column <= 2) return centre.budgets[0] != 0;
    if (column >= 3 && column <= 5) return centre.budgets[1] != 0;
    // Columns 6 and 7 look for any account with a non-zero amount 0 for this centre's code.
    if (column == 6 || column == 7) {
        for (const auto& [account, centres] : doc.ChartState().budgets.centresParCompte) {
            const auto found = centres.find(centre.GetCode());
            if (found != centres.end() && found->second.amounts[0] != 0) return true;
        }
    }
    return false;
}

int CountCentresNonManuels(CVedrinDoc& doc)
{
    int count = 0;
    for (const CIDObject* record : doc.Listes().centres) {
        // Records that are not CCentreCharge objects are not counted.
        const auto* centre = dynamic_cast<const CCentreCharge*>(record);
        if (centre != nullptr && centre->manuel == 0) ++count;
    }
    return count;
}

}  // namespace budgets
