// Texts and sides of the lines of a VAT posting: which of two accounts carries the VAT, and the
// expansion of a fixed VAT line template.
#pragma once

#include <string>

struct Vizadu;

// 0 when the first account carries the VAT, 1 when the second does. A placeholder number (first byte
// 0xFF or 0xFE) never carries it; an expense or revenue account on the second side does; between
// two other accounts, the second does when only it has a default VAT code.
int GetCoteTVAComptes(const Vizadu* core, const char* first, const char* second);

// The template with each '#' replaced by the text, each '$' by the rate ("%2.1lf %") and each '@' by
// the VAT text of the entry line.
std::string FormatTauxTVA(const std::string& templateText, const std::string& text, double rate,
                          const std::string& texteTVA);
