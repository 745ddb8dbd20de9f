// What Cambiol decides before any window exists: the language of its texts and, for the automatic
// download that the accounting program asks for with "/YEARS", the whole run and its exit code.
#pragma once

#include <string>

#include "cambiol/command_line.h"
#include "cambiol/main_doc.h"

// Exit codes of an automatic run.
enum AutomaticExit : int {
    kExitDone = 0,          // downloaded and saved, or nothing to do
    kExitServer = 1,        // the rates server could not be reached, or a year could not be fetched
    kExitCannotWrite = 2,   // the table cannot be read or written
};

// The user's language: the command line's, else the profile's "Lang", else the installation's
// languages, else "FRA"; as the resource set's code, "DEU" or "FRA".
std::string ChooseLanguage(const CambiolSettings& settings, const CMyCommandLineInfo& info,
                           bool* fromCommandLine = nullptr);

// The automatic run: loads the table, downloads the years and saves; answers the exit code.
int RunAutomaticMode(CMainDoc& doc, const CMyCommandLineInfo& info, const std::string& commandLine);
