// Entry point of the accounting program: builds the application object and runs it.
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/qt_app.h"
#include "platform/qt/qt_driver.h"
#include "platform/qt/qt_services.h"
#include "vizadu/app/vedrin_app.h"
#include "vizadu/frame/vedrin_frame.h"
#include "vizadu/view/document_view.h"

int main(int argc, char** argv)
{
    // Messages and dialogs show on screen: without them the first message box ended the program.
    qtpeer::EnsureApplication();
    qtpeer::QtServices services;
    ui::SetServices(&services);
    qtpeer::QtModalDriver driver;
    vapp::CVedrinApp app(std::vector<std::string>(argv, argv + argc));
    app.SetDocumentWindow([] { return std::make_unique<frame::CVedrinFrame>(); },
                          [] { return std::make_unique<vview::CVedrinView>(); });
    return qtpeer::RunApplication(app);
}
