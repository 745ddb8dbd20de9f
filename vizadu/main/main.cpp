// Entry point of the accounting program: builds the application object and runs it.
#include <string>
#include <vector>

#include "platform/qt/qt_app.h"
#include "vizadu/app/vedrin_app.h"

int main(int argc, char** argv)
{
    vapp::CVedrinApp app(std::vector<std::string>(argv, argv + argc));
    return qtpeer::RunApplication(app);
}
