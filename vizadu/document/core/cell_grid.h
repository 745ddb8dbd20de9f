// The cell grid of the presentations that are built as a table of texts (the quantities, the journal
// balance, the periodic summary): rows of cell texts with a style each, a row optionally attached to
// the account or the entry it shows, so that the view's account and entry commands work on it.
#pragma once

#include <string>
#include <vector>

struct Ecriture;

struct CelluleGrille {
    std::string texte;
    int style = 0;
};

struct LigneGrille {
    static constexpr int kAucun = 0, kCompte = 1, kEcriture = 2;
    std::vector<CelluleGrille> cellules;
    int genre = kAucun;                  // what the row is attached to
    std::string compte;                  // the attached account's number
    const Ecriture* ecriture = nullptr;  // the attached entry (borrowed from the books)
};

struct GrilleCellules {
    int colonnes = 0;
    std::vector<std::string> entetes;    // column headers, when the builder sets them
    std::vector<LigneGrille> lignes;

    // A new empty grid of `count` columns.
    void Reset(int count)
    {
        colonnes = count;
        entetes.clear();
        lignes.clear();
    }
    // The row, made (with its empty cells) when missing.
    LigneGrille& Ligne(int row)
    {
        while (static_cast<int>(lignes.size()) <= row)
            lignes.push_back(LigneGrille{std::vector<CelluleGrille>(static_cast<std::size_t>(colonnes)), 0, {}, nullptr});
        return lignes[static_cast<std::size_t>(row)];
    }
    // Writes a cell; a column outside the grid is ignored.
    void SetCell(int row, int column, const std::string& text, int style)
    {
        if (column < 0 || column >= colonnes) return;
        CelluleGrille& cell = Ligne(row).cellules[static_cast<std::size_t>(column)];
        cell.texte = text;
        cell.style = style;
    }
    // The text of a cell; empty outside the grid.
    const std::string& Texte(int row, int column) const
    {
        static const std::string kVide;
        if (row < 0 || row >= static_cast<int>(lignes.size()) || column < 0 || column >= colonnes) return kVide;
        return lignes[static_cast<std::size_t>(row)].cellules[static_cast<std::size_t>(column)].texte;
    }
};
