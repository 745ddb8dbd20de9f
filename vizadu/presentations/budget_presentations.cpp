/*
 * Builds the budget grid in one of five modes, chosen by the budget parameters' mode: accounts
 * with balance and budget columns, accounts by period, cost centres, centres by period, and
 * accounts by centre. Each build recalculates whatever the mode needs, resets the shared grid in
 * the chart state, and appends rows whose cells are text plus optional amount attributes.
 * AccountRows is stateful and decides which accounts become rows and how each row is styled. The
 * grid's accumulators, totals rows and headers are read back later by GetBudgetLigne,
 * GetBudgetColumnTitle and GetBudgetColumnsLocked, so those calls must come after a build.
 */
#include "vizadu/presentations/budget_presentations.h"

#include <algorithm>
#include <vector>

#include "platform/base/cformat.h"
#include "vizadu/document/budgets/budget_computation.h"
#include "vizadu/document/budgets/budget_figures.h"
#include "vizadu/document/budgets/budget_store.h"
#include "vizadu/document/chart/queries.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/services/rights.h"
#include "vizadu/document/services/texts.h"
#include "vizadu/engine/core/balances.h"
#include "vizadu/engine/core/chart.h"
#include "vizadu/engine/core/records.h"
#include "vizadu/engine/records/centre_charge.h"
#include "vizadu/params/program_mode.h"
#include "vizadu/res/resource.h"

namespace budgets {
namespace {

constexpr std::uint32_t kMontreCentralisateurs = 0x2;  // "Affiche les comptes centralisateurs"
constexpr std::uint32_t kEditePrecedents = 0x4;        // "Permet d'éditer les soldes des années précédentes"
// These category bits are masked out before categories are compared in Style, so accounts that
// differ only in them stay in the same category block.
constexpr std::uint16_t kCategoriesIgnorees = 0x100 | 0x400 | 0x800;
constexpr int kStyleCategorie = 2, kStyleGras = 8, kStyleVide = 10;
// kColonnes is the width of the account and period grids; kColonnesCentres is the width of the
// centres-only grid.
constexpr int kColonnes = 20, kColonnesCentres = 8;

const CParamBudget& Params(CVedrinDoc& doc) { return doc.Params().budget; }

std::string Texte(CVedrinDoc& doc, int id) { return LoadStringLangue(doc, doc.TextesCourants(), id); }

// Returns true for an empty title as well as an all-space title, because find_first_not_of returns
// npos for an empty string.
bool TitreVide(CVedrinDoc& doc, Compte& account)
{
    const std::string title = doc.GetCompteTitre(account);
    return title.find_first_not_of(' ') == std::string::npos;
}

// The account rows of modes 0, 1 and 4: which accounts give a row, and the row's style.
class AccountRows {
public:
    // Use one instance per build and call Takes and then Style for each account in chart order;
    // both keep state from the previous account.
    AccountRows(CVedrinDoc& doc, int mode) : doc_(doc), mode_(mode) {}

    // The accounts of the chosen categories in chart order, hidden ones when shown.
    std::vector<Compte*> Accounts() const
    {
        std::vector<Compte*> accounts;
        // With no books loaded the list is empty, so every account-based mode produces only totals
        // rows.
        if (doc_.GetVizadu() == nullptr) return accounts;
        Compte filter;
        filter.Clear();
        // Only the category of the cleared filter is set, from the budget categories parameter;
        // the last argument is true when hidden accounts are not shown.
        filter.category = static_cast<std::uint16_t>(Params(doc_).o.m_nCategories);
        vedrin_comptes_vecteur(&accounts, doc_.GetVizadu(), &filter, true, true, false, false,
                               Params(doc_).o.m_bCaches == 0);
        return accounts;
    }

    // Whether the account gives a row; a run of empty titles gives one.
    bool Takes(Compte& account)
    {
        // Mirror accounts and rejected groups return before previousEmptyTitle_ is updated, so
        // they do not break a run of empty titles.
        if (account.IsMiroir()) return false;
        if (mode_ == 0 && (account.flags & kCompteResultatInter)) return false;
        if (mode_ != 0 && account.IsGroupe() && !(Params(doc_).o.m_nFlags & kMontreCentralisateurs)) return false;
        const bool emptyTitle = account.IsTitre() && TitreVide(doc_, account);
        // With three consecutive blank titles, the first is kept and the next two are dropped. The
        // flag is updated even when the quick filter then rejects the row.
        const bool repeated = emptyTitle && previousEmptyTitle_;
        previousEmptyTitle_ = emptyTitle;
        if (repeated) return false;
        const RechercheRapide& quick = doc_.FiltreRapide();
        // The quick filter applies only when it is active and has a chart predicate.
        return !doc_.IsRapidActive() || !quick.comptePlan || quick.comptePlan(account);
    }

    // The style of a kept row; the category compares with the previous kept row.
    int Style(const Compte& account)
    {
        const int category = account.category & ~kCategoriesIgnorees;
        // Call this only for kept rows, because it advances lastCategory_. For categories 2, 2, 4
        // the styles are 0, 0 and 2, and 8 is added for titles or for groups whose level is below
        // the bold limit.
        int style = (!first_ && category != lastCategory_) ? kStyleCategorie : 0;
        if (account.IsTitre() || (account.IsGroupe() && account.level < Params(doc_).o.m_nGras)) style += kStyleGras;
        first_ = false;
        lastCategory_ = category;
        return style;
    }

    std::string Title(Compte& account, bool indent)
    {
        std::string prefix;
        if (indent)
            for (int i = 0; i < account.level; ++i) prefix += Texte(doc_, IDS_LEVEL_INDENT);
        return prefix + doc_.GetCompteTitre(account);
    }

private:
    CVedrinDoc& doc_;
    int mode_;
    bool previousEmptyTitle_ = false;
    bool first_ = true;
    int lastCategory_ = 0;
};

GrilleBudget& Grille(CVedrinDoc& doc) { return doc.ChartState().budgets.grille; }

void Cellule(LigneBudget& row, int column, const std::string& text, int style)
{
    // A column outside the row's cells is ignored silently, so callers may write past the grid
    // width without harm.
    if (column < 0 || column >= static_cast<int>(row.cellules.size())) return;
    row.cellules[static_cast<std::size_t>(column)] = CelluleBudget{text, style, 0, 0};
}

void CelluleMontant(CVedrinDoc& doc, LigneBudget& row, int column, Montant amount, int style)
{
    if (column < 0 || column >= static_cast<int>(row.cellules.size())) return;
    // The cell text is only the amount indent text; the amount itself travels in the value field,
    // flagged by the amount attribute.
    row.cellules[static_cast<std::size_t>(column)] =
        CelluleBudget{Texte(doc, IDS_AMOUNT_INDENT), style, CelluleBudget::kAttributMontant, amount};
}

// The number and the indented title of an account row.
LigneBudget& RangCompte(CVedrinDoc& doc, AccountRows& rows, Compte& account, int style, bool indent)
{
    LigneBudget& row = Grille(doc).Ajoute(LigneBudget::kCompte, account.number);
    // Title accounts get a single space instead of a number.
    Cellule(row, 0, account.IsTitre() ? std::string(" ") : std::string(account.number), style);
    Cellule(row, 1, rows.Title(account, indent), style);
    return row;
}

// The empty row and the three totals rows that follow the accounts.
void TotauxComptes(CVedrinDoc& doc, bool numberCells)
{
    GrilleBudget& grid = Grille(doc);
    auto& totaux = doc.ChartState().budgets.totaux;
    // The blank separator row is tagged kTotalVide, which GetBudgetLigne answers with 0.
    LigneBudget& empty = grid.Ajoute(LigneBudget::kTotal, {});
    empty.total = DocBudgets::kTotalVide;
    Cellule(empty, 0, {}, kStyleVide);
    for (int which : {DocBudgets::kTotalProduits, DocBudgets::kTotalCharges, DocBudgets::kTotalResultat}) {
        LigneBudget& row = grid.Ajoute(LigneBudget::kTotal, {});
        row.total = which;
        // The number cell is filled only when numberCells is set, or always for the result row.
        // The title comes from the document's totals array indexed by the total kind.
        if (numberCells || which == DocBudgets::kTotalResultat) Cellule(row, 0, {}, kStyleGras);
        Cellule(row, 1, doc.GetCompteTitre(totaux[static_cast<std::size_t>(which)]), kStyleGras);
    }
}

// The empty row and the "Total" row that follow the cost centres.
void TotauxCentres(CVedrinDoc& doc)
{
    // The totals are reset before the total row is added, so that row starts from zero.
    ResetBudgetTotals(doc);
    GrilleBudget& grid = Grille(doc);
    Cellule(grid.Ajoute(LigneBudget::kAucun, {}), 0, {}, kStyleCategorie);
    Cellule(grid.Ajoute(LigneBudget::kTotalCentres, {}), 1, doc.ChartState().budgets.titreTotalCentres, kStyleGras);
}

std::vector<CCentreCharge*> CentresRangs(CVedrinDoc& doc)
{
    return GetCentresCharge(doc, true, true, false, true);
}

bool GardeCentre(CVedrinDoc& doc, const CCentreCharge& centre)
{
    const RechercheRapide& quick = doc.FiltreRapide();
    // With the filter inactive or without text, every centre is kept.
    if (!doc.IsRapidActive() || quick.texte.empty()) return true;
    return centre.MatchesText(quick.texte);
}

void AddCategory(GrilleBudget& grid, const Compte& account, std::size_t place, Montant amount)
{
    // Places beyond the accumulator size are dropped. The charge bit is tested first, so an
    // account with both bits counts as a charge.
    if (place >= GrilleBudget::kPlaces) return;
    if (account.category & kCatCharge)
        grid.charges[place] += amount;
    else if (account.category & kCatProduit)
        grid.produits[place] += amount;
}

void Difference(GrilleBudget& grid)
{
    // For example, products of 500 and charges of 300 in a place give a difference of 200.
    for (std::size_t i = 0; i < GrilleBudget::kPlaces; ++i) grid.difference[i] = grid.produits[i] - grid.charges[i];
}

// The grid of kind 18 whose charges and products arrays the account rows fill.
GrilleBudget& GrilleParCategories(CVedrinDoc& doc)
{
    doc.SetPresentationKind(kKindBudgetsColonnes);
    GrilleBudget& grid = Grille(doc);
    // The grid reset and the zeroed accumulators keep repeated builds from adding onto the
    // previous sums.
    grid.Reset(kColonnes);
    grid.charges.fill(0);
    grid.produits.fill(0);
    return grid;
}

void RecalculAuto(CVedrinDoc& doc, std::uint16_t mask)
{
    // Account budgets are recalculated only when budgets are automatic.
    if (IsBudgetsAuto(doc)) RecalcBudgetsComptes(doc, mask, nullptr, nullptr, 0, 0);
}

void Balances(CVedrinDoc& doc)
{
    if (doc.GetVizadu() == nullptr) return;
    // Group totals are recomputed after the budget recalculation so that the rows read fresh
    // balances.
    vedrin_groupes_calcule(doc.GetVizadu(), nullptr, nullptr);
}

}  // namespace

void BuildBudgetHeaders(CVedrinDoc& doc)
{
    const auto& o = Params(doc).o;
    const int year = doc.GetAnneeExercice();
    auto& headers = Grille(doc).entetes;
    headers.clear();
    if (o.m_bDepuis != 0) {
        // Previous-year columns are clamped to at most 6. For year Y and m_nDepuis 2 they are Y-3,
        // Y-2 and Y-1, with back-counts 2, 1 and 0.
        const int s = std::clamp(o.m_nDepuis, 0, 5);
        for (int j = 0; j <= s; ++j)
            headers.push_back({plat::FormatC("%d", year + j - s - 1), EnteteBudget::kPrecedent, s - j});
    }
    if (o.m_bAnnee != 0) headers.push_back({plat::FormatC("%d", year), EnteteBudget::kSolde, 0});
    if (o.m_bRevise != 0) headers.push_back({plat::FormatC("BR %d", year), EnteteBudget::kRevise, 0});
    if (o.m_bJusqua != 0) {
        // With m_nJusqua 1 the budget columns are Budget Y and Budget Y+1, with indices 0 and 1.
        const int t = std::clamp(o.m_nJusqua, 0, 5);
        for (int j = 0; j <= t; ++j) headers.push_back({plat::FormatC("Budget %d", year + j), EnteteBudget::kBudget, j});
    }
}

std::string GetBudgetColumnTitle(CVedrinDoc& doc, int n)
{
    const auto& headers = Grille(doc).entetes;
    // Grid columns 0 and 1 are the number and the title, so column n maps to header n-2; any other
    // column gives an empty title.
    return n >= 2 && n - 2 < static_cast<int>(headers.size()) ? headers[static_cast<std::size_t>(n - 2)].titre
                                                              : std::string();
}

void BuildBudgetsComptes(CVedrinDoc& doc)
{
    AccountRows rows(doc, 0);
    // The account list is taken before the recalculations and is passed to RecalcBudgets, so the
    // accounts are recalculated before their rows are read.
    const std::vector<Compte*> accounts = rows.Accounts();
    RecalculAuto(doc, static_cast<std::uint16_t>(Params(doc).o.m_nCategories));
    RecalcBudgets(doc, accounts);
    Balances(doc);
    doc.SetPresentationKind(kKindBudgetsAnnuels);
    GrilleBudget& grid = Grille(doc);
    grid.Reset(kColonnes);
    // Balance and previous-year cells appear only when the rights allow it; the two budget columns
    // are always written.
    const bool soldes = CanSeeSoldes(doc);
    for (Compte* account : accounts) {
        if (!rows.Takes(*account)) continue;
        const int style = rows.Style(*account);
        LigneBudget& row = RangCompte(doc, rows, *account, style, true);
        if (soldes) {
            CelluleMontant(doc, row, 2, account->GetSolde(), style);
            CelluleMontant(doc, row, 3, account->previous[0], style);
        }
        CelluleMontant(doc, row, 4, account->budgets[1], style);
        CelluleMontant(doc, row, 5, account->budgets[2], style);
    }
    if (Params(doc).o.m_bTotaux != 0) TotauxComptes(doc, false);
    // The headers are rebuilt after the rows, so GetBudgetColumnTitle reflects this build.
    BuildBudgetHeaders(doc);
}

void BuildBudgetsPeriodes(CVedrinDoc& doc)
{
    AccountRows rows(doc, 1);
    RecalculAuto(doc, 0);
    RecalcBudgets(doc);
    Balances(doc);
    GrilleBudget& grid = GrilleParCategories(doc);
    const auto& o = Params(doc).o;
    for (Compte* account : rows.Accounts()) {
        if (!rows.Takes(*account)) continue;
        // The returned style is unused because these rows carry no cells; the call keeps the
        // category tracking in step.
        rows.Style(*account);
        grid.Ajoute(LigneBudget::kCompte, account->number);
        for (int p = 1; p <= o.m_nPeriodeA; ++p) {
            const Montant value = GetBudgetPeriode(doc, p, account->number, kCarteComptes, false);
            // Only detail accounts add to the accumulators, so group totals are not counted twice.
            // Period p goes to place p.
            if (account->IsDetail()) AddCategory(grid, *account, static_cast<std::size_t>(p), value);
        }
    }
    if (o.m_bTotaux != 0) {
        // The difference is computed before the totals rows, which read it through GetBudgetLigne.
        Difference(grid);
        TotauxComptes(doc, false);
    }
}

void BuildBudgetsCentres(CVedrinDoc& doc)
{
    GrilleBudget& grid = Grille(doc);
    grid.Reset(kColonnesCentres);
    // The two centre sums add budgets[0] and budgets[1] of the kept centres only.
    grid.sommesCentres = {0, 0};
    for (CCentreCharge* centre : CentresRangs(doc)) {
        if (!GardeCentre(doc, *centre)) continue;
        LigneBudget& row = grid.Ajoute(LigneBudget::kCentre, centre->GetCode());
        Cellule(row, 0, centre->GetCode(), 0);
        Cellule(row, 1, centre->GetLibelle(), 0);
        grid.sommesCentres[0] += centre->budgets[0];
        grid.sommesCentres[1] += centre->budgets[1];
    }
    if (Params(doc).o.m_bTotaux != 0) TotauxCentres(doc);
}

void BuildBudgetsCentresPeriodes(CVedrinDoc& doc)
{
    doc.SetPresentationKind(kKindBudgetsColonnes);
    GrilleBudget& grid = Grille(doc);
    grid.Reset(kColonnes);
    grid.totauxColonnes.fill(0);
    const auto& o = Params(doc).o;
    for (CCentreCharge* centre : CentresRangs(doc)) {
        const bool kept = GardeCentre(doc, *centre);
        LigneBudget* row = nullptr;
        if (kept) {
            row = &grid.Ajoute(LigneBudget::kCentre, centre->GetCode());
            Cellule(*row, 0, centre->GetCode(), 0);
            Cellule(*row, 1, centre->GetLibelle(), 0);
        }
        // Periods are laid out from column 2. With periods 3 to 5 they fill columns 2, 3 and 4,
        // and the loop stops at the grid width.
        for (int p = o.m_nPeriodeDe, column = 2; p <= o.m_nPeriodeA && column < kColonnes; ++p, ++column) {
            const Montant value = GetBudgetPeriode(doc, p, centre->GetCode(), kCarteCentres, false);
            if (row != nullptr) CelluleMontant(doc, *row, column, value, 0);
            // Column totals add every centre's value, including centres the quick filter left
            // without a row.
            grid.totauxColonnes[static_cast<std::size_t>(column)] += value;
        }
    }
    if (o.m_bTotaux != 0) TotauxCentres(doc);
}

void BuildBudgetsCentresComptes(CVedrinDoc& doc)
{
    AccountRows rows(doc, 4);
    RecalculAuto(doc, 0);
    Balances(doc);
    GrilleBudget& grid = GrilleParCategories(doc);
    // The chosen centres are those of the budget parameters' set, analysis centres and distribution
    // codes in code order.
    std::vector<CCentreCharge*> chosen;
    grid.centresBudget.clear();
    for (CCentreCharge* centre : CentresRangs(doc))
        if (Params(doc).m_Centres.Members().count(centre->GetCode()) != 0) {
            chosen.push_back(centre);
            grid.centresBudget.push_back(centre->GetCode());
        }
    const bool indent = (Params(doc).o.m_nFlags & kMontreCentralisateurs) != 0;
    for (Compte* account : rows.Accounts()) {
        if (!rows.Takes(*account)) continue;
        const int style = rows.Style(*account);
        LigneBudget& row = RangCompte(doc, rows, *account, style, indent);
        // At most 18 centres fit in columns 2 to 19. Centre k adds to place k, starting at 0,
        // unlike the period mode.
        for (std::size_t k = 0; k < chosen.size() && k + 2 < kColonnes; ++k) {
            const Montant amount = GetMontantCentreCompte(doc, account->number, *chosen[k], false);
            CelluleMontant(doc, row, static_cast<int>(k) + 2, amount, style);
            // Group accounts are left out of the category sums so that their detail accounts are
            // not counted twice.
            if (!account->IsGroupe()) AddCategory(grid, *account, k, amount);
        }
    }
    if (Params(doc).o.m_bTotaux != 0) {
        Difference(grid);
        TotauxComptes(doc, true);
    }
}

void RebuildBudgets(CVedrinDoc& doc)
{
    // An unknown mode builds nothing and leaves the grid as it was.
    switch (Params(doc).o.m_nMode) {
    case 0: BuildBudgetsComptes(doc); break;
    case 1: BuildBudgetsPeriodes(doc); break;
    case 2: BuildBudgetsCentres(doc); break;
    case 3: BuildBudgetsCentresPeriodes(doc); break;
    case 4: BuildBudgetsCentresComptes(doc); break;
    default: break;
    }
}

void BuildBudgets(CVedrinDoc& doc)
{
    auto& mode = doc.Params().budget.o.m_nMode;
    // In this program mode the account mode is always built, and the stored mode is left
    // untouched.
    if (vizadu::IsNMC()) {
        BuildBudgetsComptes(doc);
        return;
    }
    // The mode is a reference into the parameters, so a mode of -1 is saved as 0.
    if (mode == -1) mode = 0;
    RebuildBudgets(doc);
}

Montant GetBudgetLigne(CVedrinDoc& doc, int period, int row)
{
    const GrilleBudget& grid = Grille(doc);
    if (row < 0 || row >= static_cast<int>(grid.lignes.size())) return 0;
    const LigneBudget& line = grid.lignes[static_cast<std::size_t>(row)];
    // Account rows query the budget store again for the period; total rows read the accumulators;
    // every other line gives 0.
    if (line.genre == LigneBudget::kCompte) return GetBudgetPeriode(doc, period, line.cle, kCarteComptes, false);
    if (line.genre != LigneBudget::kTotal || period < 0 || period >= GrilleBudget::kPlaces) return 0;
    const auto place = static_cast<std::size_t>(period);
    switch (line.total) {
    case DocBudgets::kTotalProduits: return grid.produits[place];
    case DocBudgets::kTotalCharges: return grid.charges[place];
    case DocBudgets::kTotalResultat: return grid.difference[place];
    default: return 0;
    }
}

std::array<int, 16> GetBudgetColumnsLocked(CVedrinDoc& doc, const Compte& account)
{
    std::array<int, 16> locked{};
    // A value of 1 locks the column. The number and title columns are always locked, and columns
    // with no header stay 0.
    locked[0] = locked[1] = 1;
    const auto& headers = Grille(doc).entetes;
    const bool groupSummed = account.IsGroupe() && !(account.flags & kCompteBudgetIndependant);
    for (std::size_t i = 0; i < headers.size() && i + 2 < locked.size(); ++i) {
        int& out = locked[i + 2];
        switch (headers[i].genre) {
        case EnteteBudget::kSolde: out = 1; break;
        case EnteteBudget::kPrecedent:
            // Previous-year columns can be edited only with kEditePrecedents set, and then only
            // for non-group accounts.
            out = (Params(doc).o.m_nFlags & kEditePrecedents) ? (account.IsGroupe() ? 1 : 0) : 1;
            break;
        default:
            // Automatic accounts are locked. Summed groups are locked only when budgets are
            // automatic; groups with independent budgets and other accounts stay editable.
            out = ModeCalcul(account) == kBudgetAutomatique ? 1 : groupSummed ? (IsBudgetsAuto(doc) ? 1 : 0) : 0;
            break;
        }
    }
    return locked;
}

}  // namespace budgets
