// The program's modes and the names that follow from them.
#include "vizadu/app/program_mode.h"

#include <algorithm>
#include <cctype>

#include "platform/rc/module.h"
#include "vizadu/res/resource.h"

namespace vapp {

namespace {

constexpr int kStrProgramName = 2;
constexpr int kStrMunicipalName = 4;
constexpr int kStrQmName = 22;
constexpr int kStrApplicationTitle = 57344;

// Each byte goes to std::tolower as an unsigned char, so bytes above 127 are valid arguments.
std::string LowerAsciiProgramName(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

}  // namespace

bool IsMunicipalProgramName(std::string_view programPath)
{
    const std::size_t slash = programPath.find_last_of("/\\");
    // Only the text after the last separator is compared: "/opt/bin/Vizadu-MCH" gives
    // "vizadu-mch"; a path without a separator is taken whole.
    const std::string name = LowerAsciiProgramName(slash == std::string_view::npos ? programPath : programPath.substr(slash + 1));
    // The Linux names first; the Windows names stay recognised for a copy that kept them.
    return name == "vedrinnmc" || name == "vizadu-mch" || name == "vedrinnmc.exe" || name == "vizadu-mch.exe";
}

std::string WindowClassName(ProgramMode mode)
{
    // With both flags set, the QM class wins over the municipal one.
    if (mode.qm) return "RadovuZadoviQMMainKo";
    return mode.municipal ? "RadovuZadoviNMCMainKo" : "RadovuZadoviMainKo";
}

std::string ProfileName(ProgramMode mode)
{
    std::string name = "Vedrin comptabilit\xE9";  // code page 1252, as every text of the profile
    if (mode.municipal) name += " NMC";
    // With both flags the profile ends in " NMC QM", in that order.
    if (mode.qm) name += " QM";
    return name;
}

std::string ProfileKey(ProgramMode mode) { return "Software\\Corvant\\" + ProfileName(mode); }

std::string BaseProfileName(ProgramMode mode) { return mode.municipal ? "VedrinNMC" : "Vedrin"; }

// In QM mode the suite's product is used whatever the municipal flag.
std::string SetupProduct(ProgramMode mode) { return mode.qm ? "Vedrin Gestion QM" : BaseProfileName(mode); }

std::string FileExtension(ProgramMode mode)
{
    // The QM extension wins over the municipal one when both flags are set.
    if (mode.qm) return ".vdq-qm";
    return mode.municipal ? ".nmc" : ".vdq";
}

int ProgramNameId(ProgramMode mode)
{
    if (mode.qm) return kStrQmName;
    return mode.municipal ? kStrMunicipalName : kStrProgramName;
}

// Unlike ProgramNameId, the title ignores the QM flag.
int TitleId(ProgramMode mode) { return mode.municipal ? kStrMunicipalName : kStrProgramName; }

// The QM flag does not change the template.
int DocumentTemplateId(ProgramMode mode) { return mode.municipal ? 6 : 3; }

std::string ApplicationTitle(ProgramMode mode)
{
    std::string title = rc::LoadString(kStrApplicationTitle);
    if (mode.municipal) title += " " + rc::LoadString(IDS_SUFFIX_MUNICIPAL);
    if (mode.qm) title += " " + rc::LoadString(IDS_SUFFIX_QM);
    return title;
}

int MapModeStringId(ProgramMode mode, int id)
{
    // Only one pair exists: in the municipal mode 40082 becomes 40093.
    constexpr int kMunicipalPairs[][2] = {{40082, 40093}};
    if (!mode.municipal) return id;
    for (const auto& pair : kMunicipalPairs)
        if (pair[0] == id) return pair[1];
    return id;
}

}  // namespace vapp
