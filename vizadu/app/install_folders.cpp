// Installation paths and the start-up folders.
#include "vizadu/app/install_folders.h"

#include <cstdio>
#include <system_error>

#include "libquessa/selvaro/selvaro.h"
#include "platform/base/paths.h"
#include "vizadu/app/app_settings.h"

namespace vapp {

namespace {

std::string InstallFolderWithSlash(std::string folder)
{
    // Appends '/' unless the text is empty or already ends with '/' or '\', so "C:\Prog" becomes
    // "C:\Prog/", "C:\Prog\" is kept as it is, and an empty folder stays empty.
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
    return folder;
}

// The value of the mode's installation key, when it exists.
bool ReadInstallValue(ProgramMode mode, const char* name, std::string& out)
{
    CDllString value;
    // The key text is the mode's setup key, a comma, then the value name, as in
    // "...\Setup,WorkingDir"; when the value cannot be read, `out` is left untouched and the
    // answer is false.
    if (!GetRegistryKey((InstallSetupKeyText(mode) + "," + name).c_str(), value)) return false;
    out = value.c_str();
    return true;
}

}  // namespace

// The folder gets its trailing slash once here, so every path that Below builds can simply append
// its relative part.
InstallFolders::InstallFolders(std::string programDir) : programDir_(InstallFolderWithSlash(std::move(programDir))) {}

InstallFolders InstallFolders::OfRunningProgram() { return InstallFolders(plat::ProgramFolder().string()); }

// Plain concatenation: nothing is resolved or checked on disk, so a part such as "../Templates/"
// stays in the text as written.
std::string InstallFolders::Below(const std::string& relative) const { return programDir_ + relative; }

std::string InstallFolders::GetCurrencyFilePath(const std::string& name) const { return Below("Currencies/" + name); }
std::string InstallFolders::GetEuroFilePath() const { return GetCurrencyFilePath("Euro.txt"); }
std::string InstallFolders::GetIsoCodesPath() const { return GetCurrencyFilePath("IsoCodes.txt"); }
std::string InstallFolders::GetSheetforgePath() const { return Below("xlsgen/Sheetforge"); }
std::string InstallFolders::GetCertificatePath() const { return Below("Certificats/CorvantQV.cer"); }
std::string InstallFolders::GetNetholmPath() const { return Below("netholm"); }
std::string InstallFolders::GetPlansDir(const std::string& name) const { return Below("Plans/" + name); }
std::string InstallFolders::GetPlansFolder() const { return Below("Plans/"); }
std::string InstallFolders::GetModelsDir() const { return Below("Models/"); }
std::string InstallFolders::GetTemplatesDir() const { return Below("../Templates/"); }
std::string InstallFolders::GetSpreadsheetsDir() const { return Below("SpreadSheets/"); }
std::string InstallFolders::GetVatDir(const std::string& name) const { return Below("VAT/" + name); }
std::string InstallFolders::GetStdTvaCodesPath() const { return GetVatDir("stdtvacodes.txt"); }
std::string InstallFolders::GetStdTvaEquivPath() const { return GetVatDir("stdtvaequiv.txt"); }
std::string InstallFolders::GetTvaModelPath(const std::string& name) const { return GetVatDir(name + ".vdqstva"); }

std::string InstallFolders::GetTvaPlanPath(const std::string& name, bool german) const
{
    // The prefix follows `german`: a name "X" gives "VAT/MWSTX.vdq" or "VAT/TVAX.vdq" below the
    // program folder.
    return GetVatDir((german ? "MWST" : "TVA") + name + ".vdq");
}

std::string InstallFolders::GetVatFormBitmapPath(int form, bool german) const
{
    const std::string base = german ? "MwstAb" : "DecTVA";
    // Form 2000 has a bitmap without a number; any other form gets its distance from 2000 in at
    // least two digits, so 2005 gives "DecTVA05.bmp" and 2012 gives "DecTVA12.bmp".
    if (form == 2000) return GetVatDir(base + ".bmp");
    char number[16];
    std::snprintf(number, sizeof number, "%02d", form - 2000);
    return GetVatDir(base + number + ".bmp");
}

std::string InstallFolders::GetTipFilePath() const { return Below("Vedrin.tip"); }
std::string InstallFolders::GetXgenDir() const { return Below("xgen/"); }

// The folder gets its slash first, so "D:\Data" and "D:\Data\" both give "Change.INI" directly
// below it.
std::string GetChangeIniPath(const std::string& folder) { return InstallFolderWithSlash(folder) + "Change.INI"; }

std::string InstallSetupKeyText(ProgramMode mode) { return "HKLM,Software\\Corvant\\" + SetupProduct(mode) + "\\Setup"; }

void InitInstallFolders(CAppSettings& settings, ProgramMode mode, const InstallFolders& folders)
{
    // Only an empty setting is filled; a working folder already in the settings is kept and only
    // gets its trailing slash.
    if (settings.workingDir.empty()) {
        std::string fromSetup;
        if (ReadInstallValue(mode, "WorkingDir", fromSetup)) {
            // At most 259 characters of the installation value are kept.
            settings.workingDir = fromSetup.substr(0, 259);
            std::error_code error;
            // The error_code overload reports a failure instead of throwing; when the folder
            // cannot be made current, the setting is cleared and stays empty after the slash step,
            // without falling back to the program folder.
            std::filesystem::current_path(plat::PathFromAnsi(settings.workingDir), error);
            if (error) settings.workingDir.clear();
        } else {
            // Without an installation value the program folder, which already ends with '/', is
            // used, and the current folder is not changed.
            settings.workingDir = folders.GetProgramDir();
        }
    }
    settings.workingDir = InstallFolderWithSlash(settings.workingDir);
    // A failed read leaves the setting empty, and the slash step then keeps it empty.
    if (settings.excelModelDir.empty()) ReadInstallValue(mode, "ExcelModelDir", settings.excelModelDir);
    settings.excelModelDir = InstallFolderWithSlash(settings.excelModelDir);
}

}  // namespace vapp
