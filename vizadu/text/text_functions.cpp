// Trimming, splitting, joining, replacing and formatting of cp1252 texts.
#include "vizadu/text/text_functions.h"

#include <cstdlib>
#include <cstring>

#include "platform/base/cformat.h"
#include "platform/base/text.h"
#include "platform/base/error.h"
#include "platform/rc/module.h"
#include "vizadu/text/folding.h"

namespace vizui {
namespace {

// The empty text answers true because the loop never runs, which is what makes every character
// test true for it.
template <typename Pred>
bool AllOf(std::string_view text, Pred pred) {
    for (char c : text)
        if (!pred(c)) return false;
    return true;
}

// Trims characters for which `pred` holds from the chosen ends.
template <typename Pred>
void TrimIf(std::string& text, Pred pred, bool left, bool right) {
    // Trimming the right end first makes the left scan stop at the new end, so a text made wholly
    // of trimmed characters ends with begin equal to end and becomes empty.
    std::size_t end = text.size();
    if (right)
        while (end > 0 && pred(text[end - 1])) --end;
    std::size_t begin = 0;
    if (left)
        while (begin < end && pred(text[begin])) ++begin;
    text = text.substr(begin, end - begin);
}

bool IsSpace(char c) { return c == ' '; }

}  // namespace

void TrimChar(std::string& text, char c) {
    TrimIf(text, [c](char x) { return x == c; }, true, true);
}

std::string& TrimSpaces(std::string& text) {
    TrimChar(text, ' ');
    return text;
}

// The trimmed text is never longer than the buffer's contents, so copying it back with its
// terminator stays within the buffer.
void TrimSpacesInPlace(char* buffer) {
    std::string text(buffer);
    TrimChar(text, ' ');
    std::memcpy(buffer, text.c_str(), text.size() + 1);
}

void TrimLeftSpaces(std::string& text) { TrimIf(text, IsSpace, true, false); }

void TrimRightSpacesInPlace(std::string& text) { TrimIf(text, IsSpace, false, true); }

std::string TrimRightSpaces(std::string_view text) {
    std::string copy(text);
    TrimRightSpacesInPlace(copy);
    return copy;
}

// Walks back from strlen, writing a terminator over each trailing blank; tabs stay.
void TrimRightInPlace(char* buffer) {
    std::size_t len = std::strlen(buffer);
    while (len > 0 && buffer[len - 1] == ' ') buffer[--len] = '\0';
}

void TrimWhiteSpace(std::string& text) {
    TrimIf(text, [](char c) { return c == ' ' || c == '\t'; }, true, true);
}

// Blanks are trimmed before the quote checks so a quote behind outer blanks is found; blanks
// inside the quotes stay.
void Unquote(std::string& text) {
    TrimSpaces(text);
    if (!text.empty() && text.front() == '"') text.erase(0, 1);
    if (!text.empty() && text.back() == '"') text.pop_back();
}

// inRun makes a run of any length emit one tab, and the final TrimChar drops the tab a leading or
// trailing run produced: "\t a  b c \t" gives "a\tb\tc".
void CollapseBlanksToTabs(std::string& text) {
    std::string out;
    bool inRun = false;
    for (char c : text) {
        if (c == ' ' || c == '\t') {
            if (!inRun) out += '\t';
            inRun = true;
        } else {
            out += c;
            inRun = false;
        }
    }
    TrimChar(out, '\t');
    text = std::move(out);
}

bool IsAllDigits(std::string_view text) { return AllOf(text, plat::IsAsciiDigit); }

bool IsAllSpaces(std::string_view text) { return AllOf(text, IsSpace); }

bool IsBlank(std::string_view text) {
    return AllOf(text, [](char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; });
}

// substr stops at the text's end, so a prefix longer than the text compares against a shorter
// piece and fails.
bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// number is set even when the answer is false, and a sign counts as a non-digit, so "-45" stores
// -45 but answers false.
bool TextToLong(const std::string& text, long& number) {
    number = std::strtol(text.c_str(), nullptr, 10);
    return IsAllDigits(text);
}

std::string IntToString(int value) { return std::to_string(value); }

std::vector<std::string> SplitString(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    SplitToArray(pieces, text, separator);
    return pieces;
}

std::vector<std::string> SplitNonEmpty(std::string_view text, char separator) {
    if (text.empty()) return {};
    return SplitString(text, separator);
}

// Each pass takes the piece before the next separator; the piece after the last separator is
// always added, which is why "a," ends with an empty piece and "" gives one.
void SplitToArray(std::vector<std::string>& array, std::string_view text, char separator) {
    std::size_t start = 0;
    for (;;) {
        const std::size_t sep = text.find(separator, start);
        if (sep == std::string_view::npos) {
            array.emplace_back(text.substr(start));
            return;
        }
        array.emplace_back(text.substr(start, sep - start));
        start = sep + 1;
    }
}

std::string JoinTexts(const std::vector<std::string>& texts, char separator) {
    std::string out;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0) out += separator;
        out += texts[i];
    }
    return out;
}

std::string JoinTextsBy(const std::vector<std::string>& texts, char separator) {
    return JoinTexts(texts, separator);
}

// "..." follows the text whose one-based count exceeds limit, so limit 12 shows 13 texts; the ", "
// already written stays before "..." unless that text was the last, as in "a, b...".
std::string JoinTextsLimited(const std::vector<std::string>& texts, int limit) {
    if (limit == -1) limit = 1000;
    std::string out;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        out += texts[i];
        if (i + 1 < texts.size()) out += ", ";
        if (static_cast<long>(i + 1) > limit) {
            out += "...";
            break;
        }
    }
    return out;
}

void AppendWord(std::string& text, std::string_view word) {
    if (!text.empty() && text.back() != ' ') text += ' ';
    text += word;
}

// Copies the stretches between matches into out and resumes searching after each match in the
// original, so inserted text is never searched; text is left untouched when nothing matched.
bool ReplaceAllText(std::string& text, std::string_view sought, std::string_view replacement) {
    if (sought.empty()) return false;
    std::string out;
    std::size_t start = 0;
    bool replaced = false;
    for (std::size_t hit; (hit = text.find(sought, start)) != std::string::npos; start = hit + sought.size()) {
        out.append(text, start, hit - start);
        out += replacement;
        replaced = true;
    }
    if (!replaced) return false;
    out.append(text, start, std::string::npos);
    text = std::move(out);
    return true;
}

void ReplaceChar(std::string& text, char c, char replacement) {
    for (char& x : text)
        if (x == c) x = replacement;
}

void RemoveChar(std::string& text, char c) { std::erase(text, c); }

// from moves past each inserted value, so a "%s" inside a value is never taken as the next
// placeholder; the loop ends at the first value that finds no "%s".
std::string FillStringPlaceholders(std::string text, const std::vector<std::string>& values) {
    std::size_t from = 0;
    for (const std::string& value : values) {
        const std::size_t at = text.find("%s", from);
        if (at == std::string::npos) break;
        text.replace(at, 2, value);
        from = at + value.size();
    }
    return text;
}

void ReplacePlaceholders(std::string& text, const std::vector<std::string>& values) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '%') {
            out += text[i++];
            continue;
        }
        // digitsEnd bounds the whole digit run after '%', of which only the leading part that
        // names a value is used.
        std::size_t digitsEnd = i + 1;
        while (digitsEnd < text.size() && plat::IsAsciiDigit(text[digitsEnd])) ++digitsEnd;
        // The longest leading run of the digits that names a value.
        std::size_t used = 0, index = 0;
        std::size_t n = 0;
        // Stopping once n exceeds the count keeps a long digit run from overflowing n; with two
        // values "%10" sets used 1 at n 1, then n 10 ends the loop, so "%1" is replaced and "0"
        // copied.
        for (std::size_t k = i + 1; k < digitsEnd && n <= values.size(); ++k) {
            n = n * 10 + static_cast<std::size_t>(text[k] - '0');
            if (n >= 1 && n <= values.size()) used = k + 1 - (i + 1), index = n;
        }
        // No leading run names a value (no digits, %0, or too large a number), so only the '%' is
        // copied and any digits follow as plain text.
        if (used == 0) {
            out += text[i++];
            continue;
        }
        out += values[index - 1];
        i += 1 + used;
    }
    text = std::move(out);
}

void EscapeControlChars(std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\r': out += "\\r"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            default: out += c;
        }
    }
    text = std::move(out);
}

void UnescapeControlChars(std::string& text) {
    // Escaped backslashes are parked as two 0x01 bytes first so that "\\\\r" is not read as a
    // backslash followed by "\r"; the marker turns back into one backslash last.
    static constexpr char kMarker[] = "\x01\x01";
    ReplaceAllText(text, "\\\\", kMarker);
    ReplaceAllText(text, "\\r", "\r");
    ReplaceAllText(text, "\\n", "\n");
    ReplaceAllText(text, "\\t", "\t");
    ReplaceAllText(text, kMarker, "\\");
}

std::string SingleLineText(std::string_view text) {
    std::string out(text);
    // Only CR LF pairs become blanks; a lone CR or LF stays.
    ReplaceAllText(out, "\r\n", " ");
    return TrimSpaces(out);
}

void ExpandLineFeeds(std::string& text) { ToCrLf(text); }

// With no CR LF, find answers npos and substr takes the whole text.
std::string GetFirstLine(std::string_view text) {
    return std::string(text.substr(0, text.find("\r\n")));
}

std::string FormatStringV(const char* format, va_list args) { return plat::VFormatC(format, args); }

std::string FormatString(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string out = plat::VFormatC(format, args);
    va_end(args);
    return out;
}

// An empty text counts as missing, so an id whose text is empty also throws.
std::string FormatResString(int id, const std::vector<plat::FormatArg>& args) {
    const std::string format = rc::LoadString(id);
    if (format.empty()) throw plat::Error("no string-table text " + std::to_string(id));
    return plat::FormatText(format, args);
}

std::u16string FormatResStringW(int id, const std::vector<plat::FormatArg>& args) {
    return plat::AnsiToWide(FormatResString(id, args));
}

void FormatText1(std::string& out, std::string_view format, std::string_view text) {
    out.assign(format);
    ReplacePlaceholders(out, {std::string(text)});
}

void FormatResString3(std::string& out, int id, std::string_view a, std::string_view b, std::string_view c) {
    out = rc::LoadString(id);
    ReplacePlaceholders(out, {std::string(a), std::string(b), std::string(c)});
}

// Month 1 maps to string 56007 and month 12 to 56018.
std::string GetMonthName(int month) { return rc::LoadString(56006 + month); }

void FormatDateText(int formatId, const plat::LocalTime& time, std::string& out) {
    constexpr int kFirstWeekdayName = 56000;  // "dimanche"; Sunday first
    const std::string format = formatId == 0 ? std::string() : rc::LoadString(formatId);
    // dayOfWeek is added to the first name's id, so dayOfWeek 2 loads string 56002.
    const std::string weekday = rc::LoadString(kFirstWeekdayName + time.dayOfWeek);
    const std::string month = GetMonthName(time.month);
    out = plat::FormatText(format, {weekday, time.day, month, time.year, time.hour, time.minute, time.second});
}

bool LoadStringFrom(const rc::Module& module, int id, std::string& out) {
    // An empty result stands for a missing id, so an id whose text is empty also answers false.
    out = rc::LoadStringFrom(module, id);
    return !out.empty();
}

}  // namespace vizui
