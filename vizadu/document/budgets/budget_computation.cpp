/*
 * Group budgets are summed by GroupSum, which scans the whole flat account list for each group's
 * members, sums member groups before adding them, and writes the results back according to the
 * SommeGroupe flags. RecalcBudgetsComptes and RecalcBudgets run it over a range of accounts or
 * over all of them, and RecalcBudgets then rebuilds the totals rows from detail accounts only.
 * RepartitBudgetCompte moves budget 1 out to cost centres through SetBudgetCentreCompte.
 * UpdateBudgetsFromCentres goes the other way and sums the per-centre amounts back into budget 1.
 */
#include "vizadu/document/budgets/budget_computation.h"

#include <array>
#include <cstdlib>
#include <set>
#include <string>
#include <strings.h>

#include "vizadu/document/budgets/budget_store.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/services/input.h"
#include "vizadu/document/services/texts.h"
#include "vizadu/engine/core/balances.h"
#include "vizadu/engine/core/chart.h"
#include "vizadu/engine/core/records.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/engine/records/centre_charge.h"
#include "vizadu/params/doc_favori.h"
#include "vizadu/res/resource.h"

namespace budgets {
namespace {

// IsMember tests this flag: a member carrying it passes a restriction list even when its number is
// not listed.
constexpr std::uint32_t kToujoursCompte = 0x400;  // always counted under a restriction list

// The accumulated figures of one group sum.
struct Cumul {
    // Mirrors budgets[0..6] and previous[0..5] of Compte, element for element.
    std::array<Montant, 7> budgets{};
    std::array<Montant, 6> previous{};
    Montant closing = 0;
    // Run sizes this to the period count before any member is added.
    std::vector<std::array<Montant, 2>> periodes;  // "Budget", "Budget +1" per period record
};

// Group links are matched case-insensitively, so "6A" belongs to a group numbered "6a".
bool MemeNumero(const char* a, const char* b) { return strcasecmp(a, b) == 0; }

// A null list gives false here, so callers must test for null themselves wherever a missing list
// means that everything counts. A search result of 0 means the number is listed.
bool DansRestriction(const char* restriction, const char* number)
{
    return restriction != nullptr && vedrin_liste_tab_cherche(restriction, number) == 0;
}

// Reads a member's period value as the shown presentation filters it.
void ValeurPeriode(CVedrinDoc& doc, int period, const std::string& number, vizui::CBudget& out)
{
    // The fifth argument to GetBudgetValue is false only in the profit and loss with both its
    // centre option and its centre-budget option on.
    const auto& pp = doc.Params().pp.o;
    const bool centresSelectionnes = doc.GetPresentationKind() == kind::kPP && pp.m_bCentres != 0 && pp.m_bBudgetsCentres != 0;
    GetBudgetValue(doc, period, number, out, !centresSelectionnes, 0);
}

// Holds the state of one top-level call. chain_ holds the groups on the current recursion path.
class GroupSum {
public:
    // count_ is read once, so every period loop of this run uses the same number of periods.
    GroupSum(CVedrinDoc& doc, const std::vector<Compte*>& accounts, const SommeGroupe& how)
        : doc_(doc), accounts_(accounts), how_(how), count_(PeriodCount(doc))
    {
        caches_ = doc.Params().budget.o.m_bCaches != 0;
    }

    void Run(Compte& group)
    {
        // A detail account keeps its own figures. They are copied into filtered in the same layout
        // that WriteBack uses for a restricted group, so a parent reads both kinds of member
        // alike.
        if (!group.IsGroupe()) {
            group.filtered[0] = group.budgets[1];
            if (how_.liste) group.filtered[1] = group.budgets[0];
            group.filtered[2] = group.budgets[2];
            group.filtered[3] = group.previous[0];
            group.filtered[4] = group.storedAmount;
            return;
        }
        // A chain of groups that loops back is summed once along it.
        if (!chain_.insert(&group).second) return;
        Cumul sum;
        sum.periodes.resize(static_cast<std::size_t>(count_));
        // For an independent group, the annual budgets of its members are added only under
        // garderTout. Previous, closing and period figures are always added.
        const bool independant = (group.flags & kCompteBudgetIndependant) != 0;
        for (Compte* member : accounts_) {
            if (member == &group || !IsMember(*member, group)) continue;
            // A member group is summed first, so the figures added below already hold its own
            // members.
            if (member->IsGroupe()) Run(*member);
            // For example, a member with budget 500 whose category is not compatible with the
            // group lowers the sum by 500.
            const Montant sign = vedrin_categorie_compatible(member, &group) ? 1 : -1;
            if (!independant || how_.garderTout)
                for (int i = 0; i < 7; ++i) sum.budgets[static_cast<std::size_t>(i)] += sign * member->budgets[i];
            for (int i = 0; i < 6; ++i) sum.previous[static_cast<std::size_t>(i)] += sign * member->previous[i];
            sum.closing += sign * member->storedAmount;
            // The continue skips only the period figures. The annual, previous and closing sums
            // above already include this member.
            if (how_.restriction != nullptr && !DansRestriction(how_.restriction, member->closing)) continue;
            for (int p = 0; p < count_; ++p) {
                vizui::CBudget value;
                ValeurPeriode(doc_, p, member->number, value);
                sum.periodes[static_cast<std::size_t>(p)][0] += sign * value.amounts[0];
                sum.periodes[static_cast<std::size_t>(p)][1] += sign * value.amounts[1];
            }
        }
        // The group is taken off the path only after its sums are written. Another parent that
        // reaches it later sums it again instead of skipping it.
        WriteBack(group, sum, independant);
        chain_.erase(&group);
    }

private:
    bool IsMember(const Compte& account, const Compte& group) const
    {
        // Hidden accounts count only in the list variant or when the budget presentation shows
        // hidden accounts.
        if (!how_.liste && account.IsCache() && !caches_) return false;
        if (!MemeNumero(account.group, group.number)) return false;
        return how_.restriction == nullptr || (account.flags & kToujoursCompte) != 0 ||
               DansRestriction(how_.restriction, account.number);
    }

    void WriteBack(Compte& group, const Cumul& sum, bool independant)
    {
        // The group's annual budgets are replaced only when writing is asked for and neither the
        // independent flag nor garderTout keeps them. Under garderTout only memberSums and the
        // period entries receive the sums.
        if (how_.ecritBudgets && !independant && !how_.garderTout) {
            for (int i = 0; i < 7; ++i) group.budgets[i] = sum.budgets[static_cast<std::size_t>(i)];
            for (int i = 0; i < 6; ++i) group.previous[i] = sum.previous[static_cast<std::size_t>(i)];
        }
        const bool writesSums = how_.garderTout || (how_.ecritBudgets && !independant);
        if (writesSums) {
            if (how_.liste) group.memberSums[0] = sum.budgets[0];
            group.memberSums[1] = sum.budgets[1];
            group.memberSums[2] = sum.budgets[2];
            for (int p = 0; p < count_; ++p) {
                // Only periods that already have an entry for the group are written. The entry is
                // reset to a default CBudget first, so none of its older fields survive.
                vizui::CBudget* value = FindBudgetValue(doc_, p, group.number, false, kCarteComptes);
                if (value == nullptr) continue;
                *value = vizui::CBudget{};
                value->amounts[0] = sum.periodes[static_cast<std::size_t>(p)][0];
                value->amounts[1] = sum.periodes[static_cast<std::size_t>(p)][1];
            }
        }
        // With a restriction list the group's own previous 0 and closing amount stay untouched,
        // and the restricted sums go only into filtered.
        if (how_.restriction != nullptr) {
            group.filtered[0] = sum.budgets[1];
            if (how_.liste) group.filtered[1] = sum.budgets[0];
            group.filtered[2] = sum.budgets[2];
            group.filtered[3] = sum.previous[0];
            group.filtered[4] = sum.closing;
        } else {
            group.previous[0] = sum.previous[0];
            group.storedAmount = sum.closing;
        }
    }

    CVedrinDoc& doc_;
    // This is a reference: the caller's vector must outlive the GroupSum.
    const std::vector<Compte*>& accounts_;
    SommeGroupe how_;
    int count_;
    bool caches_ = false;
    std::set<const Compte*> chain_;
};

// Gives an empty list when the document has no Vizadu. The filter is cleared so that only the
// category mask narrows the list.
std::vector<Compte*> ComptesCategories(CVedrinDoc& doc, std::uint16_t mask, bool withHidden)
{
    std::vector<Compte*> accounts;
    if (doc.GetVizadu() == nullptr) return accounts;
    Compte filter;
    filter.Clear();
    filter.category = mask;
    vedrin_comptes_vecteur(&accounts, doc.GetVizadu(), &filter, true, true, false, false, !withHidden);
    return accounts;
}

// The file may word its statement texts its own way.
std::string Texte(CVedrinDoc& doc, int id) { return LoadStringLangue(doc, doc.TextesCourants(), id); }

// Returns null when the id names no object, or names one that is not a CCentreCharge.
const CCentreCharge* Centre(CVedrinDoc& doc, std::uint16_t id)
{
    return dynamic_cast<const CCentreCharge*>(doc.Listes().centres.GetById(id));
}

}  // namespace

void SumGroupBudgets(CVedrinDoc& doc, Compte& group, const std::vector<Compte*>& accounts, const SommeGroupe& how)
{
    // A fresh GroupSum per call starts with an empty chain_.
    GroupSum(doc, accounts, how).Run(group);
}

int RecalcBudgetsComptes(CVedrinDoc& doc, std::uint16_t categoryMask, const char* from, const char* to, int action,
                         int force)
{
    // With either bound non-empty, processing stays off until an account number equals from
    // exactly (case-sensitive, unlike group matching).
    const bool limits = (from != nullptr && from[0] != 0) || (to != nullptr && to[0] != 0);
    const std::vector<Compte*> accounts = ComptesCategories(doc, categoryMask, true);
    bool processing = !limits;
    SommeGroupe how;
    how.ecritBudgets = force != 0 || IsBudgetsAuto(doc);
    for (Compte* account : accounts) {
        if (!processing && from != nullptr && std::string(account->number) == from) processing = true;
        // Titles are cleared before the range test, so this happens wherever they lie in the list.
        if (account->IsTitre()) {
            account->budgets[1] = account->budgets[2] = 0;
            continue;
        }
        if (processing && account->IsGroupe()) {
            if (action == 0) {
                SumGroupBudgets(doc, *account, accounts, how);
            } else {
                // Clearing sets only amount 0 of the period entries that already exist for the
                // group; "Budget +1" is kept.
                for (int p = 0; p < PeriodCount(doc); ++p)
                    if (vizui::CBudget* value = FindBudgetValue(doc, p, account->number, false, kCarteComptes))
                        value->amounts[0] = 0;
            }
        }
        // The break comes after the account is processed, so the account numbered to is included.
        if (limits && to != nullptr && std::string(account->number) == to) break;
    }
    return 0;
}

void ResetBudgetTotals(CVedrinDoc& doc)
{
    DocBudgets& store = doc.ChartState().budgets;
    for (Compte& record : store.totaux) record.Clear();
    store.totaux[DocBudgets::kTotalCharges].SetTitreToutesLangues(Texte(doc, IDS_TOTAL_EXPENSES).c_str());
    store.totaux[DocBudgets::kTotalProduits].SetTitreToutesLangues(Texte(doc, IDS_TOTAL_REVENUE).c_str());
    store.totaux[DocBudgets::kTotalResultat].SetTitreToutesLangues(Texte(doc, IDS_TOTAL_RESULT).c_str());
    store.totaux[DocBudgets::kTotalCharges].category = kCatCharge;
    store.totaux[DocBudgets::kTotalProduits].category = kCatProduit;
    store.totaux[DocBudgets::kTotalVide].flags = kCompteTitreFlag;
    store.titreTotalCentres = Texte(doc, IDS_TOTAL);
}

// Amounts are added unsigned; any sign between categories is applied by the caller when it builds
// the result row.
void AddBudgetTotals(Compte& total, const Compte& other)
{
    total.debit += other.debit;
    total.credit += other.credit;
    for (int i = 0; i < 7; ++i) total.budgets[i] += other.budgets[i];
    for (int i = 0; i < 6; ++i) total.previous[i] += other.previous[i];
}

void RecalcBudgets(CVedrinDoc& doc)
{
    // Hidden accounts are included exactly when the budget presentation shows them.
    RecalcBudgets(doc, ComptesCategories(doc, 0, doc.Params().budget.o.m_bCaches != 0));
}

void RecalcBudgets(CVedrinDoc& doc, const std::vector<Compte*>& accounts)
{
    SommeGroupe how;
    // garderTout makes every group receive its member sums, while an independent group still keeps
    // its typed annual budgets.
    how.garderTout = true;
    // A group whose own number is its group is not summed. Each remaining group is summed even if
    // an earlier call already reached it as a member.
    for (Compte* account : accounts)
        if (account->IsGroupe() && !MemeNumero(account->number, account->group))
            SumGroupBudgets(doc, *account, accounts, how);
    ResetBudgetTotals(doc);
    auto& totaux = doc.ChartState().budgets.totaux;
    Compte& charges = totaux[DocBudgets::kTotalCharges];
    Compte& produits = totaux[DocBudgets::kTotalProduits];
    for (const Compte* account : accounts) {
        // Only detail accounts feed the totals, so group sums are never counted twice. An account
        // in both categories is added to both rows.
        if (!account->IsDetail()) continue;
        if (account->category & kCatCharge) AddBudgetTotals(charges, *account);
        if (account->category & kCatProduit) AddBudgetTotals(produits, *account);
    }
    Compte& result = totaux[DocBudgets::kTotalResultat];
    result.debit = charges.debit + produits.debit;
    result.credit = charges.credit + produits.credit;
    // For example, revenue budget 1000 and expense budget 700 give a result of 300.
    for (int i = 0; i < 7; ++i) result.budgets[i] = produits.budgets[i] - charges.budgets[i];
    for (int i = 0; i < 6; ++i) result.previous[i] = produits.previous[i] - charges.previous[i];
}

void RepartitBudgetCompte(CVedrinDoc& doc, Compte& account)
{
    const CCentreCharge* code = Centre(doc, account.budgetCentre);
    // Only distribution-kind codes distribute; for any other account the per-centre amounts are
    // left as they are.
    if (code == nullptr || code->kind != CCentreCharge::kRepartition) return;
    const Montant budget = account.budgets[1];
    const double total = code->GetTotalParts();
    Montant distributed = 0;
    Montant largest = 0;
    std::uint16_t largestTarget = 0;  // 0: no line stored anything
    for (std::size_t i = 0; i < code->GetRepartitionCount(); ++i) {
        const CentreRepartition& line = code->GetRepartitionAt(i);
        Montant part = 0;
        // Shares that total 0 give every line 0; the whole budget is then the remainder.
        if (total != 0.0)
            DoubleToMontant(doc, part, MontantToDouble(doc, budget) * static_cast<double>(line.share) / total);
        // A line that SetBudgetCentreCompte refuses counts neither in distributed nor in the
        // choice of the largest line.
        if (!SetBudgetCentreCompte(doc, account.number, line.target, part)) continue;
        distributed += part;
        // The remainder goes to the largest part by size, the later line on equality, so that a
        // negative budget keeps a target too.
        if (std::llabs(part) >= std::llabs(largest)) {
            largest = part;
            largestTarget = line.target;
        }
    }
    // With shares totalling 0, every part is 0. The last stored line wins the tie and receives the
    // whole budget.
    if (largestTarget != 0) SetBudgetCentreCompte(doc, account.number, largestTarget, largest + budget - distributed);
}

void RecalcBudgetsAnalytiques(CVedrinDoc& doc)
{
    if (doc.GetVizadu() == nullptr) return;
    PtrListWalk<Compte>(&doc.GetVizadu()->comptes, 0, [&](Compte* a, int) {
        if (a->IsDetail() && ModeCalcul(*a) == kBudgetRepartition) {
            // The old per-centre amounts are erased first. Centres that are no longer lines of the
            // code would otherwise keep their former amounts.
            doc.ChartState().budgets.centresParCompte.erase(a->number);
            RepartitBudgetCompte(doc, *a);
        }
        // Returning true keeps the walk going over every account.
        return true;
    });
}

void UpdateBudgetsFromCentres(CVedrinDoc& doc)
{
    if (doc.GetVizadu() == nullptr) return;
    PtrListWalk<Compte>(&doc.GetVizadu()->comptes, 0, [&](Compte* a, int) {
        // Accounts flagged kCompteResultatInter keep their budget 1 even in automatic mode.
        if (a->IsDetail() && !(a->flags & kCompteResultatInter) && ModeCalcul(*a) == kBudgetAutomatique)
            a->budgets[1] = SumBudgetCentres(doc, a->number);
        return true;
    });
}

}  // namespace budgets
