/*
 * Checks the conversions between foreign amounts and base amounts. A rate is in millionths and
 * applies to a unit of one or more currency units. The tests cover rounding and the sign, rate
 * zero, deriving a rate from two amounts, saturation near the 64-bit limit, exchange differences,
 * counting currencies with a bad rate or unit, and scaling amounts between hundredths and the
 * document's decimals. The plain functions take the rate and unit directly; the ...Monnaie
 * functions look them up by currency id in the fixture document.
 */
#include "vizadu/presentations/currency_conversions.h"

#include <limits>

#include "pres_fixture.h"

namespace {

using prestest::MakeAccount;

struct ConversionRow {
    const char* name;
    Montant amount;
    Montant rate;
    std::int32_t unit;
    Montant toBase;
};

TEST(CurrencyConversions, ToBaseRoundsTheTenthOfAHundredthAwayFromZero)
{
    const ConversionRow rows[] = {
        {"plain", 10000, 1050000, 1, 10500},
        {"negative_keeps_sign", -10000, 1050000, 1, -10500},
        {"tiny_amount_truncates_then_rounds", 1, 333333, 1, 0},
        {"tie_rounds_up", 5, 500000, 1, 3},
        {"negative_tie_rounds_away", -5, 500000, 1, -3},
        {"unit_of_hundred", 10000, 75000000, 100, 7500},
        {"zero_rate", 10000, 0, 1, 0},
    };
    for (const auto& r : rows) EXPECT_EQ(pres::ConvertToBase(r.amount, r.rate, r.unit), r.toBase) << r.name;
}

// 10500 × 1000000 / 1050000 = 10000. Rate zero gives 0 instead of dividing by it.
TEST(CurrencyConversions, FromBaseInvertsAndGivesZeroAtRateZero)
{
    EXPECT_EQ(pres::ConvertFromBase(10500, 1050000, 1), 10000);
    EXPECT_EQ(pres::ConvertFromBase(-10500, 1050000, 1), -10000);
    EXPECT_EQ(pres::ConvertFromBase(7500, 75000000, 100), 10000);
    EXPECT_EQ(pres::ConvertFromBase(123456789, 0, 1), 0);
}

class CurrencyDoc : public prestest::PresDoc {};

// The rate is base / foreign × 1000000 × unit. 10500 against 10000 gives 1050000 with error 0. A
// foreign amount of 0 gives rate 0 and error 1. Two negative amounts give a positive rate: 7500 /
// 10000 × 100 is 75000000.
TEST_F(CurrencyDoc, RateFromTwoAmountsFollowsTheDocumentDecimals)
{
    int error = -1;
    EXPECT_EQ(pres::CalculeCours(doc, 10500, 10000, 1, &error), 1050000);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(pres::CalculeCours(doc, 10500, 0, 1, &error), 0);
    EXPECT_EQ(error, 1);
    EXPECT_EQ(pres::CalculeCours(doc, -7500, -10000, 100, &error), 75000000);
    // With three decimals the base amount 105.000 against 100.00 still gives 1.050000.
    doc.Formats().montant.decimals = 3;
    EXPECT_EQ(pres::CalculeCours(doc, 105000, 10000, 1, &error), 1050000);
    // With one decimal, 1050 means 105.0, which is 10500 hundredths, so the rate is again 1050000.
    doc.Formats().montant.decimals = 1;
    EXPECT_EQ(pres::CalculeCours(doc, 1050, 10000, 1, &error), 1050000);
}

// JPY at 200000000 per 100 units is 2.00 per unit, so base 4e18 gives 2e18 and base 10001 gives
// 5000.5, cut to 5000. A currency with rate 0 converts everything to 0.
TEST_F(CurrencyDoc, FromBaseByCurrencyDoesNotOverflowNearTheLimit)
{
    const std::uint16_t yen = AddCurrency("JPY", 200000000, 100);  // 200.00 per 100 units
    const std::uint16_t none = AddCurrency("XXX", 0, 1);
    EXPECT_EQ(pres::ConvertFromBaseMonnaie(doc, 4'000'000'000'000'000'000, yen), 2'000'000'000'000'000'000);
    EXPECT_EQ(pres::ConvertFromBaseMonnaie(doc, -4'000'000'000'000'000'000, yen), -2'000'000'000'000'000'000);
    EXPECT_EQ(pres::ConvertFromBaseMonnaie(doc, 10001, yen), 5000);  // truncated
    EXPECT_EQ(pres::ConvertFromBaseMonnaie(doc, 10000, none), 0);
    // A quotient beyond the 64-bit range saturates instead of wrapping round.
    const std::uint16_t tiny = AddCurrency("TNY", 1, 100);
    EXPECT_EQ(pres::ConvertFromBaseMonnaie(doc, 1'000'000'000'000, tiny), std::numeric_limits<Montant>::max());
    EXPECT_EQ(pres::ConvertToBaseMonnaie(doc, 10000, yen), 20000);
}

// The value is the currency balance converted at the current rate, and the difference is that
// value minus the base balance (debit − credit). For the asset: 100.00 EUR is worth 105.00, booked
// 100.00, difference +5.00. For the debt: worth 105.00, booked 104.00, difference -1.00. An
// account without a currency has value 0 and difference 0.
TEST_F(CurrencyDoc, ExchangeDifferenceIsDebitMinusCreditForEveryCategory)
{
    const std::uint16_t eur = AddCurrency("EUR", 1050000, 1);
    Compte asset = MakeAccount("1030", "Banque EUR", kCatActif);
    asset.currency = eur;
    asset.currencyDebit = 10000;
    asset.debit = 10000;
    pres::DifferenceChange d = pres::GetDifferenceChange(doc, asset);
    EXPECT_EQ(d.soldeMonnaie, 10000);
    EXPECT_EQ(d.valeur, 10500);
    EXPECT_EQ(d.soldeBase, 10000);
    EXPECT_EQ(d.difference, 500);

    // A liability whose value rose above its book balance is a loss: a negative difference.
    Compte debt = MakeAccount("2030", "Dette EUR", kCatPassif);
    debt.currency = eur;
    debt.currencyCredit = 10000;
    debt.credit = 10400;
    d = pres::GetDifferenceChange(doc, debt);
    EXPECT_EQ(d.soldeMonnaie, 10000);
    EXPECT_EQ(d.valeur, 10500);
    EXPECT_EQ(d.soldeBase, 10400);
    EXPECT_EQ(d.difference, -100);

    Compte base = MakeAccount("1000", "Caisse", kCatActif);
    base.debit = 999;
    d = pres::GetDifferenceChange(doc, base);
    EXPECT_EQ(d.valeur, 0);
    EXPECT_EQ(d.difference, 0);

    // Three decimals: the value is ten times its hundredths.
    doc.Formats().montant.decimals = 3;
    asset.debit = 100000;
    d = pres::GetDifferenceChange(doc, asset);
    EXPECT_EQ(d.valeur, 105000);
    EXPECT_EQ(d.difference, 5000);
}

// A currency counts as bad for a rate of 0 (USD) or a unit of 0 (GBP). The message starts with the
// line about rates of zero.
TEST_F(CurrencyDoc, BadCurrenciesAreCountedIntoTheMessage)
{
    std::string message;
    AddCurrency("EUR", 1050000, 1);
    EXPECT_EQ(pres::CountBadCurrencies(doc, message), 0);
    AddCurrency("USD", 0, 1);
    AddCurrency("GBP", 1200000, 0);
    EXPECT_EQ(pres::CountBadCurrencies(doc, message), 1);
    EXPECT_EQ(message.rfind("2 monnaies ont un cours de change\nnul", 0), 0u) << message;
}

// Storing 0 leaves the earlier choice in place, so both getters still return the last non-zero
// value.
TEST_F(CurrencyDoc, StoringChoiceZeroKeepsTheEntryLineChoices)
{
    pres::SetSaisieSens(doc, 3);
    pres::SetSaisieSens(doc, 0);
    EXPECT_EQ(pres::GetSaisieSens(doc), 3);
    pres::SetSaisieAuto(doc, 1);
    pres::SetSaisieAuto(doc, 0);
    EXPECT_EQ(pres::GetSaisieAuto(doc), 1);
}

// With three decimals, 10005 is 1000.5 hundredths and becomes 1001, while -1000.5 becomes -1000:
// both ties go upward. With one decimal, 105 (10.5) is 1050 hundredths.
TEST_F(CurrencyDoc, AmountsMoveBetweenHundredthsAndTheDocumentDecimals)
{
    doc.Formats().montant.decimals = 3;
    EXPECT_EQ(pres::MontantEnCentiemes(doc, 10005), 1001);
    EXPECT_EQ(pres::MontantEnCentiemes(doc, -10005), -1000);
    doc.Formats().montant.decimals = 1;
    EXPECT_EQ(pres::MontantEnCentiemes(doc, 105), 1050);
}

}  // namespace
