// One line of the balance sheet or the profit and loss as the builders leave it in the document: a left
// half (assets, expenses) and a right half (liabilities, revenue). In the two-column layout both halves
// are drawn side by side; in the one-column layout the builder has moved the right half's lines below
// the left half's, and only the left half is used.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "vizadu/document/lines/line_buffer.h"
#include "vizadu/engine/core/montant.h"

struct LigneEtat {
    std::array<std::string, 2> numero;            // the account number shown; empty for titles and texts
    std::array<std::string, 2> titre;             // indentation, title and the currency text
    std::array<Montant, 2> montant{kMontantVide, kMontantVide};          // in the display currency
    std::array<Montant, 2> comparaison{};         // in the display currency
    std::array<Montant, 2> precedent{};           // the account's last-year amount
    std::array<Montant, 2> montantMonnaie{kMontantVide, kMontantVide};   // in the account's currency
    std::array<std::uint16_t, 2> monnaie{};       // the account's currency id
    std::array<int, 2> gras{};
    std::array<int, 2> retrait{};                 // level minus the lowest level shown
    std::array<int, 2> differenceComparaison{};   // the comparison difference line of the half
    std::array<int, 2> bordureEntete{};           // border lines around a section heading
    std::array<int, 2> premiereDroite{};          // first line of a right column without heading
    std::array<int, 2> finMarque{};               // the last line before the one-column layout
    std::array<int, 2> difference{};              // a difference line (result or comparison)
};
