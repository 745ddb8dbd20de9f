// The four folding tables of code page 1252 and the comparisons built on them.
#include "vizadu/text/folding.h"

#include "platform/base/text.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace vizui {
namespace {

using Table = std::array<unsigned char, 256>;

// Base letter of each accented letter from 0xC0 to 0xFF; 0 where the byte has none (Æ, ×, ß, Þ, æ,
// ÷, þ keep themselves).
constexpr char kAccentBase[64 + 1] =
    "AAAAAA\0CEEEEIIIIDNOOOOO\0OUUUUY\0\0"   // 0xC0 .. 0xDF
    "aaaaaa\0ceeeeiiiidnooooo\0ouuuuy\0y";   // 0xE0 .. 0xFF

constexpr unsigned char Upper(unsigned char c) {
    return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

// The table is built at compile time and starts as the identity, so any byte not touched below
// maps to itself.
constexpr Table MakeTable(FoldTable kind) {
    Table t{};
    for (int i = 0; i < 256; ++i) t[static_cast<std::size_t>(i)] = static_cast<unsigned char>(i);
    // Accents are kept here. a to z, and 0xE0 to 0xFD except the two noted, become the byte 0x20
    // below; 0xFE stays as it is.
    if (kind == FoldTable::kUpperWithAccents) {
        for (int c = 'a'; c <= 'z'; ++c) t[static_cast<std::size_t>(c)] = Upper(static_cast<unsigned char>(c));
        for (int c = 0xE0; c <= 0xFD; ++c) {
            // æ and ÷ have no upper-case partner in this table.
            if (c != 0xF7 && c != 0xE6) t[static_cast<std::size_t>(c)] = static_cast<unsigned char>(c - 0x20);
        }
        t[0xFF] = 'Y';
        return t;
    }
    // The three other tables replace each accented letter from 0xC0 up by its base letter.
    // kNoAccents keeps the case, while the two upper tables then upper-case every entry, so an
    // accented small letter ends as a plain capital.
    for (int c = 0xC0; c <= 0xFF; ++c) {
        const char base = kAccentBase[c - 0xC0];
        if (base != '\0') t[static_cast<std::size_t>(c)] = static_cast<unsigned char>(base);
    }
    if (kind == FoldTable::kNoAccents) return t;
    for (int i = 0; i < 256; ++i) t[static_cast<std::size_t>(i)] = Upper(t[static_cast<std::size_t>(i)]);
    // Only the blank variant turns 0xA0 into a space, and StrStrNoCaseNoAccents relies on this.
    t[0x92] = '\'';
    if (kind == FoldTable::kUpperNoAccentsBlank) t[0xA0] = ' ';
    return t;
}

constexpr Table kNoAccents = MakeTable(FoldTable::kNoAccents);
constexpr Table kUpperNoAccents = MakeTable(FoldTable::kUpperNoAccents);
constexpr Table kUpperNoAccentsBlank = MakeTable(FoldTable::kUpperNoAccentsBlank);
constexpr Table kUpperWithAccents = MakeTable(FoldTable::kUpperWithAccents);

const Table& TableOf(FoldTable kind) {
    switch (kind) {
        case FoldTable::kNoAccents: return kNoAccents;
        case FoldTable::kUpperNoAccents: return kUpperNoAccents;
        case FoldTable::kUpperNoAccentsBlank: return kUpperNoAccentsBlank;
        case FoldTable::kUpperWithAccents: break;
    }
    return kUpperWithAccents;
}

// A negative n copies the whole text, and an n past its end is clamped. The output has one byte
// per input byte, so positions stay the same.
std::string FoldCopy(const Table& table, std::string_view text, int n) {
    const std::size_t len = n < 0 ? text.size() : std::min(text.size(), static_cast<std::size_t>(n));
    std::string out(len, '\0');
    for (std::size_t i = 0; i < len; ++i) out[i] = static_cast<char>(table[static_cast<unsigned char>(text[i])]);
    return out;
}

// Only the space counts as blank; tabs and 0xA0 belong to words.
bool IsBlank(char c) { return c == ' '; }

std::size_t SkipBlanks(std::string_view text, std::size_t pos) {
    while (pos < text.size() && IsBlank(text[pos])) ++pos;
    return pos;
}

// A pos at the text's end matches only an empty prefix. Comparing just prefix.size() bytes ignores
// whatever follows in the text.
bool FoldedStartsWith(std::string_view text, std::size_t pos, std::string_view prefix) {
    if (pos > text.size()) return false;
    return StrNCmpNoCaseNoAccents(text.substr(pos), prefix, prefix.size()) == 0;
}

}  // namespace

unsigned char FoldByte(FoldTable table, unsigned char c) { return TableOf(table)[c]; }

char FoldUpperNoAccentsChar(char c) { return static_cast<char>(kUpperNoAccents[static_cast<unsigned char>(c)]); }

char ToUpperChar(char c) { return static_cast<char>(kUpperWithAccents[static_cast<unsigned char>(c)]); }

void MakeUpperNoAccents(std::string& text) { text = FoldCopy(kUpperNoAccents, text, -1); }

void MakeUpperNoAccentsNbsp(std::string& text) { text = FoldCopy(kUpperNoAccentsBlank, text, -1); }

std::string CopyUpper(std::string_view text, int n) { return FoldCopy(kUpperWithAccents, text, n); }

std::string CopyUpperNoAccents(std::string_view text, int n) { return FoldCopy(kUpperNoAccents, text, n); }

std::string CopyNoAccents(std::string_view text, int n) { return FoldCopy(kNoAccents, text, n); }

// Comparing up to the longer length makes a text that is a prefix of the other sort first: "ab"
// against "ABC" reaches i = 2 with 0 against 'C' and gives -1.
int CompareNoCaseNoAccents(std::string_view a, std::string_view b) {
    return StrNCmpNoCaseNoAccents(a, b, std::max(a.size(), b.size()));
}

int StrNCmpNoCaseNoAccents(std::string_view a, std::string_view b, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        // Past its end a text reads as its terminator, which sorts before every byte.
        const unsigned ca = i < a.size() ? kUpperNoAccents[static_cast<unsigned char>(a[i])] : 0;
        const unsigned cb = i < b.size() ? kUpperNoAccents[static_cast<unsigned char>(b[i])] : 0;
        if (ca != cb) return ca < cb ? -1 : 1;
        // Equal zeros mean both texts ended together or both hold a zero byte there; nothing after
        // that point is compared.
        if (ca == 0) return 0;
    }
    return 0;
}

// The index in the folded copy is also the index in the original text, because folding works byte
// for byte. The answer is npos when the needle is absent and 0 for an empty needle.
std::size_t StrStrNoCaseNoAccents(std::string_view text, std::string_view needle) {
    const std::string t = FoldCopy(kUpperNoAccentsBlank, text, -1);
    const std::string n = FoldCopy(kUpperNoAccentsBlank, needle, -1);
    return t.find(n);
}

std::u16string ToWideString(std::string_view text) { return plat::AnsiToWide(text); }

std::string ToNarrowString(std::u16string_view text, bool* defaultUsed) {
    if (defaultUsed != nullptr) *defaultUsed = false;
    return plat::WideToAnsi(text, defaultUsed);
}

bool HasNonAnsiChars(std::u16string_view text) { return plat::HasNonAnsiCharacters(text); }

std::string ToNarrowNormalized(std::u16string_view text) { return plat::WideToAnsi(text); }

bool StartsWithFolded(std::string_view text, std::size_t start, std::string_view prefix,
                      std::size_t prefixOffset) {
    if (start > text.size() || prefixOffset > prefix.size()) return false;
    // Blanks after start are skipped first, so start may point at spaces before the word.
    return FoldedStartsWith(text, SkipBlanks(text, start), prefix.substr(prefixOffset));
}

bool SecondWordStartsWith(std::string_view text, std::string_view prefix, std::size_t& pos) {
    std::size_t i = SkipBlanks(text, 0);
    while (i < text.size() && !IsBlank(text[i])) ++i;
    i = SkipBlanks(text, i);
    // pos is set even when the answer is false. It holds the start of the second word, or the
    // text's end when there is none.
    pos = i;
    return FoldedStartsWith(text, i, prefix);
}

// Example: the account " .411" with the prefix "41" skips the blank and the dot and matches. A
// prefix that begins with '.' is tried at the start and then at the account's first dot: "411.41"
// with ".41" fails at 0 and matches at index 3.
bool CompteMatchesPrefix(std::string_view account, std::string_view prefix) {
    std::size_t start = SkipBlanks(account, 0);
    const bool prefixDot = !prefix.empty() && prefix[0] == '.';
    if (!prefixDot && start < account.size() && account[start] == '.') ++start;
    if (FoldedStartsWith(account, start, prefix)) return true;
    if (!prefixDot) return false;
    const std::size_t dot = account.find('.', SkipBlanks(account, 0));
    return dot != std::string_view::npos && FoldedStartsWith(account, dot, prefix);
}

void StrCopyTrunc(char* buffer, const char* text, std::size_t size) {
    if (size == 0) return;
    // A size of 0 writes nothing. Otherwise the copy is cut to size - 1 bytes and always
    // terminated, so text must itself be terminated.
    const std::size_t len = std::min(std::strlen(text), size - 1);
    std::memcpy(buffer, text, len);
    buffer[len] = '\0';
}

void ToCrLf(std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    text = std::move(out);
}

}  // namespace vizui
