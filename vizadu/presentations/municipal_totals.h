// What the municipal statements share: the triple of three amount pairs (expenses and revenue per
// pair: current year, budget, previous year) with its excess, net and maximum operations, the
// municipal totals of a selection of accounts, the shortened function number, and the row style and
// indented title of the municipal statements.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "vizadu/engine/core/montant.h"

class CVedrinDoc;
struct Compte;

namespace pres {

// Option bits of the municipal statements: show the balances of the group accounts, of the accounts.
inline constexpr std::uint32_t kSoldesGroupesMCH = 0x100;
inline constexpr std::uint32_t kSoldesComptesMCH = 0x80000;

// Three pairs of amounts: element 0 the expenses, element 1 the revenue.
struct TripleMCH {
    std::array<std::array<Montant, 2>, 3> paires{};

    void Add(const TripleMCH& other);
    // Expenses and revenue exchanged in every pair.
    TripleMCH Swapped() const;
    // Per pair the larger of expenses and revenue, in both elements.
    TripleMCH Maximum() const;
    // Per pair: d = expenses - revenue; d < 0 puts -d into the revenue excess (element 0) and 0 into
    // the expense excess (element 1), else d into the expense excess and 0 into the revenue excess.
    TripleMCH Excedent() const;
    // In one of the first n pairs expenses differ from revenue.
    bool HasExcedent(int n) const;
    // Of an excess triple: some pair's revenue excess is larger (smaller) than its expense excess.
    bool HasRevenusNets() const;
    bool HasChargesNettes() const;
};

// Municipal totals: over every non-group account whose category word equals `category` or whose
// number equals `code`: current (debit minus credit, negated for category bits 0x4014) in element
// `side` of pair 0, budget 1 in pair 1, the previous-year amount in pair 2.
TripleMCH GetTotauxMCH(const CVedrinDoc& doc, const std::string& code, std::uint16_t category, int side);

// The text after the first "." of the account number, preceded by a space when `space` is set; the
// whole number when it has no point.
std::string FormatNumeroFonction(const std::string& number, bool space);

// The indentation text once for every level above the base level, then the account's title.
std::string GetTitreIndenteMCH(CVedrinDoc& doc, const Compte& account, int baseLevel);

// 8 (bold) for a group whose level is below the bold depth plus the level of the selected group; else 0.
int GetStyleLigneMCH(const Compte& account, int boldDepth, int selectedLevel);

}  // namespace pres
