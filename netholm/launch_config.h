// The remote-assistance configuration: which file to fetch, how its "key = value" lines are read, and
// how the messages page is reduced to its body. No network and no window here: the loader feeds the
// lines it receives and asks whether the result can be used.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace netholm {

// One remote-assistance program of the configuration.
struct CProgEntry {
    std::string m_windowName;    // "windowname": beginning of the titles of the program's windows
    std::string m_fileName;      // "filename": name shown in the program list
    std::string m_downloadFile;  // "downloadfile": path of the program's file on the server
    std::string m_destFile;      // "destfile": local file name; empty = last part of the download path
    std::string m_command;       // "command": the start line; empty = the downloaded file alone
};

constexpr int kProgramSlots = 10;  // program numbers 1 to 10

// What the lines of one configuration file set.
struct LaunchConfiguration {
    std::array<CProgEntry, kProgramSlots> programs{};  // program n in record n - 1
    int programCount = 0;        // highest program number met
    std::string welcomePath;     // "welcometext": server path of the messages page
    std::string acceptText;      // "accepttext", as written (backslash-n not yet turned)
    int windowWidth = 0;         // pixels at the screen's resolution; 0 = the dialog's own size
    int windowHeight = 0;        // pixels at the screen's resolution; 0 = the dialog's own size
    int defaultProgram = 1;      // "default": program number selected at start
    bool duplicate = false;      // a program field was given twice
};

// Server path of the configuration file for a host kind (0 Linux, 1 Darwin, 2 and 3 others), the debug
// switch and the language letter ('F', 'D' or 'E').
std::string ConfigurationPath(unsigned hostKind, bool debug, char languageLetter);

// Whether `key` begins with `name` (without regard to case); then `number` is the value of the digits
// at the key's end (0 when it ends otherwise) and `base` the key without them.
bool ParseProgramKey(std::string_view key, std::string_view name, std::string& base, int& number);

// Applies one line of the file; `dpiY` scales the window size from 96 dots per inch. False when the
// line is malformed (neither empty, nor a "//" comment, nor holding "=").
bool ApplyConfigurationLine(LaunchConfiguration& config, std::string_view line, int dpiY);

// Whether the file read is usable: a messages page, no field given twice and a download path for
// program 1.
bool IsConfigurationUsable(const LaunchConfiguration& config);

// The accept button's text: the configured text with each backslash-n turned into a line break.
std::string AcceptButtonText(std::string_view configured);

// The body of an HTML page, line by line between a line starting "<body" and a line "</body>", each
// line trimmed, with "<p>" and "</p>" removed, followed by one blank.
std::string ExtractHtmlBody(std::string_view page);

}  // namespace netholm
