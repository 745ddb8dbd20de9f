// Entry point of the installer: runs the installation script beside the program. With a screen the
// wizard shows its pages; without one the messages go to the error output and each page is taken as
// it stands. An answer file ("*.ANS") gives the answers of the pages.
// "install -uninstall <list>" undoes what an installation recorded in its uninstall list.
#include <cstdlib>
#include <string>
#include <vector>

#include "install/console_services.h"
#include "install/install_app.h"
#include "install/run.h"
#include "install/uninstall_list.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"

#ifdef INSTALL_WITH_QT
#include "install/background_window.h"
#include "install/wizard_pages.h"
#include "platform/qt/qt_driver.h"
#include "platform/qt/qt_services.h"
#endif

namespace {

#ifdef INSTALL_WITH_QT
// A screen the pages can be shown on: an X or Wayland display, or a Qt platform named on purpose
// (the offscreen platform of the tests is no screen a user looks at).
bool HasScreen()
{
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    if (set("QT_QPA_PLATFORM"))
        return std::string(std::getenv("QT_QPA_PLATFORM")) != "offscreen";
    return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

int RunOnScreen(inst::InstallApp& app, const std::vector<std::string>& arguments)
{
    qtpeer::EnsureApplication();
    qtpeer::QtServices services;
    ui::SetServices(&services);
    qtpeer::QtModalDriver driver;
    inst::BackgroundWindow background;
    inst::WizardPages pages(&background);
    const int code = inst::RunInstaller(app, pages, arguments);
    ui::SetServices(nullptr);
    return code;
}
#endif

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.push_back(plat::Utf8ToAnsi(argv[i]));
    if (arguments.size() == 2 && arguments[0] == "-uninstall")
        return inst::RemoveInstalled(arguments[1], inst::QuerySystemFolders().dataHome) == 0 ? 0 : 2;
    inst::InstallApp app;
    app.sourceFolder = plat::AnsiFromPath(plat::ProgramFolder()) + "/";
#ifdef INSTALL_WITH_QT
    if (HasScreen())
        return RunOnScreen(app, arguments);
#endif
    inst::ConsoleServices services;
    ui::SetServices(&services);
    inst::Pages pages;
    const int code = inst::RunInstaller(app, pages, arguments);
    ui::SetServices(nullptr);
    return code;
}
