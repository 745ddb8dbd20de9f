// The account syntax of the public-accounting chart: while a chart line is edited, the typed number
// gives the account's category, its type (group account or not) and its group.
#pragma once

#include <string_view>

class CVedrinDoc;
namespace ui {
class Window;
}

// Controls of the chart line that the syntax reads and fills.
inline constexpr int kIdcSyntaxeNumero = 101;
inline constexpr int kIdcSyntaxeCategorie = 103;
inline constexpr int kIdcSyntaxeType = 104;
inline constexpr int kIdcSyntaxeGroupe = 105;

// True when the text matches one of the '|'-separated patterns as a whole: '*' any run of characters,
// '?' one character, "[...]" one character of the class ("a-z" ranges, a leading '!' or '^' negates).
// Case and accents count.
bool MatchPatternList(std::string_view patterns, std::string_view text);

// Fills the category (103), type (104) and group (105) controls of the chart line from its number
// (101); only in the public-accounting mode with the syntax switched on. A control is written only
// when its text changes; true when one of them changed.
bool AppliqueSyntaxeCompte(const CVedrinDoc& doc, ui::Window& line);
