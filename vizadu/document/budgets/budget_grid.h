// What a build of the budget presentations leaves for their cell operations and the entry line: the
// grid of rows (each attached to an account, a cost centre or a totals row), the header table of the
// annual budgets, the column totals and the cost centres chosen as columns.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "vizadu/engine/core/montant.h"

struct CelluleBudget {
    static constexpr int kAttributMontant = 2;
    std::string texte;
    int style = 0;         // 2 category change, 8 bold, 10 the empty row before the account totals
    int attribut = 0;      // kAttributMontant: an amount cell
    Montant montant = 0;   // hundredths, for an amount cell
};

struct LigneBudget {
    static constexpr int kAucun = 0, kCompte = 1, kCentre = 3, kTotal = 4, kTotalCentres = 5;
    std::vector<CelluleBudget> cellules;
    int genre = kAucun;
    std::string cle;       // account number, cost-centre code, or the totals row (DocBudgets::kTotal...)
    int total = -1;        // which totals row (kTotal)
};

// One column of the annual budgets: its title and what it shows.
struct EnteteBudget {
    static constexpr int kSolde = 0, kPrecedent = 1, kBudget = 2, kRevise = 3;
    std::string titre;
    int genre = kSolde;
    int index = 0;         // previous-year index, or budget 1 + index
};

struct GrilleBudget {
    static constexpr int kPlaces = 20;
    int colonnes = 0;
    std::vector<LigneBudget> lignes;
    std::vector<EnteteBudget> entetes;               // mode 0: columns 2 and up
    std::array<Montant, kPlaces> charges{};          // by period (mode 1) or chosen centre (mode 4)
    std::array<Montant, kPlaces> produits{};
    std::array<Montant, kPlaces> difference{};       // products minus charges
    std::array<Montant, kPlaces> totauxColonnes{};   // mode 3: column totals
    std::array<Montant, 2> sommesCentres{};          // mode 2: the centres' "Budget" and "Budget +1"
    std::vector<std::string> centresBudget;          // mode 4: the chosen centres' codes, sorted

    // A new grid of count columns; the header table and the centre list stay.
    void Reset(int count)
    {
        colonnes = count;
        lignes.clear();
    }
    LigneBudget& Ajoute(int genre, const std::string& cle)
    {
        lignes.push_back(LigneBudget{std::vector<CelluleBudget>(static_cast<std::size_t>(colonnes)), genre, cle, -1});
        return lignes.back();
    }
};
