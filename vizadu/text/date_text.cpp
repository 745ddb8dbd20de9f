// Day numbers, date texts, typed-date parsing and calendar period cuts.
#include "vizadu/text/date_text.h"

#include <cstdio>
#include <cstring>

#include "platform/base/cformat.h"
#include "platform/base/clock.h"

namespace vizui {
namespace {

// Indexed by month - 1; February's 28 is replaced by 29 in MonthLength for leap years.
constexpr int kMonthLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// First and last day and month of each quarter and half-year.
struct PeriodRow {
    int firstDay, firstMonth, lastDay, lastMonth;
};
// Rows are in calendar order, and GetPeriodOfDay and RowIndex rely on that order.
constexpr PeriodRow kQuarters[4] = {{1, 1, 31, 3}, {1, 4, 30, 6}, {1, 7, 30, 9}, {1, 10, 31, 12}};
constexpr PeriodRow kHalfYears[2] = {{1, 1, 30, 6}, {1, 7, 31, 12}};

// Every fourth year is leap, 1900 included, so day numbers only match the real calendar from March
// 1900 on.
bool IsLeap(int year) { return year % 4 == 0; }

// Day number of a date without range checks; the caller has validated month and day.
DayNumber DaysOf(int year, int month, int day) {
    // Years before the given one, with (years + 3) / 4 leap years among them. For 1905, years = 5
    // and (5 + 3) / 4 = 2 counts 1900 and 1904, so 1.1.1905 is day 1826.
    const std::int64_t years = year - 1900;
    // Years 1900 .. year-1, with one extra day for each divisible by 4 (1900 included).
    std::int64_t n = 365 * years + (years + 3) / 4;
    for (int m = 1; m < month; ++m) n += MonthLength(year, m);
    // Far outside the valid years the number wraps like the unsigned day numbers it came from.
    return static_cast<DayNumber>(n + day - 1);
}

bool IsPatternLetter(char c) { return c == 'j' || c == 'm' || c == 'a'; }


// Day, month and year while a typed date is scanned; `present` tells which the text gave.
struct DateParts {
    int value[3] = {0, 0, 0};  // day, month, year
    bool present[3] = {false, false, false};
};

// Index into DateParts and into the day, month, year arrays of FormatDayWithPattern; any letter
// other than 'j' or 'm' is taken as the year.
int PartIndex(char letter) { return letter == 'j' ? 0 : letter == 'm' ? 1 : 2; }

// Walks pattern and text together: a run of pattern letters reads the digits at the text position
// (none reads 0), any other pattern character skips the non-digits of the text.
void ScanDate(const char* pattern, const std::string& text, DateParts& parts) {
    // A longer number is no date part; keeping it below this bound keeps the sum in range and
    // still makes the date invalid.
    constexpr int kCap = 1000000;
    std::size_t t = 0;
    const std::size_t plen = std::strlen(pattern);
    std::size_t p = 0;
    // Scanning ends when either runs out, so "3.4" against "jj.mm.aa" leaves the year absent. A
    // letter run reads all digits present, so "aa" still reads 2025 in full.
    while (p < plen && t < text.size()) {
        const char c = pattern[p];
        if (IsPatternLetter(c)) {
            int v = 0;
            while (t < text.size() && plat::IsAsciiDigit(text[t])) {
                // Once v reaches kCap, further digits are consumed but ignored.
                if (v < kCap) v = v * 10 + (text[t] - '0');
                ++t;
            }
            parts.value[PartIndex(c)] = v;
            parts.present[PartIndex(c)] = true;
            while (p < plen && pattern[p] == c) ++p;
        } else {
            while (t < text.size() && !plat::IsAsciiDigit(text[t])) ++t;
            ++p;
        }
    }
}

// The day is compared as unsigned, and a header bound of 0 is skipped, so a header with both
// bounds 0 accepts every day.
bool InYear(const DateHeader* header, DayNumber day) {
    if (header == nullptr) return true;
    const auto d = static_cast<std::uint32_t>(day);
    if (header->firstDay != 0 && d < static_cast<std::uint32_t>(header->firstDay)) return false;
    if (header->lastDay != 0 && d > static_cast<std::uint32_t>(header->lastDay)) return false;
    return true;
}

// Maps the year of ParseDate: below 50 is 20xx, up to 199 is 1900 + year.
int MapParsedYear(int year) {
    // 49 gives 2049, 50 gives 1950, 199 gives 2099; 200 and above stay as typed and fail the
    // 1900..2099 check of DateToDay.
    if (year < 50) return 2000 + year;
    if (year < 200) return 1900 + year;
    return year;
}


}  // namespace

int MonthLength(int year, int month) {
    if (month == 2 && IsLeap(year)) return 29;
    // Precondition: month 1 to 12, or the table is read out of bounds.
    return kMonthLengths[month - 1];
}

int DateToDay(int year, int month, int day, DayNumber& out) {
    out = 0;
    // Returns before any day check, so out stays 0 for every rejected date.
    if (year < 1900 || year > 2099 || month < 1 || month > 12) return 1;
    if (day < 1 || day > MonthLength(year, month)) return 1;
    out = DaysOf(year, month, day);
    return 0;
}

void DayToDate(DayNumber dayNumber, int& year, int& month, int& day) {
    const auto n = static_cast<std::uint32_t>(dayNumber);
    // 1461 days form a four-year block starting with a leap year. Offsets 0..365 fall in its first
    // year, 366..730 in the second, 731..1095 in the third and 1096..1460 in the fourth. For
    // example, 73049 leaves r = 1460, which gives 31.12.2099.
    std::uint32_t r = n % 1461;
    int inBlock;
    if (r < 366) {
        inBlock = 0;
    } else if (r <= 730) {
        inBlock = 1;
        r -= 366;
    } else if (r < 1096) {
        inBlock = 2;
        r -= 731;
    } else {
        inBlock = 3;
        r -= 1096;
    }
    year = static_cast<int>(1900 + 4 * (n / 1461) + inBlock);
    int rest = static_cast<int>(r);
    month = 1;
    // The month < 12 guard keeps any rest in December.
    while (month < 12 && rest - MonthLength(year, month) >= 0) {
        rest -= MonthLength(year, month);
        ++month;
    }
    day = rest + 1;
}

int DayToYear(DayNumber day) {
    int y, m, d;
    DayToDate(day, y, m, d);
    return y;
}

DayNumber FirstDayOfYear(DayNumber day) { return DaysOf(DayToYear(day), 1, 1); }

bool IsFirstDayOfMonth(DayNumber day) {
    int y, m, d;
    DayToDate(day, y, m, d);
    return d == 1;
}

bool IsLastDayOfMonth(DayNumber day) {
    int y, m, d;
    DayToDate(day, y, m, d);
    return d == MonthLength(y, m);
}

int MonthsBetween(DayNumber first, DayNumber last) {
    int y1, m1, d1, y2, m2, d2;
    DayToDate(first, y1, m1, d1);
    DayToDate(last, y2, m2, d2);
    // Both months count: 15.1.2024 to 3.3.2024 gives 3. A last day before the first gives 0 or
    // less.
    return 12 * (y2 - y1) + m2 - m1 + 1;
}

void AddToDate(DayNumber& dayNumber, int years, int months, int days) {
    int y, m, d;
    DayToDate(dayNumber, y, m, d);
    y += years;
    // Months below 1 are ignored. Nov + 14 gives m = 25, two years added and January; 31.1.2024 +
    // 1 month is clamped to 29.2.2024.
    if (months >= 1) {
        m += months;
        y += (m - 1) / 12;  // one year per twelve months, also for counts above 12
        m = (m - 1) % 12 + 1;
    }
    if (d > MonthLength(y, m)) d = MonthLength(y, m);
    // Unchecked like DayToDate, so that a sum past 2099 stays a date instead of collapsing to day 0.
    dayNumber = static_cast<DayNumber>(static_cast<std::int64_t>(DaysOf(y, m, d)) + days);
}

DayNumber GetToday() {
    const plat::LocalTime now = plat::Now();
    DayNumber day = 0;
    // A clock date outside 1900..2099 leaves day at 0.
    DateToDay(now.year, now.month, now.day, day);
    return day;
}

std::string FormatDayWithPattern(const char* pattern, DayNumber day) {
    std::string out;
    if (day == 0) return out;
    int parts[3];
    // parts holds day, month and year in the order PartIndex uses.
    DayToDate(day, parts[2], parts[1], parts[0]);
    for (const char* p = pattern; *p != '\0';) {
        if (!IsPatternLetter(*p)) {
            out += *p++;
            continue;
        }
        const char letter = *p;
        int width = 0;
        while (*p == letter) {
            ++width;
            ++p;
        }
        // Exactly `width` digits: zero-filled on the left, the last digits kept.
        std::string digits(static_cast<std::size_t>(width), '0');
        int v = parts[PartIndex(letter)];
        // Digits fill from the right, so 5 in "jj" becomes "05" and 2025 in "aa" becomes "25".
        for (int i = width - 1; i >= 0 && v > 0; --i, v /= 10) digits[static_cast<std::size_t>(i)] = char('0' + v % 10);
        out += digits;
    }
    return out;
}

void FormatDayToBuffer(bool shortYear, DayNumber day, char* buffer) {
    const std::string text = FormatDayWithPattern(shortYear ? kDatePattern2 : kDatePattern4, day);
    // The 30 passed to snprintf cuts a longer text at 29 characters plus terminator.
    std::snprintf(buffer, 30, "%s", text.c_str());
}

void DayToText(bool shortYear, DayNumber day, std::string& out) {
    out = FormatDayWithPattern(shortYear ? kDatePattern2 : kDatePattern4, day);
}

std::string DayToString(DayNumber day, bool shortYear) {
    return FormatDayWithPattern(shortYear ? kDatePattern2 : kDatePattern4, day);
}

void DayToTextDoc(const DateHeader* header, DayNumber day, std::string& out) {
    // A null header gives shortYear false, so the year is written with four digits.
    const bool shortYear = header != nullptr && !header->fourDigitYear;
    DayToText(shortYear, day, out);
}

void FileTimeToText(const DateHeader* header, std::uint64_t fileTime, std::string& out) {
    out.clear();
    if (fileTime == 0) return;
    const plat::LocalTime local = plat::LocalTimeFromFileTime(static_cast<std::int64_t>(fileTime));
    std::string year = std::to_string(local.year);
    // Only a four-character year is shortened, to its last two digits.
    if (header != nullptr && !header->fourDigitYear && year.size() == 4) year.erase(0, 2);
    out = plat::FormatC("%02d.%02d.%s %02d:%02d", local.day, local.month, year.c_str(), local.hour, local.minute);
}

std::string GetNowText() {
    const plat::LocalTime now = plat::Now();
    return DayToString(GetToday(), false) + plat::FormatC("  %02d:%02d", now.hour, now.minute);
}

int ParseDateInPeriod(const DateHeader* header, const std::string& text, DayNumber& out,
                      DayNumber& referenceDay, DayNumber* computedDay, DayNumber* outsideDay) {
    DateParts parts;
    // Missing parts keep the reference day's values. With reference 0 (1.1.1900), "5.3" gives
    // 5.3.1900 since 1900 is no two-digit year.
    DayToDate(referenceDay, parts.value[2], parts.value[1], parts.value[0]);
    ScanDate(kDatePattern2, text, parts);
    const int day = parts.value[0], month = parts.value[1];
    int year = parts.value[2];
    // A typed two-digit year becomes 20xx when that date exists and lies in the header's bounds,
    // else 19xx. With an accounting year 2025, "1.1.99" gives 1999.
    if (year < 100) {
        DayNumber candidate = 0;
        if (DateToDay(2000 + year, month, day, candidate) == 0 && InYear(header, candidate)) {
            year += 2000;
        } else {
            year += 1900;
        }
    }
    DayNumber result = 0;
    int error = 0;
    if (DateToDay(year, month, day, result) != 0) {
        error = ERR_DATE_INVALID;
    } else if (!InYear(header, result)) {
        error = ERR_DATE_OUTSIDE_PERIOD;
        if (outsideDay != nullptr) *outsideDay = result;
    }
    if (computedDay != nullptr) *computedDay = result;
    // Only a valid date inside the period moves out and referenceDay, so the next typed date
    // defaults to it.
    if (error == 0) {
        out = result;
        referenceDay = result;
    }
    return error;
}

int ParseDateWithPattern(const char* pattern, const std::string& text, DayNumber& out) {
    DateParts parts;
    ScanDate(pattern, text, parts);
    // Unlike ParseDateInPeriod, all three parts must be typed; nothing is defaulted.
    if (!parts.present[0] || !parts.present[1] || !parts.present[2]) return ERR_DATE_INVALID;
    const int year = MapParsedYear(parts.value[2]);
    return DateToDay(year, parts.value[1], parts.value[0], out) == 0 ? 0 : ERR_DATE_INVALID;
}

int ParseDate(const std::string& text, DayNumber& out) {
    return ParseDateWithPattern(kDatePattern2, text, out);
}

DayNumber TextToDay(const std::string& text) {
    DayNumber out = 0, reference = 0;
    return ParseDateInPeriod(nullptr, text, out, reference) == 0 ? out : 0;
}

bool LooksLikeDate(const std::string& text) {
    if (text.empty() || text.size() > 10) return false;
    std::size_t dots = 0;
    for (char c : text) dots += c == '.';
    return dots == 2;
}

DayNumber NextPeriodBoundary(int kind, DayNumber day) {
    int y, m, d;
    DayToDate(day, y, m, d);
    // Kinds other than quarter and half-year step by one month.
    const int step = kind == kPeriodQuarter ? 3 : kind == kPeriodHalfYear ? 6 : 1;
    // The next period start month after the day's own month (the day itself is never the answer).
    int next = (m - 1) / step * step + 1 + step;
    if (next > 12) {
        next = 1;
        ++y;
    }
    return DaysOf(y, next, 1);
}

DayNumber GetPeriodOfDay(DayNumber day, int kind, int& ordinal, int& year) {
    int m, d;
    DayToDate(day, year, m, d);
    if (kind == kPeriodMonth) {
        ordinal = m;
        return DaysOf(year, m, 1);
    }
    // Any kind that is not month or quarter is read as half-year here.
    const PeriodRow* rows = kind == kPeriodQuarter ? kQuarters : kHalfYears;
    const int count = kind == kPeriodQuarter ? 4 : 2;
    int i = count - 1;
    while (i > 0 && DaysOf(year, rows[i].firstMonth, rows[i].firstDay) > day) --i;
    ordinal = i + 1;
    return DaysOf(year, rows[i].firstMonth, rows[i].firstDay);
}

std::vector<DayRange> SplitIntoPeriods(int kind, DayNumber first, DayNumber last) {
    std::vector<DayRange> slices;
    // The loop needs start below last, so first == last yields no slice. Each slice ends where the
    // period ends, so the last slice can reach past `last`: 15.2.2024 to 10.4.2024 by quarters
    // gives 15.2-31.3 and 1.4-30.6.
    for (DayNumber start = first; static_cast<std::uint32_t>(start) < static_cast<std::uint32_t>(last);) {
        const DayNumber next = NextPeriodBoundary(kind, start);
        // Past the years a day number can hold the boundary wraps; the cut ends there.
        if (static_cast<std::uint32_t>(next) <= static_cast<std::uint32_t>(start)) break;
        slices.emplace_back(start, next - 1);
        start = next;
    }
    return slices;
}

bool GetSubPeriod(int n, int kind, DayNumber first, DayNumber last, DayNumber& outFirst,
                  DayNumber& outLast) {
    const std::vector<DayRange> slices = SplitIntoPeriods(kind, first, last);
    if (n >= 0 && static_cast<std::size_t>(n) < slices.size()) {
        outFirst = slices[static_cast<std::size_t>(n)].first;
        outLast = slices[static_cast<std::size_t>(n)].second;
        return true;
    }
    // Each call recomputes the slices, so a loop over n repeats the whole cut for every n.
    outFirst = outLast = slices.empty() ? 0 : slices.back().second;
    return false;
}

namespace {
int RowIndex(const PeriodRow* rows, int count, DayNumber first, DayNumber last) {
    int y1, m1, d1, y2, m2, d2;
    DayToDate(first, y1, m1, d1);
    DayToDate(last, y2, m2, d2);
    // A range spanning years matches no row, even when its days and months do.
    if (y1 != y2) return -1;
    for (int i = 0; i < count; ++i) {
        // Only an exact match counts: 1.4 to 30.6 is quarter 2, while 1.4 to 29.6 gives -1.
        if (rows[i].firstDay == d1 && rows[i].firstMonth == m1 && rows[i].lastDay == d2 &&
            rows[i].lastMonth == m2)
            return i + 1;
    }
    return -1;
}
}  // namespace

int QuarterIndex(DayNumber first, DayNumber last) { return RowIndex(kQuarters, 4, first, last); }

int HalfYearIndex(DayNumber first, DayNumber last) { return RowIndex(kHalfYears, 2, first, last); }

}  // namespace vizui
