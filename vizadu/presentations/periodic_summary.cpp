/*
 * Builds the periodic summary grid: for each period it recomputes the account totals, either by
 * entry date or by the start of each entry's imputation period. It stores each selected account's
 * balance per period and their sum, then writes one row per account. Balances are all gathered
 * before any row is written, so an account non-zero in any period keeps a row in every column. For
 * summaries of expenses and revenues only, total and result rows follow, built from the detail
 * accounts' balances. The books' account totals are left as the last period computed them.
 */
#include "vizadu/presentations/periodic_summary.h"

#include <algorithm>
#include <string>
#include <vector>

#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/services/input.h"
#include "vizadu/document/services/texts.h"
#include "vizadu/engine/core/balances.h"
#include "vizadu/engine/core/chart.h"
#include "vizadu/engine/core/ptrlist.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/engine/records/periode.h"
#include "vizadu/params/doc_favori.h"
#include "vizadu/res/resource.h"

namespace pres {
namespace {

constexpr std::int32_t kResumeGroupes = 0x4;
constexpr std::int32_t kResumeZeros = 0x8;
constexpr std::int32_t kLignesVides = 0x10;
// Expense and revenue categories. They mark the income side when netting operating entries, and
// they decide whether the summary gets total rows.
constexpr std::uint16_t kCategoriesResultatResume = kCatCharge | kCatProduit;

// e.period is a 1-based index into the imputation periods, and 0 or an out-of-range index gives
// false. An entry counts when its imputation period's start satisfies first <= start < last.
bool ImputationDansPeriode(const CVedrinDoc& doc, const Ecriture& e, std::int32_t first, std::int32_t last)
{
    const auto& periods = const_cast<CVedrinDoc&>(doc).PeriodesImputation();
    if (e.period == 0 || e.period > periods.size()) return false;
    const std::int32_t start = periods[e.period - 1u].start;
    return start >= first && start < last;
}

// The account totals from the entries whose imputation period starts within the period.
void SoldesPeriodesImputation(CVedrinDoc& doc, std::int32_t first, std::int32_t last)
{
    // Totals are cleared and rebuilt from the entries. Pre-entry journal entries, closing entries
    // and entries outside the imputation window are skipped.
    Vizadu* core = doc.GetVizadu();
    vedrin_soldes_efface(core);
    PtrListWalk<Ecriture>(&core->ecritures, 0, [&](Ecriture* e, int) {
        if (e->journal == kJournalPresaisie || e->IsBouclement() || !ImputationDansPeriode(doc, *e, first, last))
            return true;
        Compte* d = CompteMapGet(core, e->debitAccount);
        Compte* c = CompteMapGet(core, e->creditAccount);
        // An account is operating only when it has both exploitation bits, not just one of them.
        const auto operating = [](const Compte* side) {
            return side != nullptr && (side->category & (kCatExploitation | kCatExploitationPP)) ==
                                          (kCatExploitation | kCatExploitationPP);
        };
        const auto income = [](const Compte* side) { return side != nullptr && (side->category & kCategoriesResultatResume) != 0; };
        // A side is not posted when the opposite account is operating and this side is an expense
        // or revenue account. For example, an entry debiting an expense account against an
        // operating credit account posts only the credit. The two sides are decided independently.
        if (d != nullptr && !(operating(c) && income(d))) {
            d->debit += e->amount;
            d->currencyDebit += e->currencyAmount;
            // Quantities are added only when the entry has one; currency amounts are always added.
            if (e->quantity != kQuantiteAucune) d->quantityDebit += e->quantity;
        }
        if (c != nullptr && !(operating(d) && income(c))) {
            c->credit += e->amount;
            c->currencyCredit += e->currencyAmount;
            if (e->quantity != kQuantiteAucune) c->quantityCredit += e->quantity;
        }
        return true;
    });
}

// An empty list matches nothing. A return of 0 from the list search counts as found.
bool DansListe(const std::string& list, const char* number)
{
    return !list.empty() && vedrin_liste_tab_cherche(list.c_str(), number) == 0;
}

}  // namespace

// For example, with bounds 1, 32 and 60 and a count of 2, period 0 runs from 1 to 31 and period 1
// from 32 to 60; only the last period keeps its end bound. A cumulative summary starts every
// period at bounds[0].
void GetBornesPeriode(const CPeriode& summary, int v, std::int32_t& first, std::int32_t& last)
{
    first = summary.bounds[static_cast<std::size_t>(summary.cumulative != 0 ? 0 : v)];
    const std::int32_t next = summary.bounds[static_cast<std::size_t>(v + 1)];
    last = v + 1 == summary.count ? next : next - 1;
}

void BuildResumePeriodique(CVedrinDoc& doc, const CPeriode& summary)
{
    // The columns are number, title, n periods and the total, so n+3 columns.
    const int n = std::min<int>(summary.count, CPeriode::kPeriodes - 1);
    GrilleCellules& grid = doc.PresentationEtat().grille;
    grid.Reset(n + 3);
    doc.Etat().lignes = 0;
    Vizadu* core = doc.GetVizadu();
    if (core == nullptr) return;
    const std::int32_t flags = doc.Params().balance.o.m_nFlags;
    const bool groups = (flags & kResumeGroupes) != 0;
    const int bold = doc.Params().resumePer.m_nGras;
    const std::string& list = summary.accountList;

    std::vector<Compte*> accounts;
    vedrin_comptes_vecteur(&accounts, core, nullptr, true, true, false, false, false);
    std::vector<Compte*> selected;
    for (Compte* a : accounts) {
        // Accounts flagged kCompteResultatInter are always left out.
        if ((a->flags & kCompteResultatInter) != 0) continue;
        // With an account list, titles are always kept and other accounts only when listed.
        if (!list.empty() && !a->IsTitre() && !DansListe(list, a->number)) continue;
        // Groups appear only when the group option is set.
        if (a->IsGroupe() && !groups) continue;
        // Without a list, an account with a non-zero category needs a bit in common with the
        // summary's categories. Category 0 always passes.
        if (list.empty() && a->category != 0 && (a->category & summary.categories) == 0) continue;
        selected.push_back(a);
    }

    // Every period's balances first, so that an account used in any period has one row for all.
    const std::size_t count = selected.size();
    // Row n of the table accumulates the total column across all periods.
    std::vector<std::vector<Montant>> balances(static_cast<std::size_t>(n) + 1, std::vector<Montant>(count, 0));
    std::vector<char> used(count, 0);
    for (int v = 0; v < n; ++v) {
        std::int32_t first = 0, last = 0;
        GetBornesPeriode(summary, v, first, last);
        if (summary.byImputation != 0) {
            // Each period overwrites the accounts' totals, so balances must be read before the
            // next period is computed.
            SoldesPeriodesImputation(doc, first, last);
        } else {
            FiltreSoldes filter;
            filter.fromDate = first;
            filter.toDate = last;
            ComputeSoldesComptes(core, filter);
        }
        // Group totals are recomputed after the detail totals, restricted to the list when one is
        // given.
        vedrin_groupes_calcule(core, nullptr, list.empty() ? nullptr : list.c_str());
        for (std::size_t i = 0; i < count; ++i) {
            const Montant balance = selected[i]->GetSolde();
            balances[static_cast<std::size_t>(v)][i] = balance;
            balances[static_cast<std::size_t>(n)][i] += balance;
            // Titles are always marked used, and other accounts once any period is non-zero.
            if (balance != 0 || selected[i]->IsTitre()) used[i] = 1;
        }
    }

    const auto text = [&](int id) { return LoadStringLangue(doc, doc.TextesCourants(), id); };
    std::vector<Montant> expenses(static_cast<std::size_t>(n) + 1, 0), revenues(static_cast<std::size_t>(n) + 1, 0);
    int row = 0;
    bool previousEmpty = false;
    for (std::size_t i = 0; i < count; ++i) {
        const Compte& a = *selected[i];
        // Accounts that are zero in every period are hidden unless the zero-accounts option is
        // set.
        if (!used[i] && (flags & kResumeZeros) == 0) continue;
        if (a.IsTitre() && a.IsTitreVide(core)) {
            // An empty title yields one blank row only with the empty-lines option, and
            // consecutive empty titles collapse into a single blank row.
            if (previousEmpty || (flags & kLignesVides) == 0) continue;
            grid.Ligne(row++);
            previousEmpty = true;
            continue;
        }
        previousEmpty = false;
        const int style = a.IsTitre() || (a.IsGroupe() && a.level < bold) ? kStyleResumeGras : kStyleResumeNormal;
        // Titles get no number cell and are not marked as account lines.
        if (!a.IsTitre()) {
            grid.SetCell(row, 0, a.number, style);
            LigneGrille& line = grid.Ligne(row);
            line.genre = LigneGrille::kCompte;
            line.compte = a.number;
        }
        std::string title;
        // Indentation by level is applied only when groups are shown.
        if (groups)
            for (int l = 0; l < a.level; ++l) title += text(IDS_LEVEL_INDENT);
        Compte copy;
        copy.Assign(a);
        grid.SetCell(row, 1, title + doc.GetCompteTitre(copy), style);
        for (int v = 0; v <= n; ++v) {
            const Montant balance = balances[static_cast<std::size_t>(v)][i];
            std::string amount;
            // Zero balances and title rows leave the cell empty.
            if (balance != 0 && !a.IsTitre()) {
                if (groups)
                    for (int l = 0; l < a.level; ++l) amount += text(IDS_AMOUNT_INDENT);
                std::string formatted;
                FormatMontant(doc, balance, formatted, -1, false);
                amount += formatted;
            }
            grid.SetCell(row, 2 + v, amount, style);
            // Only detail accounts feed the expense and revenue totals. Index n adds the total
            // column's balance too.
            if (a.IsGroupe() || a.IsTitre()) continue;
            if (a.category & kCatCharge) expenses[static_cast<std::size_t>(v)] += balance;
            if (a.category & kCatProduit) revenues[static_cast<std::size_t>(v)] += balance;
        }
        ++row;
    }

    // A result summary selects no categories beyond expenses and revenues; a summary with
    // categories 0 also qualifies.
    const bool resultSummary = (summary.categories & ~kCategoriesResultatResume) == 0;
    if (resultSummary && (summary.chargesProduitsTotals != 0 || summary.resultTotal != 0)) {
        const auto amount = [&](Montant value) {
            std::string formatted;
            if (value != 0) FormatMontant(doc, value, formatted, -1, false);
            return formatted;
        };
        grid.SetCell(row++, 1, "", kStyleResumeVide);
        if (summary.chargesProduitsTotals != 0) {
            for (const auto& [id, totals] : {std::pair{IDS_TOTAL_EXPENSES, &expenses}, std::pair{IDS_TOTAL_REVENUE, &revenues}}) {
                grid.SetCell(row, 1, text(id), kStyleResumeGras);
                for (int v = 0; v <= n; ++v) grid.SetCell(row, 2 + v, amount((*totals)[static_cast<std::size_t>(v)]), kStyleResumeGras);
                ++row;
            }
        }
        if (summary.resultTotal != 0) {
            const int style = summary.chargesProduitsTotals != 0 ? kStyleResumeResultat : kStyleResumeGras;
            grid.SetCell(row, 1, text(IDS_RESULT), style);
            Montant sum = 0;
            // Each period's result is revenues minus expenses; for example, 500 and 300 give 200.
            // The total column is the sum of the period results.
            for (int v = 0; v < n; ++v) {
                const Montant result = revenues[static_cast<std::size_t>(v)] - expenses[static_cast<std::size_t>(v)];
                sum += result;
                grid.SetCell(row, 2 + v, amount(result), style);
            }
            grid.SetCell(row, 2 + n, amount(sum), style);
            ++row;
        }
    }
    // The line count includes the blank row and the total rows.
    doc.Etat().lignes = row;
}

}  // namespace pres
