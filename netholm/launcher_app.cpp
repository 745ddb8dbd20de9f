#include "netholm/launcher_app.h"

#include "netholm/launcher_texts.h"
#include "platform/base/cmdline.h"
#include "platform/base/named_object.h"
#include "platform/ui/services.h"

namespace netholm {

int RunLauncher(const std::vector<std::string>& arguments, LauncherEnvironment environment)
{
    CTolmeraLaunchDlg dialog(std::move(environment));
    LaunchSwitches switches = ParseSwitches(plat::JoinArguments(arguments));
    dialog.m_debug = switches.debug;
    SetLanguageLetter(switches.languageLetter);
    ui::SetMessageBoxCaption(LangText(IDS_APP_NAME));

    // Only created and held: the semaphore is a marker of a running copy, never waited on.
    plat::NamedSemaphore running = plat::NamedSemaphore::Create(kInstanceSemaphore, 0, 1);
    if (running.AlreadyExisted())
        return 0;
    if (dialog.DoModal() == ui::IDOK && dialog.m_hLaunchedProcess)
        dialog.m_hLaunchedProcess->Wait(plat::kInfiniteWait);
    return 0;
}

}  // namespace netholm
