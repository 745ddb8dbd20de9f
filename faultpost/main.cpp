// Faultpost: started by a crashed program of the suite with the fields of its report in one
// argument, in the crash folder.
#include <QApplication>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "faultpost/faultpost_app.h"
#include "platform/qt/painter_dc.h"
#include "platform/qt/qt_driver.h"
#include "platform/qt/qt_services.h"
#include "platform/rc/module.h"
#include "platform/ui/dialog.h"
#include "platform/ui/static_button.h"

extern "C" const rc::Tables* faultpost_res_tables();

#ifdef FAULTPOST_TEST_HOOKS
namespace {

// Test builds only: FAULTPOST_TEST_PRESS ("send" or "cancel") presses that button of the report
// dialog once it shows, and every message box is answered with OK after its text went to the
// standard output, as do the fields the program was started with, so that a test can run the real
// program from a crash to its end.
class TestHookServices : public qtpeer::QtServices {
public:
    int MessageBox(ui::Window*, const ui::MessageBoxRequest& request) override {
        std::printf("message box: %s\n", request.text.c_str());
        std::fflush(stdout);
        return ui::IDOK;
    }
};

void InstallTestHooks(qtpeer::QtModalDriver& driver, const std::string& commandText) {
    const char* press = std::getenv("FAULTPOST_TEST_PRESS");
    if (!press)
        return;
    std::printf("fields: %s\n", commandText.c_str());
    std::fflush(stdout);
    static TestHookServices services;
    ui::SetServices(&services);
    const int button = std::strcmp(press, "send") == 0 ? ui::IDOK : ui::IDCANCEL;
    driver.onShown = [button](ui::Dialog& dialog, qtpeer::DialogPeer&) {
        std::printf("dialog: %s\n", dialog.GetWindowText().c_str());
        std::fflush(stdout);
        if (ui::Button* target = dialog.GetButton(button))
            target->UserClick();
    };
}

}  // namespace
#endif

int main(int argc, char** argv) {
    qtpeer::EnsureApplication();
    // Numbers never follow the user's locale.
    std::setlocale(LC_NUMERIC, "C");
    qtpeer::QtFontMetrics metrics;
    ui::SetFontMetrics(&metrics);
    rc::SetProgramModule(*faultpost_res_tables());
    qtpeer::QtServices services;
    ui::SetServices(&services);
    qtpeer::QtModalDriver driver;
    const std::string commandText = CFaultpostApp::CommandText({argv + 1, argv + argc});
#ifdef FAULTPOST_TEST_HOOKS
    InstallTestHooks(driver, commandText);
#endif
    std::error_code ec;
    CFaultpostApp app;
    app.InitInstance(commandText, {std::filesystem::current_path(ec), CrashReportServer()});
    return 0;
}
