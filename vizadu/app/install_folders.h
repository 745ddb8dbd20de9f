// Where the program finds what its installation ships (currency lists, VAT files, chart models,
// spreadsheet templates, the tips file, outside generators): always below the folder of the running
// program, so that the program runs alike from its install folder and from the build tree. Also the
// user's working folder and spreadsheet-model folder, from the settings or the installation values.
#pragma once

#include <string>

#include "vizadu/app/program_mode.h"

namespace vapp {

struct CAppSettings;

// Paths below a program folder; the folder texts end with '/'. None touches the disk.
class InstallFolders {
public:
    explicit InstallFolders(std::string programDir);  // e.g. the running program's folder
    static InstallFolders OfRunningProgram();

    const std::string& GetProgramDir() const { return programDir_; }
    std::string GetCurrencyFilePath(const std::string& name) const;
    std::string GetEuroFilePath() const;
    std::string GetIsoCodesPath() const;
    std::string GetSheetforgePath() const;
    std::string GetCertificatePath() const;
    std::string GetNetholmPath() const;
    std::string GetPlansDir(const std::string& name) const;
    std::string GetPlansFolder() const;
    std::string GetModelsDir() const;
    std::string GetTemplatesDir() const;  // beside the program folder: "<program>/../Templates/"
    std::string GetSpreadsheetsDir() const;
    std::string GetVatDir(const std::string& name) const;
    std::string GetStdTvaCodesPath() const;
    std::string GetStdTvaEquivPath() const;
    std::string GetTvaModelPath(const std::string& name) const;
    std::string GetTvaPlanPath(const std::string& name, bool german) const;
    std::string GetVatFormBitmapPath(int form, bool german) const;
    std::string GetTipFilePath() const;
    std::string GetXgenDir() const;

private:
    std::string Below(const std::string& relative) const;
    std::string programDir_;
};

// "Change.INI" in the given folder.
std::string GetChangeIniPath(const std::string& folder);

// The installation values' key as the backup library reads it: "HKLM,Software\Corvant\<product>\Setup".
std::string InstallSetupKeyText(ProgramMode mode);

// Fills an empty working folder from the installation value "WorkingDir" (made the current folder;
// dropped when that fails) or else with the program folder, and an empty spreadsheet-model folder
// from "ExcelModelDir"; both end with '/' unless empty.
void InitInstallFolders(CAppSettings& settings, ProgramMode mode, const InstallFolders& folders);

}  // namespace vapp
