/*
 * A recursive-descent evaluator over the text given to Evaluate. Sum handles + and - with an
 * optional trailing %, and Product handles * and / with one; Factor reads parentheses, signed
 * numbers, C[...] balances, M[n] memories or plain numbers. All parsing methods share the cursor
 * m_pos over m_text. Each advances past what it read and returns 0 or an error code, which every
 * caller passes straight up. Values are integers scaled by 10^m_decimals, so Multiply and Divide
 * rescale through 128-bit intermediates and reject results outside the Montant range.
 */
#include "vizadu/presentations/entry/calc_expression.h"

#include <cstring>

#include "platform/base/cformat.h"
#include "platform/rc/module.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/montant_texte.h"
#include "vizadu/engine/core/vizadu.h"

namespace entryline {

namespace {

// Longest number accepted between C[ and ].
constexpr std::size_t kNumeroMax = 24;  // characters of an account number

Montant PuissanceDix(int d)
{
    Montant p = 1;
    for (int i = 0; i < d; ++i) p *= 10;
    return p;
}

// The display format: '.' decimal character, no thousands separator, '-' before negatives.
MontantFormat FormatAffichage(int decimals)
{
    return MontantFormat{static_cast<short>(decimals), '.', 0, '0', '0', 0, 0, '-', 0};
}

// Checks 128-bit intermediates before they are narrowed to Montant.
bool DansPlage(__int128 v) { return v <= kMontantMax && v >= kMontantMin; }

}  // namespace

CalcExpression::CalcExpression(const CVedrinDoc& doc, std::array<Montant, 10>& memories, int decimals, bool balances)
    : m_doc(doc), m_memories(memories), m_decimals(decimals), m_balances(balances)
{
}

int CalcExpression::Evaluate(const std::string& text, Montant& value)
{
    // The cursor and text are reset on each call, so one object can evaluate several texts.
    m_text = text;
    m_pos = 0;
    Montant result = 0;
    if (int code = Sum(result)) return code;
    // Anything left unread, such as a blank or a stray ')', makes the whole expression incorrect.
    if (m_pos != m_text.size()) return kCalculIncorrect;
    value = result;
    return 0;
}

int CalcExpression::Sum(Montant& value)
{
    if (int code = Product(value)) return code;
    while (Peek() == '+' || Peek() == '-') {
        const char op = m_text[m_pos++];
        Montant operand = 0;
        if (int code = Product(operand)) return code;
        // "+5%" adds five percent of what stands before it.
        if (Peek() == '%') {
            ++m_pos;
            Montant share = 0;
            // Example with 2 decimals: in 200.00+5% the operand is 500. Multiply(500, 20000) gives
            // 100000, and dividing by 100 gives 1000, so 10.00 is added, for 210.00.
            if (int code = Multiply(operand, value, share)) return code;
            operand = share / 100;
        }
        // The sum is formed in 128 bits so an overflow is caught instead of wrapping.
        const __int128 sum = static_cast<__int128>(value) + (op == '+' ? operand : -static_cast<__int128>(operand));
        if (!DansPlage(sum)) return kCalculIncorrect;
        value = static_cast<Montant>(sum);
    }
    return 0;
}

int CalcExpression::Product(Montant& value)
{
    if (int code = Factor(value)) return code;
    while (Peek() == '*' || Peek() == '/') {
        const char op = m_text[m_pos++];
        Montant operand = 0;
        if (int code = Factor(operand)) return code;
        if (int code = op == '*' ? Multiply(value, operand, value) : Divide(value, operand, value)) return code;
        // A trailing % divides the running product by 100: 200.00*5% gives 1000.00, then 10.00.
        if (Peek() == '%') {
            ++m_pos;
            value /= 100;
        }
    }
    return 0;
}

int CalcExpression::Factor(Montant& value)
{
    const char c = Peek();
    if (c == '(') {
        ++m_pos;
        if (int code = Sum(value)) return code;
        if (Peek() != ')') return kCalculIncorrect;
        ++m_pos;
        return 0;
    }
    // A sign must be followed directly by a digit or '.', so forms like -(1) or --1 are refused.
    if (c == '+' || c == '-') {
        ++m_pos;
        const char next = Peek();
        if (!(next >= '0' && next <= '9') && next != '.') return kCalculIncorrect;
        if (int code = Number(value)) return code;
        if (c == '-') value = -value;
        return 0;
    }
    // A C or M not followed by '[' falls through to Number, which fails on the letter.
    if ((c == 'C' || c == 'c') && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '[') return Balance(value);
    if ((c == 'M' || c == 'm') && m_pos + 3 < m_text.size() && m_text[m_pos + 1] == '[') {
        const char digit = m_text[m_pos + 2];
        if (digit < '0' || digit > '9' || m_text[m_pos + 3] != ']') return kCalculIncorrect;
        // Only one digit fits between the brackets, so the index stays within the ten memories.
        value = m_memories[static_cast<std::size_t>(digit - '0')];
        m_pos += 4;
        return 0;
    }
    return Number(value);
}

int CalcExpression::Number(Montant& value)
{
    const std::size_t start = m_pos;
    while (m_pos < m_text.size() && ((m_text[m_pos] >= '0' && m_text[m_pos] <= '9') || m_text[m_pos] == '.')) ++m_pos;
    if (m_pos == start) return kCalculIncorrect;
    const std::string literal = m_text.substr(start, m_pos - start);
    const int code = TextToMontant(FormatAffichage(m_decimals), literal.c_str(), &value, m_decimals);
    // Every parse failure except too many decimals becomes kCalculIncorrect.
    return code == 0 ? 0 : code == kErrTropDeDecimales ? kErrTropDeDecimales : kCalculIncorrect;
}

int CalcExpression::Balance(Montant& value)
{
    const std::size_t close = m_text.find(']', m_pos + 2);
    // A missing closing bracket or a number longer than kNumeroMax is refused.
    if (close == std::string::npos || close - (m_pos + 2) > kNumeroMax) return kCalculIncorrect;
    const std::string number = m_text.substr(m_pos + 2, close - (m_pos + 2));
    // The cursor moves past ']' before the checks below; any failure there ends the evaluation
    // anyway.
    m_pos = close + 1;
    // A balance is read only by a password that may see balances.
    if (!m_balances || number.empty() || m_doc.GetVizadu() == nullptr) return kCalculIncorrect;
    Compte* account = nullptr;
    int index = -1;
    if (vedrin_compte_cherche(number.c_str(), &account, m_doc.GetVizadu(), &index) != 0 || account == nullptr ||
        vedrin_compte_est_special(account->number))
        return kCalculIncorrect;
    Montant balance = account->debit - account->credit;
    // Liability and revenue balances read as credit minus debit, so a normal balance comes out
    // positive.
    if ((account->category & (kCatPassif | kCatProduit)) != 0) balance = -balance;
    // The books keep hundredths: brought to the calculator's decimals.
    for (int d = 2; d < m_decimals; ++d) balance *= 10;
    for (int d = m_decimals; d < 2; ++d) balance /= 10;
    value = balance;
    return 0;
}

int CalcExpression::Multiply(Montant a, Montant b, Montant& out) const
{
    __int128 product = static_cast<__int128>(a) * b;
    // Both factors carry m_decimals, so the product is scaled back by dividing by 10 once per
    // decimal, truncating towards zero. With 2 decimals, 1.50*2.00 is 150*200/100 = 300.
    for (int d = 0; d < m_decimals; ++d) product /= 10;
    if (!DansPlage(product)) return kCalculIncorrect;
    out = static_cast<Montant>(product);
    return 0;
}

int CalcExpression::Divide(Montant a, Montant b, Montant& out) const
{
    if (b == 0) return kErrDivisionParZero;
    // The dividend is scaled up first so the quotient keeps its decimals: with 2 decimals
    // 1.00/3.00 is 100*100/300 = 33.
    const __int128 quotient = static_cast<__int128>(a) * PuissanceDix(m_decimals) / b;
    if (!DansPlage(quotient)) return kCalculIncorrect;
    out = static_cast<Montant>(quotient);
    return 0;
}

std::string CalcExpression::Format(Montant value) const
{
    std::string text;
    MontantToCStringFmt(FormatAffichage(m_decimals), value, &text, m_decimals, true);
    return text;
}

std::string TexteErreurCalcul(int code, int decimals)
{
    // Code 1 is not a string id, so it is mapped to its message; every other code is loaded as a
    // string id.
    if (code == kCalculIncorrect) return rc::LoadString(kErrCalculIncorrect);
    if (code == kErrTropDeDecimales) {
        std::string text = rc::LoadString(kMsgTropDeDecimales);
        const std::size_t at = text.find("%d");
        // Only the first %d is replaced.
        if (at != std::string::npos) text.replace(at, 2, plat::FormatC("%d", decimals));
        return text;
    }
    return rc::LoadString(code);
}

}  // namespace entryline
