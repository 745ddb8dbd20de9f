// The launcher's windows rendered offscreen to PNG files, to be looked at: the main dialog with its
// list, the same dialog with one program at a configured size, and the error window.
#include <QImage>
#include <iostream>

#include "netholm/error_box.h"
#include "netholm/launcher_texts.h"
#include "netholm/program_files.h"
#include "netholm/res/resource.h"
#include "netholm/tests/launcher_fixture.h"
#include "platform/qt/painter_dc.h"
#include "platform/qt/qt_driver.h"
#include "platform/qt/tests/qt_test_env.h"
#include "platform/ui/static_button.h"

namespace netholm::testing {
namespace {

// The welcome page served in every test: a coloured, centred heading, a paragraph, a rule and a
// link. "\xE9" "cran" is split because a hex escape would otherwise swallow the following 'c' as
// one more digit.
const char kPage[] =
    "<html>\n<body>\n"
    "<center><b><font size=4 color=navy>Intervention \xE0 distance</font></b></center>\n"
    "<p>Votre interlocuteur chez Corvant peut voir votre \xE9" "cran et vous aider.</p>\n"
    "<hr>\n"
    "<p>Conditions : la session se termine d\xE8s que vous fermez le logiciel. "
    "Voir <a href=\"https://corvant.example/aide\">l'aide en ligne</a>.</p>\n"
    "</body>\n</html>\n";

// Dark pixels: something was drawn there.
int DarkPixels(const QImage& image, QRect area)
{
    // Counts pixels whose grey level is below 110. bottom() and right() are inclusive, so QRect(0,
    // 0, 200, 40) checks exactly 8000 pixels.
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            dark += qGray(image.pixel(x, y)) < 110;
    return dark;
}

class DialogPictures : public LauncherFixture {
protected:
    void SetUp() override
    {
        // Qt and the font metrics are in place before the fixture builds the launcher, so dialogs
        // are measured with Qt's metrics.
        qttest::StartQt();
        ui::SetFontMetrics(&metrics_);
        LauncherFixture::SetUp();
        ServeWelcome(kPage);
        // Both tool paths answer 200 with a one-byte body and a length, so a request for either
        // listed program is answered.
        for (const char* path : {"/tools/one.sh", "/tools/two.sh"})
            server_.Serve(path, {200, "x", true});
    }
    void TearDown() override
    {
        // The reverse of SetUp: the fixture goes first, then the metrics pointer is cleared so
        // nothing points at metrics_ after the test.
        LauncherFixture::TearDown();
        ui::SetFontMetrics(nullptr);
    }
    // Renders the main dialog with a configuration; answers the picture.
    QImage RenderMain(const std::string& configuration, const char* name)
    {
        ServeConfiguration(configuration);
        ui::HeadlessDriver driver;
        CTolmeraLaunchDlg dialog(Environment());
        QImage image;
        const std::filesystem::path png = qttest::OutputDir() / name;
        // Runs once the modal dialog is up: it saves the dialog and ends it with IDCANCEL, so
        // DoModal returns and the PNG can be loaded back.
        driver.Expect([&](ui::Dialog& d) {
            EXPECT_TRUE(qtpeer::SaveDialogPng(d, png.string()));
            d.EndDialog(ui::IDCANCEL);
        });
        dialog.DoModal();
        // The path is printed so the picture can be found and looked at.
        std::cout << name << ": " << png.string() << "\n";
        return QImage(QString::fromStdString(png.string()));
    }
    qtpeer::QtFontMetrics metrics_;
};

TEST_F(DialogPictures, MainDialogWithItsList)
{
    QImage image = RenderMain("welcometext=Rovanconfig/welcome.htm\ndownloadfile1=/tools/one.sh\nfilename1=Assistant A\n"
                              "downloadfile2=/tools/two.sh\nfilename2=Assistant B\ndefault=2\n",
                              "netholm_main.png");
    ASSERT_FALSE(image.isNull());
    // The welcome page fills the upper half, which needs over 300 dark pixels. The list and its
    // label sit in the lower-right third of the width and quarter of the height.
    EXPECT_GT(DarkPixels(image, QRect(0, 0, image.width(), image.height() / 2)), 300) << "the welcome page";
    EXPECT_GT(DarkPixels(image, QRect(image.width() * 2 / 3, image.height() * 3 / 4, image.width() / 3 - 1,
                                      image.height() / 4 - 1)),
              30)
        << "the list and its label";
}

TEST_F(DialogPictures, OneProgramAtAConfiguredSize)
{
    QImage image = RenderMain("welcometext=Rovanconfig/welcome.htm\ndownloadfile1=/tools/one.sh\nfilename1=Assistant A\n"
                              "windowwidth=700\nwindowheight=520\n",
                              "netholm_one_program.png");
    ASSERT_FALSE(image.isNull());
    EXPECT_GE(image.width(), 690);
    EXPECT_GE(image.height(), 480);
    // Nothing on the right of the buttons: the list is hidden.
    EXPECT_EQ(DarkPixels(image, QRect(image.width() * 4 / 5, image.height() * 3 / 4, image.width() / 5 - 1,
                                      image.height() / 4 - 1)),
              0);
}

TEST_F(DialogPictures, DownloadAndWaitWindows)
{
    // A large program file, served with its own MD5 so the digest check passes.
    const std::string program = std::string(kMarkingProgram) + "# " + std::string(200000, 'p') + "\n";
    ServeConfiguration("welcometext=Rovanconfig/welcome.htm\ndownloadfile1=/tools/remote.sh\n");
    ServeProgram("/tools/remote.sh", program, Md5Hex(program));
    const std::filesystem::path downloadPng = qttest::OutputDir() / "netholm_download.png";
    const std::filesystem::path waitPng = qttest::OutputDir() / "netholm_wait.png";
    ui::HeadlessDriver driver;
    CTolmeraLaunchDlg dialog(Environment());
    // The three expectations run in order: the accept click in the main dialog, then the download
    // window, then the wait window.
    driver.Expect([](ui::Dialog& d) { d.GetButton(IDC_ACCEPT)->UserClick(); });
    driver.Expect([&](ui::Dialog& download) {
        for (int i = 0; i < 4; ++i)
            ui::HeadlessDriver::AdvanceTime(10);
        EXPECT_TRUE(qtpeer::SaveDialogPng(download, downloadPng.string()));
        // Up to 100 more steps of 10 let the download finish and its window end before the wait
        // window is expected.
        for (int i = 0; i < 100 && !download.IsEnded(); ++i)
            ui::HeadlessDriver::AdvanceTime(10);
    });
    driver.Expect([&](ui::Dialog& wait) {
        EXPECT_TRUE(qtpeer::SaveDialogPng(wait, waitPng.string()));
        wait.GetButton(ui::IDCANCEL)->UserClick();
    });
    // Cancel on the wait window still leaves the main dialog answering IDOK.
    EXPECT_EQ(dialog.DoModal(), ui::IDOK);
    ASSERT_TRUE(dialog.m_hLaunchedProcess);
    // Waits up to 5000 for the started program, so it has finished before the fixture is torn
    // down.
    dialog.m_hLaunchedProcess->Wait(5000);
    std::cout << "download: " << downloadPng.string() << "\nwait: " << waitPng.string() << "\n";
    for (const auto& png : {downloadPng, waitPng})
        EXPECT_GT(DarkPixels(QImage(QString::fromStdString(png.string())), QRect(0, 0, 200, 40)), 50) << png;
}

TEST_F(DialogPictures, ErrorWindow)
{
    ui::HeadlessDriver driver;
    const std::filesystem::path png = qttest::OutputDir() / "netholm_error.png";
    driver.Expect([&](ui::Dialog& d) {
        EXPECT_TRUE(qtpeer::SaveDialogPng(d, png.string()));
        d.UserKey(0x1B);
    });
    // Escape at the error window takes the details path, which shows a message box; its IDOK
    // answer is set up before the window opens.
    services_.AnswerMessageBox(ui::IDOK);
    ShowErrorBox(IDS_CANNOT_CREATE_FILE, "/home/anna/.local/share/Corvant/Tolmera/remote.sh", {},
                 IDS_DOWNLOAD_PROBLEM, 28);
    std::cout << "error window: " << png.string() << "\n";
    QImage image(QString::fromStdString(png.string()));
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(DarkPixels(image, image.rect()), 200);
    // The detailed text ends with error number 28 after a blank line.
    EXPECT_TRUE(MessageBoxTexts().back().ends_with("\r\n\r\nErreur num\xE9ro 28"));
}

}  // namespace
}  // namespace netholm::testing
