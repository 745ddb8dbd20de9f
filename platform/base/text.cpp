// Table-driven conversions between cp1252, cp850, UTF-8 and UTF-16.
#include "platform/base/text.h"

#include <array>
#include <cstdint>

namespace plat {
namespace {

// Characters of the bytes 0x80 to 0x9F of cp1252; every other byte stands for the code of its value.
constexpr std::array<char16_t, 32> kAnsiHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Characters of the bytes 0x80 to 0xFF of cp850.
constexpr std::array<char16_t, 128> kOemHigh = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE,
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

// Canonical compositions whose result has a cp1252 byte: base letter, combining mark, composed letter.
struct Composition {
    char16_t base;
    char16_t mark;
    char16_t composed;
};
// Compose scans this list linearly; only pairs whose composed letter narrows to a cp1252 byte are
// listed, so a base with any other mark stays decomposed.
constexpr Composition kCompositions[] = {
    {0x0053, 0x030C, 0x0160}, {0x005A, 0x030C, 0x017D}, {0x0073, 0x030C, 0x0161},
    {0x007A, 0x030C, 0x017E}, {0x0059, 0x0308, 0x0178}, {0x0041, 0x0300, 0x00C0},
    {0x0041, 0x0301, 0x00C1}, {0x0041, 0x0302, 0x00C2}, {0x0041, 0x0303, 0x00C3},
    {0x0041, 0x0308, 0x00C4}, {0x0041, 0x030A, 0x00C5}, {0x0043, 0x0327, 0x00C7},
    {0x0045, 0x0300, 0x00C8}, {0x0045, 0x0301, 0x00C9}, {0x0045, 0x0302, 0x00CA},
    {0x0045, 0x0308, 0x00CB}, {0x0049, 0x0300, 0x00CC}, {0x0049, 0x0301, 0x00CD},
    {0x0049, 0x0302, 0x00CE}, {0x0049, 0x0308, 0x00CF}, {0x004E, 0x0303, 0x00D1},
    {0x004F, 0x0300, 0x00D2}, {0x004F, 0x0301, 0x00D3}, {0x004F, 0x0302, 0x00D4},
    {0x004F, 0x0303, 0x00D5}, {0x004F, 0x0308, 0x00D6}, {0x0055, 0x0300, 0x00D9},
    {0x0055, 0x0301, 0x00DA}, {0x0055, 0x0302, 0x00DB}, {0x0055, 0x0308, 0x00DC},
    {0x0059, 0x0301, 0x00DD}, {0x0061, 0x0300, 0x00E0}, {0x0061, 0x0301, 0x00E1},
    {0x0061, 0x0302, 0x00E2}, {0x0061, 0x0303, 0x00E3}, {0x0061, 0x0308, 0x00E4},
    {0x0061, 0x030A, 0x00E5}, {0x0063, 0x0327, 0x00E7}, {0x0065, 0x0300, 0x00E8},
    {0x0065, 0x0301, 0x00E9}, {0x0065, 0x0302, 0x00EA}, {0x0065, 0x0308, 0x00EB},
    {0x0069, 0x0300, 0x00EC}, {0x0069, 0x0301, 0x00ED}, {0x0069, 0x0302, 0x00EE},
    {0x0069, 0x0308, 0x00EF}, {0x006E, 0x0303, 0x00F1}, {0x006F, 0x0300, 0x00F2},
    {0x006F, 0x0301, 0x00F3}, {0x006F, 0x0302, 0x00F4}, {0x006F, 0x0303, 0x00F5},
    {0x006F, 0x0308, 0x00F6}, {0x0075, 0x0300, 0x00F9}, {0x0075, 0x0301, 0x00FA},
    {0x0075, 0x0302, 0x00FB}, {0x0075, 0x0308, 0x00FC}, {0x0079, 0x0301, 0x00FD},
    {0x0079, 0x0308, 0x00FF},
};

// Returns 0 when the pair is not listed; no composed letter is 0, so WideToAnsi can test the
// result as a condition.
char16_t Compose(char16_t base, char16_t mark) {
    for (const Composition& c : kCompositions) {
        if (c.base == base && c.mark == mark) return c.composed;
    }
    return 0;
}

// Covers both halves; callers tell a high surrogate by c < 0xDC00.
bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// Decodes one UTF-8 sequence at text[i]; advances i. Returns false for an invalid sequence.
bool DecodeUtf8(std::string_view text, std::size_t& i, char32_t& out) {
    // Reads bytes as unsigned, so leads of 0x80 and up compare and mask correctly where char is
    // signed.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length;
    char32_t c;
    char32_t minimum;
    if (lead < 0x80) {
        out = lead;
        ++i;
        return true;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, c = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, c = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, c = lead & 0x07, minimum = 0x10000;
    } else {
        // A continuation byte (10xxxxxx) or a lead of F8 or above cannot start a sequence.
        return false;
    }
    // Refuses a sequence cut short by the end of text: for "ab\xC3" at i = 2, one byte remains for
    // a length of 2.
    if (text.size() - i < length) return false;
    for (std::size_t k = 1; k < length; ++k) {
        // Each later byte must be 10xxxxxx; its low six bits are appended to the code.
        if ((byte(i + k) & 0xC0) != 0x80) return false;
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    // Example: C3 A9 gives c = 0x03, then (0x03 << 6) | 0x29 = 0xE9, which is above the minimum
    // 0x80, so it is accepted and i moves on by 2.
    if (c < minimum || c > 0x10FFFF || IsSurrogate(c)) return false;
    out = c;
    i += length;
    return true;
}

// Writes the shortest form for c; its callers pass only codes up to 0x10FFFF that are not
// surrogates. For 0x1F600 it writes 0xF0, 0x80|0x1F, 0x80|0x18, 0x80|0x00, that is F0 9F 98 80.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The offset is where the failing sequence starts, not where the bad byte lies.
[[noreturn]] void ThrowInvalidUtf8(std::size_t offset) {
    throw TextError("invalid UTF-8 at byte " + std::to_string(offset));
}

}  // namespace

// Only 0x80 to 0x9F go through kAnsiHigh; every other byte widens to the code of its value.
char16_t AnsiCharToWide(unsigned char c) {
    return (c >= 0x80 && c < 0xA0) ? kAnsiHigh[c - 0x80] : static_cast<char16_t>(c);
}

// Codes below 0x100 go back as their own byte, so U+0080 and U+20AC both narrow to 0x80; others
// are looked up in kAnsiHigh, and a miss gives '?' and sets *defaultUsed when a flag was passed.
// The flag is never cleared here.
char WideCharToAnsi(char16_t c, bool* defaultUsed) {
    if (c < 0x100) return static_cast<char>(c);
    for (std::size_t k = 0; k < kAnsiHigh.size(); ++k) {
        if (kAnsiHigh[k] == c) return static_cast<char>(0x80 + k);
    }
    if (defaultUsed) *defaultUsed = true;
    return '?';
}

// One UTF-16 unit per byte, so the reserve is exact.
std::u16string AnsiToWide(std::string_view ansi) {
    std::u16string out;
    out.reserve(ansi.size());
    for (char c : ansi) out += AnsiCharToWide(static_cast<unsigned char>(c));
    return out;
}

std::string WideToAnsi(std::u16string_view wide, bool* defaultUsed) {
    std::string out;
    out.reserve(wide.size());
    // A high surrogate followed by a low one is consumed as one character; otherwise the next unit
    // is tried as a combining mark for c. Only one mark is composed per letter, and the last unit
    // of the text is narrowed alone.
    for (std::size_t i = 0; i < wide.size(); ++i) {
        char16_t c = wide[i];
        if (i + 1 < wide.size()) {
            if (IsSurrogate(c) && c < 0xDC00 && wide[i + 1] >= 0xDC00 && wide[i + 1] <= 0xDFFF) {
                ++i;  // a pair is one character, outside cp1252
                // U+FFFD has no cp1252 byte, so the pair narrows to a single '?' and sets the
                // flag.
                c = 0xFFFD;
            } else if (char16_t composed = Compose(c, wide[i + 1])) {
                ++i;
                c = composed;
            }
        }
        out += WideCharToAnsi(c, defaultUsed);
    }
    return out;
}

// Every cp1252 byte widens to a valid code, so this conversion cannot fail.
std::string AnsiToUtf8(std::string_view ansi) {
    std::string out;
    out.reserve(ansi.size());
    for (char c : ansi) AppendUtf8(out, AnsiCharToWide(static_cast<unsigned char>(c)));
    return out;
}

// Invalid input throws TextError from Utf8ToWide before any narrowing.
std::string Utf8ToAnsi(std::string_view utf8, bool* defaultUsed) {
    return WideToAnsi(Utf8ToWide(utf8), defaultUsed);
}

std::u16string Utf8ToWide(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t start = i;
        char32_t c;
        // Stops at the first invalid sequence; no partial result is returned.
        if (!DecodeUtf8(utf8, i, c)) ThrowInvalidUtf8(start);
        // Codes above 0xFFFF become a pair: 0x1F600 - 0x10000 = 0xF600, giving a high unit of
        // 0xD800 + 0x3D = 0xD83D and a low unit of 0xDC00 + 0x200 = 0xDE00.
        if (c >= 0x10000) {
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

std::string WideToUtf8(std::u16string_view wide) {
    std::string out;
    // The reserve is a lower bound; characters above 0x7F take two to four bytes.
    out.reserve(wide.size());
    for (std::size_t i = 0; i < wide.size(); ++i) {
        char32_t c = wide[i];
        // A surrogate that is not the start of a high-then-low pair becomes U+FFFD, so the output
        // is always valid UTF-8.
        if (IsSurrogate(c)) {
            const bool paired = c < 0xDC00 && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 &&
                                wide[i + 1] <= 0xDFFF;
            if (paired) {
                // Reverses the split: 0xD83D, 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 =
                // 0x1F600.
                c = 0x10000 + ((c - 0xD800) << 10) + (wide[i + 1] - 0xDC00);
                ++i;
            } else {
                c = 0xFFFD;
            }
        }
        AppendUtf8(out, c);
    }
    return out;
}

// Uses the same decoder as Utf8ToWide, so a true result means that conversion will not throw.
bool IsValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        char32_t c;
        if (!DecodeUtf8(text, i, c)) return false;
    }
    return true;
}

// Runs the whole narrowing and keeps only its flag, so the answer follows WideToAnsi's composition
// and pair rules.
bool HasNonAnsiCharacters(std::u16string_view wide) {
    bool defaultUsed = false;
    WideToAnsi(wide, &defaultUsed);
    return defaultUsed;
}

// Bytes below 0x80 pass unchanged; a higher byte is widened through kOemHigh and narrowed to
// cp1252, giving '?' and setting the flag when cp1252 lacks the character.
std::string OemToAnsi(std::string_view oem, bool* defaultUsed) {
    std::string out;
    out.reserve(oem.size());
    for (char c : oem) {
        const auto b = static_cast<unsigned char>(c);
        out += b < 0x80 ? c : WideCharToAnsi(kOemHigh[b - 0x80], defaultUsed);
    }
    return out;
}

// Widens each high byte to its cp1252 code and then searches kOemHigh for it; '?' can serve as the
// not-found mark because any match yields a byte of 0x80 or more. The search does not stop early,
// so the last match wins.
std::string AnsiToOem(std::string_view ansi, bool* defaultUsed) {
    std::string out;
    out.reserve(ansi.size());
    for (char c : ansi) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            out += c;
            continue;
        }
        const char16_t wide = AnsiCharToWide(b);
        char mapped = '?';
        for (std::size_t k = 0; k < kOemHigh.size(); ++k) {
            if (kOemHigh[k] == wide) mapped = static_cast<char>(0x80 + k);
        }
        if (mapped == '?' && defaultUsed) *defaultUsed = true;
        out += mapped;
    }
    return out;
}

}  // namespace plat
