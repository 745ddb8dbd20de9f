/*
 * Checks the pass that runs after books are loaded. Its steps run sorted by place, and merge
 * members and batch runs skip the whole pass. Multiple-entry groups are renumbered and unbalanced
 * ones marked, including groups whose sums pass the 64-bit range. The closing-entries file flag is
 * kept in step with the entries. Each test builds a fresh core, posts entries, points a context at
 * the core and calls one step directly.
 */
#include "vizadu/fileformat/reader/after_load.h"

#include <gtest/gtest.h>

#include <cstring>

#include <stdexcept>
#include <string>
#include <vector>

#include "vizadu/engine/core/ptrlist.h"
#include "vizadu/fileformat/reader/tests/reader_test_util.h"

using fileformat::AfterLoadContext;
using fileformat::AfterLoadPass;
using readertest::EntryAt;

namespace {

// Builds one line of a multiple entry. The side opposite debitSide takes kCompteMultiple, so with
// debitSide true the real account stays on the debit.
Ecriture Line(std::int32_t date, std::int32_t multiple, Montant amount, bool debitSide)
{
    Ecriture e = writertest::MakeEntry(date, "Ligne", amount, multiple);
    e.SetMultiple(true);
    debitSide ? e.SetCreditSpecial(kCompteMultiple) : e.SetDebitSpecial(kCompteMultiple);
    return e;
}

}  // namespace

// Steps run in place order whatever the order of registration; merge members and the batch run skip all.
TEST(AfterLoad, StepsRunInPlaceOrderUnlessSkipped)
{
    AfterLoadPass pass;
    std::vector<int> order;
    // Registration order 40, 3, 25 differs from place order, so the pass must sort.
    for (int place : {40, 3, 25}) pass.Register(place, std::to_string(place), [&order, place](AfterLoadContext&) { order.push_back(place); });
    // A taken place and place 63 are both refused, so the pass still holds three steps.
    EXPECT_THROW(pass.Register(25, "again", [](AfterLoadContext&) {}), std::logic_error);
    EXPECT_THROW(pass.Register(63, "beyond", [](AfterLoadContext&) {}), std::logic_error);

    struct Case { const char* name; bool mergeMember, batch; std::vector<int> expected; };
    const Case cases[] = {{"normal", false, false, {3, 25, 40}}, {"merge member", true, false, {}}, {"batch", false, true, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        order.clear();
        AfterLoadContext ctx;
        ctx.mergeMember = c.mergeMember;
        ctx.batchRun = c.batch;
        const auto ran = pass.Run(ctx);
        EXPECT_EQ(order, c.expected);
        EXPECT_EQ(ran.size(), c.expected.size());
    }
}

TEST(AfterLoad, MultipleEntriesAreRenumberedAndUnbalancedOnesMarked)
{
    auto core = readertest::NewCore();
    writertest::AddAccount(core.get(), "1000");
    writertest::AddAccount(core.get(), "3000");
    // Group 40 balances, group 7 does not, group 40 again later is a group of its own.
    for (const Ecriture& e : {Line(20000, 40, 100, true), Line(20000, 40, 100, false), writertest::MakeEntry(20001, "Simple", 5),
                              Line(20002, 7, 300, true), Line(20002, 7, 200, false), Line(20003, 40, 50, true),
                              Line(20003, 40, 50, false)})
        writertest::Post(core.get(), e);
    AfterLoadContext ctx;
    ctx.core = core.get();
    // Group 40 balances 100 against 100 and becomes 1, and the simple entry keeps 0. Group 7, with
    // 300 against 200, becomes 2 and both its lines are marked. The later group 40 becomes 3,
    // leaving the counter at 3.
    fileformat::RenumberMultiples(ctx);
    EXPECT_EQ(ctx.multipleCounter, 3);
    EXPECT_TRUE(ctx.unbalancedMultiples);
    const std::int32_t numbers[] = {1, 1, 0, 2, 2, 3, 3};
    const bool unbalanced[] = {false, false, false, true, true, false, false};
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(EntryAt(core.get(), i)->multiple, numbers[i]);
        EXPECT_EQ((EntryAt(core.get(), i)->flags & fileformat::kEntryUnbalancedMultiple) != 0, unbalanced[i]);
    }
}

TEST(AfterLoad, AMultipleEntryWhoseSumsLeaveTheRangeCountsAsUnbalanced)
{
    auto core = readertest::NewCore();
    for (const char* number : {"1000", "1020", "3000", "3010"})
        writertest::AddAccount(core.get(), number);
    // Each account's sum stays in range; the run's debit and credit sums do not.
    constexpr Montant kHuge = 4'800'000'000'000'000'000;
    // The debit sum, 2 x 4.8e18 = 9.6e18, passes the largest 64-bit signed value of about 9.22e18,
    // so all four lines must be marked.
    Ecriture lines[] = {Line(20000, 9, kHuge, true), Line(20000, 9, kHuge, true), Line(20000, 9, kHuge, false),
                        Line(20000, 9, kHuge, false)};
    // Moving one debit and one credit to other accounts keeps each account's sum at 4.8e18.
    std::strcpy(lines[1].debitAccount, "1020");
    std::strcpy(lines[3].creditAccount, "3010");
    for (const Ecriture& e : lines)
        writertest::Post(core.get(), e);
    AfterLoadContext ctx;
    ctx.core = core.get();
    fileformat::RenumberMultiples(ctx);
    EXPECT_TRUE(ctx.unbalancedMultiples);
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(EntryAt(core.get(), i)->flags & fileformat::kEntryUnbalancedMultiple, 0u) << i;
}

TEST(AfterLoad, ClosingFlagFollowsTheEntries)
{
    auto core = readertest::NewCore();
    writertest::AddAccount(core.get(), "1000");
    writertest::AddAccount(core.get(), "3000");
    writertest::Post(core.get(), writertest::MakeEntry(20000, "Simple", 5));
    AfterLoadContext ctx;
    ctx.core = core.get();
    ctx.fileFlags = fileformat::kFileFlagClosingEntries | 0x1;
    // With no kEcrBouclement entry the closing flag is cleared and bit 0x1 stays; after a closing
    // entry is posted, the next call sets the flag again.
    fileformat::UpdateBoucleFlag(ctx);
    EXPECT_EQ(ctx.fileFlags, 0x1u);
    Ecriture closing = writertest::MakeEntry(20010, "Bouclement", 5);
    closing.flags |= kEcrBouclement;
    writertest::Post(core.get(), closing);
    fileformat::UpdateBoucleFlag(ctx);
    EXPECT_EQ(ctx.fileFlags, 0x1u | fileformat::kFileFlagClosingEntries);
}
