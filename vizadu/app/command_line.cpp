// The program's switches and the QM command line.
#include "vizadu/app/command_line.h"

#include <algorithm>
#include <cctype>

#include "vizadu/text/date_text.h"
#include "vizadu/text/split_list.h"

namespace vapp {

namespace {

// Digits of `base` from the start of text, up to the first character that is not one; 0 when none.
// A leading sign is read as atol and strtoul read it.
template <class T>
T LeadingCommandNumber(std::string_view text, int base)
{
    // Skips blanks and tabs, reads an optional sign, skips "0x" in base 16, then stops at the
    // first non-digit: "1a2g" in base 16 gives 0x1a2, that is 418.
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // "0x" is skipped only when both characters are present; "0xg" then gives 0.
    if (base == 16 && text.size() >= i + 2 && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) i += 2;
    T value = 0;
    for (; i < text.size(); ++i) {
        const int c = std::tolower(static_cast<unsigned char>(text[i]));
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        if (digit < 0) break;
        value = static_cast<T>(value * static_cast<T>(base) + static_cast<T>(digit));
    }
    // The negation is done in T: for std::uint64_t, "-1" gives the largest value.
    return negative ? static_cast<T>(T{} - value) : value;
}

}  // namespace

bool IsSwitchToken(std::string_view token, std::string_view prefix)
{
    // Any '/' after the first character marks a path. The token may be longer than the prefix, so
    // "/francais" matches "/fra", while "/fr" is too short.
    if (token.size() < prefix.size() || token.find('/', 1) != std::string_view::npos) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(token[i])) != prefix[i]) return false;
    return true;
}

bool HasLinkSwitch(const std::vector<std::string>& tokens)
{
    return std::any_of(tokens.begin(), tokens.end(), [](const std::string& t) { return IsSwitchToken(t, "/link"); });
}

std::string TrimmedCommandLine(std::string_view text)
{
    // Only ' ' is trimmed, not tabs: "  a b  " gives "a b", and a line of blanks only gives an
    // empty string.
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::vector<std::string> SplitCommandTokens(std::string_view text)
{
    std::vector<std::string> fields;
    vizui::SplitFields(TrimmedCommandLine(text), fields, " ", true);
    // Several blanks in a row leave empty fields, which are removed here.
    fields.erase(std::remove(fields.begin(), fields.end(), std::string()), fields.end());
    return fields;
}

ParsedCommandLine ParseCommandLine(std::string_view text)
{
    ParsedCommandLine parsed;
    const std::vector<std::string> tokens = SplitCommandTokens(text);
    struct LanguageSwitch {
        const char* prefix;
        const char* code;
    };
    constexpr LanguageSwitch kLanguages[] = {{"/fra", "FRA"}, {"/deu", "DEU"}, {"/eng", "ENG"}};
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const std::string& token = tokens[i];
        // "/createcrp" takes the next token as its file; the assignment replaces any tokens
        // gathered in remaining so far.
        if (IsSwitchToken(token, "/createcrp")) {
            if (i + 1 < tokens.size()) {
                parsed.switches.remaining = tokens[++i];
                parsed.switches.descriptionFile = true;
                parsed.changed = true;
            } else {
                parsed.abort = true;
            }
            continue;
        }
        const auto language = std::find_if(std::begin(kLanguages), std::end(kLanguages),
                                           [&](const LanguageSwitch& s) { return IsSwitchToken(token, s.prefix); });
        // Each language switch overwrites the earlier one, so the last one wins.
        if (language != std::end(kLanguages)) {
            parsed.switches.language = language->code;
            parsed.changed = true;
            continue;
        }
        // Every other token is kept with a trailing blank, so any line with a token sets changed.
        parsed.switches.remaining += token + " ";
        parsed.changed = true;
    }
    return parsed;
}

void CQMCommandLine::Parse(std::string_view text)
{
    *this = CQMCommandLine();
    raw_ = std::string(text);
    for (const std::string& token : SplitCommandTokens(text)) {
        const std::string_view t = token;
        if (t.starts_with("/QM:")) {
            // The prefixes are case-sensitive. "/QM:1F0A" sets the window to 0x1F0A, that is 7946.
            suiteWindow_ = LeadingCommandNumber<std::uint64_t>(t.substr(4), 16);
            qm_ = true;
        } else if (t.starts_with("/basedon:")) {
            baseFile_ = token.substr(9);
        } else if (t.starts_with("/new:")) {
            // "/new:2024" gives year 2024, and the first and last days become those of 1 January
            // and 31 December of that year.
            const int year = LeadingCommandNumber<int>(t.substr(5), 10);
            vizui::DayNumber first = 0;
            vizui::DayNumber last = 0;
            vizui::DateToDay(year, 1, 1, first);
            vizui::DateToDay(year, 12, 31, last);
            newYearFirst_ = first;
            newYearLast_ = last;
            newYear_ = true;
        } else if (t.starts_with("/tva:")) {
            vatMethod_ = LeadingCommandNumber<std::int32_t>(t.substr(5), 10);
        } else {
            // The last unrecognised token becomes the file argument, replacing any earlier one.
            file_ = token;
        }
    }
}

}  // namespace vapp
