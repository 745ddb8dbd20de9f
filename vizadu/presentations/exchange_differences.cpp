/*
 * Builds the exchange-difference grid. Totals are recomputed over the presentation's filter, then
 * each foreign-currency account that is not a group is measured with GetDifferenceChange. Each
 * account is passed through the instant search filter and written as one eight-column row, while
 * value, book balance and difference are summed for an optional total row. The document's line
 * count ends as the number of rows written, the separator and total rows included.
 */
#include "vizadu/presentations/exchange_differences.h"

#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/services/input.h"
#include "vizadu/document/services/lookups.h"
#include "vizadu/engine/core/ptrlist.h"
#include "vizadu/engine/core/records.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/engine/records/monnaie.h"
#include "vizadu/presentations/currency_conversions.h"
#include "vizadu/presentations/instant_filter.h"
#include "vizadu/presentations/rate_texts.h"
#include "vizadu/presentations/statement_filters.h"

namespace pres {
namespace {

// The columns are number, title, currency, rate, currency balance, value, book balance and
// difference.
constexpr int kColonnesChange = 8;
constexpr int kStyleChange = 0;
constexpr int kStyleChangeSeparateur = 1;
constexpr int kDecimalesMonnaie = 2;

std::string TexteMontant(const CVedrinDoc& doc, Montant amount, int decimals)
{
    std::string text;
    FormatMontant(doc, amount, text, decimals, false);
    return text;
}

}  // namespace

int BuildDifferencesChange(CVedrinDoc& doc)
{
    const CParamCompChange& params = doc.Params().compChange;
    // The grid is built even when the totals fail, and that result is still what is returned.
    const int result = CalculeSoldesFiltre(doc, doc.GetFiltre(kind::kCompChange), params.m_bSansCloture != 0);
    GrilleCellules& grid = doc.PresentationEtat().grille;
    grid.Reset(kColonnesChange);
    // The count is cleared before the early return, so a document without an engine shows an empty
    // grid.
    doc.Etat().lignes = 0;
    Vizadu* core = doc.GetVizadu();
    if (core == nullptr) return result;

    CFiltreInstantane filter(doc, doc.Blocs().recherche.options);
    Montant totalValeur = 0, totalSolde = 0, totalDifference = 0;
    int row = 0;
    PtrListWalk<Compte>(&core->comptes, 0, [&](Compte* a, int) {
        if (a->currency == 0 || a->IsGroupe()) return true;
        const DifferenceChange d = GetDifferenceChange(doc, *a);
        // The zero option skips an account only when its currency balance, value and book balance
        // are all zero; the difference is not looked at.
        if (params.m_bSansSoldeNul != 0 && d.soldeMonnaie == 0 && d.valeur == 0 && d.soldeBase == 0) return true;
        const std::string title = doc.GetCompteTitre(*a);
        // Only columns 0, 1 and 4 to 7 are offered to the search filter; currency and rate take no
        // part in matching.
        filter.TestColonne(0, a->number);
        filter.TestColonne(1, title);
        filter.TestMontant(4, d.soldeMonnaie);
        filter.TestMontant(5, d.valeur);
        filter.TestMontant(6, d.soldeBase);
        filter.TestMontant(7, d.difference);
        if (filter.TakeMatch() == 0) return true;
        LigneGrille& line = grid.Ligne(row);
        line.genre = LigneGrille::kCompte;
        line.compte = a->number;
        grid.SetCell(row, 0, a->number, kStyleChange);
        grid.SetCell(row, 1, title, kStyleChange);
        grid.SetCell(row, 2, GetMonnaieNom(doc, a->currency), kStyleChange);
        const auto* currency = dynamic_cast<const CMonnaie*>(doc.Listes().monnaies.GetById(a->currency));
        grid.SetCell(row, 3, currency != nullptr ? FormatMontantSansZeros(doc, currency->cours, false) : std::string(),
                     kStyleChange);
        // The currency balance always shows 2 decimals; the base amounts use the document's
        // format.
        grid.SetCell(row, 4, TexteMontant(doc, d.soldeMonnaie, kDecimalesMonnaie), kStyleChange);
        grid.SetCell(row, 5, TexteMontant(doc, d.valeur, -1), kStyleChange);
        grid.SetCell(row, 6, TexteMontant(doc, d.soldeBase, -1), kStyleChange);
        grid.SetCell(row, 7, TexteMontant(doc, d.difference, -1), kStyleChange);
        // The totals cover only the rows kept. Currency balances, being in different currencies,
        // get no total.
        totalValeur += d.valeur;
        totalSolde += d.soldeBase;
        totalDifference += d.difference;
        ++row;
        return true;
    });
    if (params.m_bTotaux != 0) {
        // The separator takes one row of its own before the total row.
        grid.SetCell(row, 1, " ", kStyleChangeSeparateur);
        ++row;
        grid.SetCell(row, 1, "Total", kStyleChange);
        grid.SetCell(row, 5, TexteMontant(doc, totalValeur, -1), kStyleChange);
        grid.SetCell(row, 6, TexteMontant(doc, totalSolde, -1), kStyleChange);
        grid.SetCell(row, 7, TexteMontant(doc, totalDifference, -1), kStyleChange);
        ++row;
    }
    doc.Etat().lignes = row;
    return result;
}

}  // namespace pres
