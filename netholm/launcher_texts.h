// The launcher's language and texts: one language letter for the whole process, set from the command
// line, picks the French (n) or German (n + 1000) number of every text the launcher loads.
#pragma once

#include <string>
#include <string_view>

namespace netholm {

// Text numbers of the launcher's string table (French; German at the number + 1000).
enum TextId : unsigned {
    IDS_APP_NAME = 102,            // application name, title of the main, download and error windows
    IDS_NO_CONFIG_FILE = 105,      // detail: configuration not received (path, server)
    IDS_NO_MESSAGES_FILE = 107,    // detail: messages page not received (path, server)
    IDS_INTERNET_FAILURE = 109,    // detail: internet failure while reading the configuration
    IDS_BAD_CONFIG = 110,          // detail: malformed configuration
    IDS_NO_SERVER = 111,           // detail: no connection to the server (host)
    IDS_CANNOT_CREATE_FILE = 112,  // detail: the local copy cannot be written (path)
    IDS_CANNOT_DOWNLOAD = 113,     // message: the program file cannot be downloaded (server path)
    IDS_CANCEL = 119,              // Cancel buttons
    IDS_NO_INTERNET = 120,         // main text: no internet
    IDS_CLOSE = 121,               // close button of the wait window
    IDS_DETAILS = 122,             // Details button of the error window
    IDS_OTHER_PROBLEM = 123,       // main text: other problem
    IDS_DOWNLOAD_PROBLEM = 124,    // main text: download problem
    IDS_ACCEPT = 130,              // default text of the accept button
    IDS_DOWNLOADING = 137,         // text of the download window
    IDS_LAUNCH_TITLE = 138,        // title of the wait window
    IDS_LAUNCHING = 139,           // text of the wait window
    IDS_CHOOSE_PROGRAM = 140,      // label above the program list
    IDS_ERROR_NUMBER = 141,        // suffix of a detail text that carries an error number
};

// 'F' (French, the start value), 'D' (German) or 'E' (English: French texts, English configuration).
char LanguageLetter();
void SetLanguageLetter(char letter);

// Loads text `id` by the language rule into `text`; false, with `text` unchanged, when there is none.
bool LoadLangString(std::string& text, unsigned id);
// The text by the language rule; empty when there is none.
std::string LangText(unsigned id);

// What the command line asks for. Each switch is found as a substring anywhere in the arguments,
// without regard to case; when both language switches are there, "-ENG" wins.
struct LaunchSwitches {
    bool debug = false;       // "DEBUG": the debug configuration
    char languageLetter = 'F';
};
LaunchSwitches ParseSwitches(std::string_view argumentsText);

}  // namespace netholm
