// Settable clock, tick count and file-time conversions.
#include "platform/base/clock.h"

#include <atomic>
#include <chrono>

namespace plat {

namespace detail {
// The fixed time in milliseconds and the fixed tick count. Both are atomic, so Advance on one
// thread and a reading on another do not race on the values.
struct FixedClockState {
    std::atomic<std::int64_t> utcMilliseconds;
    std::atomic<std::uint32_t> tick;
};
}  // namespace detail

namespace {

// Holds the state of the innermost live ScopedFixedClock, or null when the real clocks apply. It
// is a function-local static, so it is initialised before any first use, whichever translation
// unit starts first.
std::atomic<detail::FixedClockState*>& Fixed() {
    static std::atomic<detail::FixedClockState*> fixed{nullptr};
    return fixed;
}

// Rounds toward minus infinity, where plain '/' truncates toward zero. FloorDiv(-1500, 1000) gives
// -1 from '/', and since the remainder is -500 and the signs differ, the result is -2.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

std::int64_t CurrentUtcMilliseconds() {
    if (const auto* fixed = Fixed().load()) return fixed->utcMilliseconds.load();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

LocalTime ToLocal(std::int64_t utcMilliseconds) {
    const std::time_t seconds = static_cast<std::time_t>(FloorDiv(utcMilliseconds, 1000));
    std::tm tm{};
    localtime_r(&seconds, &tm);
    LocalTime local;
    local.year = tm.tm_year + 1900;
    local.month = tm.tm_mon + 1;
    local.day = tm.tm_mday;
    local.hour = tm.tm_hour;
    local.minute = tm.tm_min;
    local.second = tm.tm_sec;
    // Stays in 0..999 because seconds was floored. For -1500 ms, seconds is -2 and the millisecond
    // is -1500 + 2000 = 500.
    local.millisecond = static_cast<int>(utcMilliseconds - static_cast<std::int64_t>(seconds) * 1000);
    local.dayOfWeek = tm.tm_wday;
    return local;
}

}  // namespace

// Drops the milliseconds by rounding down, so a fixed or real time just before 1970 still maps to
// the earlier second.
std::time_t CurrentTime() { return static_cast<std::time_t>(FloorDiv(CurrentUtcMilliseconds(), 1000)); }

LocalTime Now() { return ToLocal(CurrentUtcMilliseconds()); }

std::string UtcIsoText() {
    const std::time_t seconds = CurrentTime();
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return text;
}

std::uint32_t TickCount() {
    if (const auto* fixed = Fixed().load()) return fixed->tick.load();
    using namespace std::chrono;
    // Truncating the 64-bit count to 32 bits is what makes the tick wrap.
    return static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// Saves whatever was fixed before, so that nested objects restore it. The fixed time starts at a
// whole second.
ScopedFixedClock::ScopedFixedClock(std::time_t utcSeconds, std::uint32_t tick)
    : previous_(Fixed().load()), state_(new detail::FixedClockState{static_cast<std::int64_t>(utcSeconds) * 1000, tick}) {
    Fixed().store(state_);
}

ScopedFixedClock::~ScopedFixedClock() {
    // Restores the previous setting before freeing this state, so that once the destructor ends,
    // the pointer held in Fixed() refers to live state again.
    Fixed().store(previous_);
    delete state_;
}

void ScopedFixedClock::Advance(std::uint32_t milliseconds) {
    // The tick is 32-bit unsigned, so adding wraps modulo 2^32, just as the real TickCount does.
    state_->utcMilliseconds += milliseconds;
    state_->tick += milliseconds;
}

std::int64_t FileTimeFromTime(std::time_t utcSeconds) {
    // For utcSeconds 0 this gives kFileTimeUnixEpoch, 116444736000000000.
    return kFileTimeUnixEpoch + static_cast<std::int64_t>(utcSeconds) * kFileTimePerSecond;
}

std::time_t TimeFromFileTime(std::int64_t fileTime) {
    // Floors, so fileTime kFileTimeUnixEpoch - 1 gives -1, not 0.
    return static_cast<std::time_t>(FloorDiv(fileTime - kFileTimeUnixEpoch, kFileTimePerSecond));
}

LocalTime LocalTimeFromFileTime(std::int64_t fileTime) {
    // kFileTimePerSecond / 1000 is 10000 file-time units per millisecond. The file time is turned
    // into UTC milliseconds before ToLocal splits it.
    return ToLocal(FloorDiv(fileTime - kFileTimeUnixEpoch, kFileTimePerSecond / 1000));
}

std::int64_t FileTimeFromLocalTime(const LocalTime& local) {
    std::tm tm{};
    tm.tm_year = local.year - 1900;
    tm.tm_mon = local.month - 1;
    tm.tm_mday = local.day;
    tm.tm_hour = local.hour;
    tm.tm_min = local.minute;
    tm.tm_sec = local.second;
    tm.tm_isdst = -1;  // let the zone rules decide
    // mktime reads the fields as local time and only knows whole seconds, so the millisecond is
    // added apart below.
    const std::time_t seconds = std::mktime(&tm);
    return FileTimeFromTime(seconds) + static_cast<std::int64_t>(local.millisecond) * (kFileTimePerSecond / 1000);
}

}  // namespace plat
