/*
 * Decides, per field kind, what one typed character does to a field's text and selection.
 * FilterChar picks the rule for the kind, and amounts go through Amount, which may move the caret
 * past a leading sign or insert the decimal point itself. A character that passes replaces the
 * selection and is then checked against the decimal limit for amount kinds. Automatic date fields
 * also get a point after their second and fifth characters.
 */
#include "cambiol/parsed_edit_filter.h"

#include <algorithm>

#include "platform/base/cformat.h"

namespace {

constexpr char kDecimalSeparator = '.';


// Replaces the selection with the character and collapses the selection to a caret right after it.
void Insert(EditState& state, char c) {
    state.text.replace(static_cast<std::size_t>(state.selStart), static_cast<std::size_t>(state.selEnd - state.selStart),
                       1, c);
    state.selStart = state.selEnd = state.selStart + 1;
}

// More decimals after the first separator than allowed, counting to the end of the text.
bool TooManyDecimals(const std::string& text, int decimals) {
    std::size_t at = text.find(',');
    if (at == std::string::npos) at = text.find('.');
    return at != std::string::npos && static_cast<int>(text.size() - at - 1) > decimals;
}

// without is the text with the selection removed, so a sign or point that is about to be typed
// over does not count.
FilterVerdict Amount(bool signedKind, int decimals, EditState& state, char c) {
    const std::string without = state.text.substr(0, static_cast<std::size_t>(state.selStart)) +
                                state.text.substr(static_cast<std::size_t>(state.selEnd));
    if (plat::IsAsciiDigit(c)) {
        // A digit typed before a leading "(" or "-" goes after the sign instead: with "-5" and the
        // caret at 0, typing 3 gives "-35".
        if (state.selStart == 0 && state.selEnd == 0 && !state.text.empty() &&
            (state.text[0] == '(' || state.text[0] == '-'))
            state.selStart = state.selEnd = 1;
        return FilterVerdict::kInserted;
    }
    if (c == ',' || c == '.') {
        if (without.find(kDecimalSeparator) != std::string::npos) return FilterVerdict::kRefused;
        EditState next = state;
        // A comma is inserted as a point, so "12" plus "," gives "12.". The point is tried on a
        // copy so that a refusal leaves the state unchanged.
        Insert(next, kDecimalSeparator);
        if (TooManyDecimals(next.text, decimals)) return FilterVerdict::kRefused;
        state = next;
        return FilterVerdict::kDropped;  // inserted here already, as the separator
    }
    if (!signedKind) return FilterVerdict::kRefused;
    const bool hasSign = without.find('(') != std::string::npos || without.find('-') != std::string::npos;
    if ((c == '(' || c == '-') && state.selStart == 0 && !hasSign) return FilterVerdict::kInserted;
    if (c == ')' && !state.text.empty() && state.text[0] == '(' &&
        state.selEnd == static_cast<int>(state.text.size()))
        return FilterVerdict::kInserted;
    return FilterVerdict::kRefused;
}

}  // namespace

FilterVerdict FilterChar(std::uint16_t kind, int decimals, EditState& state, char c) {
    // Control characters such as backspace pass, and the state is left untouched.
    if (static_cast<unsigned char>(c) < 32) return FilterVerdict::kInserted;
    FilterVerdict verdict = FilterVerdict::kRefused;
    bool insertedByFilter = false;
    switch (kind) {
        case kKindInteger:
        case kKindDigits:
            if (plat::IsAsciiDigit(c)) verdict = FilterVerdict::kInserted;
            else if (kind == kKindInteger && c == '-' && state.selStart == 0 &&
                     (state.text.substr(0, static_cast<std::size_t>(state.selStart)) +
                      state.text.substr(static_cast<std::size_t>(state.selEnd))).find('-') == std::string::npos)
                verdict = FilterVerdict::kInserted;
            break;
        case kKindAmount:
        case kKindAmountUnsigned:
            verdict = Amount(kind == kKindAmount, decimals, state, c);
            if (verdict == FilterVerdict::kDropped) return FilterVerdict::kInserted;  // the separator is in
            break;
        case kKindDate:
        case kKindDateAuto:
            if (plat::IsAsciiDigit(c)) {
                verdict = FilterVerdict::kInserted;
            } else if (std::string(" ,./-").find(c) != std::string::npos) {
                const bool afterSeparator = state.selStart == 0 ||
                    std::string(" ,./-").find(state.text[static_cast<std::size_t>(state.selStart - 1)]) != std::string::npos;
                // A separator at the start, right after another separator, or after two points
                // already exist is dropped silently; otherwise it becomes a point.
                if (std::count(state.text.begin(), state.text.end(), '.') >= 2 || afterSeparator)
                    return FilterVerdict::kDropped;
                Insert(state, '.');
                insertedByFilter = true;
                verdict = FilterVerdict::kInserted;
            }
            break;
        case kKindExpression:
            if (plat::IsAsciiDigit(c) || std::string("+-*/()%.,").find(c) != std::string::npos) verdict = FilterVerdict::kInserted;
            break;
        case kKindAny: verdict = FilterVerdict::kInserted; break;
        default: break;
    }
    if (verdict != FilterVerdict::kInserted) return verdict;
    if (!insertedByFilter) {
        EditState next = state;
        Insert(next, c);
        // The character is tried on a copy: with two decimals allowed, "1.23" plus "4" would have
        // three, so it is refused and the state stays unchanged.
        if (TooManyDecimals(next.text, decimals) && (kind == kKindAmount || kind == kKindAmountUnsigned))
            return FilterVerdict::kRefused;
        state = next;
    }
    // Typing "12" leaves the caret at 2 and adds "12."; "12.03" gets its second point the same
    // way. The point count and the previous-character test keep a typed point from being doubled.
    if (kind == kKindDateAuto && (state.selStart == 2 || state.selStart == 5) &&
        std::count(state.text.begin(), state.text.end(), '.') <= 1 && state.text[static_cast<std::size_t>(state.selStart - 1)] != '.')
        Insert(state, '.');
    return FilterVerdict::kInserted;
}
