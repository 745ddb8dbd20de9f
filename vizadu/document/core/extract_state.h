// What the account extract's build leaves for its lines: the opening line carried over from before
// the filter's first day, the closing line of a closed year, the running balances of every shown line
// and the totals of the extract's entries.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "vizadu/engine/core/montant.h"

// The running values after one shown line: amount, foreign-currency amount (hundredths) and quantity
// (thousandths).
struct SoldeLigneExtrait {
    Montant montant = 0;
    Montant monnaie = 0;
    Montant quantite = 0;
};

struct EtatExtrait {
    static constexpr int kDebit = 0, kCredit = 1;
    bool ouverture = false;                 // line 0 carries the balance before the first day
    std::array<Montant, 3> montantsOuverture{};   // amount, currency amount, quantity
    bool finale = false;                    // the line before the totals balances the account
    std::array<Montant, 2> montantsFinale{};      // the two amounts the final line reconciles
    std::vector<SoldeLigneExtrait> soldes;  // one record per shown line, the opening line first
    std::vector<std::uint8_t> cotes;        // by entry line: kDebit or kCredit on the extract's account
    // Debit and credit totals of the amount, the currency amount and the quantity.
    std::array<Montant, 6> totaux{};
    // Amount and currency amount: debit total minus credit total.
    std::array<Montant, 2> differences{};
};
