// The date model behind a masked date field: three parts (day, month, year) that the user fills one
// after the other, the ten-character text "dd.mm.yyyy" the field shows, and the day number they make.
// The model knows nothing of windows; the field feeds it keys and shows what it answers.
#pragma once

#include <string>

#include "vizadu/text/date_text.h"

namespace vizui {

// What the owner of a masked date field decides; the field only reads it.
struct MaskedDateSettings {
    DayNumber firstDay = 60;                  // 1.3.1900: lower bound of stepping and of the calendar
    DayNumber lastDay = kLastValidDay;        // 31.12.2099
    int defaultDay = 0;                       // shown in grey and used for a missing part; 0 = none
    int defaultMonth = 0;
    int defaultYear = 0;
    int referenceYear = 0;                    // two-digit years fall in the century ending here; 0 = this year
    bool monthAndYear = false;                // the day is fixed to 1 and skipped
};

class MaskedDate {
public:
    static constexpr int kEmpty = -2;   // a part nothing was typed into
    static constexpr int kMarked = -1;  // a part marked empty by '_'
    static constexpr int kWhole = -1;   // current part: the whole date is selected

    MaskedDateSettings settings;

    // Parses a text (a program write or a paste): digits fill the parts, '_' marks one, any other
    // character closes it; leading blanks skipped, at most three parts read. Stores the repaired parts.
    void Parse(const std::string& text);
    // Splits a day number into the parts (the calendar's choice).
    void SetDay(DayNumber day);
    // All parts empty.
    void Clear();

    // Checks the parts; `store` also writes the repaired parts back (31.4 becomes 30.4, 24 becomes 2024).
    void Evaluate(bool store);

    // The keys of the field; each answers false when the key is refused. Every key but the marking
    // separator is followed by Evaluate(false).
    bool Digit(char digit);
    bool Separator();
    bool Step(int delta);  // Up (+1) and Down (-1) on the current part
    void Left();
    void Right();
    // Delete and Backspace over the selection [start, end) of the shown text.
    void Erase(int start, int end, bool backspace);
    // A click with the caret at `caret`: the part under it, as far as the earlier parts are present.
    void ChoosePartAt(int caret);
    void SelectWhole() { current_ = kWhole; }
    void SetCurrentPart(int part) { current_ = part; digits_ = 0; }

    // The ten characters shown.
    std::string DisplayText() const;
    // The parts as typed, each missing part as 0.
    std::string TypedText() const;
    // The text a caller reads: the shown text of a complete date, else empty.
    std::string Text() const;
    // The selection the field shows for the current part (start, end).
    std::pair<int, int> Selection() const;

    bool IsValid() const { return valid_; }
    bool IsComplete() const { return complete_; }
    bool IsEmpty() const { return empty_; }
    bool IsLastDayOfMonth() const { return lastDayOfMonth_; }
    DayNumber Day() const { return dayNumber_; }
    int Part(int index) const { return index == 0 ? day_ : index == 1 ? month_ : year_; }
    int CurrentPart() const { return current_; }
    int DigitsTyped() const { return digits_; }

private:
    int ReferenceYear() const;
    int DefaultOf(int index) const;
    int& PartRef(int index) { return index == 0 ? day_ : index == 1 ? month_ : year_; }
    int FullYear(int year) const;  // a two-digit year placed by the reference year
    bool StepDay(int delta);
    bool StepMonth(int delta);
    bool StepYear(int delta);
    void StepDayNumber(int delta);

    DayNumber dayNumber_ = 0;
    int day_ = kEmpty;
    int month_ = kEmpty;
    int year_ = kEmpty;
    int current_ = 0;
    int digits_ = 0;
    int rememberedDay_ = 0;
    bool valid_ = true;
    bool complete_ = true;
    bool lastDayOfMonth_ = false;
    bool empty_ = true;
};

}  // namespace vizui
