// The program's three modes and what each one decides before anything else runs: the window class that
// marks a running instance, the registry profile and product, the file extension, the program's name
// and its document template. The municipal mode follows the executable's own name; the QM mode follows
// the command line of the integrated business suite. Both flags can be set at once.
#pragma once

#include <string>
#include <string_view>

namespace vapp {

struct ProgramMode {
    bool municipal = false;  // started as the municipal program
    bool qm = false;         // started by the integrated business suite

    bool operator==(const ProgramMode&) const = default;
};

// True when the executable's file name (after the last '/' or '\') is one of the municipal program's
// names, whatever the case.
bool IsMunicipalProgramName(std::string_view programPath);

// The window class of the mode; a named semaphore and the hand-over socket carry the same name.
std::string WindowClassName(ProgramMode mode);
// The registry profile under HKEY_CURRENT_USER\Software\Corvant (code-page 1252 text).
std::string ProfileName(ProgramMode mode);
// "Software\Corvant\<profile>": the key of the user's settings.
std::string ProfileKey(ProgramMode mode);
// The product of the installation values under HKEY_LOCAL_MACHINE\Software\Corvant: the suite's
// product in QM mode, else "VedrinNMC" or "Vedrin".
std::string SetupProduct(ProgramMode mode);
// "Vedrin" or "VedrinNMC": the product key's name once start-up is through.
std::string BaseProfileName(ProgramMode mode);
// Extension of the mode's accounting files, with its dot.
std::string FileExtension(ProgramMode mode);
// String ids of the program's name and title, and the resource of the document template.
int ProgramNameId(ProgramMode mode);
int TitleId(ProgramMode mode);
int DocumentTemplateId(ProgramMode mode);
// The application title: "Vedrin Vizadubilité", then " NMC" and/or " QM" from the string table.
std::string ApplicationTitle(ProgramMode mode);
// In the municipal mode some prompts have their own string; every other id is returned as given.
int MapModeStringId(ProgramMode mode, int id);

}  // namespace vapp
