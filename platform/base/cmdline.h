// Command lines as one text, split and joined by the Windows rules, in one place. A program of the
// suite that receives a command line as one text splits it here; a caller that must pass an argv to a
// program expecting one text joins it here, so that both sides see the same arguments.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace plat {

// Splits a whole command line, program name first. The program name ends at the first blank or tab
// outside quotes and takes no backslash escapes; the arguments follow SplitArguments. A text that
// starts with a blank gives an empty program name. An empty text gives an empty vector.
std::vector<std::string> SplitCommandLine(std::string_view text);

// Splits arguments only (no program name) by these rules:
// - blanks and tabs outside quotes separate arguments; a quoted part may sit inside an argument;
// - 2n backslashes before a quote give n backslashes and the quote opens or closes a quoted part;
// - 2n+1 backslashes before a quote give n backslashes and a literal quote;
// - backslashes not followed by a quote are literal;
// - inside a quoted part, two quotes give one literal quote and close the quoted part.
std::vector<std::string> SplitArguments(std::string_view text);

// Joins arguments into a text that SplitArguments turns back into the same vector: an argument is
// quoted when it is empty or holds a blank, tab or quote; quotes are escaped with a backslash and the
// backslashes that precede a quote or the closing quote are doubled.
std::string JoinArguments(const std::vector<std::string>& args);

// Joins a program name and arguments into a text that SplitCommandLine turns back into the same
// vector. Throws plat::Error when the program name holds a quote, which the rules cannot express.
std::string JoinCommandLine(const std::vector<std::string>& argv);

}  // namespace plat
