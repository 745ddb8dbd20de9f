/*
 * Models a masked date field as three parts (day, month and year) plus a current part and a count
 * of digits typed into it. Parse, SetDay and Clear set the parts wholesale. The key handlers
 * (Digit, Separator, Left, Right, Erase, ChoosePartAt, Step) edit one part or move the current
 * one. Nearly every path ends in Evaluate, which fills missing parts from the defaults, clamps
 * them and derives the valid, complete and empty flags and the day number. DisplayText, TypedText,
 * Text and Selection then format that state for the field.
 */
#include "vizadu/ui/masked_date.h"

#include <cstdio>

namespace vizui {

namespace {

constexpr int kFirstYear = 1900;
constexpr int kEndYear = 2100;  // first year refused

// Division rounding towards minus infinity: FloorDiv(-7, 2) gives -3 from the division, then -4
// because the remainder is nonzero and the signs differ.
int FloorDiv(int a, int b) { return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0); }

}  // namespace

int MaskedDate::ReferenceYear() const {
    if (settings.referenceYear != 0) return settings.referenceYear;
    const DayNumber today = GetToday();
    // When GetToday gives no positive day number, the reference year falls back to 2000.
    return today > 0 ? DayToYear(today) : 2000;
}

int MaskedDate::DefaultOf(int index) const {
    return index == 0 ? settings.defaultDay : index == 1 ? settings.defaultMonth : settings.defaultYear;
}

// Places a two-digit year in the hundred years ending at the reference year: with reference 2025,
// 24 gives 24 + 100 * FloorDiv(2001, 100) = 2024, 25 gives 2025, and 30 gives 1930.
int MaskedDate::FullYear(int year) const {
    if (year >= 100) return year;
    return year + 100 * FloorDiv(ReferenceYear() - year, 100);
}

void MaskedDate::Clear() {
    day_ = month_ = year_ = kEmpty;
    digits_ = 0;
    rememberedDay_ = 0;
    // With no defaults set, this leaves the date valid, complete and empty.
    Evaluate(false);
}

void MaskedDate::Parse(const std::string& text) {
    day_ = month_ = year_ = kEmpty;
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    int part = 0;
    for (; i < text.size() && part < 3; ++i) {
        const char c = text[i];
        int& value = PartRef(part);
        if (c >= '0' && c <= '9') {
            // A marked or empty part restarts at 0 when a digit arrives.
            value = (value < 0 ? 0 : value) * 10 + (c - '0');
            // Only the last four digits are kept: typing 20245 gives 245.
            if (value > 9999) value %= 10000;
        } else if (c == '_') {
            value = kMarked;
        } else {
            // A part closed with nothing in it becomes 0, a typed zero that takes no default and
            // leaves the date incomplete. A '_' part is still negative, so it takes the default.
            if (value == kEmpty) value = 0;
            ++part;
        }
    }
    current_ = 0;
    digits_ = 0;
    rememberedDay_ = 0;
    // Parsing stores the repaired parts, so "24" as a year is held as the full year from then on.
    Evaluate(true);
}

void MaskedDate::SetDay(DayNumber day) {
    int y = 0, m = 0, d = 0;
    DayToDate(day, y, m, d);
    day_ = settings.monthAndYear ? 1 : d;
    month_ = m;
    year_ = y;
    digits_ = 0;
    Evaluate(false);
}

void MaskedDate::Evaluate(bool store) {
    // A part counts towards an empty date only when it is missing and has no default.
    const bool dayEmpty = day_ < 0 && DefaultOf(0) == 0;
    const bool monthEmpty = month_ < 0 && DefaultOf(1) == 0;
    const bool yearEmpty = year_ < 0 && DefaultOf(2) == 0;
    int d = day_ < 0 ? DefaultOf(0) : day_;
    int m = month_ < 0 ? DefaultOf(1) : month_;
    int y = year_ < 0 ? DefaultOf(2) : year_;

    valid_ = complete_ = true;
    empty_ = false;
    if (settings.monthAndYear) d = 1;
    if (d <= 0) {
        complete_ = false;
        // A missing day is tolerated only while the day or the whole date is selected; once the
        // user has moved on, it makes the date invalid.
        valid_ = current_ == 0 || current_ == kWhole;
        d = 1;
    }
    if (m > 12) {
        valid_ = false;
        m = 12;
    } else if (m <= 0) {
        complete_ = false;
        // A missing month is invalid only while the year is being typed.
        if (current_ == 2) valid_ = false;
        m = 1;
    }
    if (yearEmpty) {
        complete_ = false;
        const int reference = ReferenceYear();
        // A missing year with no default counts from the start of the reference century, for
        // example 2000 for 2025.
        y = reference - reference % 100;
    } else if (y < 100) {
        y = FullYear(y);
        if (store) year_ = y;
    }
    // Years from 2100 on lie beyond the last day number; none is accepted, not even as a marker.
    if (y < kFirstYear) {
        valid_ = false;
        y = kFirstYear;
    } else if (y >= kEndYear) {
        valid_ = false;
        y = kEndYear;
    }
    const int length = MonthLength(y, m);
    // Set before clamping, so 31.4 counts as the last day of the month: the length is 30, d
    // becomes 30 and the date is invalid.
    lastDayOfMonth_ = d >= length;
    if (d > length) {
        valid_ = false;
        d = length;
        if (store && day_ > 0) day_ = d;
    }
    // A nonzero answer from DateToDay leaves the day number at 0, and Text then stays empty.
    if (DateToDay(y, m, d, dayNumber_) != 0) dayNumber_ = 0;
    if (store && complete_) {
        if (!settings.monthAndYear) day_ = d;
        month_ = m;
        year_ = y;
    }
    // After a marking separator, validity follows completeness alone.
    if (digits_ == kMarked) valid_ = complete_;
    // All parts missing without defaults is the accepted empty date.
    if ((dayEmpty || settings.monthAndYear) && monthEmpty && yearEmpty) {
        valid_ = complete_ = empty_ = true;
    }
}

std::string MaskedDate::DisplayText() const {
    auto shown = [this](int index) {
        const int value = Part(index);
        return value < 0 ? DefaultOf(index) : value;
    };
    int year = shown(2);
    // Only a typed two-digit year is widened; a default year is shown as it is.
    if (Part(2) >= 0 && year < 100) year = FullYear(year);
    char text[32];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", settings.monthAndYear ? 1 : shown(0), shown(1), year % 10000);
    return text;
}

std::string MaskedDate::TypedText() const {
    auto typed = [](int value) { return value < 0 ? 0 : value; };
    char text[32];
    // Missing parts appear as zeros, as in "00.03.0024".
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", typed(day_), typed(month_), typed(year_) % 10000);
    return text;
}

std::string MaskedDate::Text() const {
    return complete_ && !empty_ && dayNumber_ != 0 ? DisplayText() : std::string();
}

std::pair<int, int> MaskedDate::Selection() const {
    static constexpr int kStart[] = {0, 3, 6};
    static constexpr int kEnd[] = {2, 5, 10};
    // Offsets into "dd.mm.yyyy"; with month and year only, the whole selection starts at the
    // month.
    if (current_ == kWhole) return {settings.monthAndYear ? 3 : 0, 10};
    if (digits_ <= 0) return {kStart[current_], kEnd[current_]};
    // Once digits are typed into a part, the caret sits at the part's end with nothing selected.
    return {kEnd[current_], kEnd[current_]};
}

bool MaskedDate::Digit(char digit) {
    rememberedDay_ = 0;
    if (current_ == kWhole) {
        current_ = 0;
        digits_ = 0;
    }
    if (settings.monthAndYear && current_ == 0) {
        current_ = 1;
        digits_ = 0;
    }
    int& part = PartRef(current_);
    const int value = digit - '0';
    // The first digit replaces the part; later digits append to it.
    if (digits_ <= 0 || part < 0) {
        part = value;
        digits_ = 1;
    } else {
        part = (part * 10 + value) % 10000;
        ++digits_;
    }
    // Day and month move on after two digits, while the year keeps taking digits. Typing 1 then 2
    // in the day gives 12 and selects the month.
    if (digits_ >= 2 && current_ < 2) {
        ++current_;
        digits_ = 0;
    }
    Evaluate(false);
    return true;
}

bool MaskedDate::Separator() {
    rememberedDay_ = 0;
    if (current_ == kWhole) current_ = settings.monthAndYear ? 1 : 0;
    // A separator in a part with no digits only marks it and stays on that part, so a second one
    // does not move on either.
    if (digits_ <= 0) {
        digits_ = kMarked;
        return true;
    }
    if (current_ == 2) return false;
    ++current_;
    digits_ = 0;
    Evaluate(false);
    return true;
}

void MaskedDate::Left() {
    const int first = settings.monthAndYear ? 1 : 0;
    current_ = current_ == kWhole ? first : std::max(first, current_ - 1);
    digits_ = 0;
    Evaluate(false);
}

void MaskedDate::Right() {
    current_ = current_ == kWhole ? 2 : std::min(2, current_ + 1);
    digits_ = 0;
    Evaluate(false);
}

void MaskedDate::ChoosePartAt(int caret) {
    const bool dayPresent = settings.monthAndYear || day_ >= 0;
    // Each later part is reachable only when the earlier parts are present: caret 7 with an empty
    // day chooses the day.
    if (caret >= 6 && dayPresent && month_ >= 0) {
        current_ = 2;
    } else if (caret >= 3 && dayPresent) {
        current_ = 1;
    } else {
        current_ = settings.monthAndYear ? 1 : 0;
    }
    digits_ = 0;
    Evaluate(false);
}

void MaskedDate::Erase(int start, int end, bool backspace) {
    rememberedDay_ = 0;
    // Clears every part the range touches; erasing [0, 10) clears all three.
    if (start < 3 && !settings.monthAndYear) day_ = kEmpty;
    if (start < 6 && end > 3) month_ = kEmpty;
    if (end > 6) year_ = kEmpty;
    // Backspace moves the end back to the end of the previous part: 6 or more gives 5, and 3 to 5
    // gives 2.
    if (backspace) end = end >= 6 ? 5 : end >= 3 ? 2 : end;
    int part = end >= 6 ? 2 : end >= 3 ? 1 : 0;
    const bool dayPresent = settings.monthAndYear || day_ >= 0;
    // The current part is pulled back to the first missing part, so typing resumes there.
    if (part >= 1 && !dayPresent) part = 0;
    if (part == 2 && month_ < 0) part = 1;
    if (settings.monthAndYear && part == 0) part = 1;
    current_ = part;
    digits_ = 0;
    Evaluate(false);
}

bool MaskedDate::Step(int delta) {
    if (current_ == kWhole || current_ == 0) return StepDay(delta);
    return current_ == 1 ? StepMonth(delta) : StepYear(delta);
}

void MaskedDate::StepDayNumber(int delta) {
    // Steps along the calendar, so month and year carry over: 31.1 plus 1 is 1.2.
    DayNumber day = dayNumber_ + delta;
    int y = 0, m = 0, d = 0;
    DayToDate(day, y, m, d);
    if (!settings.monthAndYear) day_ = d;
    month_ = m;
    year_ = y;
}

bool MaskedDate::StepDay(int delta) {
    rememberedDay_ = 0;
    const bool yearPresent = year_ >= 0 || settings.defaultYear != 0;
    const bool monthPresent = month_ >= 0 || settings.defaultMonth != 0;
    bool accepted = true;
    if (monthPresent && yearPresent) {
        Evaluate(false);
        if (dayNumber_ == 0) return false;
        StepDayNumber(delta);
    } else {
        // Without month and year the day steps alone within 1 to 31; an empty day goes to 1
        // upwards and to 31 downwards.
        const int from = day_ >= 0 ? day_ : settings.defaultDay != 0 ? settings.defaultDay : (delta > 0 ? 0 : 32);
        const int to = from + delta;
        if (to < 1 || to > 31) return false;
        day_ = to;
    }
    Evaluate(false);
    if (yearPresent && dayNumber_ != 0) {
        // A date stepped outside firstDay..lastDay is pulled back to the bound, and the key
        // answers false.
        if (dayNumber_ < settings.firstDay || dayNumber_ > settings.lastDay) {
            const DayNumber bound = dayNumber_ < settings.firstDay ? settings.firstDay : settings.lastDay;
            StepDayNumber(bound - dayNumber_);
            Evaluate(false);
            accepted = false;
        }
    }
    return accepted;
}

bool MaskedDate::StepMonth(int delta) {
    if (day_ >= 0) {
        // Keeps the intended day across month and year steps: 31.1 becomes 28.2 (or 29.2) when
        // stored, and the next step uses 31 again to give 31.3. Digit, Separator, Erase and day
        // steps reset it.
        if (rememberedDay_ == 0) rememberedDay_ = lastDayOfMonth_ ? 31 : day_;
        day_ = rememberedDay_;
    }
    if (year_ >= 0) {
        int m = (month_ >= 0 ? month_ : settings.defaultMonth) + delta;
        int y = year_ < 100 ? FullYear(year_) : year_;
        // With a year, months wrap: 12 plus 1 gives 1 of the next year. Steps outside 1900 to 2099
        // are refused.
        if (m > 12) { m = 1; ++y; }
        if (m < 1) { m = 12; --y; }
        if (y < kFirstYear || y >= kEndYear) return false;
        month_ = m;
        year_ = y;
        Evaluate(true);
        return true;
    }
    // Without a year the month steps within 1 to 12 and does not wrap; an empty month goes to 1
    // upwards and to 12 downwards.
    const int from = month_ >= 0 ? month_ : settings.defaultMonth != 0 ? settings.defaultMonth : (delta > 0 ? 0 : 13);
    const int to = from + delta;
    if (to < 1 || to > 12) return false;
    month_ = to;
    Evaluate(false);
    return true;
}

bool MaskedDate::StepYear(int delta) {
    if (day_ >= 0) {
        if (rememberedDay_ == 0) rememberedDay_ = lastDayOfMonth_ ? 31 : day_;
        day_ = rememberedDay_;
    }
    // The starting year is the typed one, else the default, else the current year, widened from
    // two digits before stepping.
    int from = year_ >= 0 ? year_ : settings.defaultYear != 0 ? settings.defaultYear : DayToYear(GetToday());
    from = FullYear(from);
    const int to = from + delta;
    if (to < kFirstYear || to >= kEndYear) return false;
    year_ = to;
    Evaluate(true);
    return true;
}

}  // namespace vizui
