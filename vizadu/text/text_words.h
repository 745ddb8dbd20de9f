// Word search with the fixed separator set, the Swiss enterprise number check, anonymised texts,
// one-line storage of multi-line texts and tab-separated fields. Texts are cp1252 byte strings.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vizui {

// The separators of word searches: blank . , ; : - / < > ' " + = * & ! ? $ ( ) { } [ ] # | and the
// cp1252 bytes 0xA6, '_', '@', 0x92 and 0xA0.
bool IsSeparator(char c);

// Enterprise numbers "CHE-123.456.789" (or "ADM-..."). Mode 0: the form; 1: the check digit (modulo
// 11 with the weights 5 4 3 2 7 6 5 4); 2: both; any other mode: the form.
bool IsValidUID(std::string_view text, int mode);

inline constexpr const char* kAnonymizedText = "Anonymized";
// With `anonymize`, a text holding anything but blanks becomes "Anonymized".
std::string AnonymizeText(const std::string& text, bool anonymize);

// Finds the word without regard to case and accents. With `wholeWord` an occurrence counts when it
// is bounded by separators (or the text's ends), or when the word itself begins or ends with one;
// the occurrences are tried in turn. `pos` receives the position of the one accepted.
bool FindWord(std::string_view text, std::string_view word, bool wholeWord, std::size_t* pos = nullptr);
// An occurrence of the word starts the text or follows a separator.
bool ContainsWordStart(std::string_view text, std::string_view word);
// For a code beginning with '.': the text's first word reaches a '.' from which the code follows
// (folded comparison over the code's length); `pos` receives that '.'.
bool StartsWithDotCode(std::string_view text, std::string_view code, std::size_t* pos = nullptr);
std::string GetLastWord(std::string_view text);  // after the last blank or tab past the first character
std::string StripGuidPunctuation(std::string_view text);  // without '-', '{' and '}'
std::string GetCtrlDigitShortcut(int n);  // "Ctrl+3" for 3; -1 gives ""
std::string RandomLetters(int n);        // n letters 'A' to 'Y'
bool IsAllMbDigits(std::string_view text);  // true for the empty text

// One-line storage: '\' is doubled and CR (with the LF after it) becomes "\n"; the inverse gives CR LF
// line breaks, drops a final lone '\' and copies any other escape as it stands.
void EscapeLineBreaks(std::string& text);
void UnescapeLineBreaks(std::string& text);

// Tab-separated lines
void AppendTabField(std::string& line, std::string_view field);  // tabs in the field become blanks
void AppendTabField(std::string& line, int stringId);
// Keeps at most `limit` tabs: the first surplus tabs become ", ".
std::string LimitTabColumns(std::string_view text, int limit);
// The text's lines: the first after "-\t", the others after "\t", then one empty string.
void AppendResStringLines(std::vector<std::string>& lines, std::string_view text);
void AppendResStringLines(std::vector<std::string>& lines, int stringId);  // id 0: an empty text

}  // namespace vizui
