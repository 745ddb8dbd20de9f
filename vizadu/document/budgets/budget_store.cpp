/*
 * Keeps the budget figures that sit beside the account records, all of them in the document's
 * ChartState().budgets and reached through Store. Days map to imputation periods by walking the
 * first days of the period records. Each period holds maps of budget values; FindBudgetValue picks
 * one by which, by the budget presentation's centre filter and by whether a missing key may be
 * created, and GetBudgetPeriode then chooses the amount the shown presentation reads. The annual
 * per-centre amounts of each account live apart in centresParCompte and feed mode-1 accounts
 * through SetBudgetCentre. The Purge functions drop keys that name no account or no centre.
 */
#include "vizadu/document/budgets/budget_store.h"

#include <algorithm>

#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/records.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/engine/records/centre_charge.h"
#include "vizadu/params/doc_favori.h"
#include "vizadu/text/date_text.h"

namespace budgets {
namespace {

// IsBudgetsAuto and SetBudgetsAuto read and write only this bit of optionsSaisie; the other bits
// keep their values.
constexpr std::uint32_t kOptionBudgetsAuto = 0x40000000;  // bit of the document's entry option word
// The presentation kind whose budget column GetBudgetPeriode chooses from the analysis parameters'
// m_nBudget.
constexpr int kKindAnalytique = 17;
// When m_nBudget equals this, the presentation reads amounts[0] of a period value;
// kColonneBudgetSuivant reads amounts[1], and any other column gives 0.
constexpr int kColonneBudget = 4;       // cost-centre presentation: column kind of "Budget"
constexpr int kColonneBudgetSuivant = 5;

DocBudgets& Store(CVedrinDoc& doc) { return doc.ChartState().budgets; }

// Guards every index into DocBudgets::periodes; for a negative or too large period the callers
// return null, 0 or nothing.
bool PeriodInTable(int period) { return period >= 0 && period < DocBudgets::kPeriodes; }

// dynamic_cast gives null when the list's object for the id is not a CCentreCharge, so callers
// only need to test for null.
const CCentreCharge* CentreById(CVedrinDoc& doc, std::uint16_t id)
{
    return dynamic_cast<const CCentreCharge*>(doc.Listes().centres.GetById(id));
}

const CCentreCharge* CentreByCode(CVedrinDoc& doc, const std::string& code)
{
    // Only a positive id is looked up; an id of 0 or below counts as no such centre.
    const std::int16_t id = doc.Listes().centres.FindIdByName(code.c_str());
    return id > 0 ? CentreById(doc, static_cast<std::uint16_t>(id)) : nullptr;
}

// The budget selection mark of a cost centre (the last of its four flag bytes).
bool MarqueBudget(const CCentreCharge& centre) { return centre.flags[3] != 0; }

// With no Vizadu core every number counts as missing, so a purge run at that point empties the
// maps it walks.
bool CompteExiste(CVedrinDoc& doc, const std::string& number)
{
    return doc.GetVizadu() != nullptr && CompteMapGet(doc.GetVizadu(), number.c_str()) != nullptr;
}

// drop returns true for each key to erase; map::erase returns the next iterator, which keeps the
// walk valid while entries are removed.
template <typename Map, typename Keep>
void EraseIf(Map& map, Keep drop)
{
    for (auto it = map.begin(); it != map.end();)
        it = drop(it->first) ? map.erase(it) : std::next(it);
}

}  // namespace

int PeriodCount(const CVedrinDoc& doc)
{
    // nbPeriodes is clamped to 0 .. kPeriodesImputation whatever it holds; the const_cast is there
    // to reach the non-const Fichier accessor.
    return std::clamp(const_cast<CVedrinDoc&>(doc).Fichier().nbPeriodes, 0, CVedrinDoc::kPeriodesImputation);
}

std::uint16_t GetPeriodeOfDate(const CVedrinDoc& doc, std::int32_t day, int* position)
{
    // With a null position the writes land in this local, so the body never has to test position
    // again.
    int ignored = 0;
    int& where = position != nullptr ? *position : ignored;
    where = kPositionInterieure;
    const int count = PeriodCount(doc);
    if (count == 0) return 0;
    // Period i covers the days from the start of record i - 1 to the day before the start of
    // record i, and the loop stops at the first start beyond the day. With records starting 1 Jan,
    // 1 Feb and 1 Mar, 15 Feb stops at i = 2 and returns period 2.
    auto& records = const_cast<CVedrinDoc&>(doc).PeriodesImputation();
    const auto start = [&](int i) { return static_cast<std::uint32_t>(records[static_cast<std::size_t>(i)].start); };
    const auto d = static_cast<std::uint32_t>(day);
    for (int i = 0; i < count; ++i) {
        if (start(i) <= d) continue;
        // A day before the first record's start falls in no period.
        if (i == 0) return 0;
        // For a one-day period both tests hold, and the later assignment leaves
        // kPositionDernierJour.
        if (d == start(i - 1)) where = kPositionPremierJour;
        // The i + 1 < count test keeps the last-day mark off the period that ends just before the
        // last record; for example 30 Dec returns count - 1 with the interior position.
        if (d + 1 == start(i) && i + 1 < count) where = kPositionDernierJour;  // a one-day period ends here
        return static_cast<std::uint16_t>(i);
    }
    // Past the last record's start, only the document's dateMax belongs to a period: the last one,
    // count - 1, on its last day. Any other later day gives 0.
    if (day != doc.Options().dateMax) return 0;
    where = kPositionDernierJour;
    return static_cast<std::uint16_t>(count - 1);
}

std::int32_t GetPeriodeStart(const CVedrinDoc& doc, int n)
{
    const int count = PeriodCount(doc);
    if (count == 0) return 0;
    // Because n is clamped, 0 acts as 1 and anything past count acts as count.
    n = std::clamp(n, 1, count);
    const std::int32_t first = const_cast<CVedrinDoc&>(doc).PeriodesImputation()[static_cast<std::size_t>(n - 1)].start;
    // For n = count the start is one day after the last record's day. With the test records ending
    // on 31 Dec 2026, n = 6 gives 1 Jan 2027.
    return n == count ? first + 1 : first;
}

void ShiftPeriodesOneYear(CVedrinDoc& doc)
{
    // The loop walks the whole table that PeriodesImputation returns, including records beyond
    // PeriodCount.
    for (PeriodeImputation& record : doc.PeriodesImputation()) {
        vizui::DayNumber day = record.start;
        vizui::AddToDate(day, 1, 0, 0);
        record.start = day;
    }
}

std::string CentreFiltreBudget(CVedrinDoc& doc)
{
    const auto& o = doc.Params().budget;
    // Empty unless the budget presentation is shown with its centre filter on; an id that names no
    // cost centre also gives empty.
    if (doc.GetPresentationKind() != presentation::kBudgetSuivant || o.o.m_bCode == 0) return {};
    const CCentreCharge* centre = CentreById(doc, o.m_nCode);
    return centre != nullptr ? centre->GetCode() : std::string();
}

vizui::CBudget* FindBudgetValue(CVedrinDoc& doc, int period, const std::string& key, bool noCreate, int which)
{
    if (!PeriodInTable(period)) return nullptr;
    BudgetsPeriode& record = Store(doc).periodes[static_cast<std::size_t>(period)];
    // Any which other than kCarteComptes reads map kCarteCentres, which is keyed by centre code.
    BudgetsComptes* map = &record.comptes[kCarteCentres];
    if (which == kCarteComptes) {
        const std::string centre = CentreFiltreBudget(doc);
        // With a filter the key is looked up among that centre's accounts; centres[centre] creates
        // the centre's entry even when noCreate is set.
        map = centre.empty() ? &record.comptes[kCarteComptes] : &record.centres[centre];
    }
    const auto found = map->find(key);
    if (found != map->end()) return &found->second;
    if (noCreate) return nullptr;
    // GetBudgetPeriode reaches this line, so a plain read also leaves a zero entry for the key.
    return &(*map)[key];
}

void GetBudgetValue(CVedrinDoc& doc, int period, const std::string& account, vizui::CBudget& out,
                    bool fromPeriodMap, std::uint16_t centreId)
{
    // out is cleared first, so every early return leaves zeros and the sums below start from 0.
    out = vizui::CBudget{};
    if (!PeriodInTable(period)) return;
    if (fromPeriodMap) {
        // This branch reads the accounts' map under the presentation's filter without creating
        // anything, and copies only the first two amounts.
        if (const vizui::CBudget* value = FindBudgetValue(doc, period, account, true, kCarteComptes)) {
            out.amounts[0] = value->amounts[0];
            out.amounts[1] = value->amounts[1];
        }
        return;
    }
    const auto& table = Store(doc).periodes[static_cast<std::size_t>(period)].centres;
    // Codes naming no centre in the list are skipped, as are unmarked centres when centreId is 0.
    // With ADM marked and holding 100 for the account and VENTE marked and holding 30,
    // out.amounts[0] becomes 130.
    for (const auto& [code, map] : table) {
        const CCentreCharge* centre = CentreByCode(doc, code);
        if (centre == nullptr) continue;
        if (centreId != 0 ? centre->GetId() != centreId : !MarqueBudget(*centre)) continue;
        const auto found = map.find(account);
        if (found == map.end()) continue;
        out.amounts[0] += found->second.amounts[0];
        out.amounts[1] += found->second.amounts[1];
    }
}

Montant GetBudgetPeriode(CVedrinDoc& doc, int period, const std::string& key, int which, bool fromRow)
{
    // noCreate is false here, so even a presentation that ends in the default branch leaves a zero
    // entry behind.
    vizui::CBudget* found = FindBudgetValue(doc, period, key, false, which);
    if (found == nullptr) return 0;
    vizui::CBudget value = *found;
    switch (doc.GetPresentationKind()) {
    // The budget presentation reads "Budget +1" when m_nBudget1 is set; SetBudgetPeriode writes to
    // the same column.
    case presentation::kBudgetSuivant: return value.amounts[doc.Params().budget.o.m_nBudget1 != 0 ? 1 : 0];
    case kind::kPP: {
        const auto& pp = doc.Params().pp.o;
        if (pp.m_bCentres != 0) {
            // fromRow returns the account's budget column rather than a period value; a missing
            // account or core gives 0.
            if (fromRow) {
                const Compte* account = doc.GetVizadu() ? CompteMapGet(doc.GetVizadu(), key.c_str()) : nullptr;
                return account != nullptr ? account->budgetColumn : 0;
            }
            // GetBudgetValue overwrites the looked-up value: it reads the accounts' map when
            // m_bBudgetsCentres is 0, and otherwise sums the period's marked centres.
            GetBudgetValue(doc, period, key, value, pp.m_bBudgetsCentres == 0, 0);
        }
        // m_bBudgetPeriodique1 takes precedence over m_bBudgetPeriodique; with neither set the
        // profit and loss reads 0.
        if (pp.m_bBudgetPeriodique1 != 0) return value.amounts[1];
        return pp.m_bBudgetPeriodique != 0 ? value.amounts[0] : 0;
    }
    case kKindAnalytique: {
        const int column = doc.Params().analyt.o.m_nBudget;
        return column == kColonneBudget ? value.amounts[0] : column == kColonneBudgetSuivant ? value.amounts[1] : 0;
    }
    default: return 0;
    }
}

void SetBudgetPeriode(CVedrinDoc& doc, int period, const std::string& key, Montant amount, int which)
{
    // A missing value is created. The column follows m_nBudget1 whatever presentation is shown,
    // and a period outside the table stores nothing.
    if (vizui::CBudget* value = FindBudgetValue(doc, period, key, false, which))
        value->amounts[doc.Params().budget.o.m_nBudget1 != 0 ? 1 : 0] = amount;
}

BudgetsComptes* GetBudgetMapCentre(CVedrinDoc& doc, int period, std::uint16_t centreId)
{
    const CCentreCharge* centre = CentreById(doc, centreId);
    if (!PeriodInTable(period) || centre == nullptr) return nullptr;
    // centres[...] creates an empty map for a centre that has none, so once the checks pass the
    // pointer is never null.
    return &Store(doc).periodes[static_cast<std::size_t>(period)].centres[centre->GetCode()];
}

bool SetBudgetCentreCompte(CVedrinDoc& doc, const std::string& account, std::uint16_t centreId, Montant amount)
{
    const CCentreCharge* centre = CentreById(doc, centreId);
    if (centre == nullptr) return false;
    // The amount is keyed by the centre's code, not its id. Only amounts[0] is written, and
    // missing account or centre entries are created.
    Store(doc).centresParCompte[account][centre->GetCode()].amounts[0] = amount;
    return true;
}

void SetBudgetCentre(CVedrinDoc& doc, const std::string& account, const CCentreCharge& centre, Montant amount,
                     bool recompute)
{
    Store(doc).centresParCompte[account][centre.GetCode()].amounts[0] = amount;
    // The amount is already stored at this point, so without recompute or a core only the
    // per-centre table changes.
    if (!recompute || doc.GetVizadu() == nullptr) return;
    Compte* record = CompteMapGet(doc.GetVizadu(), account.c_str());
    // Only a detail account whose mode reads as kBudgetAutomatique takes the sum of all its
    // per-centre amounts; for example, 120 for ADM and 30 for VENTE give 150.
    if (record != nullptr && record->IsDetail() && ModeCalcul(*record) == kBudgetAutomatique)
        record->budgets[1] = SumBudgetCentres(doc, account);
}

Montant GetBudgetCentreCompte(CVedrinDoc& doc, const std::string& account, const std::string& centreCode)
{
    const auto& store = Store(doc).centresParCompte;
    // Both lookups use find, so a read never adds an account or centre entry.
    const auto found = store.find(account);
    if (found == store.end()) return 0;
    const auto amount = found->second.find(centreCode);
    return amount != found->second.end() ? amount->second.amounts[0] : 0;
}

Montant SumBudgetCentres(CVedrinDoc& doc, const std::string& account)
{
    const auto& store = Store(doc).centresParCompte;
    const auto found = store.find(account);
    // Every stored centre of the account counts, whatever its budget mark.
    Montant sum = 0;
    if (found != store.end())
        for (const auto& [code, value] : found->second) sum += value.amounts[0];
    return sum;
}

bool HasBudgetsCentresComptes(CVedrinDoc& doc)
{
    // True as soon as either store holds anything, even amounts of 0.
    return !Store(doc).centresParCompte.empty() || doc.Params().budget.m_Centres.GetCount() > 0;
}

int GetCentresCount(CVedrinDoc& doc) { return static_cast<int>(doc.Listes().centres.GetCount()); }

void ResetBudgetCalcForCentre(CVedrinDoc& doc, const CCentreCharge& centre)
{
    if (doc.GetVizadu() == nullptr) return;
    // Only detail accounts in distribution mode that point at this centre's id are reset; their
    // amounts in centresParCompte stay as they are.
    PtrListWalk<Compte>(&doc.GetVizadu()->comptes, 0, [&](Compte* a, int) {
        if (a->IsDetail() && a->budgetMode == kBudgetRepartition && a->budgetCentre == centre.GetId()) {
            a->budgetMode = kBudgetIndependant;
            a->budgetCentre = 0;
        }
        return true;
    });
}

std::uint32_t ModeCalcul(const Compte& account)
{
    // budgetMode is unsigned, so every value above kBudgetRepartition reads as kBudgetIndependant;
    // the stored field itself is not changed.
    return account.budgetMode <= kBudgetRepartition ? account.budgetMode : kBudgetIndependant;
}

bool IsBudgetsAuto(const CVedrinDoc& doc) { return (doc.Etat().optionsSaisie & kOptionBudgetsAuto) != 0; }

void SetBudgetsAuto(CVedrinDoc& doc, bool on)
{
    auto& word = doc.Etat().optionsSaisie;
    word = on ? (word | kOptionBudgetsAuto) : (word & ~kOptionBudgetsAuto);
}

void PurgePeriodBudgets(CVedrinDoc& doc)
{
    // Only the first PeriodCount periods and only their accounts' maps are purged; the
    // kCarteCentres maps and the centre tables are not touched here.
    for (int i = 0; i < PeriodCount(doc); ++i)
        EraseIf(Store(doc).periodes[static_cast<std::size_t>(i)].comptes[kCarteComptes],
                [&](const std::string& number) { return !CompteExiste(doc, number); });
}

void PurgeBudgetsCentresComptes(CVedrinDoc& doc)
{
    // An account's whole entry is dropped, together with every centre amount under it.
    EraseIf(Store(doc).centresParCompte, [&](const std::string& number) { return !CompteExiste(doc, number); });
}

void PurgeBudgetCentresPeriodes(CVedrinDoc& doc)
{
    // Walks every period record of the store, not just the first PeriodCount, and drops whole
    // centre maps whose code the list no longer holds.
    for (BudgetsPeriode& record : Store(doc).periodes)
        EraseIf(record.centres, [&](const std::string& code) { return CentreByCode(doc, code) == nullptr; });
}

}  // namespace budgets
