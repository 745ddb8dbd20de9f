// Word search, enterprise numbers and line-break storage.
#include "vizadu/text/text_words.h"

#include <cstring>
#include <random>

#include "platform/base/cformat.h"
#include "platform/rc/module.h"
#include "vizadu/text/folding.h"
#include "vizadu/text/text_functions.h"

namespace vizui {
namespace {

constexpr char kSeparators[] = " .,;:-/<>'\"+=*&!?$(){}[]*#|\xA6_@\x92\xA0";


// Start of every occurrence of the folded word in the folded text, in order.
std::vector<std::size_t> Occurrences(std::string_view text, std::string_view word) {
    // Both copies are folded with the same function. Callers then use the positions found in the
    // folded copy directly as positions in the unfolded text.
    std::string t(text), w(word);
    MakeUpperNoAccentsNbsp(t);
    MakeUpperNoAccentsNbsp(w);
    std::vector<std::size_t> hits;
    // The search restarts one past each hit, so overlapping occurrences are all reported: "AA" in
    // "AAA" gives 0 and 1.
    for (std::size_t p = t.find(w); p != std::string::npos; p = t.find(w, p + 1)) hits.push_back(p);
    return hits;
}

}  // namespace

// The length of sizeof minus one keeps the array's terminating zero out of the search, and a zero
// byte is rejected outright.
bool IsSeparator(char c) { return c != '\0' && std::memchr(kSeparators, c, sizeof kSeparators - 1) != nullptr; }

bool IsValidUID(std::string_view text, int mode) {
    auto formOk = [&] {
        // In "CHE-123.456.789" the positions 3, 7 and 11 hold the punctuation, and the other nine
        // positions after the prefix must all be digits.
        if (text.size() != 15) return false;
        const std::string prefix = CopyUpperNoAccents(text.substr(0, 3));
        if (prefix != "CHE" && prefix != "ADM") return false;
        if (text[3] != '-' || text[7] != '.' || text[11] != '.') return false;
        for (std::size_t i : {4, 5, 6, 8, 9, 10, 12, 13, 14})
            if (!plat::IsAsciiDigit(text[i])) return false;
        return true;
    };
    auto checkOk = [&] {
        // Digits are collected from the whole text, so mode 1 ignores prefix and punctuation and
        // weighs any text with exactly nine digits. Example with 123.456.788: 1*5 + 2*4 + 3*3 +
        // 4*2 + 5*7 + 6*6 + 7*5 + 8*4 = 168. Since 168 % 11 = 3, the check is 11 - 3 = 8, which
        // matches the last digit.
        std::vector<int> digits;
        for (char c : text)
            if (plat::IsAsciiDigit(c)) digits.push_back(c - '0');
        if (digits.size() != 9) return false;
        static constexpr int kWeights[8] = {5, 4, 3, 2, 7, 6, 5, 4};
        int s = 0;
        for (int i = 0; i < 8; ++i) s += digits[static_cast<std::size_t>(i)] * kWeights[i];
        const int check = s % 11 == 0 ? 0 : 11 - s % 11;  // 10 never matches a digit
        return digits[8] == check;
    };
    switch (mode) {
        case 1: return checkOk();
        case 2: return formOk() && checkOk();
        default: return formOk();
    }
}

std::string AnonymizeText(const std::string& text, bool anonymize) {
    // A text that IsAllSpaces accepts is returned unchanged even with `anonymize`, so blank fields
    // stay blank.
    if (anonymize && !IsAllSpaces(text)) return kAnonymizedText;
    return text;
}

bool FindWord(std::string_view text, std::string_view word, bool wholeWord, std::size_t* pos) {
    // An empty word would match at every position, so it is refused.
    if (word.empty()) return false;
    for (std::size_t hit : Occurrences(text, word)) {
        const std::size_t end = hit + word.size();
        const bool startOk = hit == 0 || IsSeparator(text[hit - 1]) || IsSeparator(word.front());
        const bool endOk = end == text.size() || IsSeparator(text[end]);
        // A word ending in a separator is accepted at its first occurrence even for whole words.
        // Otherwise both sides must pass. Example: "AB" in "XAB AB" fails at 1 because 'X'
        // precedes it, and succeeds at 4.
        if (!wholeWord || (startOk && endOk) || IsSeparator(word.back())) {
            if (pos != nullptr) *pos = hit;
            return true;
        }
    }
    return false;
}

bool ContainsWordStart(std::string_view text, std::string_view word) {
    if (word.empty()) return false;
    for (std::size_t hit : Occurrences(text, word))
        if (hit == 0 || IsSeparator(text[hit - 1])) return true;
    return false;
}

bool StartsWithDotCode(std::string_view text, std::string_view code, std::size_t* pos) {
    if (code.empty() || code[0] != '.') return false;
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    // Leading blanks are skipped, then the first word is walked up to its '.'. A blank before any
    // '.' means the first word has no dot. Example: "  AB.X rest" with ".X" gives position 4.
    while (i < text.size() && text[i] != '.') {
        if (text[i] == ' ') return false;
        ++i;
    }
    if (i >= text.size()) return false;
    if (StrNCmpNoCaseNoAccents(text.substr(i), code, code.size()) != 0) return false;
    if (pos != nullptr) *pos = i;
    return true;
}

std::string GetLastWord(std::string_view text) {
    const std::size_t sep = text.find_last_of(" \t");
    // "Grand total" gives "total". A text without blank or tab, or whose only one is its first
    // character, gives "".
    if (sep == std::string_view::npos || sep == 0) return {};
    return std::string(text.substr(sep + 1));
}

std::string StripGuidPunctuation(std::string_view text) {
    std::string out;
    for (char c : text)
        if (c != '-' && c != '{' && c != '}') out += c;
    return out;
}

std::string GetCtrlDigitShortcut(int n) {
    if (n < 0 || n > 9) return {};
    return std::string("Ctrl+") + char('0' + n);
}

std::string RandomLetters(int n) {
    // Seeded per thread from the system, so that two processes never draw the same names.
    thread_local std::mt19937 generator{std::random_device{}()};
    std::string out;
    for (int i = 0; i < n; ++i) out += char('A' + generator() % 25);
    return out;
}

bool IsAllMbDigits(std::string_view text) { return IsAllDigits(text); }

void EscapeLineBreaks(std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\') {
            out += "\\\\";
        } else if (text[i] == '\r') {
            out += "\\n";
            // Only CR marks a break, and an LF directly after it is absorbed. A lone LF is copied
            // unchanged, and a lone CR comes back as CR LF.
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += text[i];
        }
    }
    text = std::move(out);
}

void UnescapeLineBreaks(std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Pairs are read from left to right, so an escaped backslash followed by 'n' gives a
        // backslash and the letter n, not a break.
        if (text[i] != '\\') {
            out += text[i];
        } else if (i + 1 == text.size()) {
            break;  // a backslash that ends the text is dropped
        } else if (text[i + 1] == '\\') {
            out += '\\';
            ++i;
        } else if (text[i + 1] == 'n') {
            out += "\r\n";
            ++i;
        } else {
            // Any other backslash is copied here, and the character after it is copied on the next
            // pass.
            out += text[i];
        }
    }
    text = std::move(out);
}

void AppendTabField(std::string& line, std::string_view field) {
    std::string f(field);
    // Tabs inside a field become blanks so that the field stays one column, and the first field
    // gets no leading tab.
    ReplaceChar(f, '\t', ' ');
    if (!line.empty()) line += '\t';
    line += f;
}

void AppendTabField(std::string& line, int stringId) { AppendTabField(line, rc::LoadString(stringId)); }

std::string LimitTabColumns(std::string_view text, int limit) {
    long tabs = 0;
    for (char c : text) tabs += c == '\t';
    // Example: "a\tb\tc\td" with limit 1 has 3 tabs and a surplus of 2, giving "a, b, c\td". A
    // negative limit turns every tab into ", ".
    long surplus = tabs - limit;
    std::string out;
    for (char c : text) {
        if (c == '\t' && surplus > 0) {
            out += ", ";
            --surplus;
        } else {
            out += c;
        }
    }
    return out;
}

void AppendResStringLines(std::vector<std::string>& lines, std::string_view text) {
    const std::vector<std::string> pieces = SplitString(text, '\n');
    // Example: "x\ny" adds "-\tx", "\ty" and then "".
    for (std::size_t i = 0; i < pieces.size(); ++i) lines.push_back((i == 0 ? "-\t" : "\t") + pieces[i]);
    lines.emplace_back();
}

void AppendResStringLines(std::vector<std::string>& lines, int stringId) {
    AppendResStringLines(lines, stringId == 0 ? std::string() : rc::LoadString(stringId));
}

}  // namespace vizui
