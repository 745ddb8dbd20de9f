/*
 * Holds the process-wide language letter and picks which string-table number each text is loaded
 * from.
 */
#include "netholm/launcher_texts.h"

#include "platform/rc/module.h"

namespace netholm {

namespace {
char g_languageLetter = 'F';
}

char LanguageLetter() { return g_languageLetter; }

void SetLanguageLetter(char letter) { g_languageLetter = letter; }

bool LoadLangString(std::string& text, unsigned id)
{
    rc::ModulePtr module = rc::CurrentModule();
    if (!module)
        return false;
    // With 'D', text 130 is looked up as 1130; 'F' and 'E' both use 130.
    const std::string* found = module->FindString(static_cast<int>(g_languageLetter == 'D' ? id + 1000 : id));
    if (found == nullptr)
        return false;
    text = *found;
    return true;
}

std::string LangText(unsigned id)
{
    std::string text;
    LoadLangString(text, id);
    return text;
}

LaunchSwitches ParseSwitches(std::string_view argumentsText)
{
    std::string upper(argumentsText);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    LaunchSwitches switches;
    // A plain substring test, so any argument containing "debug" in any case turns the debug
    // switch on.
    switches.debug = upper.find("DEBUG") != std::string::npos;
    if (upper.find("-DEU") != std::string::npos)
        switches.languageLetter = 'D';
    // "-ENG" is tested last, so it overrides "-DEU" when both appear.
    if (upper.find("-ENG") != std::string::npos)
        switches.languageLetter = 'E';
    return switches;
}

}  // namespace netholm
