// The rows of the cost-centre table as its layouts write them: a row is written cell by cell and
// stays when the writer moves on (Keep); a row written without Keep is overwritten by the next one.
// The amount cells of a row (charges, products and the balance on its side, or the result alone),
// the total rows with the rounding difference that distributing leaves, and the notice shown when
// distributing is off.
#pragma once

#include <string>

#include "vizadu/engine/core/montant.h"

class CVedrinDoc;
struct Ecriture;
struct GrilleCellules;

namespace centres {

class AnalyseCentres;

// Line styles: bit 8 bold, a low bit a separator above the line.
inline constexpr int kStyleNormal = 0;
inline constexpr int kStyleSeparateur = 1;
inline constexpr int kStyleGras = 8;
inline constexpr int kStyleGrasSeparateur = 9;

class GrilleAnalytique {
public:
    // A new grid of `columns` columns in the document; the line count follows the rows kept.
    GrilleAnalytique(AnalyseCentres& analyse, int columns, bool pourcentage);

    int Ligne() const { return m_row; }
    // The column titles from `first`: charges, products and the two balance columns (without the
    // detail the result alone).
    void EntetesMontants(int first);
    void Entete(int column, const std::string& title);
    // Writes a text cell of the current row; the line takes the style passed last.
    void Texte(int column, const std::string& text, int style);
    // An amount cell, empty for 0 unless `zero`.
    void Montant_(int column, Montant amount, int style, bool zero = false);
    void Vides(int first, int last, int style);
    // The current row stays; the next one is written below it.
    void Keep();
    // Empties the current row (it does not stay).
    void Clear();
    // The last row kept goes again (a heading whose rows all went).
    void Retire();
    void AttacheEcriture(const Ecriture& entry);
    void AttacheCompte(const std::string& number);

    // The amount cells of a row from `column`: with the detail charges, products (two columns on with
    // the percentage flag) and, unless balanceDone, the balance on its side; else the result alone.
    // percentages adds the shares of the grand totals when the percentage flag is on.
    void MontantsAnalytiques(int column, Montant charges, Montant products, int style, bool balanceDone,
                             bool percentages);
    // The total rows: the section's total with the label at `column`, then, when distributing left a
    // rounding difference after the analysis centres, the difference and the account totals.
    void LignesTotaux(int column, Montant accountDebits, Montant accountCredits, Montant charges, Montant products,
                      bool grand, bool centresSection);
    // The notice that distributing is off, at `column`.
    void AvertissementNonReparti(int column);

    std::string Charge(int id) const;
    // "Charges accumulées" or "Produits accumulés" for a special account of the accumulated balances.
    std::string LibelleCumul(const std::string& number) const;
    // The entry's text; a virtual entry of the accumulated balances is named by its account.
    std::string LibelleEcriture(const Ecriture& entry) const;
    std::string MontantTexte(Montant amount) const;

private:
    void LigneTotal(int column, Montant charges, Montant products, bool grand, bool reparti);

    AnalyseCentres& m_analyse;
    CVedrinDoc& m_doc;
    GrilleCellules& m_grid;
    bool m_pourcentage;
    int m_row = 0;
};

}  // namespace centres
