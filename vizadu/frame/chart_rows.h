// Row commands of the chart and the account presentations: the empty title line inserted above the
// clicked account, hiding or showing it, its extract and its comment.
#pragma once

#include <string>

namespace frame {

inline constexpr std::size_t kNumeroCompteMax = 24;

// The number of the empty title line above an account: its last character one code lower, then
// "999" ("1021" gives "1020999", "1000" gives "100/999"); empty when the result would not fit an
// account number or the number is empty.
std::string NumeroLigneVide(const std::string& number);

}  // namespace frame
