// One launcher per user: while a first launcher waits, windowless, for the program it started, the
// real program started a second time ends at once without a window and without asking the server.
#include <chrono>
#include <thread>

#include "netholm/launcher_app.h"
#include "netholm/program_files.h"
#include "netholm/res/resource.h"
#include "netholm/tests/launcher_fixture.h"
#include "platform/base/named_object.h"
#include "platform/base/registry.h"
#include "platform/ui/static_button.h"

namespace netholm::testing {
namespace {

// Marks that it runs, then waits until it is released.
const char kWaitingProgram[] =
    "#!/bin/sh\ntouch \"$0.ran\"\nwhile [ ! -e \"$0.release\" ]; do sleep 0.02; done\n";

bool WaitFor(const std::filesystem::path& path)
{
    for (int i = 0; i < 500 && !std::filesystem::exists(path); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return std::filesystem::exists(path);
}

class SingleInstance : public LauncherFixture {};

TEST_F(SingleInstance, SecondCopyEndsQuietlyWhileTheFirstWaitsForItsChild)
{
    ServeConfiguration("welcometext=Rovanconfig/welcome.htm\ndownloadfile1=/tools/remote.sh\n");
    ServeWelcome("<body>\nBienvenue\n</body>\n");
    ServeProgram("/tools/remote.sh", kWaitingProgram, Md5Hex(kWaitingProgram));
    // The real program reads the same server from its settings.
    plat::RegKey settings = plat::Registry::Create(plat::Hive::CurrentUser, "Software\\Corvant\\Netholm");
    settings.SetString("DistributionServerHost", "127.0.0.1");
    settings.SetDword("DistributionServerPort", server_.Port());
    settings.SetString("TrustedCaFile", TestServer::CaFile());

    ui::HeadlessDriver driver;
    driver.Expect([](ui::Dialog& d) { d.GetButton(IDC_ACCEPT)->UserClick(); });
    driver.Expect([](ui::Dialog& download) {
        for (int i = 0; i < 100 && !download.IsEnded(); ++i)
            ui::HeadlessDriver::AdvanceTime(10);
    });
    driver.Expect([](ui::Dialog& wait) { wait.GetButton(ui::IDCANCEL)->UserClick(); });  // closed early
    const std::filesystem::path child = folder_.ProgramFolder() / "remote.sh";
    std::atomic<bool> firstEnded{false};
    std::thread first([&] {
        RunLauncher({}, Environment());
        firstEnded = true;
    });
    {
        // However the checks in this block end, the program is released and the first launcher joined.
        struct Release {
            std::filesystem::path flag;
            std::thread& first;
            ~Release()
            {
                WriteFile(flag, "");
                first.join();
            }
        } release{child.string() + ".release", first};

        ASSERT_TRUE(WaitFor(child.string() + ".ran")) << "the first launcher started its program";
        EXPECT_TRUE(plat::NamedSemaphore::Exists(kInstanceSemaphore));
        const std::size_t requests = server_.Targets().size();

        plat::ProcessStart start;
        start.argv = {NETHOLM_EXE, "-DEU"};
        plat::Process second(start);
        bool ended = second.Wait(10000);
        if (!ended)
            second.Terminate();
        EXPECT_TRUE(ended) << "the second copy ended by itself";
        EXPECT_EQ(second.GetExitCode(), 0u);
        EXPECT_EQ(server_.Targets().size(), requests) << "the second copy asked the server";
        EXPECT_FALSE(firstEnded) << "the first launcher waits for its program";
    }
    EXPECT_TRUE(firstEnded) << "the first launcher ends once its program has ended";
    EXPECT_FALSE(plat::NamedSemaphore::Exists(kInstanceSemaphore)) << "the mark of a running copy is gone";
}

}  // namespace
}  // namespace netholm::testing
