// "Dépannage technique": the task dialog comes back after each link until it is closed; the trace file
// is copied into the private temporary folder (never through a link planted there) and opened; the
// synchronisation diagnostics show the link's state and open its log page only while its server runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app_test_sandbox.h"
#include "platform/ui/modal.h"
#include "platform/ui/services.h"
#include "platform/ui/static_button.h"
#include "vizadu/app/task_dialog.h"
#include "vizadu/app/troubleshooting.h"

namespace {

namespace fs = std::filesystem;

// SetUp saves the current services and TearDown restores them, so the scripted services act only
// within each test. The host callbacks record targets in opened and launch nothing.
class Troubleshooting : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous_ = &ui::CurrentServices();
        ui::SetServices(&services);
        fs::create_directories(sandbox.Path() / "private");
        host.owner = []() -> ui::Window* { return nullptr; };
        host.windowTitle = [] { return std::string("vedrin32"); };
        host.openWithShell = [this](const std::string& target) {
            opened.push_back(target);
            return true;
        };
        host.startTerminal = [this] {
            opened.push_back("terminal");
            return true;
        };
        host.registryFolder = [this] { return sandbox.Path() / "registry"; };
        host.userFolder = [this] { return sandbox.Path() / "documents"; };
        // Writes a fresh one-line trace at each call, so every copy must hold exactly that line.
        host.traceFile = [this] { return sandbox.Write("session.plog", "Starting Vedrin\n").string(); };
        host.temporaryFolder = [this] { return sandbox.Path() / "private"; };
        // Returns sync as it is when called, so a test can change sync between runs.
        host.syncState = [this] { return sync; };
    }
    void TearDown() override { ui::SetServices(previous_); }

    // The next task dialog: the link at that place is clicked, or Close when none.
    void Click(int linkPlace, std::string* content = nullptr)
    {
        // Queues one script for the next task dialog shown; scripts are used in order, so tests
        // queue them before running. Place n clicks control kFirstLinkControl + n, and a negative
        // place clicks Close. The content is read before the click.
        driver.Expect([linkPlace, content](ui::Dialog& dialog) {
            if (content != nullptr) *content = dialog.GetDlgItemText(vapp::kTaskContentControl);
            const int id = linkPlace < 0 ? ui::IDCANCEL : vapp::kFirstLinkControl + linkPlace;
            dialog.GetButton(id)->UserClick();
        });
    }

    apptest::Sandbox sandbox;
    ui::HeadlessDriver driver;
    ui::ScriptedServices services;
    vapp::TroubleshootingHost host;
    // In order: process id, host OS, server not running, address, port 0 and no service settings,
    // which is what the text at 866 shows.
    vapp::SyncLinkState sync{4242, "Linux", false, "127.0.0.1", 0, std::nullopt};
    std::vector<std::string> opened;

private:
    ui::Services* previous_ = nullptr;
};

TEST_F(Troubleshooting, EachLinkRunsAndTheDialogComesBackUntilItIsClosed)
{
    // The dialog returns after each link, so four links plus Close make five showings, each titled
    // by windowTitle.
    Click(1);  // the profile's folder
    Click(2);  // a terminal
    Click(3);  // the file manager
    Click(4);  // the trace file
    Click(-1);
    vapp::RunTroubleshooting(host);
    EXPECT_EQ(driver.PendingScripts(), 0u);
    EXPECT_EQ(driver.Shown(), std::vector<std::string>(5, "vedrin32"));
    // The trace is copied under the name VizaduLogFile.txt in temporaryFolder and opened last.
    const std::string copy = (sandbox.Path() / "private" / "VizaduLogFile.txt").string();
    EXPECT_EQ(opened, (std::vector<std::string>{(sandbox.Path() / "registry").string(), "terminal",
                                                (sandbox.Path() / "documents").string(), copy}));
    std::ifstream in(copy, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "Starting Vedrin\n");
    EXPECT_TRUE(services.Calls().empty());
}

TEST_F(Troubleshooting, TheTraceCopyReplacesAnOlderOneButNoLinkPlantedInItsPlace)
{
    const fs::path copy = sandbox.Path() / "private" / "VizaduLogFile.txt";
    // An older, longer copy must be replaced whole: reading back gives only the new line, with no
    // tail of the old text.
    sandbox.Write("private/VizaduLogFile.txt", "an older session, longer than this one\n");
    vapp::ShowTraceFile(host);
    std::ifstream older(copy, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(older), {}), "Starting Vedrin\n");

    const fs::path target = sandbox.Write("elsewhere.txt", "not to be written");
    fs::remove(copy);
    // A symbolic link is planted in the copy's place. Afterwards the path is no link, and the file
    // it pointed to keeps its text.
    fs::create_symlink(target, copy);
    vapp::ShowTraceFile(host);
    EXPECT_FALSE(fs::is_symlink(copy)) << "the link is replaced by the copy";
    std::ifstream kept(target, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "not to be written");
}

TEST_F(Troubleshooting, AMissingTraceFileSaysWhyAndOpensNothing)
{
    // A missing trace gives one message box starting with the source path, and nothing is opened.
    host.traceFile = [this] { return (sandbox.Path() / "none.plog").string(); };
    services.AnswerMessageBox(ui::IDOK);
    vapp::ShowTraceFile(host);
    ASSERT_EQ(services.Calls().size(), 1u);
    const std::string& text = services.Calls()[0].messageBox.text;
    EXPECT_EQ(text.rfind("Impossible de copier le fichier \"" + (sandbox.Path() / "none.plog").string() + "\" vers \"", 0), 0u)
        << text;
    EXPECT_TRUE(opened.empty());
}

TEST_F(Troubleshooting, SyncDiagnosticsShowTheLinkAndOpenItsLogPageOnlyWhileItsServerRuns)
{
    // A stopped server shows "(stopped)" with port 0, and missing service settings show "disabled
    // ?:? (v?)".
    EXPECT_EQ(vapp::SyncDiagnosticsText(sync), "Process ID = 4242\nHost OS = Linux\nInternal HTTP server\n"
                                               "\xBB (stopped) 127.0.0.1:0\n\nVedrin Synchro\n\xBB disabled ?:? (v?)");
    std::string content;
    // Clicking link 0 while the server is stopped gives the not-running message and opens nothing;
    // the dialog content equals SyncDiagnosticsText.
    Click(0, &content);
    services.AnswerMessageBox(ui::IDOK);
    vapp::ShowSyncDiagnostics(host);
    EXPECT_EQ(content, vapp::SyncDiagnosticsText(sync));
    ASSERT_EQ(services.Calls().size(), 1u);
    EXPECT_EQ(services.Calls()[0].messageBox.text, "The internal HTTP server is not running");
    EXPECT_TRUE(opened.empty());

    // A running server on port 8421 with service settings; the last line shows the service's host,
    // port and version.
    sync = {4242, "Linux", true, "127.0.0.1", 8421, vapp::SyncServiceSettings{"3.1", "443", "sync.example"}};
    EXPECT_EQ(vapp::SyncDiagnosticsText(sync).substr(vapp::SyncDiagnosticsText(sync).rfind('\n') + 1),
              "\xBB sync.example:443 (v3.1)");
    Click(0);
    Click(-1);
    vapp::ShowSyncDiagnostics(host);
    // The log page opened is built from the sync address and port, followed by "/Logs".
    EXPECT_EQ(opened, (std::vector<std::string>{"http://127.0.0.1:8421/Logs"}));
}

}  // namespace
