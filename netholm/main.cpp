// Entry point of the remote-assistance launcher: wires the Qt peer, the resources and the settings,
// then runs the launcher.
#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#include "libquessa/wine.h"
#include "netholm/error_box.h"
#include "netholm/launcher_app.h"
#include "netholm/res/netholm_res.h"
#include "netholm/server_settings.h"
#include "platform/base/error.h"
#include "platform/qt/painter_dc.h"
#include "platform/qt/qt_driver.h"
#include "platform/qt/qt_services.h"
#include "platform/ui/services.h"

int main(int argc, char** argv)
{
    netholm::InstallLauncherResources();
    netholm::RegisterLauncherControls();
    qtpeer::EnsureApplication();
    std::setlocale(LC_NUMERIC, "C");
    qtpeer::QtModalDriver driver;
    qtpeer::QtServices services;
    ui::SetServices(&services);
    qtpeer::QtFontMetrics metrics;
    ui::SetFontMetrics(&metrics);

    netholm::LauncherEnvironment environment;
    environment.server = netholm::LoadServerSettings();
    environment.hostKind = GetWineHostKind();
    environment.screenDpiY = qtpeer::ScreenDpiY();
    environment.programInFront = qtpeer::IsProgramActive;
    try {
        return netholm::RunLauncher(std::vector<std::string>(argv + 1, argv + argc), std::move(environment));
    } catch (const plat::Error& error) {
        // No runtime folder of the user's own to mark a running copy in.
        std::fprintf(stderr, "netholm: %s\n", error.what());
        return 1;
    }
}
