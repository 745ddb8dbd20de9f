// The section store and the keyword table of the installation script.
#include "install/script.h"

#include <algorithm>

namespace inst {

namespace {

using S = Storage;
using N = NetRule;

// Each entry holds the keyword, its id, how its lines are stored, its net rule and the member that
// receives them. Several keywords share one member: [TITLE] (LocalOnly) and [TITLENET] (NetOnly)
// both fill "[TITLE]", and [INCLUDELICENSETEXT] fills "[LICENSETEXT]". Ignored keywords have an
// empty member.
std::vector<Keyword> BuildTable()
{
    std::vector<Keyword> table = {
        {"[FILES]", 2001, S::List, N::Always, "[FILES]"},
        {"[TITLE]", 2003, S::Text, N::LocalOnly, "[TITLE]"},
        {"[TITLENET]", 2086, S::Text, N::NetOnly, "[TITLE]"},
        {"[VERSION]", 2008, S::Text, N::Always, "[VERSION]"},
        {"[PATCH]", 2009, S::Patch, N::Always, "[PATCH]"},
        {"[EOF]", 2010, S::End, N::Always, "[EOF]"},
        {"[UNINSTALLFILE]", 2011, S::Text, N::Always, "[UNINSTALLFILE]"},
        {"[SOFTNAME]", 2012, S::Text, N::Always, "[SOFTNAME]"},
        {"[UNINSTALLNAME]", 2013, S::Ignored, N::Always, ""},
        {"[UNINSTALLSTRING]", 2014, S::Ignored, N::Always, ""},
        {"[UNINSTALLCOMMANDS]", 2015, S::List, N::Always, "[UNINSTALLCOMMANDS]"},
        {"[DEFAULTDIR]", 2016, S::Text, N::LocalOnly, "[DEFAULTDIR]"},
        {"[DEFAULTDIRNET]", 2091, S::Text, N::NetOnly, "[DEFAULTDIR]"},
        {"[READREGISTRY]", 2017, S::List, N::Always, "[READREGISTRY]"},
        {"[READREGISTRY64]", 2028, S::List, N::Always, "[READREGISTRY64]"},
        {"[INITTEXT]", 2019, S::ListKeepBlanks, N::Always, "[INITTEXT]"},
        {"[PRODUCTNAME]", 2020, S::Text, N::LocalOnly, "[PRODUCTNAME]"},
        {"[PRODUCTNAMENET]", 2087, S::Text, N::NetOnly, "[PRODUCTNAME]"},
        {"[ALLOWVERSIONUPDATE]", 2021, S::Ignored, N::Always, ""},
        {"[FORCEDELETE]", 2022, S::List, N::Always, "[FORCEDELETE]"},
        {"[DELETE]", 2023, S::List, N::Always, "[DELETE]"},
        {"[SIZE]", 2024, S::Number, N::Always, "[SIZE]"},
        {"[STARTUPCOMMANDS]", 2135, S::List, N::Always, "[STARTUPCOMMANDS]"},
        {"[FINALCOMMAND]", 2029, S::List, N::Always, "[FINALCOMMAND]"},
        {"[STRINGS]", 2030, S::Definitions, N::LocalOnly, "[STRINGS]"},
        {"[STRINGSNET]", 2088, S::Definitions, N::NetOnly, "[STRINGS]"},
        {"[SYSSTRINGS]", 2031, S::List, N::Always, "[SYSSTRINGS]"},
        {"[REGISTRYUNINSTALL]", 2032, S::List, N::LocalOnly, "[REGISTRYUNINSTALL]"},
        {"[REGISTRYUNINSTALL64]", 2046, S::List, N::LocalOnly, "[REGISTRYUNINSTALL64]"},
        {"[REGISTRYUNINSTALLNET]", 2089, S::List, N::NetOnly, "[REGISTRYUNINSTALL]"},
        {"[REGISTRYINSTALL64]", 2047, S::Flag, N::Always, "[REGISTRYINSTALL64]"},
        {"[PUREX]", 2071, S::Flag, N::Always, "[PUREX]"},
        {"[REGISTRY]", 2033, S::List, N::LocalOnly, "[REGISTRY]"},
        {"[REGISTRY64]", 2114, S::List, N::LocalOnly, "[REGISTRY64]"},
        {"[REGISTRYNET]", 2090, S::List, N::NetOnly, "[REGISTRY]"},
        {"[XNAME]", 2080, S::Text, N::Always, "[XNAME]"},
        {"[STOPNTSERVICES]", 2034, S::List, N::Always, "[STOPNTSERVICES]"},
        {"[UNINSTALLSTOPNTSERVICES]", 2035, S::Ignored, N::Always, ""},
        {"[STOPSVCUNINSTALL]", 2094, S::List, N::Always, "[STOPSVCUNINSTALL]"},
        {"[STOPSVCUPDATE]", 2095, S::List, N::Always, "[STOPSVCUPDATE]"},
        {"[STOPPROGRAM]", 2096, S::List, N::Always, "[STOPPROGRAM]"},
        {"[SEARCHINSTALL]", 2036, S::Flag, N::Always, "[SEARCHINSTALL]"},
        {"[CREATEFILES]", 2037, S::List, N::Always, "[CREATEFILES]"},
        {"[FONTS]", 2038, S::List, N::Always, "[FONTS]"},
        {"[REGRESTART]", 2039, S::List, N::Always, "[REGRESTART]"},
        {"[RESTART]", 2045, S::Flag, N::Always, "[RESTART]"},
        {"[UNINSTALLMESSAGE]", 2041, S::Joined, N::Always, "[UNINSTALLMESSAGE]"},
        {"[UNINSTALLMESSAGECOND]", 2042, S::FirstLine, N::Always, "[UNINSTALLMESSAGECOND]"},
        {"[WARNDIR]", 2043, S::Joined, N::Always, "[WARNDIR]"},
        {"[WARNDIRCOND]", 2044, S::FirstLine, N::Always, "[WARNDIRCOND]"},
        {"[WORKINGDIR]", 2048, S::List, N::Always, "[WORKINGDIR]"},
        {"[WORKINGDIRTEXT]", 2112, S::List, N::Always, "[WORKINGDIRTEXT]"},
        {"[CHKSOFT]", 2049, S::ChkSoft, N::Always, "[CHKSOFT]"},
        {"[EXTENSIONONLY]", 2113, S::List, N::Always, "[EXTENSIONONLY]"},
        {"[EXTENSION]", 2103, S::ListAndFlag, N::Always, "[EXTENSION]"},
        {"[LICENSETEXT]", 2050, S::ListKeepBlanks, N::Always, "[LICENSETEXT]"},
        {"[INCLUDELICENSETEXT]", 2100, S::IncludeFile, N::Always, "[LICENSETEXT]"},
        {"[COLORS]", 2051, S::Colors, N::Always, "[COLORS]"},
        {"[IMAGE]", 2104, S::Number, N::Always, "[IMAGE]"},
        {"[SMALLIMAGE]", 2059, S::List, N::Always, "[SMALLIMAGE]"},
        {"[BACKGROUNDIMAGE]", 2060, S::List, N::Always, "[BACKGROUNDIMAGE]"},
        {"[WWWINFOTEXT]", 2053, S::JoinedAfter, N::Always, "[WWWINFOTEXT]"},
        {"[WWWLINK]", 2069, S::FirstLine, N::Always, "[WWWLINK]"},
        {"[WWWBUTTONTEXT]", 2077, S::Text, N::Always, "[WWWBUTTONTEXT]"},
        {"[EXEMPLES]", 2054, S::Text, N::Always, "[EXEMPLES]"},
        {"[AUTOLAUNCH]", 2057, S::List, N::Always, "[AUTOLAUNCH]"},
        {"[DESKTOPICON]", 2058, S::List, N::Always, "[DESKTOPICON]"},
        {"[ICONSDESKTOP]", 2123, S::List, N::Always, "[ICONSDESKTOP]"},
        {"[DESKTOPICONON]", 2078, S::Flag, N::Always, "[DESKTOPICONON]"},
        {"[ICONS]", 2072, S::List, N::Always, "[ICONS]"},
        {"[DELETEOLDGROUPS]", 2073, S::Ignored, N::Always, ""},
        {"[DELETEOLDITEMS]", 2074, S::List, N::Always, "[DELETEOLDITEMS]"},
        {"[DELETEOLDDESKTOPICONS]", 2111, S::List, N::Always, "[DELETEOLDDESKTOPICONS]"},
        {"[KILLDIRS]", 2061, S::List, N::Always, "[KILLDIRS]"},
        {"[DIRECTX]", 2063, S::List, N::Always, "[DIRECTX]"},
        {"[DIRECTXASK]", 2067, S::JoinedBlanks, N::Always, "[DIRECTXASK]"},
        {"[INSTALLDIRTEXT]", 2064, S::List, N::Always, "[INSTALLDIRTEXT]"},
        {"[SUCCESSTEXT]", 2065, S::List, N::Always, "[SUCCESSTEXT]"},
        {"[USERINFONET]", 2092, S::List, N::Always, "[USERINFONET]"},
        {"[FINALTEXTNET]", 2093, S::ListKeepBlanks, N::Always, "[FINALTEXTNET]"},
        {"[NETINSTALL]", 2084, S::Flag, N::Always, "[NETINSTALL]"},
        {"[NOVERSIONIDEM]", 2098, S::Flag, N::Always, "[NOVERSIONIDEM]"},
        {"[SPECIAL]", 2099, S::List, N::Always, "[SPECIAL]"},
        {"[EXECUTE]", 2107, S::List, N::Always, "[EXECUTE]"},
        {"[EXECUTEEND]", 2110, S::List, N::Always, "[EXECUTEEND]"},
        {"[RUNCHECK]", 2101, S::List, N::Always, "[RUNCHECK]"},
        {"[PUBLICACCESS]", 2102, S::List, N::Always, "[PUBLICACCESS]"},
        {"[REGISTEREXT]", 2105, S::List, N::Always, "[REGISTEREXT]"},
        {"[LANGUAGE]", 2106, S::Letter, N::Always, "[LANGUAGE]"},
        {"[LANGUAGELIST]", 2108, S::List, N::Always, "[LANGUAGELIST]"},
        {"[DOTNETINSTALL]", 2115, S::List, N::Always, "[DOTNETINSTALL]"},
        {"[DOTNETFILES]", 2118, S::List, N::Always, "[DOTNETFILES]"},
        {"[DOTNETPARTIALINSTALL]", 2120, S::List, N::Always, "[DOTNETPARTIALINSTALL]"},
        {"[DOTNETINSTALLEND]", 2124, S::List, N::Always, "[DOTNETINSTALLEND]"},
        {"[UNINSTALLFIRSTREG]", 2116, S::List, N::Always, "[UNINSTALLFIRSTREG]"},
        {"[UNINSTALLFIRST]", 2117, S::List, N::Always, "[UNINSTALLFIRST]"},
        {"[UNINSTALLFIRSTTEXT]", 2119, S::List, N::Always, "[UNINSTALLFIRSTTEXT]"},
        {"[UNINSTALLBEFOREINSTALL]", 2133, S::Flag, N::Always, "[UNINSTALLBEFOREINSTALL]"},
        {"[REGISTRYTRANSFER]", 2121, S::List, N::Always, "[REGISTRYTRANSFER]"},
        {"[COMPANY]", 2125, S::List, N::Always, "[COMPANY]"},
        {"[MESSAGEBOXTITLE]", 2126, S::Text, N::Always, "[MESSAGEBOXTITLE]"},
        {"[CMDLINEFILE]", 2127, S::Text, N::Always, "[CMDLINEFILE]"},
        {"[NEEDWINDOWS]", 2130, S::List, N::Always, "[NEEDWINDOWS]"},
        {"[EXCLUDEWINDOWS]", 2137, S::List, N::Always, "[EXCLUDEWINDOWS]"},
        {"[NOSERVER]", 2132, S::Flag, N::Always, "[NOSERVER]"},
        {"[ADDON]", 2131, S::List, N::Always, "[ADDON]"},
        {"[SETTINGSCHANGES]", 2134, S::List, N::Always, "[SETTINGSCHANGES]"},
        {"[CHECKFREEDISKSPACE]", 2136, S::Flag, N::Always, "[CHECKFREEDISKSPACE]"},
    };
    // The table is put in ascending id order, not in the order written above. [FILES] (2001) comes
    // first and [EXCLUDEWINDOWS] (2137) last.
    std::sort(table.begin(), table.end(), [](const Keyword& a, const Keyword& b) { return a.id < b.id; });
    return table;
}

// The const getters return these for a missing member, so callers get a reference that stays valid
// for the whole program and nothing is inserted.
const std::vector<std::string> kNoLines;
const std::string kNoText;

// The flags a new reading starts without; the others keep an earlier reading's value.
constexpr std::string_view kResetFlags[] = {
    "[DESKTOPICONON]", "[REGISTRYINSTALL64]", "[PUREX]", "[EXTENSIONONLY]", "[ADDON]", "[EXTENSION]",
    "[SEARCHINSTALL]", "[CHECKFREEDISKSPACE]", "[UNINSTALLBEFOREINSTALL]"};

}  // namespace

const std::vector<Keyword>& KeywordTable()
{
    // The function-local static is built on the first call and shared afterwards; C++ makes that
    // first initialisation happen once even with several threads.
    static const std::vector<Keyword> table = BuildTable();
    return table;
}

const Keyword* KeywordOfId(int id)
{
    // This is a linear search through the sorted table; an unknown id gives nullptr.
    for (const Keyword& keyword : KeywordTable())
        if (keyword.id == id)
            return &keyword;
    return nullptr;
}

// Lists, texts and numbers are emptied, but only the flags in kResetFlags are erased. Flags such
// as [NETINSTALL] keep their earlier value, so a caller that wants them off clears them itself.
// The colours return to 0, 0 and 255.
void Script::ClearForReading()
{
    lists_.clear();
    texts_.clear();
    numbers_.clear();
    for (std::string_view flag : kResetFlags)
        flags_.erase(std::string(flag));
    markers = {};
    patchList.clear();
    colors[0] = colors[1] = 0;
    colors[2] = 255;
    linesRead = 0;
}

const std::vector<std::string>& Script::List(std::string_view member) const
{
    // A string_view key can only be looked up this way when the map's comparator is transparent.
    auto it = lists_.find(member);
    return it == lists_.end() ? kNoLines : it->second;
}

std::vector<std::string>& Script::List(std::string_view member)
{
    // The non-const overload creates an empty list on first use, so even a read through a
    // non-const Script adds the member.
    return lists_[std::string(member)];
}

const std::string& Script::Text(std::string_view member) const
{
    auto it = texts_.find(member);
    return it == texts_.end() ? kNoText : it->second;
}

std::string& Script::Text(std::string_view member)
{
    // As with List, a read through a non-const Script creates an empty text for an unknown member.
    return texts_[std::string(member)];
}

int Script::Number(std::string_view member) const
{
    auto it = numbers_.find(member);
    // A missing number reads as 0.
    return it == numbers_.end() ? 0 : it->second;
}

void Script::SetFlag(std::string_view member, bool on)
{
    // Flags are a set of member names: turning a flag on twice leaves one entry, and turning off
    // an absent flag changes nothing.
    if (on)
        flags_.insert(std::string(member));
    else
        flags_.erase(std::string(member));
}

}  // namespace inst
