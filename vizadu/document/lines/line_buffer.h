// The line records of the document: a line of the shown presentation is loaded into one of them
// before it is drawn or edited. A record holds the entry of a journal or extract line, the account of
// a chart or trial-balance line, and the texts and amount columns of a statement line; a statement
// line of the balance-sheet builder carries the same texts and columns on its own.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "vizadu/engine/core/montant.h"
#include "vizadu/engine/core/records.h"

// A statement cell whose amount holds this value shows nothing; it is the engine's no-quantity word.
inline constexpr Montant kMontantVide = kQuantiteAucune;

// The amount of a column and the value it is shown against (difference, percentage).
struct PaireMontant {
    Montant valeur = 0;             // hundredths, or kMontantVide
    Montant base = 0;               // hundredths, or kMontantVide
};

// The texts and amount columns of a line: the part a statement line shares with a line record.
struct LigneColonnes {
    static constexpr int kTextes = 4;
    static constexpr int kColonnes = 4;

    std::array<std::string, kTextes> m_textes;          // code-page texts: numbers and titles
    std::array<PaireMontant, kColonnes> m_montants;
    std::array<std::int32_t, kColonnes> m_niveaux{};    // indentation level of the column's amount
    std::array<std::int32_t, kColonnes> m_affiche{};    // 1: the column shows even a zero base value
};

// One of the three line records of the document (pane 0 the edited line, 1 the drawn line, 2 the
// line before the one being loaded).
struct LigneBuffer {
    static constexpr int kPanes = 3;

    Ecriture m_ecriture{};
    Compte m_compte{};
    LigneColonnes m_colonnes;
};
