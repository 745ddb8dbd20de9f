/*
 * Writes the cost-centre tables into the document's cell grid row by row. A cursor row m_row is
 * filled with Texte and the other cell writers, then committed with Keep, which also publishes the
 * row count to the document state; Clear and Retire drop rows at or after the cursor. The amount
 * helpers switch between a single result column and a charges/products layout. In the
 * charges/products layout the two columns after the charges are either balance columns or
 * percentage columns, depending on m_pourcentage. LignesTotaux compares the centre totals with the
 * account totals and adds rounding rows when a distribution left a residue.
 */
#include "vizadu/presentations/centre_grid.h"

#include "platform/base/cformat.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/services/input.h"
#include "vizadu/document/services/texts.h"
#include "vizadu/presentations/centre_analysis.h"
#include "vizadu/res/resource.h"

namespace centres {

GrilleAnalytique::GrilleAnalytique(AnalyseCentres& analyse, int columns, bool pourcentage)
    : m_analyse(analyse), m_doc(analyse.Doc()), m_grid(analyse.Doc().PresentationEtat().grille), m_pourcentage(pourcentage)
{
    // The grid is emptied and sized to the column count, and the document's row count starts at
    // zero.
    m_grid.Reset(columns);
    m_doc.Etat().lignes = 0;
}

void GrilleAnalytique::Entete(int column, const std::string& title)
{
    // Headings outside the column range are ignored.
    if (column < 0 || column >= m_grid.colonnes) return;
    m_grid.entetes.resize(static_cast<std::size_t>(m_grid.colonnes));
    m_grid.entetes[static_cast<std::size_t>(column)] = title;
}

void GrilleAnalytique::EntetesMontants(int first)
{
    // Without charge/product detail, a single result column is used.
    if (m_analyse.Options().m_bDetailCP == 0) {
        Entete(first, Charge(IDS_CENTRE_COLUMN_RESULT));
        return;
    }
    Entete(first, Charge(IDS_HEADING_EXPENSES));
    // In the percentage layout each amount has a percentage column after it, so products move to
    // first+2 and there are no balance columns.
    Entete(first + (m_pourcentage ? 2 : 1), Charge(IDS_HEADING_REVENUE));
    if (!m_pourcentage) {
        Entete(first + 2, "Solde Ch.");
        Entete(first + 3, "Solde Pr.");
    }
}

void GrilleAnalytique::Texte(int column, const std::string& text, int style)
{
    m_grid.SetCell(m_row, column, text, style);
    // Each write also sets the style of the row's first cell, so the row's style is the style of
    // the last cell written.
    m_grid.Ligne(m_row).cellules[0].style = style;
}

void GrilleAnalytique::Montant_(int column, Montant amount, int style, bool zero)
{
    // A zero amount shows as an empty cell unless zero is set.
    Texte(column, amount == 0 && !zero ? std::string() : MontantTexte(amount), style);
}

void GrilleAnalytique::Vides(int first, int last, int style)
{
    for (int column = first; column <= last; ++column) Texte(column, std::string(), style);
}

void GrilleAnalytique::Keep()
{
    // Makes sure the row exists before the cursor moves past it, even if nothing was written to
    // it.
    m_grid.Ligne(m_row);
    ++m_row;
    m_doc.Etat().lignes = m_row;
}

void GrilleAnalytique::Clear()
{
    // Discards any lines at or after the cursor, such as a row started but not kept.
    if (m_row < static_cast<int>(m_grid.lignes.size())) m_grid.lignes.resize(static_cast<std::size_t>(m_row));
}

void GrilleAnalytique::Retire()
{
    if (m_row == 0) return;
    --m_row;
    Clear();
    m_doc.Etat().lignes = m_row;
}

void GrilleAnalytique::AttacheEcriture(const Ecriture& entry)
{
    LigneGrille& line = m_grid.Ligne(m_row);
    line.genre = LigneGrille::kEcriture;
    line.ecriture = &entry;
}

void GrilleAnalytique::AttacheCompte(const std::string& number)
{
    LigneGrille& line = m_grid.Ligne(m_row);
    line.genre = LigneGrille::kCompte;
    line.compte = number;
}

std::string GrilleAnalytique::Charge(int id) const { return LoadStringLangue(m_doc, m_doc.TextesCourants(), id); }

std::string GrilleAnalytique::LibelleCumul(const std::string& number) const
{
    return Charge(number == GetCompteCumulCharges() ? IDS_CENTRE_CHARGES_ACCUMULATED : IDS_CENTRE_PRODUCTS_ACCUMULATED);
}

std::string GrilleAnalytique::LibelleEcriture(const Ecriture& entry) const
{
    if (!m_analyse.IsEcritureVirtuelle(entry)) return entry.text.c_str();
    // A virtual entry is labelled after its special account, taken from whichever side is not the
    // empty marker: charges are on the debit side, products on the credit side.
    return LibelleCumul(static_cast<unsigned char>(entry.debitAccount[0]) == kCompteVide ? entry.creditAccount
                                                                                           : entry.debitAccount);
}

std::string GrilleAnalytique::MontantTexte(Montant amount) const
{
    std::string text;
    FormatMontant(m_doc, amount, text, -1, false);
    return text;
}

void GrilleAnalytique::MontantsAnalytiques(int column, Montant charges, Montant products, int style, bool balanceDone,
                                           bool percentages)
{
    const Montant result = products - charges;
    if (m_analyse.Options().m_bDetailCP == 0) {
        Montant_(column, result, style);
        return;
    }
    Montant_(column, charges, style);
    Montant_(column + (m_pourcentage ? 2 : 1), products, style);
    if (!m_pourcentage && !balanceDone) {
        // The balance goes on the side it falls on. For example, charges 300 and products 200 give
        // result -100, shown as 100 under "Solde Ch." A zero result is put there too, so the cell
        // stays blank.
        if (result <= 0) Montant_(column + 2, -result, style);
        else Montant_(column + 3, result, style);
    }
    if (m_pourcentage && percentages) {
        // Whole percentages of the grand totals, rounded as printf rounds; a grand total of 0 gives 0.
        auto share = [&](Montant part, Montant grand) {
            const double value = grand == 0 ? 0.0 : MontantToDouble(m_doc, part) * 100.0 / MontantToDouble(m_doc, grand);
            return plat::FormatC("%.0f %%", value);
        };
        Texte(column + 1, share(charges, m_analyse.GrandCharges()), style);
        Texte(column + 3, share(products, m_analyse.GrandProduits()), style);
    }
}

// Clear drops whatever was started on the cursor row before the total row is written.
void GrilleAnalytique::LigneTotal(int column, Montant charges, Montant products, bool grand, bool reparti)
{
    Clear();
    Texte(0, " ", kStyleSeparateur);
    const bool pourcentage = m_pourcentage;
    // Percentage layout is turned off for the totals, so charges and products sit in adjacent
    // columns, and the table's setting is passed as balanceDone, so no balances are written when
    // percentages are shown.
    m_pourcentage = false;
    MontantsAnalytiques(column + 1, charges, products, kStyleGras, pourcentage, false);
    m_pourcentage = pourcentage;
    const int label = reparti ? (grand ? IDS_CENTRE_GRAND_TOTAL_DISTRIBUTED : IDS_CENTRE_TOTAL_DISTRIBUTED)
                              : (grand ? IDS_CENTRE_GRAND_TOTAL : IDS_TOTAL);
    // The label is written last, so the row keeps the bold separator style.
    Texte(column, Charge(label), kStyleGrasSeparateur);
    Keep();
}

void GrilleAnalytique::LignesTotaux(int column, Montant accountDebits, Montant accountCredits, Montant charges,
                                    Montant products, bool grand, bool centresSection)
{
    // u and v are the residues left by truncated distribution parts. For example, account debits
    // of 1000.00 against centre charges of 999.99 give u = 0.01.
    const Montant u = accountDebits - charges, v = accountCredits - products;
    const bool detail = m_analyse.Options().m_bDetailCP != 0;
    const bool arrondi = m_analyse.Repartit() && !m_analyse.CentreNonSelectionne() && (u != 0 || v != 0) &&
                         (detail || u != v);
    LigneTotal(column, charges, products, grand, arrondi);
    // Outside the centres section, only the total row, labelled as distributed, is written.
    if (!arrondi || !centresSection) return;
    const bool pourcentage = m_pourcentage;
    m_pourcentage = false;
    Vides(0, 5, kStyleGras);
    Texte(column, Charge(IDS_CENTRE_ROUNDING), kStyleGras);
    MontantsAnalytiques(column + 1, u, v, kStyleGras, pourcentage, false);
    Keep();
    Vides(0, 5, kStyleGras);
    Texte(column, Charge(grand ? IDS_CENTRE_GRAND_TOTAL : IDS_TOTAL), kStyleGras);
    MontantsAnalytiques(column + 1, accountDebits, accountCredits, kStyleGras, pourcentage, false);
    Keep();
    m_pourcentage = pourcentage;
}

void GrilleAnalytique::AvertissementNonReparti(int column)
{
    if (m_analyse.Repartit()) return;
    const std::string notice = Charge(IDS_CENTRES_NOT_DISTRIBUTED);
    if (notice.empty()) return;
    // Keep first leaves the cursor row empty, so the notice follows one blank row.
    Keep();
    Texte(column, notice, kStyleNormal);
    Keep();
}

}  // namespace centres
