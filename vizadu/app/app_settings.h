// The program's per-user settings: the record kept in the application object, loaded from the
// section "Settings" of the mode's registry profile at start and written back at exit, with the two
// packed values "DefaultTools" and "DebugFlags", the check of the version the program was updated
// from, and the interface language stored by the suite or by the program.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/base/registry.h"

namespace vapp {

inline constexpr char kSettingsSection[] = "Settings";

// One registry key with the profile functions' defaults: a missing key or value reads as the
// default, and a write creates what is missing.
class ProfileSection {
public:
    ProfileSection(plat::Hive hive, std::string keyPath) : hive_(hive), path_(std::move(keyPath)) {}
    int GetInt(const char* name, int defaultValue) const;
    std::string GetString(const char* name, const std::string& defaultValue = {}) const;
    bool Has(const char* name) const;
    void WriteInt(const char* name, int value) const;
    void WriteString(const char* name, const std::string& text) const;
    const std::string& Path() const { return path_; }

private:
    plat::Hive hive_;
    std::string path_;
};

struct CAppSettings {
    int centerDialogs = 0;           // "CenterDialogs": dialogs centred on the screen
    std::uint32_t autoSaveInterval = 8;  // "AutoSaveInterval", minutes between autosave passes
    int autoSave = 1;                // "AutoSave"
    int warnBudget = 1;              // "WarnBudget"
    std::string excelModelDir;       // "ExcelModelDir": written back only when not empty
    std::string workingDir;          // "WorkingDir": neither read nor kept from the profile in QM mode
    std::string autosaveDir;         // "AutosaveDir": root of mirrored backup folders
    int useAutosaveDir = 0;          // "UseAutosavedir"
    int useLogFile = 0;              // "UseLogFile"
    int specialFlags = 0;            // "SpecialFlags": bit 0 no web services, 1 no updater, 2 no splash; never written
    int keepLogFile = 0;             // "KeepLogFile"
    int autoOpenLast = 1;            // "AutoOpenLast"
    int autoKillFilter = 0;          // "AutoKillFilter"
    int autoKillPrintExtr = 0;       // "AutoKillPrintExtr"
    int maxRecentFile = 4;           // "MaxRecentFile"
    int useRecentFile = 1;           // "UseRecentFile"
    int allowMultipleInstances = 0;  // "AllowMultipleInstances": kept, no behaviour depends on it
    int useConsoleForExcel = 0;      // "UseConsoleForExcel"
    int usePatBlt = 0;               // "UsePatBlt"
    int useBlackness = 0;            // "UseBLACKNESS"
    int useOldLinePrintMode = 0;     // "UseOldLinePrintMode"
    int experimental = 0;            // "Experimental": never written
    int dontAskBold = 0;             // "DontAskBold"
    int windowsMru = 0;              // "WindowsMRU"
    int autoArchive = 1;             // "AutoArchive"
    int onCloseAskTwice = 1;         // "OnCloseAskTwice"
    int autoArchiveNb = 20;          // "AutoArchiveNb"
    int autoArchiveInt = 10;         // "AutoArchiveInt", minutes
    int noCrpFile = 0;               // "NoCrpFile"
    int noTildaFile = 0;             // "NoTildaFile"
    int useOldAccelerators = 0;      // "UseOldAccelerators"
    int askOldAccelerators = 1;      // "AskOldAccelerators"
    int eTvaCopyPath = 1;            // "eTVACopyPath"
    int eTvaOpenDir = 1;             // "eTVAOpenDir"
    int eTvaProceedToLogin = 1;      // "eTVAProceedToLogin"
    std::int16_t searchDirection = 0;     // "SearchDirection"
    std::int16_t searchDirectionCpt = 0;  // "SearchDirectionCpt"

    // In QM mode the two accelerator values are 0 and the working folder is not read.
    void Load(const ProfileSection& settings, bool qmMode);
    void Save(const ProfileSection& settings) const;
};

// The entry-line tools each new document frame starts with: 25 entries by field number and one more.
struct DefaultTools {
    std::array<int, 25> fields{};
    int further = 0;

    DefaultTools();
    // "%d,%d,%d,%d,%d" into fields 0, 1, 3, 14 (also 18) and the further value; only a text of five
    // numbers counts, and each number only when it is -1 or 0 to 5.
    void Parse(const std::string& text);
    std::string Format() const;  // "%d, %d, %d, %d, %d"
};

// "DebugFlags" kept as 14 flags: bits 0 to 10 and 13 to 15; bits 11 and 12 are dropped.
struct DebugFlags {
    std::array<int, 14> flags{};
    void Unpack(std::uint32_t word);
    std::uint32_t Pack() const;
};

// -1, 0 or 1 as a is before, equal to or after b; each text "major.minor.build", each part decimal.
int CompareVersions(const std::string& a, const std::string& b);
// Whether the question on the key assignment is still to be asked after an update from that version:
// only when the version is known and older than 7.1.008.
bool KeepsAcceleratorQuestion(const std::string& previousVersion);

// The exchange-rate program's values that the accounting program reads and writes: its installation
// (HKEY_LOCAL_MACHINE) and user (HKEY_CURRENT_USER) keys "Software\Corvant\ExchangeRates".
class ExchangeRateKeys {
public:
    // "FileName" of the installation, "change.txt" when missing.
    std::string GetChangeFileName() const;
    std::string GetRatesTableLocation() const;  // "Location2", empty when missing
    int UseDefaultChangeFile() const;           // user "UseDefaultFilename", 1 when missing
    std::string GetChangeFileSetting() const;   // user "FileName"
    int UseMultiRef() const;                    // user "UseMultiRef", 0 when missing
    std::string GetCurrentRef() const;          // user "CurrentRef"
    void SetUseDefaultChangeFile(int value) const;
    void SetUseMultiRef(int value) const;
    // An empty text deletes the value.
    void SetChangeFileSetting(const std::string& text) const;
    // An empty text is written as it is.
    void SetCurrentRef(const std::string& text) const;
};

// The working folder as the settings keep it: with a final separator; an empty path leaves an empty
// setting only while no working folder is kept for later sessions.
void SetWorkingDir(CAppSettings& settings, const std::string& savedWorkingDir, std::string path);

// The stored interface language as "FRA", "DEU" or "ENG" ("0", "1", "2" stand for them); any other
// text as it is.
std::string NormaliseLanguageCode(const std::string& stored);

}  // namespace vapp
