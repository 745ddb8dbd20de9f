// Language blocks in user-written texts and the program's version texts. A block is '{', a header of
// language letters from "FDE" (French, German, English; a leading '~' negates), ':', the block's text
// and the '}' that closes it (nested braces included). Text outside blocks applies to every language.
#pragma once

#include <string>
#include <string_view>

namespace vizui {

inline constexpr const char* kLanguageLetters = "FDE";

// The letter of interface language 0, 1 or 2: the first character of the second line of string
// 56020 + index ("Français\nFRA"), or the built-in 'F', 'D', 'E' while the table lacks it; 0 for any
// other index.
char LanguageLetter(int index);

// Keeps the text for `letter`: true when a block applied to it. When none applies, a non-zero
// `fallback` letter filters the original text again for that letter; otherwise every block is removed
// and the result is false. A '{' that is not followed by a valid header stays plain text.
bool FilterLanguageBlocks(std::string& text, char letter, char fallback);
// The same for language indexes; a fallback of -1 means none.
void ApplyTextLanguage(std::string& text, int index, int fallbackIndex);

std::string GetVersionString();  // the program's version, "%d.%d.%03d": "14.2.007"
// String id of the title format: the three-number form from version 4, or 3.7 (3.4 in the municipal
// mode); the letter form before.
int VersionTitleFormatId(int major, int minor, bool municipal);
// Fills the loaded title format with major, minor and the third value (a number or a letter's code).
// The short form drops a final ".%03d". A translated format whose conversions do not fit the three
// numbers is shown as it stands with the mismatch marker, never read past its arguments.
std::string GetVersionTitle(std::string_view format, int major, int minor, int third, bool shortForm);
// The same with the format loaded from the string table.
void GetVersionTitle(std::string& out, int major, int minor, int third, bool shortForm, bool municipal);

}  // namespace vizui
