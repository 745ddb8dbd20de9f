// Case and accent folding of code page 1252 texts. Four 256-byte tables stand behind every case- and
// accent-insensitive comparison, search and sort of the program; bytes a table does not name map to
// themselves. Æ, æ, ß, Þ, þ, ×, ÷, Š, š, Ž, ž, Œ, œ and Ÿ are changed by no table.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vizui {

enum class FoldTable {
    kNoAccents,            // accents removed, case kept
    kUpperNoAccents,       // upper case without accents; U+2019 (0x92) becomes the apostrophe
    kUpperNoAccentsBlank,  // as kUpperNoAccents, and the no-break space (0xA0) becomes a blank
    kUpperWithAccents,     // upper case keeping accents; ÿ becomes Y
};

// The byte of `c` in the given table.
unsigned char FoldByte(FoldTable table, unsigned char c);

// Single bytes
char FoldUpperNoAccentsChar(char c);
char ToUpperChar(char c);

// Whole texts, folded in place
void MakeUpperNoAccents(std::string& text);
void MakeUpperNoAccentsNbsp(std::string& text);

// Folded copies of at most n bytes (n = -1: the whole text)
std::string CopyUpper(std::string_view text, int n = -1);
std::string CopyUpperNoAccents(std::string_view text, int n = -1);
std::string CopyNoAccents(std::string_view text, int n = -1);

// Comparisons and search without regard to case and accents
int CompareNoCaseNoAccents(std::string_view a, std::string_view b);  // -1, 0 or 1, unsigned bytes
// Compares the first n bytes (a shorter text ends at its end, like a terminator): 0 when equal.
int StrNCmpNoCaseNoAccents(std::string_view a, std::string_view b, std::size_t n);
// Position of `needle` in the unfolded `text`, or npos; no-break spaces match blanks.
std::size_t StrStrNoCaseNoAccents(std::string_view text, std::string_view needle);

// Conversions between cp1252 and wide (UTF-16) texts
std::u16string ToWideString(std::string_view text);
// A character cp1252 cannot hold becomes '?' and sets *defaultUsed, except that a code below 255 keeps
// its own byte (Latin-1 survives).
std::string ToNarrowString(std::u16string_view text, bool* defaultUsed = nullptr);
bool HasNonAnsiChars(std::u16string_view text);  // ToNarrowString would need the default character
// Composes accents typed as separate characters (normalisation form C) before narrowing.
std::string ToNarrowNormalized(std::u16string_view text);

// Prefix tests of the auto-completion and the account fields
// The text, from `start` and after its blanks, begins with the prefix from `prefixOffset`.
bool StartsWithFolded(std::string_view text, std::size_t start, std::string_view prefix,
                      std::size_t prefixOffset);
// The second blank-separated word begins with the prefix; `pos` receives where that word starts.
bool SecondWordStartsWith(std::string_view text, std::string_view prefix, std::size_t& pos);
// The account number (after blanks, a leading '.' skipped unless the prefix has one) begins with the
// typed prefix; a prefix beginning with '.' also matches at the account's first inner '.'.
bool CompteMatchesPrefix(std::string_view account, std::string_view prefix);

// Copies at most size - 1 bytes and always terminates the buffer (size > 0).
void StrCopyTrunc(char* buffer, const char* text, std::size_t size);
void ToCrLf(std::string& text);  // every "\n" becomes "\r\n"

}  // namespace vizui
