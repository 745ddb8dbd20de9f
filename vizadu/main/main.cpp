// Entry point of the accounting program: builds the application object and runs it.
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/qt_app.h"
#include "vizadu/app/vedrin_app.h"
#include "vizadu/frame/vedrin_frame.h"
#include "vizadu/view/document_view.h"

int main(int argc, char** argv)
{
    // The application runs its dialogs and message boxes on screen; the rows' context menus are the
    // toolkit's pop-ups.
    qtpeer::InstallPopupMenuDriver();
    vapp::CVedrinApp app(std::vector<std::string>(argv, argv + argc));
    app.SetDocumentWindow([] { return std::make_unique<frame::CVedrinFrame>(); },
                          [] { return std::make_unique<vview::CVedrinView>(); });
    return qtpeer::RunApplication(app);
}
