/*
 * Implements the triple arithmetic shared by the municipal statements: sums, swapping, maxima and
 * excesses of the three expense/revenue pairs, and the tests on them. GetTotauxMCH fills one
 * element of every pair from the account totals already computed in the books. The remaining
 * helpers format function numbers, indented titles and bold row styles for the statement grids.
 */
#include "vizadu/presentations/municipal_totals.h"

#include <algorithm>

#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/services/texts.h"
#include "vizadu/engine/core/ptrlist.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/res/resource.h"

namespace pres {
namespace {

constexpr std::uint16_t kCategoriesNegees = 0x4014;
constexpr int kStyleGras = 8;

}  // namespace

// Adds element by element in all three pairs; the other triple is left unchanged.
void TripleMCH::Add(const TripleMCH& other)
{
    for (std::size_t k = 0; k < 3; ++k)
        for (std::size_t e = 0; e < 2; ++e) paires[k][e] += other.paires[k][e];
}

TripleMCH TripleMCH::Swapped() const
{
    TripleMCH t;
    for (std::size_t k = 0; k < 3; ++k) t.paires[k] = {paires[k][1], paires[k][0]};
    return t;
}

TripleMCH TripleMCH::Maximum() const
{
    TripleMCH t;
    for (std::size_t k = 0; k < 3; ++k) {
        const Montant m = std::max(paires[k][0], paires[k][1]);
        t.paires[k] = {m, m};
    }
    return t;
}

TripleMCH TripleMCH::Excedent() const
{
    TripleMCH t;
    for (std::size_t k = 0; k < 3; ++k) {
        const Montant d = paires[k][0] - paires[k][1];
        // For example, expenses 300 and revenue 500 give d=-200, so the pair becomes {200, 0}.
        // Expenses 500 and revenue 300 give {0, 200}. Equal amounts give {0, 0}.
        t.paires[k] = d < 0 ? std::array<Montant, 2>{-d, 0} : std::array<Montant, 2>{0, d};
    }
    return t;
}

bool TripleMCH::HasExcedent(int n) const
{
    // The k<3 bound keeps any n larger than 3 within the three pairs; n of 0 or less gives false.
    for (int k = 0; k < n && k < 3; ++k)
        if (paires[static_cast<std::size_t>(k)][0] != paires[static_cast<std::size_t>(k)][1]) return true;
    return false;
}

bool TripleMCH::HasRevenusNets() const
{
    // Read on an Excedent triple, element 0 is the revenue excess.
    return std::any_of(paires.begin(), paires.end(), [](const auto& p) { return p[0] > p[1]; });
}

bool TripleMCH::HasChargesNettes() const
{
    return std::any_of(paires.begin(), paires.end(), [](const auto& p) { return p[0] < p[1]; });
}

TripleMCH GetTotauxMCH(const CVedrinDoc& doc, const std::string& code, std::uint16_t category, int side)
{
    TripleMCH t;
    const Vizadu* core = doc.GetVizadu();
    if (core == nullptr) return t;
    const auto e = static_cast<std::size_t>(side);
    PtrListWalk<Compte>(&core->comptes, 0, [&](Compte* a, int) {
        // An account counts when its category word equals `category`, or when `code` is non-empty
        // and equals its number. With an empty code, only the category selects; group accounts
        // never count.
        if (a->IsGroupe() || (a->category != category && (code.empty() || code != a->number))) return true;
        Montant current = a->debit - a->credit;
        // The category test is a bit test: any of the bits 0x4014 negates, not only an exact
        // category.
        if (a->category & kCategoriesNegees) current = -current;
        t.paires[0][e] += current;
        t.paires[1][e] += a->budgets[1];
        t.paires[2][e] += a->previous[0];
        return true;
    });
    return t;
}

std::string FormatNumeroFonction(const std::string& number, bool space)
{
    // For example, "3.210" gives "210", or " 210" with `space`. Only the first point splits, so
    // "3.2.1" gives "2.1".
    const std::size_t point = number.find('.');
    if (point == std::string::npos) return number;
    return (space ? " " : "") + number.substr(point + 1);
}

std::string GetTitreIndenteMCH(CVedrinDoc& doc, const Compte& account, int baseLevel)
{
    std::string title;
    // One indent text is added per level from baseLevel up to the account's level. A level at or
    // below baseLevel gets no indent.
    for (int level = baseLevel; level < account.level; ++level)
        title += LoadStringLangue(doc, doc.TextesCourants(), IDS_LEVEL_INDENT);
    // The title is read from a copy built with Assign, not from `account`.
    Compte copy;
    copy.Assign(account);
    return title + doc.GetCompteTitre(copy);
}

int GetStyleLigneMCH(const Compte& account, int boldDepth, int selectedLevel)
{
    // For example, with bold depth 2 and selected level 1, groups of level 0, 1 and 2 are bold and
    // level 3 is not. Non-group accounts are never bold here.
    return account.IsGroupe() && account.level < boldDepth + selectedLevel ? kStyleGras : 0;
}

}  // namespace pres
