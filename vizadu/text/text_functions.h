// Small text functions of the program: trimming, tests, splitting and joining, replacing, control
// character escapes and numbered placeholders. Texts are cp1252 byte strings; a blank is the space
// character alone unless a function says otherwise.
#pragma once

#include <cstdarg>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/cformat.h"
#include "platform/base/clock.h"

namespace rc {
class Module;
}

namespace vizui {

// Trimming
void TrimChar(std::string& text, char c);               // both ends
std::string& TrimSpaces(std::string& text);             // blanks at both ends; answers the text
void TrimSpacesInPlace(char* buffer);
void TrimLeftSpaces(std::string& text);
void TrimRightSpacesInPlace(std::string& text);
std::string TrimRightSpaces(std::string_view text);     // a copy without trailing blanks
void TrimRightInPlace(char* buffer);
void TrimWhiteSpace(std::string& text);                 // blanks and tabs at both ends
// Trims blanks, then drops one leading and, independently, one trailing double quote.
void Unquote(std::string& text);
// Every run of blanks and tabs becomes one tab; tabs at both ends are removed.
void CollapseBlanksToTabs(std::string& text);

// Tests and conversions (every test is true for the empty text)
bool IsAllDigits(std::string_view text);
bool IsAllSpaces(std::string_view text);
bool IsBlank(std::string_view text);  // tab, line feed, carriage return or blank only
bool StartsWith(std::string_view text, std::string_view prefix);
// Reads the number as the C library reads a long; true when every character is a digit.
bool TextToLong(const std::string& text, long& number);
std::string IntToString(int value);

// Splitting and joining
// Pieces between separators: the empty text gives one empty piece, a final separator a final empty one.
std::vector<std::string> SplitString(std::string_view text, char separator);
std::vector<std::string> SplitNonEmpty(std::string_view text, char separator);  // empty text: none
void SplitToArray(std::vector<std::string>& array, std::string_view text, char separator);  // appends
std::string JoinTexts(const std::vector<std::string>& texts, char separator);
std::string JoinTextsBy(const std::vector<std::string>& texts, char separator);
// Texts separated by ", "; after the text that brings the count above the limit (-1: 1000), "...".
std::string JoinTextsLimited(const std::vector<std::string>& texts, int limit);
void AppendWord(std::string& text, std::string_view word);

// Replacing and line ends
// Replaces every occurrence left to right, never searching inside an inserted replacement; the sought
// text must not be empty. True when anything was replaced.
bool ReplaceAllText(std::string& text, std::string_view sought, std::string_view replacement);
void ReplaceChar(std::string& text, char c, char replacement);
void RemoveChar(std::string& text, char c);
// Replaces "%n" by values[n-1] in one left-to-right pass. The placeholder number is read as the
// longest run of digits that names a value, so with ten values "%10" is the tenth; a value that holds
// "%2" is copied as it stands. Other '%' characters are copied.
void ReplacePlaceholders(std::string& text, const std::vector<std::string>& values);
// Fills the "%s" of a resource text with values in order, never handing the text to a formatter;
// placeholders beyond the values stay, values beyond the placeholders are dropped.
std::string FillStringPlaceholders(std::string text, const std::vector<std::string>& values);
void EscapeControlChars(std::string& text);    // '\' '\r' '\n' '\t' become two-character escapes
void UnescapeControlChars(std::string& text);  // the inverse (a text without two 0x01 bytes in a row)
std::string SingleLineText(std::string_view text);  // "\r\n" becomes a blank, then blanks trimmed
void ExpandLineFeeds(std::string& text);            // every line feed becomes CR LF
std::string GetFirstLine(std::string_view text);    // the part before the first "\r\n"

// Formatting (C locale)
std::string FormatString(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string FormatStringV(const char* format, va_list args);
// The string-table text of `id` used as printf format, checked against the arguments (a mismatch
// shows the format with the mismatch marker). Throws plat::Error when the id has no text.
std::string FormatResString(int id, const std::vector<plat::FormatArg>& args);
std::u16string FormatResStringW(int id, const std::vector<plat::FormatArg>& args);
void FormatText1(std::string& out, std::string_view format, std::string_view text);  // "%1"
void FormatResString3(std::string& out, int id, std::string_view a, std::string_view b, std::string_view c);
std::string GetMonthName(int month);  // French name of month 1 to 12: strings 56007 to 56018
// Fills the format of `formatId` (0: empty) with weekday name, day, month name, four-digit year,
// hour, minute and second, e.g. string 44100 "%s, %d. %s %d %02d:%02d:%02d".
void FormatDateText(int formatId, const plat::LocalTime& time, std::string& out);
// The text of `id` in `module` alone; true when it has at least one character.
bool LoadStringFrom(const rc::Module& module, int id, std::string& out);

}  // namespace vizui
