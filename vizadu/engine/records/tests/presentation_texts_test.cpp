/*
 * Tests GetPresentationTextIds, which maps a presentation kind to its fixed list of text ids, or
 * to nullptr for kinds without one.
 */
#include "vizadu/engine/records/presentation_texts.h"

#include <gtest/gtest.h>

namespace {

TEST(PresentationTexts, ListsPerKind)
{
    // Size and first and last ids pin each list. Kinds 0 and 16 return equal lists, and kinds 11,
    // 15, 19, -1 and 99 return nullptr.
    struct Case { const char* name; int kind; std::size_t size; int first; int last; };
    const Case cases[] = {
        {"printed_pages", kTextsPrintedPages, 14, 40400, 40769},
        {"stepped_result", kTextsSteppedResult, 90, 45000, 45098},
        {"journal", 0, 21, 40000, 40068},
        {"journal_balance", 16, 21, 40000, 40068},
        {"trial_balance_repeats", 2, 18, 40002, 40406},
        {"vat_statement", 13, 1, 40623, 40623},
        {"budgets", 24, 14, 40123, 40406},
        {"income_statement", 23, 8, 43218, 40166},
    };
    for (const Case& c : cases) {
        const std::vector<int>* ids = GetPresentationTextIds(c.kind);
        ASSERT_NE(ids, nullptr) << c.name;
        EXPECT_EQ(ids->size(), c.size) << c.name;
        EXPECT_EQ(ids->front(), c.first) << c.name;
        EXPECT_EQ(ids->back(), c.last) << c.name;
    }
    EXPECT_EQ(*GetPresentationTextIds(0), *GetPresentationTextIds(16));
    for (int kind : {11, 15, 19, -1, 99}) EXPECT_EQ(GetPresentationTextIds(kind), nullptr) << kind;
}

}  // namespace
