/*
 * Picks the text language from the settings and the command line. It also runs an automatic
 * download through the document, mapping load or access failures to the cannot-write exit code.
 */
#include "cambiol/startup.h"

std::string ChooseLanguage(const CambiolSettings& settings, const CMyCommandLineInfo& info, bool* fromCommandLine) {
    std::string language = settings.userKey.ReadString("Settings", "Lang", "");
    if (language.empty()) language = settings.setupKey.ReadString("Setup", "SetupLanguage", "");
    if (language.empty()) language = settings.accountingSetupKey.ReadString("Setup", "SetupLanguage", "");
    // Each source is consulted only while the one before gave an empty text. The command line then
    // overrides all of them.
    if (language.empty()) language = "FRA";
    if (fromCommandLine) *fromCommandLine = !info.language.empty();
    if (!info.language.empty()) language = info.language;
    // Only "DEU" and "de" give German; any other text, "deu" or "DE" included, gives "FRA".
    return language == "DEU" || language == "de" ? "DEU" : "FRA";
}

int RunAutomaticMode(CMainDoc& doc, const CMyCommandLineInfo& info, const std::string& commandLine) {
    if (!doc.OnNewDocument()) return kExitCannotWrite;
    if (!doc.CheckFileAccess(commandLine)) return kExitCannotWrite;
    return doc.RunAutomaticDownload(info.yearsText);
}
