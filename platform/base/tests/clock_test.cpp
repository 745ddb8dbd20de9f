/*
 * Tests the clock functions under a pinned time zone: ZoneScope sets TZ for its lifetime and puts
 * back the old value. ScopedFixedClock replaces the real second count and millisecond tick, so
 * CurrentTime, Now, UtcIsoText and TickCount become predictable. Fixed clocks nest, and the outer
 * one returns when an inner one ends.
 */
#include "platform/base/clock.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace plat {
namespace {

// Runs the test body with TZ set, restoring it afterwards.
class ZoneScope {
public:
    explicit ZoneScope(const char* zone) {
        if (const char* old = std::getenv("TZ")) saved_ = old, hadZone_ = true;
        // tzset must follow each change so the C library rereads TZ; the destructor does the same.
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ZoneScope() {
        if (hadZone_) {
            setenv("TZ", saved_.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::string saved_;
    bool hadZone_ = false;
};

TEST(Clock, FixedClockDrivesNowTicksAndIsoText) {
    ZoneScope zone("CET-1CEST,M3.5.0,M10.5.0/3");
    ScopedFixedClock clock(1781906400, 0xFFFFFF00u);  // 2026-06-19 22:00:00 UTC
    EXPECT_EQ(CurrentTime(), 1781906400);
    EXPECT_EQ(Now(), (LocalTime{2026, 6, 20, 0, 0, 0, 0, 6}));  // summer time: UTC+2
    EXPECT_EQ(UtcIsoText(), "2026-06-19T22:00:00Z");
    const std::uint32_t before = TickCount();
    clock.Advance(1500);
    // 0xFFFFFF00 + 1500 overflows 32 bits and leaves 1500 - 256 = 1244, which is 0x5DC - 0x100,
    // while the unsigned difference from before is still 1500.
    EXPECT_EQ(TickCount(), 0x5DCu - 0x100u);  // wrapped past 2^32
    EXPECT_EQ(static_cast<std::uint32_t>(TickCount() - before), 1500u);
    EXPECT_EQ(Now().millisecond, 500);
    EXPECT_EQ(Now().second, 1);
    {
        ScopedFixedClock inner(0);
        EXPECT_EQ(CurrentTime(), 0);
    }
    EXPECT_EQ(CurrentTime(), 1781906401);
}

TEST(Clock, FileTimeConversions) {
    ZoneScope zone("CET-1CEST,M3.5.0,M10.5.0/3");
    const struct {
        const char* name;
        std::time_t seconds;
        std::int64_t fileTime;
        LocalTime local;
    } rows[] = {
        {"unix_epoch", 0, 116444736000000000, {1970, 1, 1, 1, 0, 0, 0, 4}},
        {"winter_day", 1766066400, 116444736000000000 + 17660664000000000, {2025, 12, 18, 15, 0, 0, 0, 4}},
        {"before_1970", -86400, 116444736000000000 - 864000000000, {1969, 12, 31, 1, 0, 0, 0, 3}},
        {"after_2038", 4102444800, 116444736000000000 + 41024448000000000, {2100, 1, 1, 1, 0, 0, 0, 5}},
    };
    // One second is 10,000,000 file-time units: the winter row's 1766066400 seconds add
    // 17660664000000000 to the file time of second 0.
    for (const auto& row : rows) {
        EXPECT_EQ(FileTimeFromTime(row.seconds), row.fileTime) << row.name;
        EXPECT_EQ(TimeFromFileTime(row.fileTime), row.seconds) << row.name;
        EXPECT_EQ(LocalTimeFromFileTime(row.fileTime), row.local) << row.name;
        EXPECT_EQ(FileTimeFromLocalTime(row.local), row.fileTime) << row.name;
    }
    // Parts of a second: rounded down on the way to seconds, kept as milliseconds in local time.
    EXPECT_EQ(TimeFromFileTime(116444736000000000 - 1), -1);
    // 1234 ms past second 0 is 12,340,000 units; local time keeps the 234 beyond the whole second.
    EXPECT_EQ(LocalTimeFromFileTime(116444736000000000 + 1234 * 10000).millisecond, 234);
}

TEST(Clock, RealTicksMoveForward) {
    const std::uint32_t first = TickCount();
    const std::time_t now = CurrentTime();
    // The unsigned difference stays correct even if the tick count wraps between the two reads.
    EXPECT_LT(static_cast<std::uint32_t>(TickCount() - first), 1000u);
    EXPECT_GT(now, 1700000000);
}

}  // namespace
}  // namespace plat
