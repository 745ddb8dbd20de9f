// Wall-clock time, tick counts and file-time stamps. Every reading of the current time goes through
// Now()/CurrentTime(), which a test can fix with ScopedFixedClock; local time follows the TZ setting.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

namespace plat {
namespace detail {
struct FixedClockState;
}

// A local calendar time, as the program shows and stores it.
struct LocalTime {
    int year = 1970;      // four digits
    int month = 1;        // 1 to 12
    int day = 1;          // 1 to 31
    int hour = 0;         // 0 to 23
    int minute = 0;       // 0 to 59
    int second = 0;       // 0 to 59 (60 on a leap second)
    int millisecond = 0;  // 0 to 999
    int dayOfWeek = 4;    // 0 Sunday to 6 Saturday

    friend bool operator==(const LocalTime&, const LocalTime&) = default;
};

// The current time: seconds since 1.1.1970 UTC, and the current local time.
std::time_t CurrentTime();
LocalTime Now();
// The current UTC time as "YYYY-MM-DDTHH:MM:SSZ".
std::string UtcIsoText();

// Milliseconds since an arbitrary start, in 32 bits: it wraps after 49.7 days, and callers compare
// two readings by unsigned subtraction.
std::uint32_t TickCount();

// While alive, CurrentTime() and Now() return the given time (milliseconds 0) and TickCount() counts
// from the given tick; nested objects restore the previous setting when they end.
class ScopedFixedClock {
public:
    explicit ScopedFixedClock(std::time_t utcSeconds, std::uint32_t tick = 0);
    ~ScopedFixedClock();
    ScopedFixedClock(const ScopedFixedClock&) = delete;
    ScopedFixedClock& operator=(const ScopedFixedClock&) = delete;

    void Advance(std::uint32_t milliseconds);  // moves the fixed time and the tick count forward

private:
    detail::FixedClockState* previous_;
    detail::FixedClockState* state_;
};

// File-time stamps: 100-nanosecond intervals since 1.1.1601 UTC.
inline constexpr std::int64_t kFileTimeUnixEpoch = 116444736000000000;  // 1.1.1970 as a file time
inline constexpr std::int64_t kFileTimePerSecond = 10000000;
inline constexpr std::int64_t kFileTimePerMinute = 60 * kFileTimePerSecond;
std::int64_t FileTimeFromTime(std::time_t utcSeconds);
std::time_t TimeFromFileTime(std::int64_t fileTime);  // rounds down to the second
// Local calendar time <-> file time (through the current time zone, daylight saving included).
LocalTime LocalTimeFromFileTime(std::int64_t fileTime);
std::int64_t FileTimeFromLocalTime(const LocalTime& local);

}  // namespace plat
