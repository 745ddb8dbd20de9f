// Quillon: run from the shared folder that holds it, its configuration, the launcher and the program.
#include <clocale>

#include "platform/base/process.h"
#include "platform/qt/painter_dc.h"
#include "platform/qt/qt_driver.h"
#include "platform/qt/qt_services.h"
#include "platform/rc/module.h"
#include "quillon/launcher_app.h"

extern "C" const rc::Tables* quillon_res_tables();

int main() {
    qtpeer::EnsureApplication();
    // Numbers never follow the user's locale.
    std::setlocale(LC_NUMERIC, "C");
    qtpeer::QtFontMetrics metrics;
    ui::SetFontMetrics(&metrics);
    rc::SetProgramModule(*quillon_res_tables());
    qtpeer::QtServices services;
    ui::SetServices(&services);
    qtpeer::QtModalDriver driver;
    CLauncherApp app(plat::ExecutablePath().string());
    app.InitInstance();
    return 0;
}
