// Entry point of the installer: runs the installation script beside the program. Without a screen the
// messages go to the error output; an answer file ("*.ANS") gives the answers of the pages.
// "install -uninstall <list>" undoes what an installation recorded in its uninstall list.
#include <string>
#include <vector>

#include "install/console_services.h"
#include "install/install_app.h"
#include "install/run.h"
#include "install/uninstall_list.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"

int main(int argc, char** argv)
{
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.push_back(plat::Utf8ToAnsi(argv[i]));
    if (arguments.size() == 2 && arguments[0] == "-uninstall")
        return inst::RemoveInstalled(arguments[1], inst::QuerySystemFolders().dataHome) == 0 ? 0 : 2;
    inst::ConsoleServices services;
    ui::SetServices(&services);
    inst::InstallApp app;
    app.sourceFolder = plat::AnsiFromPath(plat::ProgramFolder()) + "/";
    inst::Pages pages;
    const int code = inst::RunInstaller(app, pages, arguments);
    ui::SetServices(nullptr);
    return code;
}
