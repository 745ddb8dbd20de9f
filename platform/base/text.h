// The one converter between the texts of the books (8-bit code page 1252, "ANSI") and the outside
// edges: UTF-8 (file names, JSON, XML, the terminal), UTF-16 (the toolkit) and the DOS code page 850
// ("OEM"). Every one of the 256 bytes of code page 1252 has a character: the five bytes the code page
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for U+0081, U+008D, U+008F, U+0090 and U+009D,
// so that any byte string survives a trip through UTF-8 or UTF-16 unchanged.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/error.h"

namespace plat {

// Raised for text that is not valid in its claimed encoding (invalid UTF-8 sequences).
class TextError : public Error {
public:
    using Error::Error;
};

// Single characters.
char16_t AnsiCharToWide(unsigned char c);
// The cp1252 byte of a UTF-16 code unit. A code below 256 without its own cp1252 byte keeps that byte
// (Latin-1 survives); any other unmappable code gives '?' and sets *defaultUsed (when given).
char WideCharToAnsi(char16_t c, bool* defaultUsed = nullptr);

// cp1252 <-> UTF-16. Narrowing composes base letters with following combining accents (é written as
// e + U+0301) before mapping; surrogate pairs and other unmappable characters become one '?' each and
// set *defaultUsed.
std::u16string AnsiToWide(std::string_view ansi);
std::string WideToAnsi(std::u16string_view wide, bool* defaultUsed = nullptr);

// cp1252 <-> UTF-8. Utf8ToAnsi raises TextError for invalid UTF-8 (bad or truncated sequences, overlong
// forms, surrogates, code points above U+10FFFF).
std::string AnsiToUtf8(std::string_view ansi);
std::string Utf8ToAnsi(std::string_view utf8, bool* defaultUsed = nullptr);

// UTF-8 <-> UTF-16. Utf8ToWide raises TextError for invalid UTF-8; WideToUtf8 writes U+FFFD for a lone
// surrogate.
std::u16string Utf8ToWide(std::string_view utf8);
std::string WideToUtf8(std::u16string_view wide);
bool IsValidUtf8(std::string_view text);

// True when the text holds a character that cp1252 cannot hold, after composition.
bool HasNonAnsiCharacters(std::u16string_view wide);

// Code page 850 <-> cp1252. Characters of one page missing from the other become '?' and set
// *defaultUsed; bytes below 0x80 are the same in both.
std::string OemToAnsi(std::string_view oem, bool* defaultUsed = nullptr);
std::string AnsiToOem(std::string_view ansi, bool* defaultUsed = nullptr);

}  // namespace plat
