// The amount records the municipal presentations fill while they total accounts: triples, account
// balances, blocks of sixteen rows and three (first, second) pairs with their pairwise operations.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "vizadu/engine/core/montant.h"

struct Compte;

struct MontantTriple {
    std::array<Montant, 3> montants{};
    std::int32_t valeur = 0;
    void Clear() { *this = MontantTriple{}; }
};

struct TroisMontants {
    std::array<Montant, 3> montants{};
    void Clear() { montants = {}; }
};

struct CompteSoldeItem {
    Compte* compte = nullptr;
    Montant solde = 0;
    Montant second = 0;
    // Keeps the account and its balance (debit minus credit for debit-natured categories).
    void Init(Compte* account);
    bool IsNonZero() const { return solde != 0 || second != 0; }
};

struct LignesMontants {
    static constexpr std::size_t kLignes = 16;
    const void* owner = nullptr;
    std::array<std::array<Montant, 3>, kLignes> lignes{};
    void Init(const void* newOwner);
    void Clear() { lignes = {}; }
};

// Three (first, second) pairs kept as six amounts: pair i is (montants[2i], montants[2i+1]).
struct PairesMontants {
    static constexpr int kPaires = 3;
    std::array<Montant, 2 * kPaires> montants{};

    Montant& Premier(int pair) { return montants[static_cast<std::size_t>(2 * pair)]; }
    Montant& Second(int pair) { return montants[static_cast<std::size_t>(2 * pair + 1)]; }
    Montant Premier(int pair) const { return montants[static_cast<std::size_t>(2 * pair)]; }
    Montant Second(int pair) const { return montants[static_cast<std::size_t>(2 * pair + 1)]; }

    void Clear() { montants = {}; }
    void Add(const PairesMontants& other);
    // Per pair of the source: a negative a - b goes, negated, to the first slot, else to the second.
    void Net(const PairesMontants& source);
    // Both slots of each pair take the larger amount of the source pair.
    void Max(const PairesMontants& source);
    bool AnyNonZero() const;
    // Over the first n pairs (n clamped to 0..3).
    bool Differ(int n) const;
    bool AnyLess(int n) const;
    bool AnyGreater(int n) const;
    void Swap();
    // The triple's amounts into the first slots (first set) or the second slots of the pairs.
    void SetColumn(const TroisMontants& triple, bool first);
    void From(const PairesMontants& source) { montants = source.montants; }
};
using SoldeTriple = PairesMontants;

template <std::size_t N>
Montant MontantAt(const std::array<Montant, N>& amounts, std::size_t index)
{
    return amounts.at(index);
}
