/*
 * Tests the interval timer, which after start runs a callback on another thread every given number
 * of milliseconds until stop. The tests pin down stop's contract: it wakes a waiting timer at once
 * and waits for a running callback to finish. No call may follow its return, and the timer can be
 * started again afterwards. Called from inside the callback, stop raises
 * resource_deadlock_would_occur. On a timer that was never started it does nothing.
 */
#include "libquessa/interval.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <system_error>
#include <thread>

using namespace std::chrono_literals;
using universe::chrono::interval;

namespace {

TEST(Interval, StopWhileWaitingWakesAtOnceWithoutCall) {
    std::atomic<int> calls{0};
    interval timer;
    // The period is 1000 ms and stop comes after 300 ms, so the callback must not run and stop
    // must not wait out the period.
    timer.start(1000, [&] { ++calls; });
    std::this_thread::sleep_for(300ms);
    const auto before = std::chrono::steady_clock::now();
    timer.stop();
    // The 600 ms bound leaves room for scheduling and still stays below the 700 ms left in the
    // period.
    EXPECT_LT(std::chrono::steady_clock::now() - before, 600ms);
    EXPECT_EQ(calls.load(), 0);
}

TEST(Interval, StopWhileCallbackRunsWaitsForItAndNoCallFollows) {
    std::atomic<int> calls{0};
    std::atomic<bool> inside{false};
    interval timer;
    timer.start(10, [&] {
        inside = true;
        std::this_thread::sleep_for(200ms);
        ++calls;
        inside = false;
    });
    // Spins until the callback is inside its 200 ms sleep, so that stop lands while it runs.
    while (!inside)
        std::this_thread::sleep_for(1ms);
    timer.stop();
    // stop returns only once the callback has finished, so inside is false and exactly one call
    // has completed.
    EXPECT_FALSE(inside.load());
    const int afterStop = calls.load();
    EXPECT_EQ(afterStop, 1);
    // These 100 ms span many 10 ms periods, so any call the timer still made would show up here.
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(calls.load(), afterStop);
}

TEST(Interval, RestartAfterStopRunsAgain) {
    std::atomic<int> calls{0};
    interval timer;
    for (int round = 1; round <= 3; ++round) {
        timer.start(5, [&] { ++calls; });
        const auto deadline = std::chrono::steady_clock::now() + 2s;
        // Waiting for three more calls in each round proves the restarted timer really fires. The
        // two-second deadline guards against a hang.
        const int target = calls.load() + 3;
        while (calls.load() < target && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(1ms);
        timer.stop();
        ASSERT_GE(calls.load(), target) << "round " << round;
        const int stopped = calls.load();
        std::this_thread::sleep_for(30ms);
        EXPECT_EQ(calls.load(), stopped) << "call after stop in round " << round;
    }
}

TEST(Interval, ManyQuickStopsNeverLeaveACallBehind) {
    std::atomic<int> calls{0};
    interval timer;
    for (int i = 0; i < 200; ++i) {
        timer.start(1, [&] { ++calls; });
        // The sleep grows by 10 µs each cycle, so stop hits different moments: before the first
        // call, during a wait, or during a callback.
        std::this_thread::sleep_for(std::chrono::microseconds(i * 10));
        timer.stop();
        const int stopped = calls.load();
        std::this_thread::yield();
        ASSERT_EQ(calls.load(), stopped) << "cycle " << i;
    }
}

// Inside the callback, stop raises resource_deadlock_would_occur, and the test expects no second
// call after that.
TEST(Interval, StopFromCallbackRaisesDeadlockAndEnds) {
    std::atomic<int> calls{0};
    std::atomic<bool> raised{false};
    interval timer;
    timer.start(5, [&] {
        ++calls;
        try {
            timer.stop();
        } catch (const std::system_error& e) {
            raised = e.code() == std::errc::resource_deadlock_would_occur;
        }
    });
    const auto deadline = std::chrono::steady_clock::now() + 2s;
    while (!raised && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    // These extra 50 ms would let a second call through if the timer kept going after the throw.
    std::this_thread::sleep_for(50ms);
    EXPECT_TRUE(raised.load());
    EXPECT_EQ(calls.load(), 1);
    // A stop from the test thread after the throw must still return normally.
    timer.stop();
}

TEST(Interval, StopOfNeverStartedIntervalIsHarmless) {
    interval timer;
    EXPECT_NO_THROW(timer.stop());
    // Cancelled before wait, a bare timer makes wait return false, yet it still invokes the
    // callback once.
    universe::chrono::timer bare;
    bare.cancel();
    int calls = 0;
    EXPECT_FALSE(bare.wait(1, [&] { ++calls; }));
    EXPECT_EQ(calls, 1);
}

}  // namespace
