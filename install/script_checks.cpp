// The checks of a script that has been read.
#include "install/script_checks.h"

#include <fstream>

#include "install/install_app.h"
#include "install/placeholders.h"
#include "install/prerequisites.h"
#include "install/registry_lines.h"
#include "install/system_ops.h"
#include "install/text_utils.h"
#include "platform/base/paths.h"
#include "platform/ui/messages.h"
#include "platform/ui/services.h"

namespace inst {

namespace {

// Shows the fatal box and returns 1, so RunScriptChecks can hand back the failure code from a
// single return.
int Fail(InstallApp& app, const std::string& text)
{
    ShowFatalScriptError(app, text);
    return 1;
}

// The mandatory sections of the kind of installation; the missing ones, one per line.
std::string MissingSections(InstallApp& app)
{
    const Script& s = app.script;
    const ScriptMarkers& m = s.markers;
    // A patch text wins over add-on mode, so a script with both is checked as a patch.
    const bool addon = !m.patchText && m.addonMode;
    std::string missing;
    auto require = [&](bool present, const char* section) {
        if (!present)
            missing += std::string(section) + "\n";
    };
    // A patch script needs only its title: with a title read, nothing is listed.
    if (m.patchText) {
        require(m.title, "[TITLE]");
        return missing;
    }
    // An add-on lists the size too, but only when its title or dialog text is missing.
    if (addon && m.title && m.dialogText)
        return missing;
    require(m.size, "[SIZE]");
    require(m.title, "[TITLE]");
    require(m.dialogText, "[DBOX]");
    if (addon)
        return missing;
    require(m.defaultDir, "[DEFAULTDIR]");
    require(m.uninstallFile, "[UNINSTALLFILE]");
    require(m.installDirText, "[INSTALLDIRTEXT]");
    // [WORKINGDIRTEXT] is required only when [WORKINGDIR] has lines.
    require(m.workingDirText || !s.HasLines("[WORKINGDIR]"), "[WORKINGDIRTEXT]");
    require(!s.Text("[SOFTNAME]").empty(), "[SOFTNAME]");
    return missing;
}

void ChooseWorkingFolder(InstallApp& app)
{
    auto& lines = app.script.List("[WORKINGDIR]");
    lines[0] = app.Expand(lines[0]);
    const std::string place = app.Expand(lines[1]);
    std::string value;
    if (GetRegistryKey(app, place, value, false, false) && !value.empty()) {
        if (IsFolderWritable(value)) {
            CreateFolderPath(value);
            app.workingFolder = EnsureTrailingBackslash(value);
        } else {
            app.unwritableWorkingFolder = value;
            // An unwritable registry folder is kept for later use, and the working folder becomes
            // the "<IGNOREFILE>" marker instead of a path.
            app.workingFolder = "<IGNOREFILE>";
        }
    } else {
        app.workingFolder = lines[0];
    }
}

}  // namespace

void ShowFatalScriptError(InstallApp& app, const std::string& text)
{
    app.log.Write("----------------------------------------------------------------\n");
    const std::string message = "Erreur fatale dans le script d'installation:\n\n" + text;
    app.log.Write("Fatal errror:\n" + message + "\n");
    app.MessageBox(message, ui::MB_OK | ui::MB_ICONERROR);
}

void ShowScriptError(InstallApp& app, const std::string& text)
{
    app.MessageBox("Erreur fatale dans le script d'installation:\n\n" + text, ui::MB_OK | ui::MB_ICONERROR);
}

// The checks run in a fixed order and the first failure stops them. Defaults and expansions are
// applied only after every count check above them has passed.
int RunScriptChecks(InstallApp& app)
{
    Script& s = app.script;
    if (const std::string missing = MissingSections(app); !missing.empty())
        return Fail(app, app.String(41018) + missing);
    const std::size_t icons = s.List("[DESKTOPICON]").size();
    // One line plus groups of three: 7 lines give (7-1)%3 == 0 and pass; 5 lines give 4%3 == 1 and
    // fail.
    if (icons != 0 && (icons - 1) % 3 != 0)
        return Fail(app, "Nombre d'entr\xE9" "e dans [DESKTOPICON] != 4|7|10|...");
    const std::size_t working = s.List("[WORKINGDIR]").size();
    if (working != 0 && working != 2)
        return Fail(app, "Nombre d'entr\xE9" "e dans [WORKINGDIR] != 2");
    if (working == 2)
        ChooseWorkingFolder(app);
    if (s.HasLines("[CHKSOFT]") && s.HasLines("[EXTENSIONONLY]"))
        return Fail(app, "On ne peut pas mettre [CHKSOFT] et [EXTENSIONONLY]");
    // Zero lines pass too, since 0 % 3 == 0.
    if (s.List("[EXTENSIONONLY]").size() % 3 != 0)
        return Fail(app, "Nombre d'entr\xE9" "e dans [EXTENSIONONLY] % 3 != 0");
    if (s.HasLines("[DOTNETFILES]") && !s.HasLines("[DOTNETINSTALL]"))
        return Fail(app, "La pr\xE9sence de la section [DOTNETFILES]\nn\xE9" "cessite la pr\xE9sence de [DOTNETINSTALL].");
    if (s.HasLines("[DOTNETINSTALL]") && !s.HasLines("[DOTNETFILES]"))
        return Fail(app, "La pr\xE9sence de la section [DOTNETINSTALL]\nn\xE9" "cessite la pr\xE9sence de [DOTNETFILES].");
    auto& company = s.List("[COMPANY]");
    if (company.empty())
        company = {"Corvant", "Corvant SA"};
    else if (company.size() != 2)
        return Fail(app, "La section [COMPANY]\ndoit comporter exactement 2 lignes.");
    if (s.Text("[MESSAGEBOXTITLE]").empty())
        s.Text("[MESSAGEBOXTITLE]") = app.String(40000);
    // Only non-empty texts are expanded; an empty one is left as it is.
    for (const char* member : {"[PRODUCTNAME]", "[TITLE]", "[WWWINFOTEXT]"})
        if (!s.Text(member).empty())
            s.Text(member) = app.Expand(s.Text(member));
    for (const char* member : {"[DELETEOLDDESKTOPICONS]", "[DELETEOLDITEMS]", "[DOTNETINSTALL]", "[INSTALLDIRTEXT]"})
        if (s.HasLines(member))
            ExpandPlaceholderList(app, s.List(member));
    return CheckComponentFiles(app) ? 0 : 1;
}

bool CheckComponentFiles(InstallApp& app)
{
    const auto& lines = app.script.List("[DOTNETFILES]");
    for (std::size_t group = 0; group + 3 < lines.size(); group += 5) {
        const std::string path = app.SourcePath(lines[group + 3]);
        app.log.Print("Checking file %s\n", path.c_str());
        std::ifstream in(DiskPath(path), std::ios::binary);
        if (!in) {
            app.log.Print("File could not be opened (Error = %d), %s\n", errno, path.c_str());
            ShowFatalScriptError(app, "Le fichier \"" + std::string(plat::FileNamePart(path)) +
                                          "\" pour l'installation du composant\n\"" + lines[group + 2] +
                                          "\" n'existe pas.");
            return false;
        }
    }
    return true;
}

bool CheckSixtyFourBitSections(InstallApp& app)
{
    const Script& s = app.script;
    if (!s.Flag("[PUREX]"))
        return true;
    // Only the first conflicting section in this order is reported. [REGISTRYINSTALL64] is tested
    // as a flag, the others by their lines.
    const char* conflict = s.HasLines("[REGISTRY64]")            ? "[REGISTRY64]"
                           : s.HasLines("[REGISTRYUNINSTALL64]") ? "[REGISTRYUNINSTALL64]"
                           : s.HasLines("[READREGISTRY64]")      ? "[READREGISTRY64]"
                           : s.Flag("[REGISTRYINSTALL64]")       ? "[REGISTRYINSTALL64]"
                                                                 : nullptr;
    if (!conflict)
        return true;
    app.MessageBox(std::string("Erreur fatale: ") + conflict + " et [PURE64] sont incompatibles", ui::MB_OK);
    return false;
}

// Prerequisite checks go first; if they fail, neither [ADDON] nor the 64-bit sections are looked
// at.
bool RunStartChecks(InstallApp& app)
{
    if (!RunPrerequisiteStartChecks(app))
        return false;
    const auto& addon = app.script.List("[ADDON]");
    if (!addon.empty() && addon.size() != 2) {
        ShowFatalScriptError(app, "[ADDON] a besoin de 2 arguments.");
        return false;
    }
    return CheckSixtyFourBitSections(app);
}

}  // namespace inst
