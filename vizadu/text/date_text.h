// Day numbers and their texts. A day number counts days from 1.1.1900 (day 0), with every year
// divisible by 4 a leap year (1900 included); valid days run from 0 to 73049 (31.12.2099). Day 0 also
// stands for "no date" and every text function writes it as an empty text.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "vizadu/text/ui_errors.h"

namespace vizui {

using DayNumber = std::int32_t;  // days since 1.1.1900

inline constexpr DayNumber kLastValidDay = 73049;  // 31.12.2099

// What the date functions take from the document's file header.
struct DateHeader {
    DayNumber firstDay = 0;      // first day of the accounting year; 0 bounds nothing
    DayNumber lastDay = 0;       // last day of the accounting year; 0 bounds nothing
    bool fourDigitYear = false;  // the file's option to show years with four digits
};

inline constexpr const char* kDatePattern4 = "jj.mm.aaaa";
inline constexpr const char* kDatePattern2 = "jj.mm.aa";

// Conversions
int DateToDay(int year, int month, int day, DayNumber& out);  // 0 when valid (out set), else 1 (out 0)
void DayToDate(DayNumber day, int& year, int& month, int& dayOfMonth);  // no range check
int DayToYear(DayNumber day);
DayNumber FirstDayOfYear(DayNumber day);
bool IsFirstDayOfMonth(DayNumber day);
bool IsLastDayOfMonth(DayNumber day);
int MonthLength(int year, int month);  // 29 for February of a year divisible by 4
int MonthsBetween(DayNumber first, DayNumber last);  // both months counted
// Adds years, then months (a count below 1 leaves the month), clamps the day to the new month's
// length and then adds the days.
void AddToDate(DayNumber& day, int years, int months, int days);
DayNumber GetToday();  // today's local date (the platform clock); 0 outside the valid years

// Texts
std::string FormatDayWithPattern(const char* pattern, DayNumber day);  // day 0: empty text
void FormatDayToBuffer(bool shortYear, DayNumber day, char* buffer);  // buffer of at least 30 chars
void DayToText(bool shortYear, DayNumber day, std::string& out);
std::string DayToString(DayNumber day, bool shortYear);
// Short year unless no header is given or its four-digit-year option is set.
void DayToTextDoc(const DateHeader* header, DayNumber day, std::string& out);
// fileTime counts 100 ns since 1.1.1601 UTC; 0 gives an empty text. Written in local time.
void FileTimeToText(const DateHeader* header, std::uint64_t fileTime, std::string& out);
std::string GetNowText();  // today with four-digit year, two blanks, "hh:mm"

// Parsing
// Reads a typed date against the reference day (its day, month and year are the defaults); a two-digit
// year prefers 20xx when that date lies in the accounting year. Returns 0, ERR_DATE_INVALID or
// ERR_DATE_OUTSIDE_PERIOD. On success out and referenceDay receive the day; computedDay receives it in
// every case (0 when invalid), outsideDay only with ERR_DATE_OUTSIDE_PERIOD.
int ParseDateInPeriod(const DateHeader* header, const std::string& text, DayNumber& out,
                      DayNumber& referenceDay, DayNumber* computedDay = nullptr,
                      DayNumber* outsideDay = nullptr);
int ParseDate(const std::string& text, DayNumber& out);  // 0 or ERR_DATE_INVALID
int ParseDateWithPattern(const char* pattern, const std::string& text, DayNumber& out);
DayNumber TextToDay(const std::string& text);  // 0 when the text is no valid date
bool LooksLikeDate(const std::string& text);  // not empty, exactly two '.', at most 10 characters

// Calendar periods: kind 0 month, 1 quarter, 2 half-year.
enum PeriodKind : int { kPeriodMonth = 0, kPeriodQuarter = 1, kPeriodHalfYear = 2 };
using DayRange = std::pair<DayNumber, DayNumber>;  // first and last day

DayNumber NextPeriodBoundary(int kind, DayNumber day);  // first day after `day` that starts a period
DayNumber GetPeriodOfDay(DayNumber day, int kind, int& ordinal, int& year);
std::vector<DayRange> SplitIntoPeriods(int kind, DayNumber first, DayNumber last);
// The n-th slice (from 0) of SplitIntoPeriods; past the end false with both outputs the last slice's
// last day (0 when there is no slice).
bool GetSubPeriod(int n, int kind, DayNumber first, DayNumber last, DayNumber& outFirst,
                  DayNumber& outLast);
int QuarterIndex(DayNumber first, DayNumber last);   // 1 to 4, or -1
int HalfYearIndex(DayNumber first, DayNumber last);  // 1 or 2, or -1

}  // namespace vizui
