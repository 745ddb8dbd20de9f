// The program's own command line: the language and description-file switches, and the command line
// of the integrated business suite that starts the program in its QM mode. What neither recognises
// stays for the shell command (open or print a file).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vapp {

// Whether a token is the switch that begins with prefix (lower-case), whatever the token's case
// ("/FRA", "/francais"). A token with a further '/' is a path of this system, never a switch.
bool IsSwitchToken(std::string_view token, std::string_view prefix);
// A token of the command line that ends the start silently: the switch "/link".
bool HasLinkSwitch(const std::vector<std::string>& tokens);

// Blanks separate tokens; a double-quoted part keeps its blanks and loses its quotes. Empty tokens
// (several blanks in a row) are dropped.
std::vector<std::string> SplitCommandTokens(std::string_view text);

// What the program's own switches set.
struct CommandLineSwitches {
    std::string language;         // "FRA", "DEU", "ENG" or empty
    std::string remaining;        // the tokens left for the shell command, each followed by one blank
    bool descriptionFile = false; // "/createcrp <file>": write the file's description and end
};

struct ParsedCommandLine {
    CommandLineSwitches switches;
    bool changed = false;  // a switch was recognised or a token kept: `remaining` replaces the text
    bool abort = false;    // "/createcrp" without its file: the start ends after the message
};

// Reads the switches (IsSwitchToken). A token that begins with a backslash (a path on a network share) is kept like any
// other. The caller shows "Command line error\n\n%s" with `trimmed` when abort is set.
ParsedCommandLine ParseCommandLine(std::string_view text);
// The command line with the blanks at both ends removed.
std::string TrimmedCommandLine(std::string_view text);

// The command line of the integrated business suite.
class CQMCommandLine {
public:
    // Stores the text and reads its switches (case-sensitive): "/QM:<hex window>", "/basedon:<file>",
    // "/new:<year>", "/tva:<method>"; any other token becomes the file argument.
    void Parse(std::string_view text);

    const std::string& GetRaw() const { return raw_; }
    const std::string& GetFile() const { return file_; }
    const std::string& GetBaseFile() const { return baseFile_; }
    bool IsQMMode() const { return qm_; }
    bool IsNewYear() const { return newYear_; }
    std::int32_t GetVatMethod() const { return vatMethod_; }
    std::uint64_t GetSuiteWindow() const { return suiteWindow_; }
    std::int32_t GetNewYearFirstDay() const { return newYearFirst_; }  // day number
    std::int32_t GetNewYearLastDay() const { return newYearLast_; }    // day number
    // The suite wants the file handed to an instance already running: not when it asks for a new
    // file made from a base file without a new year.
    bool WantsHandOver() const { return qm_ && !(!baseFile_.empty() && !newYear_); }

private:
    std::uint64_t suiteWindow_ = 0;
    std::string raw_;
    std::string file_;
    std::string baseFile_;
    bool qm_ = false;
    bool newYear_ = false;
    std::int32_t vatMethod_ = 0;
    std::int32_t newYearFirst_ = 0;
    std::int32_t newYearLast_ = 0;
};

}  // namespace vapp
