// Cambiol, the monthly exchange-rate editor: started by the accounting program with a table, a
// language and, for an automatic download, a list of years; or by the user to edit the tables.
#include <iostream>

#include "cambiol/res/cambiol_res.h"
#include "cambiol/startup.h"
#include "cambiol/ui/main_app.h"
#include "platform/base/cmdline.h"
#include "platform/qt/qt_app.h"

int main(int argc, char** argv) {
    cambiol::res::InstallProgramResources();
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    CMyCommandLineInfo info;
    info.Parse(arguments);
    const std::string commandLine = plat::JoinArguments(arguments);

    if (info.yearsGiven) {
        // No window in an automatic run: what would be a message goes to the error output.
        CambiolSettings settings = CambiolSettings::FromRegistry();
        cambiol::res::SelectLanguage(ChooseLanguage(settings, info));
        DocHooks hooks;
        hooks.showMessage = [](const std::string& text) { std::cerr << text << '\n'; };
        CMainDoc doc(std::move(settings), info.localPath, info.fileArguments, hooks);
        return RunAutomaticMode(doc, info, commandLine);
    }
    CMainApp app(info, commandLine);
    return qtpeer::RunApplication(app);
}
