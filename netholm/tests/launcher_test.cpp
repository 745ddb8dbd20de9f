// The main dialog run headless against the test server: the program list, the layout, the failures of
// the configuration, the checked download and start, and the background countdown.
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "netholm/launcher_texts.h"
#include "netholm/program_files.h"
#include "netholm/res/resource.h"
#include "netholm/tests/launcher_fixture.h"
#include "platform/ui/lists.h"
#include "platform/ui/static_button.h"

namespace netholm::testing {
namespace {

// The messages page most tests serve; only the word inside the paragraph is meant to reach the
// dialog as text.
const char kWelcome[] = "<html>\n<body>\n<p>Bienvenue</p>\n</body>\n</html>\n";

// Builds a configuration offering three programs, numbered 1 to 3, each with a download path and a
// display name; extra lines such as a default or a window size go after them.
std::string ThreePrograms(const char* extra = "")
{
    return std::string("welcometext=Rovanconfig/welcome.htm\n"
                       "downloadfile1=/tools/one.sh\nfilename1=One\n"
                       "downloadfile2=/tools/two.sh\nfilename2=Two\n"
                       "downloadfile3=/tools/three.sh\nfilename3=Three\n") +
           extra;
}

// A configuration with a single program, which makes the dialog hide its list.
std::string OneProgram(const char* extra = "")
{
    return std::string("welcometext=Rovanconfig/welcome.htm\ndownloadfile1=/tools/remote.sh\nfilename1=Remote\n") + extra;
}

// Lets the wait window poll until the started program has ended.
void WaitUntilEnded(ui::Dialog& wait)
{
    // At most 1000 rounds, each sleeping 2 ms of real time so the child process can finish and
    // moving the driver's clock by 50 ms so the wait window's timer checks again; the loop stops
    // as soon as the window has ended.
    for (int i = 0; i < 1000 && !wait.IsEnded(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ui::HeadlessDriver::AdvanceTime(50);
    }
}

// The empty subclass gives this file's tests their own suite name over the shared fixture.
class LauncherDialog : public LauncherFixture {};

TEST_F(LauncherDialog, ListsOnlyOfferedProgramsAndSelectsTheDefault)
{
    ServeConfiguration(ThreePrograms("default=3\n"));
    ServeWelcome(kWelcome);
    // Only one.sh and three.sh are served, and the list keeps only programs whose file the server
    // answers, so Two drops out.
    server_.Serve("/tools/one.sh", {200, "1", true});
    server_.Serve("/tools/three.sh", {200, "3", true});  // two.sh answers 404
    ui::HeadlessDriver driver;
    CTolmeraLaunchDlg dialog(Environment());
    driver.Expect([](ui::Dialog& d) {
        auto* list = d.GetComboBox(IDC_PROGRAM_LIST);
        ASSERT_EQ(list->GetCount(), 2);
        EXPECT_EQ(list->GetLBText(0), "One");
        EXPECT_EQ(list->GetLBText(1), "Three");
        // default=3 names the third configured program, which is list index 1 once Two is dropped.
        EXPECT_EQ(list->GetCurSel(), 1);
        EXPECT_TRUE(list->IsWindowVisible());
        EXPECT_EQ(d.GetDlgItemText(IDC_LIST_LABEL), LangText(IDS_CHOOSE_PROGRAM));
        EXPECT_EQ(d.GetDlgItemText(IDC_ACCEPT), LangText(IDS_ACCEPT));
        // Tags are dropped and the line break after the word becomes one space, so
        // "<p>Bienvenue</p>\n" shows as "Bienvenue ".
        EXPECT_EQ(d.GetDlgItemText(IDC_PAGE), "Bienvenue ");
        d.EndDialog(ui::IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), ui::IDCANCEL);
    // m_programCount still counts all three configured programs, including the one left out of the
    // list.
    EXPECT_EQ(dialog.m_programCount, 3);
}

TEST_F(LauncherDialog, OneProgramHidesTheListAndCentresTheButtons)
{
    // The file holds a backslash followed by n, and the button shows a real line break there, as
    // checked below.
    ServeConfiguration(OneProgram("accepttext=Accepter\\net lancer\n"));
    ServeWelcome(kWelcome);
    server_.Serve("/tools/remote.sh", {200, "r", true});
    ui::HeadlessDriver driver;
    CTolmeraLaunchDlg dialog(Environment());
    driver.Expect([](ui::Dialog& d) {
        EXPECT_FALSE(d.GetDlgItem(IDC_PROGRAM_LIST)->IsWindowVisible());
        EXPECT_FALSE(d.GetDlgItem(IDC_LIST_LABEL)->IsWindowVisible());
        int width = d.GetRect().Width();
        // Control 2 is checked together with the accept button; each must be centred across the
        // dialog's width.
        for (int id : {IDC_ACCEPT, 2}) {
            const ui::Rect& r = d.GetDlgItem(id)->GetRect();
            // Centred means left = (dialog width - button width) / 2 with integer division; for
            // example, a 400-pixel dialog and a 200-pixel button give left 100.
            EXPECT_EQ(r.left, (width - r.Width()) / 2) << id;
        }
        EXPECT_EQ(d.GetDlgItemText(IDC_ACCEPT), "Accepter\net lancer");
        d.EndDialog(ui::IDCANCEL);
    });
    dialog.DoModal();
}

TEST_F(LauncherDialog, ConfiguredSizeMovesTheButtonsAndGrowsThePage)
{
    ServeConfiguration(ThreePrograms("windowwidth=800\nwindowheight=600\n"));
    ServeWelcome(kWelcome);
    ui::HeadlessDriver driver;
    CTolmeraLaunchDlg dialog(Environment());
    driver.Expect([](ui::Dialog& d) {
        EXPECT_EQ(d.GetRect().Width(), 800);
        EXPECT_EQ(d.GetRect().Height(), 600);
        // Every control keeps its distance from the bottom edge that the template gave it.
        ui::Rect page = d.MapDialogRect({7, 7, 7 + 374, 7 + 176});
        // The template is 388 by 262 dialog units. Mapped to pixels, that is the dialog's size
        // before resizing, so growth is how much the configured 600 pixels add.
        ui::Rect dialogUnits = d.MapDialogRect({0, 0, 388, 262});
        // For example, if the template maps to 450 pixels high, growth is 150, and each control
        // anchored to the bottom moves down by 150.
        int growth = 600 - dialogUnits.Height();
        EXPECT_EQ(d.GetDlgItem(IDC_PAGE)->GetRect().bottom, page.bottom + growth);
        // The page also widens by exactly as much as the dialog widened.
        EXPECT_EQ(d.GetDlgItem(IDC_PAGE)->GetRect().right, page.right + 800 - dialogUnits.Width());
        EXPECT_EQ(d.GetDlgItem(IDC_ACCEPT)->GetRect().top, d.MapDialogRect({17, 190, 239, 220}).top + growth);
        EXPECT_EQ(d.GetDlgItem(2)->GetRect().bottom, d.MapDialogRect({17, 225, 239, 255}).bottom + growth);
        // Only the list's left edge is checked: it stays where the template put it.
        EXPECT_EQ(d.GetDlgItem(IDC_PROGRAM_LIST)->GetRect().left, d.MapDialogRect({248, 225, 338, 264}).left);
        d.EndDialog(ui::IDCANCEL);
    });
    dialog.DoModal();
}

TEST_F(LauncherDialog, ConfigurationFailuresShowTheErrorWindowAndEnd)
{
    // Each case runs its own server. The main text is read from the error window, and the detail
    // is read from the message box shown once the details are asked for.
    struct Case {
        const char* name;
        const char* configuration;  // null: the server has none
        bool welcome;
        // mainText is the resource id of the error window's main text.
        unsigned mainText;
        std::string detail;
    } cases[] = {
        {"not_received", nullptr, true, IDS_NO_INTERNET,
         "Le fichier de configuration \"Rovanconfig/config-f.txt\" sur \"127.0.0.1\" ne peut pas \xEAtre atteint."},
        {"line_without_equals", "welcometext=Rovanconfig/welcome.htm\nno equals here\n", true, IDS_OTHER_PROBLEM,
         "Fichier de configuration erron\xE9."},
        {"filename_given_twice", "welcometext=Rovanconfig/welcome.htm\ndownloadfile1=/a.sh\nfilename1=A\nfilename1=A\n",
         true, IDS_OTHER_PROBLEM, "Fichier de configuration erron\xE9."},
        {"no_messages_page", "welcometext=Rovanconfig/welcome.htm\ndownloadfile1=/a.sh\n", false, IDS_OTHER_PROBLEM,
         "Le fichier des messages initiaux \"Rovanconfig/welcome.htm\" sur \"127.0.0.1\" ne peut pas \xEAtre atteint."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The environment keeps all of the fixture's settings except the port, which moves to this
        // case's server.
        TestServer server;
        if (c.configuration)
            server.Serve("/Rovanconfig/config-f.txt", {200, c.configuration, true});
        if (c.welcome)
            server.Serve("/Rovanconfig/welcome.htm", {200, kWelcome, true});
        LauncherEnvironment environment = Environment();
        environment.server.port = server.Port();
        ui::HeadlessDriver driver;
        driver.Expect([&](ui::Dialog& box) {
            // The error window shows its main text in the control with the IDC_LIST_LABEL id.
            EXPECT_EQ(box.GetDlgItemText(IDC_LIST_LABEL), LangText(c.mainText));
            box.UserKey(0x1B);  // Escape asks for the details, as the Details button does
        });
        // One OK is queued per case for the details box; TearDown checks that none is left over.
        services_.AnswerMessageBox(ui::IDOK);
        CTolmeraLaunchDlg dialog(environment);
        EXPECT_EQ(dialog.DoModal(), ui::IDCANCEL);
        ASSERT_FALSE(MessageBoxTexts().empty());
        // Only the last box is compared, because boxes from earlier cases stay among the recorded
        // calls.
        EXPECT_EQ(MessageBoxTexts().back(), c.detail);
    }
}

TEST_F(LauncherDialog, NoServerShowsItsHost)
{
    LauncherEnvironment environment = Environment();
    {
        // Once this server is destroyed, its port has no listener, so connecting to it fails.
        TestServer gone;
        environment.server.port = gone.Port();
    }
    ui::HeadlessDriver driver;
    driver.Expect([](ui::Dialog& box) {
        EXPECT_EQ(box.GetDlgItemText(IDC_LIST_LABEL), LangText(IDS_NO_INTERNET));
        // Control 2 leads to the details box here, just as Escape does in the cases above.
        box.GetButton(2)->UserClick();
    });
    services_.AnswerMessageBox(ui::IDOK);
    CTolmeraLaunchDlg dialog(environment);
    EXPECT_EQ(dialog.DoModal(), ui::IDCANCEL);
    // With no server reachable, the detail names the host alone, not the configuration file.
    EXPECT_EQ(MessageBoxTexts(), (std::vector<std::string>{"Le serveur \"127.0.0.1\" ne peut pas \xEAtre atteint."}));
}

TEST_F(LauncherDialog, MessagesPageWithoutLengthIsReadToItsEnd)
{
    std::string words;
    // 5000 words of 5 to 8 bytes each ("mot0 " to "mot4999 "), which comes to more than 20000
    // bytes, as checked below.
    for (int i = 0; i < 5000; ++i)
        words += "mot" + std::to_string(i) + " ";
    ServeConfiguration(OneProgram());
    ServeWelcome("<body>\n" + words + "\nlast\n</body>\n", false);
    ui::HeadlessDriver driver;
    CTolmeraLaunchDlg dialog(Environment());
    driver.Expect([](ui::Dialog& d) { d.EndDialog(ui::IDCANCEL); });
    dialog.DoModal();
    EXPECT_GT(words.size(), 20000u);
    // Whitespace runs collapse to one space and leading whitespace is dropped. The words' trailing
    // space and the line break after it give one space, and "\nlast\n" adds the 5 bytes "last ".
    EXPECT_EQ(dialog.m_welcomeHtml.size(), words.size() + 5);
    EXPECT_TRUE(dialog.m_welcomeHtml == words + "last ");
}

TEST_F(LauncherDialog, MatchingLocalCopyStartsWithoutDownload)
{
    // The command runs the copy with two arguments; %TEMP_PATH% stands for the local program
    // folder.
    ServeConfiguration(OneProgram("command1=\"%TEMP_PATH%remote.sh\" --session 42\n"));
    ServeWelcome(kWelcome);
    // The published digest matches the local copy written below, so the copy is used as it is.
    ServeProgram("/tools/remote.sh", kMarkingProgram, Md5Hex(kMarkingProgram));
    const std::filesystem::path copy = folder_.ProgramFolder() / "remote.sh";
    WriteFile(copy, kMarkingProgram);
    // owner_all gives the copy mode 0700, so it can be run directly.
    std::filesystem::permissions(copy, std::filesystem::perms::owner_all);
    ui::HeadlessDriver driver;
    CTolmeraLaunchDlg dialog(Environment());
    driver.Expect([](ui::Dialog& d) { d.GetButton(IDC_ACCEPT)->UserClick(); });
    driver.Expect([](ui::Dialog& wait) {
        EXPECT_EQ(wait.GetWindowText(), LangText(IDS_LAUNCH_TITLE));
        WaitUntilEnded(wait);
    });
    // The main dialog ends with IDOK once the program has started.
    EXPECT_EQ(dialog.DoModal(), ui::IDOK);
    ASSERT_TRUE(dialog.m_hLaunchedProcess);
    dialog.m_hLaunchedProcess->Wait(5000);
    // echo writes the arguments without the program path, followed by a line feed.
    EXPECT_EQ(ReadFile(folder_.ProgramFolder() / "remote.sh.ran"), "--session 42\n");
    // Asked once, when the list was filled; never downloaded.
    auto requests = server_.Targets();
    EXPECT_EQ(std::count(requests.begin(), requests.end(), "/tools/remote.sh"), 1);
}

TEST_F(LauncherDialog, DownloadWithoutLengthIsCheckedAndStarted)
{
    // More than 50000 bytes served without a length, so the download has to read until the server
    // closes and still match the digest.
    const std::string program = std::string(kMarkingProgram) + "# " + std::string(50000, 'p') + "\n";
    ServeConfiguration(OneProgram());
    ServeWelcome(kWelcome);
    ServeProgram("/tools/remote.sh", program, Md5Hex(program), false);
    ui::HeadlessDriver driver;
    CTolmeraLaunchDlg dialog(Environment());
    driver.Expect([](ui::Dialog& d) { d.GetButton(IDC_ACCEPT)->UserClick(); });
    driver.Expect([](ui::Dialog& download) {
        EXPECT_EQ(download.GetDlgItemText(IDC_PAGE), LangText(IDS_DOWNLOADING));
        // Each round moves the clock by 10 ms so the download window can take in more data; at
        // most 100 rounds.
        for (int i = 0; i < 100 && !download.IsEnded(); ++i)
            ui::HeadlessDriver::AdvanceTime(10);
    });
    driver.Expect([](ui::Dialog& wait) { WaitUntilEnded(wait); });
    EXPECT_EQ(dialog.DoModal(), ui::IDOK);
    ASSERT_TRUE(dialog.m_hLaunchedProcess);
    dialog.m_hLaunchedProcess->Wait(5000);
    const std::filesystem::path copy = folder_.ProgramFolder() / "remote.sh";
    EXPECT_EQ(ReadFile(copy), program);
    EXPECT_TRUE(std::filesystem::exists(folder_.ProgramFolder() / "remote.sh.ran"));
    struct stat st {};
    ASSERT_EQ(::stat(copy.c_str(), &st), 0);
    // The downloaded copy is runnable by its owner only.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(LauncherDialog, DigestThatDoesNotMatchStartsNothing)
{
    struct Case {
        const char* name;
        std::string digest;
    } cases[] = {
        {"other_digest", Md5Hex("something else")},
        {"trailing_line_feed", Md5Hex(kMarkingProgram) + "\n"},
        {"none_published", ""},
    };
    // Each case must refuse the file: a wrong digest, a correct digest followed by one line feed,
    // and no digest at all.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestServer server;
        server.Serve("/Rovanconfig/config-f.txt", {200, OneProgram(), true});
        server.Serve("/Rovanconfig/welcome.htm", {200, kWelcome, true});
        server.Serve("/tools/remote.sh", {200, kMarkingProgram, true});
        // In the none_published case, no digest target is served.
        if (!c.digest.empty())
            server.Serve(DigestTarget("/tools/remote.sh"), {200, c.digest, true});
        LauncherEnvironment environment = Environment();
        environment.server.port = server.Port();
        ui::HeadlessDriver driver;
        CTolmeraLaunchDlg dialog(environment);
        driver.Expect([](ui::Dialog& d) {
            d.GetButton(IDC_ACCEPT)->UserClick();
            // A refused download leaves the main dialog open for another try; the test then closes
            // it.
            EXPECT_FALSE(d.IsEnded());
            d.EndDialog(ui::IDCANCEL);
        });
        driver.Expect([](ui::Dialog& download) {
            for (int i = 0; i < 100 && !download.IsEnded(); ++i)
                ui::HeadlessDriver::AdvanceTime(10);
        });
        // The OK answers the box saying the file cannot be downloaded.
        services_.AnswerMessageBox(ui::IDOK);
        EXPECT_EQ(dialog.DoModal(), ui::IDCANCEL);
        EXPECT_FALSE(dialog.m_hLaunchedProcess);
        EXPECT_EQ(MessageBoxTexts().back(), "Le fichier /tools/remote.sh\nne peut pas \xEAtre t\xE9l\xE9" "charg\xE9.");
        // Neither the refused file nor a part of it is left to be started later.
        EXPECT_TRUE(std::filesystem::is_empty(folder_.ProgramFolder()));
    }
}

TEST_F(LauncherDialog, CancelledDownloadStartsNothingAndLeavesNothing)
{
    // Cancel comes after a single 10 ms step on a file of more than 300000 bytes.
    const std::string program = std::string(kMarkingProgram) + "# " + std::string(300000, 'p') + "\n";
    ServeConfiguration(OneProgram());
    ServeWelcome(kWelcome);
    ServeProgram("/tools/remote.sh", program, Md5Hex(program));
    ui::HeadlessDriver driver;
    CTolmeraLaunchDlg dialog(Environment());
    driver.Expect([](ui::Dialog& d) {
        d.GetButton(IDC_ACCEPT)->UserClick();
        EXPECT_FALSE(d.IsEnded()) << "the main dialog stays open for another try";
        d.EndDialog(ui::IDCANCEL);
    });
    driver.Expect([](ui::Dialog& download) {
        ui::HeadlessDriver::AdvanceTime(10);  // one part arrives
        download.GetButton(ui::IDCANCEL)->UserClick();
    });
    EXPECT_EQ(dialog.DoModal(), ui::IDCANCEL);
    EXPECT_FALSE(dialog.m_hLaunchedProcess);
    // Nothing of the partial download remains in the program folder.
    EXPECT_TRUE(std::filesystem::is_empty(folder_.ProgramFolder()));
}

TEST_F(LauncherDialog, CountdownEndsAfter121TicksInTheBackground)
{
    ServeConfiguration(OneProgram());
    ServeWelcome(kWelcome);
    ui::HeadlessDriver driver;
    CTolmeraLaunchDlg dialog(Environment());
    driver.Expect([this](ui::Dialog& d) {
        // While none of the launcher's windows is in front, each 1000 ms tick counts toward the
        // end.
        inFront_ = false;
        for (int i = 0; i < 100; ++i)
            ui::HeadlessDriver::AdvanceTime(1000);
        // One tick with one of the launcher's own windows in front starts the two minutes again.
        inFront_ = true;
        ui::HeadlessDriver::AdvanceTime(1000);
        inFront_ = false;
        // After the reset, 120 background ticks leave the dialog open and the 121st ends it; the
        // 100 ticks before the reset count for nothing.
        for (int i = 0; i < 120; ++i)
            ui::HeadlessDriver::AdvanceTime(1000);
        EXPECT_FALSE(d.IsEnded());
        ui::HeadlessDriver::AdvanceTime(1000);
        EXPECT_TRUE(d.IsEnded());
    });
    // The countdown ends the dialog with IDCANCEL.
    EXPECT_EQ(dialog.DoModal(), ui::IDCANCEL);
}

}  // namespace
}  // namespace netholm::testing
