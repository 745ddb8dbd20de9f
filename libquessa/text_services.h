// Text services shared by several subsystems: code-page conversions, message-box text preparation,
// the one-byte scrambler of texts the program keeps scrambled, and the regular-expression test of
// parsed edit fields. Texts are code page 1252 unless named otherwise.
#pragma once

#include <cstddef>
#include <string>

// cp1252 -> UTF-8; empty gives empty.
void AnsiToUtf8(const char* text, std::string& out);
// UTF-8 -> cp1252; characters the code page lacks become '?'. Invalid UTF-8 throws plat::TextError.
void Utf8ToAnsi(const char* text, std::string& out);
// cp1252 -> UTF-16 into a buffer of at least strlen(text) + 2 units; answers the units written
// including the terminating zero.
int ToWide(const char* text, char16_t* buffer);

// Before "?" a blank becomes a no-break space (0xA0); under Wine the text is also framed by line breaks.
void PrepareMessageText(std::string& text);

// The scrambler key: one fixed non-zero byte.
inline constexpr unsigned char kScrambleKey = 0x5A;
// Each byte up to the end or the first key byte is xor-ed with the key; each is its own inverse.
void UnscrambleString(std::string& text);
void ScrambleBuffer(char* buffer);

// Whether the pattern (ECMAScript syntax, case-sensitive) occurs anywhere in the text; a malformed
// pattern matches nothing.
bool RegexMatch(const std::string& text, const std::string& pattern);
