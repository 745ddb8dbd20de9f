/*
 * Tests the currency arithmetic and the check for unusable currencies. ConvertFromBase and
 * ComputeRate are checked against tables of numbers. The expected values imply a rate scaled by a
 * million per unit of foreign currency. CountBadCurrencies is checked on an empty document and on
 * one whose currency list holds good, zero-unit, zero-rate and rateless records.
 */
#include "vizadu/fileformat/document/currency_amounts.h"

#include <gtest/gtest.h>

#include "vizadu/engine/records/monnaie.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/res/res.h"

namespace {

TEST(CurrencyAmounts, ConvertFromBase)
{
    struct Case {
        const char* name;
        Montant base;
        Montant rate;
        std::uint32_t unit;
        Montant expected;
    };
    // Trace for the first case: 10000 / 1.5 = 6666.67, which rounds up to 6667. With unit 100,
    // 10000 × 100 / 1.2 = 833333.33, which gives 833333. A zero rate gives 0.
    const Case cases[] = {
        {"rounds_half_up", 10000, 1500000, 1, 6667},           // 66.666... -> 66.67
        {"sign_of_the_base", -10000, 1500000, 1, -6667},
        {"rounds_down_below_half", 10000, 3000000, 1, 3333},   // 33.333...
        {"exact", 15000, 1500000, 1, 10000},
        {"rate_for_100_units", 10000, 1200000, 100, 833333},   // 8333.333...
        {"rate_zero", 10000, 0, 1, 0},
        {"zero_amount", 0, 1500000, 1, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(fileformat::ConvertFromBase(c.base, c.rate, c.unit), c.expected) << c.name;
}

TEST(CurrencyAmounts, ComputeRate)
{
    struct Case {
        const char* name;
        Montant base;
        Montant foreign;
        std::uint32_t unit;
        Montant expected;
    };
    // ComputeRate is the inverse: base × unit × 1e6 / foreign. For example, 10000 / 30000 gives
    // 333333.33, which is truncated to 333333, not rounded. A zero foreign amount yields 0.
    const Case cases[] = {
        {"plain", 15000, 10000, 1, 1500000},
        {"whole_part_not_rounded", 10000, 30000, 1, 333333},
        {"for_100_units", 1200, 100000, 100, 1200000},
        {"signs_kept", -15000, 10000, 1, -1500000},
        {"no_foreign_amount", 15000, 0, 1, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(fileformat::ComputeRate(c.base, c.foreign, c.unit), c.expected) << c.name;
}

TEST(CurrencyAmounts, BadCurrenciesAreCountedAndNamed)
{
    vizadu::res::InstallProgramResources();
    CVedrinDoc doc;
    std::string text = "untouched";
    // With no currencies the count is 0 and the message text is left as it was.
    EXPECT_EQ(fileformat::CountBadCurrencies(doc, text), 0);
    EXPECT_EQ(text, "untouched");

    const struct {
        std::uint32_t unit;
        std::int64_t rate;
    } currencies[] = {{1, 1500000}, {0, 1500000}, {100, 0}};
    for (const auto& c : currencies) {
        auto* m = new CMonnaie;
        m->unite = c.unit;
        m->cours = c.rate;
        // Names follow the list count (C0, C1, C2), so each inserted name is distinct.
        m->SetName("C" + std::to_string(doc.Listes().monnaies.GetCount()));
        ASSERT_EQ(m->DoInsertInList(doc.Listes().monnaies, true), CIDObject::kInserted);
    }
    EXPECT_EQ(fileformat::CountBadCurrencies(doc, text), 2);
    // The message must begin with the count of bad currencies.
    EXPECT_EQ(text.rfind("2 monnaies ont un cours de change\nnul ou une unit\xE9 nulle.", 0), 0u) << text;
    // A record of the list that carries no rate cannot convert either.
    auto* bare = new CIDObject;
    bare->SetName("C3");
    ASSERT_EQ(bare->DoInsertInList(doc.Listes().monnaies, true), CIDObject::kInserted);
    EXPECT_EQ(fileformat::CountBadCurrencies(doc, text), 3);
}

}  // namespace
