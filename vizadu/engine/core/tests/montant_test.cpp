/*
 * Checks the amount helpers, amounts being counted in hundredths of a unit: rounding to whole
 * units and from four extra decimals, whole percentages, rounding of doubles, truncating division,
 * signed comparison, and a sum and product that refuse to leave the range of amounts. Each test
 * walks a table of named cases and tags any failure with the case name.
 */
#include <gtest/gtest.h>

#include "vizadu/engine/core/montant.h"

namespace {

struct RoundCase {
    const char* name;
    Montant in;
    Montant out;
};

// Rounds to a multiple of 100 and writes the result back into its argument: 250 becomes 300, while
// -249 has a remainder of -49, below half, and becomes -200.
TEST(MontantArrondiUnite, HalfAwayFromZero)
{
    const RoundCase cases[] = {
        {"below_half", 49, 0},          {"half_up", 50, 100},
        {"negative_half", -50, -100},   {"negative_below_half", -249, -200},
        {"two_fifty", 250, 300},        {"exact_unit", 700, 700},
        {"negative_two_fifty", -250, -300},
    };
    for (const auto& c : cases) {
        Montant a = c.in;
        EXPECT_EQ(MontantArrondiUnite(a), c.out) << c.name;
        EXPECT_EQ(a, c.out) << c.name << " in place";
    }
}

struct Round4Case {
    const char* name;
    Montant in;
    bool toCent;
    Montant out;
};

// With toCent the input carries four extra decimals and an exact half goes down: 123455000 is
// 12345.5 and gives 12345, one more gives 12346. Without it the result falls on steps of five:
// 12324000 is 1232.4 and gives 1230, while 12325000 and 12375000 sit at a step's midpoint and go
// up to 1235 and 1240.
TEST(MontantArrondi4Dec, CentHalfDownAndFiveCentSteps)
{
    const Round4Case cases[] = {
        {"cent_half_goes_down", 123455000, true, 12345},
        {"cent_above_half_up", 123455001, true, 12346},
        {"cent_negative_mirrors", -123455001, true, -12346},
        {"cent_negative_half_down", -123455000, true, -12345},
        {"cent_exact", 120000000, true, 12000},
        {"five_below_quarter", 12324000, false, 1230},  // 12.324 -> 12.30
        {"five_quarter_up", 12325000, false, 1235},     // 12.325 -> 12.35
        {"five_three_quarters_up", 12375000, false, 1240},
        {"five_negative", -12375000, false, -1240},
        {"five_just_below_three_quarters", 12374999, false, 1235},
    };
    for (const auto& c : cases) {
        Montant a = c.in;
        EXPECT_EQ(MontantArrondi4Dec(a, c.toCent), c.out) << c.name;
    }
}

TEST(MontantPourcent, WholePercentHalfAwayFromZero)
{
    const struct {
        const char* name;
        Montant a, b, out;
    } cases[] = {
        {"eighth_rounds_up", 125, 1000, 13},
        {"negative_below_half", -1249, 10000, -12},
        {"negative_half", -125, 1000, -13},
        {"whole", 50, 100, 50},
        {"over_hundred", 300, 200, 150},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MontantPourcent(c.a, c.b), c.out) << c.name;
}

// 1e15 + 0.5 is still held exactly by a double, so the large case tests the rounding itself and
// not a loss of precision.
TEST(DoubleArrondi, HalvesAwayFromZero)
{
    const struct {
        const char* name;
        double in, out;
    } cases[] = {
        {"half", 2.5, 3}, {"below_half", 2.49, 2}, {"negative_half", -2.5, -3},
        {"negative_below", -2.4, -2}, {"zero", 0.0, 0}, {"large", 1e15 + 0.5, 1e15 + 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DoubleArrondi(c.in), c.out) << c.name;
}

// Division truncates toward zero, so -7 by 2 is -3 with remainder -1; MontantDivSafe gives 0 for a
// zero divisor; comparing 0x100000000 with 0xFFFFFFFF shows values above 32 bits are compared
// whole.
TEST(MontantArithmetic, DivisionTruncatesAndCompareIsSigned)
{
    EXPECT_EQ(MontantDiv(-7, 2), -3);
    EXPECT_EQ(MontantMod(-7, 2), -1);
    EXPECT_EQ(MontantDivSafe(100, 0), 0);
    Montant a = 1001;
    EXPECT_EQ(MontantMulDivInt(a, 10, false), 100);
    EXPECT_EQ(MontantMulDivInt(a, 3, true), 300);
    EXPECT_EQ(MontantCompare(-1, 0), -1);
    EXPECT_EQ(MontantCompare(0x100000000LL, 0xFFFFFFFFLL), 1);
    EXPECT_EQ(MontantSigne(-5), -1);
    EXPECT_EQ(MontantAbs(-5), 5);
    EXPECT_EQ(MontantFromInt(-2), -2);
}

// Exact sums and products inside the range of amounts; the smallest 64-bit value lies outside, as an
// operand that cannot change sign and as a result.
TEST(MontantDansPlage, ExactOrRefused)
{
    const struct {
        const char* name;
        Montant a, b;
        bool sumFits;
        Montant sum;
        bool productFits;
        Montant product;
    } cases[] = {
        {"small", 7, -3, true, 4, true, -21},
        {"largest_plus_zero", kMontantMax, 0, true, kMontantMax, true, 0},
        {"largest_plus_one", kMontantMax, 1, false, 0, true, kMontantMax},
        {"most_negative_minus_one", kMontantMin, -1, false, 0, true, kMontantMax},
        {"opposite_edges", kMontantMax, kMontantMin, true, 0, false, 0},
        {"product_past_range", kMontantMax / 100 + 1, 100, true, kMontantMax / 100 + 101, false, 0},
        {"product_at_edge", kMontantMax / 7, 7, true, kMontantMax / 7 + 7, true, kMontantMax / 7 * 7},
        {"negative_product_past_range", kMontantMax / 10 + 1, -10, true, kMontantMax / 10 - 9, false, 0},
        {"sum_is_smallest_64_bit_value", kMontantMin + 1, -2, false, 0, false, 0},
    };
    // Outputs start at -1 so a refused operation is seen to leave them untouched. kMontantMin
    // times -1 giving kMontantMax shows the range is symmetric, and kMontantMin + 1 plus -2 falls
    // one below it and is refused.
    for (const auto& c : cases) {
        Montant sum = -1, product = -1;
        EXPECT_EQ(MontantAddDansPlage(c.a, c.b, &sum), c.sumFits) << c.name;
        EXPECT_EQ(sum, c.sumFits ? c.sum : -1) << c.name;
        EXPECT_EQ(MontantMulDansPlage(c.a, c.b, &product), c.productFits) << c.name;
        EXPECT_EQ(product, c.productFits ? c.product : -1) << c.name;
    }
    // The range stops one short of the 64-bit minimum: INT64_MIN is out, kMontantMin is in.
    EXPECT_FALSE(MontantDansPlage(INT64_MIN));
    EXPECT_TRUE(MontantDansPlage(kMontantMin));
}

}  // namespace
