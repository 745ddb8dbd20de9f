/*
 * Builds the quantities grid from the account vector the engine returns for a category filter,
 * writing four cells for each account or title that is kept. Groups, mirrors, accounts with a zero
 * quantity balance and repeated blank titles are skipped. A row style marks each change of
 * category. The grid is reset and the line count zeroed before anything is read, so without books
 * the presentation shows no lines.
 */
#include "vizadu/presentations/quantities.h"

#include <vector>

#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/services/input.h"
#include "vizadu/engine/core/chart.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/params/doc_favori.h"

namespace pres {
namespace {

constexpr int kColonnes = 4;
constexpr std::uint16_t kHorsCategorie = 0x100 | 0x400 | 0x800;

bool IsTitreBlanc(const Compte& a, const Vizadu* core)
{
    if (!a.IsTitre()) return false;
    // A title counts as blank when its text in the engine's language holds only spaces, and an
    // empty text counts too.
    for (const char* p = a.titles[core->language]; *p != 0; ++p)
        if (*p != ' ') return false;
    return true;
}

}  // namespace

void BuildQuantites(CVedrinDoc& doc)
{
    doc.SetPresentationKind(kind::kQuant);
    GrilleCellules& grid = doc.PresentationEtat().grille;
    grid.Reset(kColonnes);
    doc.Etat().lignes = 0;
    Vizadu* core = doc.GetVizadu();
    if (core == nullptr) return;
    Compte filter;
    filter.Clear();
    const std::uint16_t categories = doc.GetFiltreQuantites().m_nCategories;
    // The all-categories choice puts 0 in the category of the filter record that the engine call
    // receives.
    filter.category = categories == CFiltreEcritures::kToutesCategories ? 0 : categories;
    std::vector<Compte*> accounts;
    vedrin_comptes_vecteur(&accounts, core, &filter, true, true, false, false, false);
    int row = 0;
    bool previousBlank = false;
    std::uint16_t previousCategory = 0;
    for (Compte* a : accounts) {
        if (a->IsGroupe() || a->IsMiroir()) continue;
        // Titles carry no quantities: they head the accounts that follow them.
        if (!a->IsTitre() && a->GetSoldeQuantite() == 0) continue;
        const bool blank = IsTitreBlanc(*a, core);
        // Only the first of consecutive blank titles is kept. A skipped account does not end the
        // run, so blank, skipped account, blank keeps one row.
        if (blank && previousBlank) continue;
        previousBlank = blank;
        // The kHorsCategorie bits are masked out, so accounts that differ only in those bits stay
        // in one category block.
        const std::uint16_t category = a->category & static_cast<std::uint16_t>(~kHorsCategorie);
        const int style = row == 0 || category != previousCategory ? kStyleQuantitesCategorie : kStyleQuantitesNormal;
        previousCategory = category;
        std::string money;
        std::string quantity;
        if (!a->IsTitre()) {
            // Titles leave the money and quantity cells empty.
            FormatMontant(doc, a->GetSolde(), money, -1, false);
            FormatQuantite(doc, a->GetSoldeQuantite(), quantity, -1, false);
        }
        grid.SetCell(row, 0, a->IsTitre() ? std::string() : std::string(a->number), style);
        grid.SetCell(row, 1, doc.GetCompteTitre(*a), style);
        grid.SetCell(row, 2, money, style);
        grid.SetCell(row, 3, quantity, style);
        LigneGrille& line = grid.Ligne(row);
        line.genre = LigneGrille::kCompte;
        line.compte = a->number;
        ++row;
    }
    doc.Etat().lignes = row;
}

void BuildRatios(CVedrinDoc& doc) { doc.Etat().lignes = 0; }

}  // namespace pres
