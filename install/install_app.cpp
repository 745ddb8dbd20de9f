// The installer's application object.
#include "install/install_app.h"

#include "install/placeholders.h"
#include "install/text_utils.h"
#include "install/uninstall_list.h"
#include "platform/rc/module.h"
#include "platform/rc/resources.h"
#include "platform/ui/services.h"

extern "C" const rc::Tables* install_rc_tables();

namespace inst {

// folders is filled from the system before the body runs, so the log can be pointed at the common
// application data folder.
InstallApp::InstallApp() : folders(QuerySystemFolders())
{
    log.SetCommonAppData(folders.commonAppData);
}

InstallApp::~InstallApp() = default;

int InstallApp::MessageBox(std::string text, unsigned type)
{
    const auto& company = script.List("[COMPANY]");
    // The maker is the second entry of [COMPANY] when it has two or more, else the fixed default;
    // every "@COMPANY@" is replaced, 9 being that mark's length.
    const std::string maker = company.size() > 1 ? company[1] : "Corvant SA";
    for (std::size_t at; (at = text.find("@COMPANY@")) != std::string::npos;)
        text.replace(at, 9, maker);
    ui::MessageBoxRequest request;
    request.text = std::move(text);
    request.caption = script.Text("[MESSAGEBOXTITLE]").empty() ? messageBoxTitle : script.Text("[MESSAGEBOXTITLE]");
    request.type = type;
    return ui::CurrentServices().MessageBox(nullptr, request);
}

std::string InstallApp::String(unsigned id) const
{
    // The language library is tried first; an id it lacks falls back to the built-in table, and an
    // id in neither gives an empty text.
    if (languageModule)
        if (const std::string* text = languageModule->FindString(static_cast<int>(id)))
            return *text;
    const auto& strings = install_rc_tables()->strings;
    const auto it = strings.find(static_cast<int>(id));
    return it == strings.end() ? std::string() : it->second;
}

rc::DialogTemplate InstallApp::PageTemplate(int id) const
{
    if (languageModule)
        if (const rc::DialogTemplate* found = languageModule->FindDialog(id))
            return *found;
    for (const rc::DialogTemplate& page : install_rc_tables()->dialogs)
        if (page.id == id)
            return page;
    return {};
}

bool InstallApp::LoadLanguageLibrary(char letter)
{
    const char* name = letter == 'D' ? "libparlow.so" : letter == 'E' ? "libparlen.so" : nullptr;
    // A failed or unknown load sets languageModule to null, dropping any library loaded before.
    languageModule = name ? rc::LoadLibraryModule(name) : nullptr;
    return languageModule != nullptr;
}

std::string InstallApp::FormatString(unsigned id, const std::vector<std::string>& arguments) const
{
    std::string text = String(id);
    bool numbered = false;
    // Each %N is replaced everywhere it occurs: "%1 of %2" with {"3","5"} gives "3 of 5".
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string mark = "%" + std::to_string(i + 1);
        for (std::size_t at; (at = text.find(mark)) != std::string::npos;) {
            text.replace(at, mark.size(), arguments[i]);
            numbered = true;
        }
    }
    // Some texts take their arguments C-style, as "%s", in order.
    if (!numbered) {
        std::size_t from = 0;
        for (const std::string& argument : arguments) {
            const std::size_t at = text.find("%s", from);
            if (at == std::string::npos)
                break;
            text.replace(at, 2, argument);
            // The next search starts after the inserted argument, so a "%s" inside an argument is
            // not replaced: "%s in %s" with {"a","b"} gives "a in b".
            from = at + argument.size();
        }
    }
    return text;
}

std::string InstallApp::Expand(std::string text, std::string* lastValue)
{
    ExpandPlaceholders(*this, text, lastValue);
    return text;
}

std::string InstallApp::SourcePath(const std::string& name) const
{
    // A name starting with '/' or with two separators is already a full path and is kept as it is.
    if (!name.empty() && (name[0] == '/' || (name.size() > 1 && IsSeparator(name[0]) && IsSeparator(name[1]))))
        return name;
    return sourceFolder + TrimBackslashes(name);
}

}  // namespace inst
