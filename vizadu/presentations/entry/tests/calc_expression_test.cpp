/*
 * Tests CalcExpression's evaluation of typed expressions into integer amounts scaled by the
 * decimal count, its formatting, its access to account balances and memories, and the error texts.
 * Each result is checked through both the returned code and Format.
 */
#include "vizadu/presentations/entry/calc_expression.h"

#include <gtest/gtest.h>

#include "vizadu/presentations/entry/tests/entry_fixture.h"

namespace {

using namespace entryline;

class Calculator : public entrytest::EntryDoc {
protected:
    // Zeroed memories handed to the calculator. Index 3 set to 1250 reads as 12.50 with two
    // decimals.
    std::array<Montant, 10> memories{};
};

TEST_F(Calculator, ExpressionsWithTwoDecimals)
{
    memories[3] = 1250;
    // The last argument allows the C[...] balance references, as the balance test shows by
    // refusing them with false.
    CalcExpression calc(doc, memories, 2, true);
    struct Case {
        const char* text;
        int code;
        const char* result;
    };
    // Precedence and left associativity hold (2+3*4 is 14, 8-2-1 is 5). A percent after + or -
    // works on the left operand (200+5% is 210). A bare 50%, spaces, a comma decimal, a minus
    // before a parenthesis, and an overflowing product are all refused as incorrect.
    const Case cases[] = {
        {"1.5*3", 0, "4.50"},        {"10/3", 0, "3.33"},          {"-2*3", 0, "-6.00"},
        {"-(2*3)", kCalculIncorrect, ""},                          {"200+5%", 0, "210.00"},
        {"200-5%", 0, "190.00"},     {"200*5%", 0, "10.00"},       {"50/20%", 0, "0.02"},
        {"50%", kCalculIncorrect, ""},                             {"1.234", kErrTropDeDecimales, ""},
        {"1 + 2", kCalculIncorrect, ""},                           {"M[3]", 0, "12.50"},
        {"m[3]*2", 0, "25.00"},      {"(1+2)*3", 0, "9.00"},       {"(1+2", kCalculIncorrect, ""},
        {"1/0", kErrDivisionParZero, ""},                          {"", kCalculIncorrect, ""},
        {"2+3*4", 0, "14.00"},       {"8-2-1", 0, "5.00"},         {"12,50", kCalculIncorrect, ""},
        {"M[x]", kCalculIncorrect, ""},                            {"99999999999999999*99999999", kCalculIncorrect, ""},
    };
    for (const Case& c : cases) {
        Montant value = 0;
        EXPECT_EQ(calc.Evaluate(c.text, value), c.code) << c.text;
        // The value is only meaningful when the code is 0.
        if (c.code == 0) EXPECT_EQ(calc.Format(value), c.result) << c.text;
    }
}

TEST_F(Calculator, AccountBalancesNeedTheRightToSeeThem)
{
    // Account 1000 gets 300.00 debit and 50.00 credit, and 3000 the reverse, so 3000's balance is
    // 300.00 - 50.00 = 250.00.
    Post(enginetest::MakeEntry(kJanvier1, "1000", "3000", 30000));
    Post(enginetest::MakeEntry(kJanvier1, "3000", "1000", 5000));
    CalcExpression allowed(doc, memories, 2, true);
    Montant value = 0;
    ASSERT_EQ(allowed.Evaluate("C[3000]", value), 0);
    EXPECT_EQ(value, 25000) << "a revenue account's balance is credit minus debit";
    // The lowercase prefix is accepted. Account 1000's balance is also 25000, debit minus credit
    // here, so the difference is 0.
    EXPECT_EQ(allowed.Evaluate("c[1000]-C[3000]", value), 0);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(allowed.Evaluate("C[9999]", value), kCalculIncorrect);
    EXPECT_EQ(allowed.Evaluate("C[1234567890123456789012345]", value), kCalculIncorrect) << "25 characters";
    CalcExpression refused(doc, memories, 2, false);
    // The same expression fails as soon as balances are not allowed.
    EXPECT_EQ(refused.Evaluate("C[3000]", value), kCalculIncorrect);
}

TEST_F(Calculator, LiteralsUseThePointWhateverTheDocumentsDecimalCharacter)
{
    // The document shows amounts as 12,50 or 1.250,00, yet expressions keep the point.
    doc.Formats().montant.decimalChar = ',';
    doc.Formats().montant.thousandsChar = '.';
    CalcExpression calc(doc, memories, 2, true);
    Montant value = 0;
    ASSERT_EQ(calc.Evaluate("12.50*2", value), 0);
    EXPECT_EQ(value, 2500);
    EXPECT_EQ(calc.Format(value), "25.00") << "the result is read back the same way";
    // Format's output parses back to the same value, so a result can be typed again.
    ASSERT_EQ(calc.Evaluate(calc.Format(value), value), 0);
    EXPECT_EQ(value, 2500);
}

TEST_F(Calculator, ThreeDecimalsAndTheMessages)
{
    // Three decimals let 1.234 through, which the two-decimal case refuses.
    CalcExpression calc(doc, memories, 3, true);
    Montant value = 0;
    ASSERT_EQ(calc.Evaluate("1.234*2", value), 0);
    EXPECT_EQ(calc.Format(value), "2.468");
    EXPECT_EQ(TexteErreurCalcul(kCalculIncorrect, 2), "Ce calcul est incorrect.");
    // The decimal count in the message comes from the argument, not from a calculator.
    EXPECT_EQ(TexteErreurCalcul(kErrTropDeDecimales, 2), "Les nombres ne peuvent pas\ncontenir plus de 2 d\xE9" "cimales.");
    EXPECT_EQ(TexteErreurCalcul(kErrDivisionParZero, 2), "Division par z\xE9ro.");
}

}  // namespace
