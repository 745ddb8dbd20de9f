// The amount calculator's expressions: sums and products of amounts with percentages, parentheses,
// account balances C[number] and the ten memories M[n], computed exactly in integers counting units
// of 10^-d (d: the decimals of the format the calculator works with), never in floating point.
// Numbers are written with '.' as the decimal character whatever the document's input format.
#pragma once

#include <array>
#include <string>

#include "vizadu/engine/core/montant.h"

class CVedrinDoc;

namespace entryline {

inline constexpr int kCalculIncorrect = 1;        // shown as 41218 "Ce calcul est incorrect."
inline constexpr int kErrCalculIncorrect = 41218;
inline constexpr int kErrTropDeDecimales = 41225; // shown as 41235 with the number of decimals
inline constexpr int kMsgTropDeDecimales = 41235;
inline constexpr int kErrDivisionParZero = 41236;

class CalcExpression {
public:
    // decimals: d of the format the calculator works with; balances: C[...] may be read (the
    // password may see balances).
    CalcExpression(const CVedrinDoc& doc, std::array<Montant, 10>& memories, int decimals, bool balances);

    // 0 and the value, or kCalculIncorrect, kErrTropDeDecimales or kErrDivisionParZero. No blank is
    // allowed anywhere; the whole text must be read.
    int Evaluate(const std::string& text, Montant& value);

    // The display form of a value: '.' before d decimals, '-' before negative numbers, nothing else.
    std::string Format(Montant value) const;
    int Decimals() const { return m_decimals; }

private:
    int Sum(Montant& value);
    int Product(Montant& value);
    int Factor(Montant& value);
    int Number(Montant& value);
    int Balance(Montant& value);
    int Multiply(Montant a, Montant b, Montant& out) const;
    int Divide(Montant a, Montant b, Montant& out) const;
    char Peek() const { return m_pos < m_text.size() ? m_text[m_pos] : '\0'; }

    const CVedrinDoc& m_doc;
    std::array<Montant, 10>& m_memories;
    int m_decimals;
    bool m_balances;
    std::string m_text;
    std::size_t m_pos = 0;
};

// The message an evaluation's code shows: its text from the string table, 41235 filled with d.
std::string TexteErreurCalcul(int code, int decimals);

}  // namespace entryline
