// Messages of the installer's run without a screen.
#include "install/console_services.h"

#include <cstdio>

#include "platform/base/text.h"

namespace inst {

int ConsoleServices::MessageBox(ui::Window*, const ui::MessageBoxRequest& request)
{
    const int answer = ui::MessageBoxDefault(request.type);
    std::fprintf(stderr, "[%s]\n%s\n", plat::AnsiToUtf8(request.caption).c_str(), plat::AnsiToUtf8(request.text).c_str());
    return answer;
}

}  // namespace inst
