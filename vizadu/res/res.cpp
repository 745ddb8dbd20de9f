// The program's resource modules by language code.
#include "vizadu/res/res.h"

#include <cctype>

namespace vizadu::res {

void InstallProgramResources() { rc::SetProgramModule(*vizadu_res_tables()); }

std::string LanguageLibraryName(const std::string& code)
{
    // A code names a library only when it has three characters and is not "FRA".
    if (code.size() != 3 || code == "FRA")
        return {};
    std::string name = "libvizadu-";
    for (char c : code) {
        // A single non-letter rejects the whole code, so "DE1" gives an empty name.
        if (!std::isalpha(static_cast<unsigned char>(c)))
            return {};
        // The code is lower-cased, so "DEU" becomes "libvizadu-deu.so".
        name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return name + ".so";
}

rc::ModulePtr LoadLanguageModule(const std::string& code)
{
    if (code == "FRA")
        return rc::ProgramModule();
    std::string name = LanguageLibraryName(code);
    return name.empty() ? nullptr : rc::LoadLibraryModule(name);
}

bool SelectLanguage(const std::string& code)
{
    if (code == "FRA") {
        // "FRA" loads no library; the current module is cleared instead.
        rc::SetCurrentModule(nullptr);
        return true;
    }
    rc::ModulePtr module = LoadLanguageModule(code);
    // Returning before SetCurrentModule leaves the language in use unchanged when loading fails.
    if (!module)
        return false;
    rc::SetCurrentModule(std::move(module), code);
    return true;
}

}  // namespace vizadu::res
