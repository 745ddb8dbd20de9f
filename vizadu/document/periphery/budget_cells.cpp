// Budget grid cells: texts by column, typed amounts stored into the field behind the cell.
#include "vizadu/document/periphery/budget_cells.h"

#include "vizadu/engine/records/centre_charge.h"
#include "vizadu/document/budgets/budget_computation.h"
#include "vizadu/document/budgets/budget_store.h"
#include "vizadu/document/chart/chart_state.h"
#include "vizadu/document/services/input.h"
#include "vizadu/engine/core/engine_errors.h"
#include "vizadu/engine/core/records.h"
#include "vizadu/document/core/vedrin_doc.h"

namespace {

// The slot counts of account.budgets and account.previous; an index outside them reads as zero and
// is refused on write.
constexpr int kSlotsBudget = 7;
constexpr int kSlotsPrecedents = 6;

// Amounts and titles of a deeper account move right by two blanks a level.
std::string Retrait(const Compte& account, const BudgetAffichage& display)
{
    // Two blanks a level, so level 3 gives six. CelluleMontant appends them after an amount, while
    // NumeroTitre puts them before a title.
    return (display.options & BudgetAffichage::kIndente) ? std::string(2u * account.level, ' ') : std::string();
}

// A zero amount keeps the amount format but leaves the text empty, and the indent then stays off
// as well.
BudgetCellule CelluleMontant(CVedrinDoc& doc, Montant amount, const std::string& indent = {})
{
    BudgetCellule cell;
    cell.format = BudgetCellule::kMontant;
    if (amount != 0) {
        FormatMontant(doc, amount, cell.texte, doc.Formats().montant.decimals, false);
        cell.texte += indent;
    }
    return cell;
}

BudgetCellule NumeroTitre(CVedrinDoc& doc, Compte& account, int column, const BudgetAffichage& display)
{
    // Callers pass only columns 0 and 1: column 0 is the bare number and any other the indented
    // title.
    if (column == 0)
        return {account.GetNumero(), BudgetCellule::kNumero, 0};
    return {Retrait(account, display) + doc.GetCompteTitre(account), BudgetCellule::kTitre, 0};
}

// Reads the typed amount with the amount format's decimals: 0 whole text read, 1 characters left over.
int LitMontant(CVedrinDoc& doc, const std::string& text, Montant& out)
{
    out = 0;
    return ParseMontantAuto(doc, text.c_str(), &out, doc.Formats().montant.decimals);
}

// The same, refusing a text with characters after the amount: 0 or 41014.
int LitMontantEntier(CVedrinDoc& doc, const std::string& text, Montant& out)
{
    // Every failing read maps to the one error code, and the callers then store nothing.
    return LitMontant(doc, text, out) != 0 ? engine::ERR_MONTANT_INCORRECT : 0;
}

// The map of a period column that holds the row's budget: the accounts' map (or, with the cost-centre
// filter, that centre's accounts), or the cost centres' map; null outside the periods.
BudgetsComptes* CartePeriode(CVedrinDoc& doc, int column, const BudgetPeriodesVue& view, bool centres)
{
    // Column 2 is the first period shown: with premiere at 3, column 4 is period 5. Columns 0 and
    // 1 give null, as do periods before 0 or from DocBudgets::kPeriodes on.
    const int period = view.premiere + column - 2;
    if (column < 2 || period < 0 || period >= DocBudgets::kPeriodes)
        return nullptr;
    BudgetsPeriode& budgets = doc.ChartState().budgets.periodes[static_cast<std::size_t>(period)];
    if (centres)
        return &budgets.comptes[1];
    return view.centreFiltre.empty() ? &budgets.comptes[0] : &budgets.centres[view.centreFiltre];
}

BudgetCellule CellulePeriode(CVedrinDoc& doc, const BudgetsComptes* map, const std::string& key,
                             const BudgetPeriodesVue& view, const std::string& indent = {})
{
    if (map == nullptr)
        return {};
    const auto found = map->find(key);
    // A key missing from the map shows as zero, so an empty text; budgetSuivant picks the second
    // of the two amounts.
    return CelluleMontant(doc, found != map->end() ? found->second.amounts[view.budgetSuivant ? 1 : 0] : 0, indent);
}

int StockePeriode(CVedrinDoc& doc, BudgetsComptes* map, const std::string& key, const std::string& text,
                  const BudgetPeriodesVue& view)
{
    if (map == nullptr)
        return 1;
    Montant amount = 0;
    LitMontant(doc, text, amount);  // what was read before a stray character is kept
    (*map)[key].amounts[view.budgetSuivant ? 1 : 0] = amount;
    // Answers 0 whatever the read returned, so a period edit is never refused for its text.
    return 0;
}

}  // namespace

// Picks by source.kind the balance, a slot of budgets, a slot of previous or the stored amount. An
// unknown kind or a slot index out of range reads as zero.
Montant GetBudgetSource(const BudgetSource& source, const Compte& account)
{
    switch (source.kind) {
    case BudgetSource::kSolde:
        return account.GetSolde();
    case BudgetSource::kBudget:
        return source.index >= 0 && source.index < kSlotsBudget ? account.budgets[source.index] : 0;
    case BudgetSource::kPrecedent:
        return source.index >= 0 && source.index < kSlotsPrecedents ? account.previous[source.index] : 0;
    case BudgetSource::kExtra:
        return account.storedAmount;
    default:
        return 0;
    }
}

// Only the budget slots, the slots of previous and the stored amount can be written; kSolde and
// unknown kinds answer false and change nothing.
bool SetBudgetSource(const BudgetSource& source, Compte& account, Montant amount)
{
    switch (source.kind) {
    case BudgetSource::kBudget:
        if (source.index < 0 || source.index >= kSlotsBudget)
            return false;
        account.budgets[source.index] = amount;
        return true;
    case BudgetSource::kPrecedent:
        if (source.index < 0 || source.index >= kSlotsPrecedents)
            return false;
        account.previous[source.index] = amount;
        return true;
    case BudgetSource::kExtra:
        account.storedAmount = amount;
        return true;
    default:
        return false;
    }
}

BudgetCellule CellBudgetCentre(CVedrinDoc& doc, const BudgetLigne& row, int column)
{
    if (!row.centre)
        return {};
    switch (column) {
    case 0:
        return {row.centre->GetCode(), BudgetCellule::kCode, 0};
    case 1:
        return {row.centre->GetLibelle(), BudgetCellule::kTitre, 0};
    case 2:
    case 3:
        // Columns 2 and 3 show the centre's first two budgets, indexed as column minus 2.
        return CelluleMontant(doc, row.centre->budgets[static_cast<std::size_t>(column - 2)]);
    default:
        return {};
    }
}

BudgetCellule CellBudgetCompte(CVedrinDoc& doc, const BudgetLigne& row, int column, const BudgetAffichage& display)
{
    if (!row.compte)
        return {};
    Compte& account = *row.compte;
    if (column < 2)
        return NumeroTitre(doc, account, column, display);
    // With balances hidden, every amount column is an empty amount cell; with them shown, a column
    // past 5 gives a default cell.
    if (!display.voitSoldes)
        return {{}, BudgetCellule::kMontant, 0};
    const std::string indent = Retrait(account, display);
    // Column 2 is the balance, left empty for an account without movement. Columns 3 to 5 take
    // their source from kColonnesBudgetCompte at column minus 3.
    if (column == 2)
        return account.IsSansMouvement() ? BudgetCellule{{}, BudgetCellule::kMontant, 0}
                                         : CelluleMontant(doc, account.GetSolde(), indent);
    if (column > 5)
        return {};
    const Montant amount = GetBudgetSource(kColonnesBudgetCompte[column - 3], account);
    // A flagged account's columns 4 and 5 get colour 1 when the amount is below the balance and 2
    // otherwise, equality included.
    BudgetCellule cell = CelluleMontant(doc, amount, indent);
    // Accounts that follow their budget colour the two later amounts against the balance.
    if (column >= 4 && (account.flags & 0x80000000u))
        cell.couleur = amount < account.GetSolde() ? 1 : 2;
    return cell;
}

BudgetCellule CellBudgetSources(CVedrinDoc& doc, const BudgetLigne& row, int column,
                                const std::vector<BudgetSource>& sources, const BudgetAffichage& display)
{
    if (!row.compte)
        return {};
    if (column < 2)
        return NumeroTitre(doc, *row.compte, column, display);
    // The column indexes sources directly, so entries 0 and 1 are never shown, columns 0 and 1
    // being the number and title.
    if (column >= static_cast<int>(sources.size()))
        return {};
    return CelluleMontant(doc, GetBudgetSource(sources[static_cast<std::size_t>(column)], *row.compte),
                    Retrait(*row.compte, display));
}

int ParseBudgetCompte(CVedrinDoc& doc, int column, const std::string& text, const BudgetLigne& row)
{
    // Only columns 3 to 5 take input; the balance in column 2 is never written.
    if (!row.compte || column < 3 || column > 5)
        return 1;
    Montant amount = 0;
    const int result = LitMontantEntier(doc, text, amount);
    // A text with characters after the amount is refused and nothing is stored; the answer of
    // SetBudgetSource is not checked.
    if (result == 0)
        SetBudgetSource(kColonnesBudgetCompte[column - 3], *row.compte, amount);
    return result;
}

int ParseBudgetCentre(CVedrinDoc& doc, int column, const std::string& text, const BudgetLigne& row)
{
    // Columns 2 and 3 map to the centre's budgets 0 and 1, the same ones its cells show.
    if (!row.centre || column < 2 || column > 3)
        return 1;
    Montant amount = 0;
    const int result = LitMontantEntier(doc, text, amount);
    if (result == 0)
        row.centre->budgets[static_cast<std::size_t>(column - 2)] = amount;
    return result;
}

int ParseBudgetSources(CVedrinDoc& doc, int column, const std::string& text, const BudgetLigne& row,
                       const std::vector<BudgetSource>& sources)
{
    if (!row.compte || column < 2 || column >= static_cast<int>(sources.size()))
        return 1;
    // A read-only row answers 0, as if stored, without touching the account.
    if (row.lectureSeule)
        return 0;
    Montant amount = 0;
    LitMontant(doc, text, amount);  // what was read before a stray character is kept
    // A source that cannot be written, such as the balance, answers 1.
    return SetBudgetSource(sources[static_cast<std::size_t>(column)], *row.compte, amount) ? 0 : 1;
}

BudgetCellule CellBudgetPeriode(CVedrinDoc& doc, const BudgetLigne& row, int column, const BudgetPeriodesVue& view,
                                const BudgetAffichage& display)
{
    if (!row.compte)
        return {};
    if (column < 2)
        return NumeroTitre(doc, *row.compte, column, display);
    return CellulePeriode(doc, CartePeriode(doc, column, view, false), row.compte->number, view,
                          Retrait(*row.compte, display));
}

BudgetCellule CellBudgetPeriodeCentre(CVedrinDoc& doc, const BudgetLigne& row, int column, const BudgetPeriodesVue& view)
{
    if (!row.centre)
        return {};
    if (column < 2)
        return CellBudgetCentre(doc, row, column);
    // The code columns come from the centre grid; the period amounts sit in the cost centres' map,
    // keyed by the centre's code.
    return CellulePeriode(doc, CartePeriode(doc, column, view, true), row.centre->GetCode(), view);
}

int ParseBudgetPeriode(CVedrinDoc& doc, int column, const std::string& text, const BudgetLigne& row,
                       const BudgetPeriodesVue& view)
{
    // Accounts are edited only in the kParComptes variant; a column outside the periods gives a
    // null map and so 1.
    if (!row.compte || view.variante != BudgetPeriodesVue::kParComptes)
        return 1;
    return StockePeriode(doc, CartePeriode(doc, column, view, false), row.compte->number, text, view);
}

int ParseBudgetPeriodeCentre(CVedrinDoc& doc, int column, const std::string& text, const BudgetLigne& row,
                             const BudgetPeriodesVue& view)
{
    if (!row.centre)
        return 1;
    return StockePeriode(doc, CartePeriode(doc, column, view, true), row.centre->GetCode(), text, view);
}

namespace {

// The view of the distributed grid's period columns: they begin one column later.
BudgetPeriodesVue VuePeriodesDistribuees(const BudgetPeriodesVue& view)
{
    BudgetPeriodesVue shifted = view;
    // CartePeriode subtracts 2 from the column. With premiere lowered by one, column 3 reads
    // period premiere, since (premiere - 1) + 3 - 2 = premiere, which leaves column 2 to the
    // account's budget.
    shifted.premiere = view.premiere - 1;
    return shifted;
}

int CouleurMode(CVedrinDoc& doc, const Compte& account)
{
    // Automatic and distributed budgets give colour 2. A controlled budget gives 1 when its
    // centres' sum exceeds budgets[1], else 0, as does any other mode.
    switch (budgets::ModeCalcul(account)) {
    case kBudgetAutomatique:
    case kBudgetRepartition: return 2;
    case kBudgetControle: return budgets::SumBudgetCentres(doc, account.number) > account.budgets[1] ? 1 : 0;
    default: return 0;
    }
}

}  // namespace

BudgetCellule CellBudgetDistribue(CVedrinDoc& doc, const BudgetLigne& row, int column, const BudgetPeriodesVue& view,
                                  const BudgetAffichage& display)
{
    if (!row.compte)
        return {};
    Compte& account = *row.compte;
    if (column < 2)
        return NumeroTitre(doc, account, column, display);
    BudgetCellule cell = column == 2 ? CelluleMontant(doc, account.budgets[1], Retrait(account, display))
                                     : CellulePeriode(doc, CartePeriode(doc, column, VuePeriodesDistribuees(view), false),
                                                      account.number, view, Retrait(account, display));
    // The mode colour is set on every amount cell of the row, empty ones included.
    cell.couleur = CouleurMode(doc, account);
    return cell;
}

int ParseBudgetDistribue(CVedrinDoc& doc, int column, const std::string& text, const BudgetLigne& row,
                         const BudgetPeriodesVue& view)
{
    // Unlike the sources grid, a read-only row is refused here with 1. A title account is accepted
    // with 0, but nothing is stored.
    if (!row.compte || row.lectureSeule || column < 2)
        return 1;
    if (row.compte->IsTitre())
        return 0;
    // Period columns are stored without the recalculation below, which only an edit of column 2
    // starts.
    if (column > 2)
        return StockePeriode(doc, CartePeriode(doc, column, VuePeriodesDistribuees(view), false), row.compte->number,
                             text, view);
    Montant amount = 0;
    LitMontant(doc, text, amount);  // what was read before a stray character is kept
    // Column 2 writes budgets[1], the amount that the colour of a controlled budget is checked
    // against.
    row.compte->budgets[1] = amount;
    budgets::RecalcBudgetsAnalytiques(doc);
    return 0;
}
