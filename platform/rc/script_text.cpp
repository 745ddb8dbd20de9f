// String literals of resource scripts: the escapes a script may use and the UTF-8 to cp1252 step.
#include "platform/rc/script_text.h"

#include <cstdio>

#include "platform/rc/script_error.h"

namespace rc::detail {
namespace {

// Unicode code points of cp1252 bytes 0x80..0x9F; 0 where the code page has no character.
constexpr char32_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Maps a code point to its cp1252 byte. Below 0x80 and from 0xA0 to 0xFF, the byte is the code
// point itself. Bytes 0x80 to 0x9F are reached only through kHighControls, so U+20AC becomes 0x80,
// while U+0081 and any code point above 0xFF outside the table fail.
bool ToCp1252(char32_t cp, char& out)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
        out = static_cast<char>(cp);
        return true;
    }
    for (int i = 0; i < 32; ++i) {
        if (kHighControls[i] != 0 && kHighControls[i] == cp) {
            out = static_cast<char>(0x80 + i);
            return true;
        }
    }
    return false;
}

// Decodes the UTF-8 sequence at raw[pos] and advances pos; returns -1 for a malformed sequence.
long DecodeUtf8(const std::string& raw, size_t& pos)
{
    auto byte = [&](size_t i) { return static_cast<unsigned char>(raw[i]); };
    unsigned char lead = byte(pos);
    // Number of continuation bytes, read from the lead byte: 0xC3 gives 1 and 0xE2 gives 2. A
    // stray continuation byte (0x80 to 0xBF), or 0xF8 and above, gives -1.
    int extra = lead < 0x80            ? 0
                : (lead & 0xE0) == 0xC0 ? 1
                : (lead & 0xF0) == 0xE0 ? 2
                : (lead & 0xF8) == 0xF0 ? 3
                                        : -1;
    if (extra < 0 || pos + extra >= raw.size())
        return -1;
    // Keeps only the lead's payload bits. For "é", C3 A9, this gives 0xC3 & 0x1F = 3, and the loop
    // below then makes (3 << 6) | 0x29 = 0xE9.
    long cp = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        unsigned char c = byte(pos + i);
        if ((c & 0xC0) != 0x80)
            return -1;
        cp = (cp << 6) | (c & 0x3F);
    }
    static const long kMin[4] = {0, 0x80, 0x800, 0x10000};
    // Rejects overlong forms such as C0 80 for 0, which decode below kMin, as well as code points
    // past U+10FFFF and surrogate halves.
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return -1;
    pos += extra + 1;
    return cp;
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Resolves the escape at raw[pos] (pos on the backslash), advancing pos past it.
char Escape(const std::string& raw, size_t& pos, const std::string& file, int line)
{
    if (pos + 1 >= raw.size())
        throw ScriptError(file, line, "unfinished escape at the end of a string");
    char c = raw[pos + 1];
    pos += 2;
    switch (c) {
    case 'n': return '\n';
    case 't': return '\t';
    case 'r': return '\r';
    case '\\': return '\\';
    case '"': return '"';
    case 'x': {
        int value = 0, digits = 0;
        // Reads at most two hex digits, so "\x414" yields 'A' followed by '4'.
        while (digits < 2 && pos < raw.size() && HexValue(raw[pos]) >= 0) {
            value = value * 16 + HexValue(raw[pos++]);
            ++digits;
        }
        if (digits == 0)
            throw ScriptError(file, line, "\\x without hexadecimal digits");
        return static_cast<char>(value);
    }
    default:
        if (c >= '0' && c <= '7') {
            int value = c - '0', digits = 1;
            while (digits < 3 && pos < raw.size() && raw[pos] >= '0' && raw[pos] <= '7') {
                value = value * 8 + (raw[pos++] - '0');
                ++digits;
            }
            return static_cast<char>(value);
        }
        throw ScriptError(file, line, std::string("unknown escape \\") + c);
    }
}

}  // namespace

std::string DecodeText(const std::string& raw, const std::string& file, int line)
{
    std::string out;
    size_t pos = 0;
    while (pos < raw.size()) {
        if (raw[pos] == '\\') {
            // Escaped bytes skip the code-page mapping, so "\xE9" puts byte 0xE9 in the text as it
            // is, while a literal é in the source reaches the same byte through DecodeUtf8 and
            // ToCp1252.
            out += Escape(raw, pos, file, line);
        } else if (raw[pos] == '"') {
            out += '"';  // a doubled quote stands for one
            pos += 2;
        } else {
            long cp = DecodeUtf8(raw, pos);
            if (cp < 0)
                throw ScriptError(file, line, "malformed UTF-8 in a string");
            char byte;
            if (!ToCp1252(static_cast<char32_t>(cp), byte)) {
                char code[24];
                std::snprintf(code, sizeof code, "U+%04lX", cp);
                throw ScriptError(file, line, std::string("character ") + code + " has no code-page 1252 form");
            }
            out += byte;
        }
    }
    return out;
}

std::string DecodePath(const std::string& raw, const std::string& file, int line)
{
    std::string out;
    size_t pos = 0;
    while (pos < raw.size()) {
        // Bytes other than escapes are copied with no UTF-8 or code-page check, and a backslash
        // must be doubled: "res\\a.ico" becomes "res/a.ico", while "res\a.ico" fails at the
        // unknown escape \a.
        char c = raw[pos] == '\\' ? Escape(raw, pos, file, line) : raw[pos++];
        out += c == '\\' ? '/' : c;
    }
    return out;
}

}  // namespace rc::detail
