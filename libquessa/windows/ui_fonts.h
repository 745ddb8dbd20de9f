// The face of the program's own texts: the first installed face of a fixed list of common interface
// faces, so that the dialogs look alike on every desktop.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The first face of the default list that is installed; "Microsoft Sans Serif" when none is.
std::string GetDefaultUIFontName();
// Whether a font family of this name is installed (compared without regard to case).
bool IsFontInstalled(std::string_view faceName);

namespace quessa {

// "Microsoft Sans Serif", "Arial", "Tahoma", "Segoe UI", "Calibri", "Lucida Sans Unicode", "Verdana".
const std::vector<std::string>& DefaultUIFontList();
// The family names the font configuration of the desktop knows, every name of a family once.
std::vector<std::string> InstalledFontFamilies();
// The first face of the default list found among the families; "Microsoft Sans Serif" when none is.
std::string DefaultUIFontNameAmong(const std::vector<std::string>& families);
bool FamilyListed(const std::vector<std::string>& families, std::string_view faceName);

}  // namespace quessa
