// A dialog of the platform on a real X server (Xvfb), typed into by keys that come from outside the
// program (xdotool), as a user types: the text reaches the model, the edit notifications come in
// Win32's order, Tab follows the template and Enter ends the dialog with IDOK.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTimer>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>
#include <csignal>
#include <unistd.h>

#include "platform/base/process.h"
#include "platform/qt/qt_driver.h"
#include "platform/qt/qt_services.h"
#include "platform/ui/dialog_builder.h"
#include "platform/ui/edit.h"
#include "platform/qt/tests/xvfb_server.h"
#include "platform/ui/tests/logging_dialog.h"

namespace {

using Log = std::vector<std::string>;

constexpr const char* kCaption = "Saisie au clavier Xvfb";

class TypedDialog : public ui::test::LoggingDialog {
public:
    TypedDialog() : LoggingDialog(Template()) {}
    std::string first, second, third;

    static rc::DialogTemplate Template() {
        using namespace ui::build;
        rc::DialogTemplate t = ui::build::Template(kCaption, 200, 80);
        t.controls = {
            EditText(101, 5, 5, 90, 12),
            EditText(103, 5, 22, 90, 12),  // before 102 in the template: Tab goes here first
            EditText(102, 5, 39, 90, 12),
            DefPushButton(ui::IDOK, "OK", 90, 60, 50, 14),
            PushButton(ui::IDCANCEL, "Annuler", 145, 60, 50, 14),
        };
        return t;
    }
    void OnOK() override {
        first = GetDlgItemText(101);
        second = GetDlgItemText(103);
        third = GetDlgItemText(102);
        log.push_back("OnOK");
        LoggingDialog::OnOK();
    }
};

// A display of the test's own server for the program's Qt; empty, with why in skip, when the machine
// cannot give one.
std::string StartDisplay(xvfbtest::XServer& server, std::string& skip) {
    if (!xvfbtest::OnPath("Xvfb") || !xvfbtest::OnPath("xdotool")) {
        skip = "Xvfb or xdotool is not installed (tools/setup.sh installs them)";
        return {};
    }
    const std::string display = server.Start();
    if (display.empty()) {
        skip = "Xvfb could not start a display here";
        return {};
    }
    setenv("DISPLAY", display.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    qtpeer::EnsureApplication();
    return display;
}

// What xdotool said once it ended, then the dialog's log, for a failure's message.
std::string Said(plat::Process* keys, const Log& log) {
    std::string said;
    if (keys != nullptr) {
        keys->Wait(5000);
        said = keys->ReadAllStdout() + keys->ReadStderr(4096);
    }
    for (const std::string& line : log) said += "\n  " + line;
    return said;
}

TEST(XvfbKeys, KeysTypedFromOutsideReachTheModelInWin32Order) {
    xvfbtest::XServer server;
    std::string skip;
    const std::string display = StartDisplay(server, skip);
    if (display.empty()) GTEST_SKIP() << skip;

    qtpeer::QtModalDriver driver;
    TypedDialog dlg;
    std::unique_ptr<plat::Process> keys;
    driver.onShown = [&](ui::Dialog& d, qtpeer::DialogPeer&) {
        dlg.log.push_back("-- shown");
        // The keys go to the window that has the X input focus; there is no window manager to give it.
        keys = std::make_unique<plat::Process>(plat::ProcessStart{
            // `key` takes the rest of the line: every key in one command, text and dialog keys alike.
            .argv = {"xdotool", "search", "--sync", "--name", kCaption, "windowfocus", "--sync", "%1",
                     "key", "--delay", "15", "a", "b", "Tab", "x", "9", "Tab", "z", "Return"},
            .environment = {{"DISPLAY", display}}, .pipeStdout = true, .pipeStderr = true});
        // A session that never ends the dialog fails instead of hanging.
        QTimer::singleShot(15000, [&d, &dlg] {
            dlg.log.push_back("-- time out with 101 \"" + d.GetDlgItemText(101) + "\", 103 \"" + d.GetDlgItemText(103) + "\"");
            if (!d.IsEnded()) d.EndDialog(ui::IDABORT);
        });
    };
    const int result = dlg.DoModal();
    const std::string said = Said(keys.get(), dlg.log);
    ASSERT_EQ(result, ui::IDOK) << said;
    EXPECT_EQ(dlg.first, "ab");
    EXPECT_EQ(dlg.second, "x9");
    EXPECT_EQ(dlg.third, "z");
    const Log expected{"101 EN_SETFOCUS", "-- shown",
                       "101 EN_UPDATE", "101 EN_CHANGE", "101 EN_UPDATE", "101 EN_CHANGE",
                       "101 EN_KILLFOCUS", "103 EN_SETFOCUS",
                       "103 EN_UPDATE", "103 EN_CHANGE", "103 EN_UPDATE", "103 EN_CHANGE",
                       "103 EN_KILLFOCUS", "102 EN_SETFOCUS",
                       "102 EN_UPDATE", "102 EN_CHANGE", "1 BN_CLICKED", "OnOK"};
    EXPECT_EQ(dlg.log, expected);
}

// A message box asked while a dialog runs: once Enter has closed it, the dialog has the keyboard again
// (Win32 gives the activation back to the owner), so the keys typed next reach its field with nothing
// giving it the focus from outside, and Enter ends it.
TEST(XvfbKeys, KeysAfterAMessageBoxReachTheWindowThatHadThem) {
    xvfbtest::XServer server;
    std::string skip;
    const std::string display = StartDisplay(server, skip);
    if (display.empty()) GTEST_SKIP() << skip;

    qtpeer::QtModalDriver driver;
    qtpeer::QtServices services;
    TypedDialog dlg;
    std::vector<std::unique_ptr<plat::Process>> keys;
    const auto xdotool = [&](std::vector<std::string> args) {
        args.insert(args.begin(), "xdotool");
        keys.push_back(std::make_unique<plat::Process>(
            plat::ProcessStart{.argv = args, .environment = {{"DISPLAY", display}}, .pipeStdout = true, .pipeStderr = true}));
    };
    int answer = 0;
    driver.onShown = [&](ui::Dialog& d, qtpeer::DialogPeer&) {
        xdotool({"search", "--sync", "--name", kCaption, "windowfocus", "--sync", "%1", "key", "a"});
        QTimer::singleShot(15000, [&d, &dlg] {
            dlg.log.push_back("-- time out with 101 \"" + d.GetDlgItemText(101) + "\"");
            if (!d.IsEnded()) d.EndDialog(ui::IDABORT);
        });
        // The question waits for the first key to have reached the dialog.
        QElapsedTimer waited;
        waited.start();
        while (d.GetDlgItemText(101).empty() && waited.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        // Every key comes from the keyboard (no window named), with the pointer away from every window,
        // so that only the keyboard focus decides where it goes: Enter closes the box, the rest follows.
        xdotool({"mousemove", "799", "599", "sleep", "1.5", "key", "Return", "sleep", "1", "key", "b", "c", "Return"});
        answer = services.MessageBox(nullptr, {"Continuer ?", "Question Xvfb", ui::MB_OKCANCEL});
    };
    const int result = dlg.DoModal();
    std::string said;
    for (const auto& k : keys) said += Said(k.get(), {});
    said += Said(nullptr, dlg.log);
    EXPECT_EQ(answer, ui::IDOK) << said;
    ASSERT_EQ(result, ui::IDOK) << said;
    EXPECT_EQ(dlg.first, "abc") << said;
}

}  // namespace
