// Loading and writing the settings record and its packed values.
#include "vizadu/app/app_settings.h"

#include <charconv>

namespace vapp {

namespace {

// Its 14 set bits match the 14 entries of DebugFlags::flags; Pack and Unpack walk them in rising
// order, so flags[11] is bit 13 and flags[13] is bit 15.
constexpr std::uint32_t kKeptDebugBits = 0xE7FF;  // bits 0 to 10 and 13 to 15

// The integer settings that are read and written alike, with their keys.
struct AppSettingsIntKey {
    const char* key;
    // A pointer to member, so Load and Save walk one table; a key added here is both read and
    // written.
    int CAppSettings::*member;
    int defaultValue;
};

constexpr AppSettingsIntKey kAppSettingsIntKeys[] = {
    {"AllowMultipleInstances", &CAppSettings::allowMultipleInstances, 0},
    {"UseRecentFile", &CAppSettings::useRecentFile, 1},
    {"MaxRecentFile", &CAppSettings::maxRecentFile, 4},
    {"AutoKillPrintExtr", &CAppSettings::autoKillPrintExtr, 0},
    {"AutoKillFilter", &CAppSettings::autoKillFilter, 0},
    {"AutoSave", &CAppSettings::autoSave, 1},
    {"CenterDialogs", &CAppSettings::centerDialogs, 0},
    {"WarnBudget", &CAppSettings::warnBudget, 1},
    {"AutoOpenLast", &CAppSettings::autoOpenLast, 1},
    {"DontAskBold", &CAppSettings::dontAskBold, 0},
    {"UsePatBlt", &CAppSettings::usePatBlt, 0},
    {"UseBLACKNESS", &CAppSettings::useBlackness, 0},
    {"UseOldLinePrintMode", &CAppSettings::useOldLinePrintMode, 0},
    {"UseConsoleForExcel", &CAppSettings::useConsoleForExcel, 0},
    {"UseAutosavedir", &CAppSettings::useAutosaveDir, 0},
    {"UseLogFile", &CAppSettings::useLogFile, 0},
    {"KeepLogFile", &CAppSettings::keepLogFile, 0},
    {"WindowsMRU", &CAppSettings::windowsMru, 0},
    {"NoCrpFile", &CAppSettings::noCrpFile, 0},
    {"NoTildaFile", &CAppSettings::noTildaFile, 0},
    {"AutoArchive", &CAppSettings::autoArchive, 1},
    {"AutoArchiveNb", &CAppSettings::autoArchiveNb, 20},
    {"AutoArchiveInt", &CAppSettings::autoArchiveInt, 10},
    {"OnCloseAskTwice", &CAppSettings::onCloseAskTwice, 1},
    {"eTVACopyPath", &CAppSettings::eTvaCopyPath, 1},
    {"eTVAOpenDir", &CAppSettings::eTvaOpenDir, 1},
    {"eTVAProceedToLogin", &CAppSettings::eTvaProceedToLogin, 1},
};

// Reads a decimal number after optional blanks and an optional sign, as "%d" does; the position
// moves past it. False when no digit follows.
bool ReadDefaultToolNumber(std::string_view text, std::size_t& at, int& value)
{
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r')) ++at;
    // std::from_chars accepts a leading '-' but not '+', so a '+' is stepped over by hand.
    std::size_t start = at;
    if (start < text.size() && text[start] == '+') ++start;
    const auto [end, error] = std::from_chars(text.data() + start, text.data() + text.size(), value);
    // Out-of-range numbers fail here too; `at` then stays just after the skipped blanks.
    if (error != std::errc()) return false;
    // For " 12,3" from 0: the blank is skipped, 12 is read and `at` ends at 3, on the comma.
    at = static_cast<std::size_t>(end - text.data());
    return true;
}

// The allowed tools: -1 and 0 to 5.
bool IsAllowedTool(int value) { return value >= -1 && value <= 5; }

// The decimal parts of "major.minor.build"; a missing part reads as 0.
std::array<long, 3> PreviousVersionParts(const std::string& text)
{
    // Zero-filled, so a missing or non-numeric part stays 0: "7.1" gives {7, 1, 0}.
    std::array<long, 3> parts{};
    std::size_t at = 0;
    for (long& part : parts) {
        const std::size_t end = text.find('.', at);
        const std::string piece = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        // Leading zeros read as decimal: "008" gives 8.
        std::from_chars(piece.data(), piece.data() + piece.size(), part);
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return parts;
}

}  // namespace

int ProfileSection::GetInt(const char* name, int defaultValue) const
{
    // The key is opened on each call and nothing is cached, so each read sees the registry as it
    // is now.
    const plat::RegKey key = plat::Registry::Open(hive_, path_);
    // Values go through an unsigned DWORD; -1 stored as 0xFFFFFFFF reads back as -1.
    return static_cast<int>(key.GetDword(name, static_cast<std::uint32_t>(defaultValue)));
}

std::string ProfileSection::GetString(const char* name, const std::string& defaultValue) const
{
    const plat::RegKey key = plat::Registry::Open(hive_, path_);
    // A value that does not exist gives the default without asking the key for its text.
    return key.QueryValue(name) ? key.GetString(name, defaultValue) : defaultValue;
}

bool ProfileSection::Has(const char* name) const
{
    return plat::Registry::Open(hive_, path_).QueryValue(name).has_value();
}

void ProfileSection::WriteInt(const char* name, int value) const
{
    plat::Registry::Create(hive_, path_).SetDword(name, static_cast<std::uint32_t>(value));
}

void ProfileSection::WriteString(const char* name, const std::string& text) const
{
    plat::Registry::Create(hive_, path_).SetString(name, text);
}

void CAppSettings::Load(const ProfileSection& s, bool qmMode)
{
    // In QM mode the stored values are ignored; Save writes both back unconditionally, so a QM
    // session stores 0 for each.
    askOldAccelerators = qmMode ? 0 : s.GetInt("AskOldAccelerators", 1);
    useOldAccelerators = qmMode ? 0 : s.GetInt("UseOldAccelerators", 0);
    for (const AppSettingsIntKey& k : kAppSettingsIntKeys) this->*k.member = s.GetInt(k.key, k.defaultValue);
    // A negative stored value turns into a large unsigned interval.
    autoSaveInterval = static_cast<std::uint32_t>(s.GetInt("AutoSaveInterval", 8));
    searchDirection = static_cast<std::int16_t>(s.GetInt("SearchDirection", 0));
    searchDirectionCpt = static_cast<std::int16_t>(s.GetInt("SearchDirectionCpt", 0));
    experimental = s.GetInt("Experimental", 0);
    specialFlags = s.GetInt("SpecialFlags", 0);
    // In QM mode workingDir keeps what it held before, and Save still writes it.
    if (!qmMode) workingDir = s.GetString("WorkingDir");
    excelModelDir = s.GetString("ExcelModelDir");
    autosaveDir = s.GetString("AutosaveDir");
}

void CAppSettings::Save(const ProfileSection& s) const
{
    s.WriteInt("AskOldAccelerators", askOldAccelerators);
    s.WriteInt("UseOldAccelerators", useOldAccelerators);
    for (const AppSettingsIntKey& k : kAppSettingsIntKeys) s.WriteInt(k.key, this->*k.member);
    s.WriteInt("AutoSaveInterval", static_cast<int>(autoSaveInterval));
    s.WriteInt("SearchDirection", searchDirection);
    s.WriteInt("SearchDirectionCpt", searchDirectionCpt);
    // WorkingDir and AutosaveDir are written even when empty, overwriting any stored text.
    s.WriteString("WorkingDir", workingDir);
    if (!excelModelDir.empty()) s.WriteString("ExcelModelDir", excelModelDir);
    s.WriteString("AutosaveDir", autosaveDir);
}

DefaultTools::DefaultTools()
{
    // Every field starts at -1 except 0, 1, 14, 18 and 24, which start at 0; further keeps its 0.
    fields.fill(-1);
    fields[0] = fields[1] = fields[14] = fields[18] = 0;
    fields[24] = 0;
}

void DefaultTools::Parse(const std::string& text)
{
    // The fields change only after all five numbers are read, so a text that fails part-way leaves
    // them as they were.
    int values[5] = {};
    std::size_t at = 0;
    for (int i = 0; i < 5; ++i) {
        if (i > 0) {
            // A comma must follow each number directly: "1, 2" works because blanks after the
            // comma are skipped, but "1 ,2" stops here.
            if (at >= text.size() || text[at] != ',') return;
            ++at;
        }
        if (!ReadDefaultToolNumber(text, at, values[i])) return;
    }
    // The four numbers go to fields 0, 1, 3 and 14 in that order.
    const int targets[4] = {0, 1, 3, 14};
    for (int i = 0; i < 4; ++i)
        if (IsAllowedTool(values[i])) fields[static_cast<std::size_t>(targets[i])] = values[i];
    // Field 18 copies the resulting field 14 even when the fourth number was rejected: "0,1,2,9,3"
    // leaves 14 as it was and gives 18 that value.
    fields[18] = fields[14];
    if (IsAllowedTool(values[4])) further = values[4];
}

std::string DefaultTools::Format() const
{
    // The ", " separators read back through Parse, since the blank after each comma is skipped.
    return std::to_string(fields[0]) + ", " + std::to_string(fields[1]) + ", " + std::to_string(fields[3]) + ", " +
           std::to_string(fields[14]) + ", " + std::to_string(further);
}

void DebugFlags::Unpack(std::uint32_t word)
{
    std::size_t i = 0;
    for (int bit = 0; bit < 16; ++bit)
        if (kKeptDebugBits & (1u << bit)) flags[i++] = (word >> bit) & 1u;
}

std::uint32_t DebugFlags::Pack() const
{
    std::uint32_t word = 0;
    std::size_t i = 0;
    for (int bit = 0; bit < 16; ++bit)
        if (kKeptDebugBits & (1u << bit)) word |= (flags[i++] ? 1u : 0u) << bit;
    return word;
}

int CompareVersions(const std::string& a, const std::string& b)
{
    const auto pa = PreviousVersionParts(a);
    const auto pb = PreviousVersionParts(b);
    // std::array compares part by part from the major: {7, 0, 999} is before {7, 1, 8}, giving -1.
    return pa < pb ? -1 : pa == pb ? 0 : 1;
}

bool KeepsAcceleratorQuestion(const std::string& previousVersion)
{
    // An empty text gives false without comparing; "7.1.008" itself compares equal and also gives
    // false.
    return !previousVersion.empty() && CompareVersions(previousVersion, "7.1.008") < 0;
}

namespace {
constexpr char kExchangeRatesKey[] = "Software\\Corvant\\ExchangeRates";
// A fresh section on each call, so every accessor reads or writes the registry directly.
ProfileSection ExchangeSetup() { return ProfileSection(plat::Hive::LocalMachine, std::string(kExchangeRatesKey) + "\\Setup"); }
ProfileSection ExchangeUser() { return ProfileSection(plat::Hive::CurrentUser, std::string(kExchangeRatesKey) + "\\Settings"); }
}  // namespace

std::string ExchangeRateKeys::GetChangeFileName() const { return ExchangeSetup().GetString("FileName", "change.txt"); }
std::string ExchangeRateKeys::GetRatesTableLocation() const { return ExchangeSetup().GetString("Location2"); }
int ExchangeRateKeys::UseDefaultChangeFile() const { return ExchangeUser().GetInt("UseDefaultFilename", 1); }
std::string ExchangeRateKeys::GetChangeFileSetting() const { return ExchangeUser().GetString("FileName"); }
int ExchangeRateKeys::UseMultiRef() const { return ExchangeUser().GetInt("UseMultiRef", 0); }
std::string ExchangeRateKeys::GetCurrentRef() const { return ExchangeUser().GetString("CurrentRef"); }
void ExchangeRateKeys::SetUseDefaultChangeFile(int value) const { ExchangeUser().WriteInt("UseDefaultFilename", value); }
void ExchangeRateKeys::SetUseMultiRef(int value) const { ExchangeUser().WriteInt("UseMultiRef", value); }

void ExchangeRateKeys::SetChangeFileSetting(const std::string& text) const
{
    // The user key is created if missing before its value is deleted.
    if (text.empty())
        plat::Registry::Create(plat::Hive::CurrentUser, ExchangeUser().Path()).DeleteValue("FileName");
    else
        ExchangeUser().WriteString("FileName", text);
}

void ExchangeRateKeys::SetCurrentRef(const std::string& text) const { ExchangeUser().WriteString("CurrentRef", text); }

void SetWorkingDir(CAppSettings& settings, const std::string& savedWorkingDir, std::string path)
{
    // "/home/a" becomes "/home/a/"; a path already ending in '/' or '\\' stays as it is.
    if (!path.empty() && path.back() != '/' && path.back() != '\\') path += '/';
    // An empty path clears workingDir only when a saved folder exists; otherwise the setting is
    // left untouched.
    if (path.empty() && savedWorkingDir.empty()) return;
    settings.workingDir = path;
}

std::string NormaliseLanguageCode(const std::string& stored)
{
    // Codes other than "0", "1" and "2" pass through unchanged, including an empty text.
    if (stored == "0") return "FRA";
    if (stored == "1") return "DEU";
    if (stored == "2") return "ENG";
    return stored;
}

}  // namespace vapp
