// The input filter of Cambiol's edit fields: per field kind, which typed characters pass, which are
// rewritten (a comma becomes the decimal point) and which are refused with a signal.
#pragma once

#include <cstdint>
#include <string>

enum ParsedEditKind : std::uint16_t {
    kKindNone = 0,       // every printable character refused
    kKindInteger = 1,    // digits, "-" once at the start
    kKindAmount = 2,     // digits, one point, "(" or "-" at the start, ")" at the end after "("
    kKindDate = 3,       // digits, " ,./-" become "."
    kKindExpression = 4, // digits and "+-*/()%.,"
    kKindDateAuto = 5,   // as a date, with "." added after the second and the fifth character
    kKindDigits = 6,     // digits only
    kKindAmountUnsigned = 7,  // digits and one point
    kKindAny = 0xFFFF,
};

// A field's text and selection (character offsets, start <= end).
struct EditState {
    std::string text;
    int selStart = 0;
    int selEnd = 0;
};

enum class FilterVerdict {
    kInserted,  // the state holds the text with the character
    kRefused,   // refused: the field signals it
    kDropped,   // left out without a signal
};

// Applies one typed printable character to the state. Control characters are not filtered.
FilterVerdict FilterChar(std::uint16_t kind, int decimals, EditState& state, char c);
