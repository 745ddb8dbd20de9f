/*
 * Reads the shown statement's options and works out what its cells and comparison columns need, on
 * top of the hierarchy totals. The document's statement line array is read by index through
 * CopyLigneEtat, and GetCompteAtCell maps a cell to one half of a line using the layout from
 * GetModeEtat. Every option reader chooses the balance-sheet parameters when that kind is shown
 * and otherwise the profit-and-loss ones. Comparison amounts come either from the account's
 * budgets or from the previous year, with dated balances one year back while a filter is active.
 */
#include "vizadu/presentations/statement_services.h"

#include <functional>

#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/services/input.h"
#include "vizadu/document/services/lookups.h"
#include "vizadu/engine/core/chart.h"
#include "vizadu/engine/core/ptrlist.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/params/doc_favori.h"
#include "vizadu/presentations/hierarchy_totals.h"
#include "vizadu/text/date_text.h"

namespace pres {
namespace {

// The option bit GroupesMonnaieMelangee requires; without it no group is listed.
constexpr std::uint32_t kTousSoldes = 0x100;
// Either of these two bits makes GetModeEtat choose layout 3, and kSeulSeconde makes
// GetCompteAtCell read the second half's account.
constexpr std::uint32_t kSeulPremiere = 0x2000;
constexpr std::uint32_t kSeulSeconde = 0x4000;
// Any one of these bits in the statement's flags makes GetModeEtat choose layout 2 instead of 1.
constexpr std::uint32_t kComparaisons = 0x200 | 0x400 | 0x80000000u;

bool IsBilanAffiche(const CVedrinDoc& doc) { return doc.GetPresentationKind() == kind::kBilan; }

// Debit minus credit for assets, expenses and municipal investment expenses, else credit minus debit.
Montant SoldePrecedent(const Compte& account, Montant debit, Montant credit)
{
    // An asset with debit 500 and credit 200 gives 300, while a revenue account with the same
    // movements gives -300.
    return (account.category & (kCatActif | kCatCharge | kCatInvestCharge)) != 0 ? debit - credit : credit - debit;
}

}  // namespace

void FreeLignesEtat(CVedrinDoc& doc)
{
    doc.PresentationEtat().lignesEtat.clear();
    doc.PresentationEtat().derniereLigneEtat = 0;
}

bool CopyLigneEtat(const CVedrinDoc& doc, LigneEtat& dest, int i)
{
    const auto& lines = doc.PresentationEtat().lignesEtat;
    // The index must be below both the declared line count and the array size, because either one
    // may be the smaller.
    if (i < 0 || i >= doc.Etat().lignes || i >= static_cast<int>(lines.size())) return false;
    const LigneEtat* line = lines[static_cast<std::size_t>(i)].get();
    if (line == nullptr) return false;
    dest = *line;
    return true;
}

std::uint32_t GetFlagsEtat(const CVedrinDoc& doc)
{
    auto& params = const_cast<CVedrinDoc&>(doc).Params();
    return static_cast<std::uint32_t>(IsBilanAffiche(doc) ? params.bilan.o.m_nFlags : params.pp.o.m_nFlags);
}

bool IsUneColonne(const CVedrinDoc& doc)
{
    auto& params = const_cast<CVedrinDoc&>(doc).Params();
    return (IsBilanAffiche(doc) ? params.bilan.o.m_bUneColonne : params.pp.o.m_bUneColonne) != 0;
}

int GetModeEtat(const CVedrinDoc& doc)
{
    const std::uint32_t flags = GetFlagsEtat(doc);
    // One column, or only one half shown, always gives layout 3, whatever comparison bits are set.
    if (IsUneColonne(doc) || (flags & (kSeulPremiere | kSeulSeconde)) != 0) return 3;
    auto& pp = const_cast<CVedrinDoc&>(doc).Params().pp.o;
    // Only the profit and loss counts periodic budgets or cost centres as a comparison.
    const bool periodic = !IsBilanAffiche(doc) && (pp.m_bBudgetPeriodique != 0 || pp.m_bBudgetPeriodique1 != 0 ||
                                                   pp.m_bBudgetsCentres != 0);
    // With flags 6 and no periodic option the result is 1; with 6 | 0x400 it is 2.
    return (flags & kComparaisons) == 0 && !periodic ? 1 : 2;
}

Compte* GetCompteAtCell(CVedrinDoc& doc, int line, int column)
{
    LigneEtat copy;
    if (!CopyLigneEtat(doc, copy, line)) return nullptr;
    int half = -1;
    switch (GetModeEtat(doc)) {
    // Layout 1 puts columns 0-2 on the left and 4-6 on the right, and layout 2 puts 0-3 on the
    // left and 5-8 on the right; the gap column and anything past the right half give -1. For
    // example, layout 2 with column 6 reads numero[1].
    case 1: half = column <= 2 ? 0 : column >= 4 && column <= 6 ? 1 : -1; break;
    case 2: half = column <= 3 ? 0 : column >= 5 && column <= 8 ? 1 : -1; break;
    default:
        // In layout 3 the single half is the second one only when the statement is not in one
        // column and shows only the second half.
        if (column <= 3) half = !IsUneColonne(doc) && (GetFlagsEtat(doc) & kSeulSeconde) != 0 ? 1 : 0;
        break;
    }
    // A negative column passes the "<=" tests above, so it has to be rejected here.
    if (half < 0 || column < 0) return nullptr;
    const std::string& number = copy.numero[static_cast<std::size_t>(half)];
    if (number.empty() || doc.GetVizadu() == nullptr) return nullptr;
    return CompteMapGet(doc.GetVizadu(), number.c_str());
}

std::string GetFiltreBoucle(const CVedrinDoc& doc)
{
    auto& params = const_cast<CVedrinDoc&>(doc).Params();
    if (IsBilanAffiche(doc)) return params.bilan.o.m_bBouclement != 0 ? params.bilan.o.m_strBouclement : std::string();
    if (doc.GetPresentationKind() == kind::kPP)
        return params.pp.o.m_bBouclement != 0 ? params.pp.o.m_strBouclement : std::string();
    return {};
}

bool HasComptesMiroirs(const CVedrinDoc& doc, std::uint16_t categories)
{
    const Vizadu* core = doc.GetVizadu();
    if (core == nullptr) return false;
    bool found = false;
    // found is reassigned for each account, and returning !found asks the walk to stop at the
    // first match.
    PtrListWalk<Compte>(&core->comptes, 0, [&](Compte* a, int) {
        found = a->IsDetail() && a->IsMiroir() && (a->category & categories) != 0;
        return !found;
    });
    return found;
}

Montant GetMontantPrecedent(const CVedrinDoc& doc, const Compte& account, bool finAnnee, const CBilan* bilan)
{
    if (account.IsTitre()) return 0;
    const CFiltreEcritures& filtre = doc.GetFiltreCourant();
    // At year end, or with the filter inactive, the stored previous amount is used instead.
    if (!finAnnee && filtre.IsActive(doc.GetFiltreContexte()) != 0) {
        std::int32_t from = filtre.m_DateDebut != 0 ? filtre.m_DateDebut : doc.Options().dateMin;
        std::int32_t to = filtre.m_DateFin != 0 ? filtre.m_DateFin : doc.Options().dateMax;
        // A filter date of 0 falls back to the document's range, and both ends then move back one
        // year: a filter from 01.03.26 to 30.06.26 reads the balances from 01.03.25 to 30.06.25.
        vizui::AddToDate(from, -1, 0, 0);
        vizui::AddToDate(to, -1, 0, 0);
        const CSoldeCompte s = const_cast<CVedrinDoc&>(doc).SoldesDates().GetSoldeEntre(account.number, from, to);
        return SoldePrecedent(account, s.debit, s.credit);
    }
    return bilan != nullptr ? bilan->GetPrecedent(account.number) : account.previous[0];
}

Montant GetMontantComparaison(const CVedrinDoc& doc, const Compte& account, bool budget, bool budget1, bool prorata,
                              const CBilan* bilan)
{
    auto& params = const_cast<CVedrinDoc&>(doc).Params();
    Montant amount = 0;
    // The next-year budget wins when both switches are on.
    if (budget1) {
        amount = account.budgets[2];
    } else if (budget) {
        amount = account.budgets[1];
    } else {
        const bool finAnnee = IsBilanAffiche(doc) ? params.bilan.o.m_nComparaison == 2 : params.pp.o.m_bFinAnnee != 0;
        return GetMontantPrecedent(doc, account, finAnnee, bilan);
    }
    // Previous-year amounts have already returned above, so only budgets are ever prorated.
    if (!prorata) return amount;
    const CFiltreEcritures& filtre = doc.GetFiltreCourant();
    // The profit-and-loss rounding options apply even when the balance sheet is shown.
    amount = ProrateMontant(doc, amount, true, filtre.m_DateDebut, filtre.m_DateFin, params.pp.o.m_bArrondiPeriodes != 0);
    if (params.pp.o.m_bArrondiBudgets != 0) MontantArrondiUnite(amount);
    return amount;
}

std::set<std::string> MarqueGroupesNonNuls(const CVedrinDoc& doc, const std::vector<Compte*>& accounts)
{
    (void)doc;
    std::set<std::string> marked;
    std::set<std::string> visited;
    std::function<void(const Compte&)> mark = [&](const Compte& group) {
        // An account that is its own group is skipped, which also stops the recursion at such a
        // root.
        if (std::string_view(group.number) == group.group) return;
        for (const Compte* a : accounts) {
            if (a == &group || std::string_view(a->group) != group.number) continue;
            if (a->IsGroupe()) {
                // visited holds the members already weighed, so each balance is counted once and a
                // sub-group reached earlier is not walked again.
                if (visited.count(a->number) != 0) continue;
                // The sub-group's members are examined first, and then the sub-group's own balance
                // is weighed as a member of this group.
                mark(*a);
            }
            if (visited.count(a->number) == 0 && a->GetSolde() != 0) marked.insert(group.number);
            visited.insert(a->number);
        }
    };
    // A group already reached as a member through its parent is not started again here.
    for (const Compte* a : accounts)
        if (a->IsGroupe() && visited.count(a->number) == 0) mark(*a);
    return marked;
}

void AppendMontantMonnaie(CVedrinDoc& doc, const Compte& account, std::string& text, Montant amount)
{
    std::string formatted;
    FormatMontant(doc, amount, formatted, 2, false);
    text += "\t" + GetMonnaieNom(doc, account.currency) + ": " + formatted;
}

std::vector<std::string> GroupesMonnaieMelangee(CVedrinDoc& doc, int kind)
{
    std::vector<std::string> groups;
    Vizadu* core = doc.GetVizadu();
    const std::uint32_t flags =
        static_cast<std::uint32_t>(kind == kind::kBilan ? doc.Params().bilan.o.m_nFlags : doc.Params().pp.o.m_nFlags);
    // Without an engine, or with bit 0x100 off in the chosen statement's flags, the list is empty.
    if (core == nullptr || (flags & kTousSoldes) == 0) return groups;
    const std::uint16_t categories = kind == kind::kBilan ? kCatMaskBilan : kCatMaskResultat;
    // This runs over the engine before the walk reads each group's currency and sameCurrency.
    vedrin_monnaie_groupes_tous(core);
    PtrListWalk<Compte>(&core->comptes, 0, [&](Compte* a, int) {
        if (a->IsGroupe() && a->currency != 0 && a->sameCurrency != 1 && (a->category & categories) != 0)
            groups.push_back(a->number);
        return true;
    });
    return groups;
}

}  // namespace pres
