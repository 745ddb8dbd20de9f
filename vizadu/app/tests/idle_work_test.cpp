// Autosave passes in the idle time, on a settable clock.
#include <gtest/gtest.h>

#include "platform/base/clock.h"
#include "vizadu/app/idle_work.h"

namespace {

// Counts how many times CIdleWork actually calls back, so each test checks both what Run returns
// and whether the autosave pass really ran.
class IdleAutoSave : public ::testing::Test {
protected:
    int passes = 0;
    // The callback only increments passes, which is declared above and so is initialised before
    // idle.
    vapp::CIdleWork idle{[this] { ++passes; }};
};

TEST_F(IdleAutoSave, PassesAfterTheIntervalAndNotBefore)
{
    // The second argument is the starting tick: the test begins at 600000 ms rather than at zero.
    plat::ScopedFixedClock clock(0, 10 * 60000);
    EXPECT_TRUE(idle.Run(true, 8)) << "the first idle after start makes a pass";
    clock.Advance(8 * 60000);
    // Eight minutes are 480000 ms; an elapsed time equal to the interval must not yet trigger a
    // pass, only one more millisecond does.
    EXPECT_FALSE(idle.Run(true, 8)) << "exactly the interval is not more than it";
    clock.Advance(1);
    EXPECT_TRUE(idle.Run(true, 8));
    clock.Advance(60 * 60000);
    // With autosave off, Run returns false even an hour later, and passes stays at 2.
    EXPECT_FALSE(idle.Run(false, 8)) << "autosave off";
    EXPECT_EQ(passes, 2);
}

TEST_F(IdleAutoSave, IntervalZeroPassesWheneverTheTickMoved)
{
    plat::ScopedFixedClock clock(0, 5000);
    EXPECT_TRUE(idle.Run(true, 0));
    // With interval zero, the only condition is that the tick differs from the last pass.
    EXPECT_FALSE(idle.Run(true, 0)) << "the tick has not moved";
    clock.Advance(1);
    EXPECT_TRUE(idle.Run(true, 0));
    EXPECT_EQ(passes, 2);
}

TEST_F(IdleAutoSave, TheTickWrapAfter49DaysKeepsTheInterval)
{
    // The clock starts 1000 ms before the 32-bit tick wraps, so it reads 478999 after 480000 ms
    // and 479000 one millisecond later.
    plat::ScopedFixedClock clock(0, 0xFFFFFFFFu - 1000u);
    EXPECT_TRUE(idle.Run(true, 8));
    clock.Advance(8 * 60000);  // the tick wraps on the way
    EXPECT_FALSE(idle.Run(true, 8));
    clock.Advance(1);
    EXPECT_TRUE(idle.Run(true, 8));
    // Proves the wrap really happened (479000 is below 480001), so the interval held because the
    // elapsed time is taken as an unsigned difference.
    EXPECT_LT(plat::TickCount(), 8u * 60000u + 1u);
    EXPECT_EQ(passes, 2);
}

TEST_F(IdleAutoSave, AnIntervalBeyondTheTicksRangeDoesNotWrapIntoAShortOne)
{
    plat::ScopedFixedClock clock(0, 10 * 60000);
    ASSERT_TRUE(idle.Run(true, 0));
    // 71583 minutes are more milliseconds than 32 bits hold; in 32 bits they would be about 23 s.
    clock.Advance(60 * 60000);
    // One hour is far below 71583 minutes, so Run must refuse the pass; it could only pass if the
    // minutes were cut down to a 32-bit millisecond count.
    EXPECT_FALSE(idle.Run(true, 71583));
    EXPECT_EQ(passes, 1);
}

}  // namespace
