// The launcher's windows rendered offscreen to PNG files, to be looked at: the main dialog with its
// list, the same dialog with one program at a configured size, and the error window.
#include <QImage>
#include <iostream>

#include "netholm/error_box.h"
#include "netholm/launcher_texts.h"
#include "netholm/res/resource.h"
#include "netholm/tests/launcher_fixture.h"
#include "platform/qt/painter_dc.h"
#include "platform/qt/qt_driver.h"
#include "platform/qt/tests/qt_test_env.h"

namespace netholm::testing {
namespace {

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
        qttest::StartQt();
        ui::SetFontMetrics(&metrics_);
        LauncherFixture::SetUp();
        ServeWelcome(kPage);
        for (const char* path : {"/tools/one.sh", "/tools/two.sh"})
            server_.Serve(path, {200, "x", true});
    }
    void TearDown() override
    {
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
        driver.Expect([&](ui::Dialog& d) {
            EXPECT_TRUE(qtpeer::SaveDialogPng(d, png.string()));
            d.EndDialog(ui::IDCANCEL);
        });
        dialog.DoModal();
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

TEST_F(DialogPictures, ErrorWindow)
{
    ui::HeadlessDriver driver;
    const std::filesystem::path png = qttest::OutputDir() / "netholm_error.png";
    driver.Expect([&](ui::Dialog& d) {
        EXPECT_TRUE(qtpeer::SaveDialogPng(d, png.string()));
        d.UserKey(0x1B);
    });
    services_.AnswerMessageBox(ui::IDOK);
    ShowErrorBox(IDS_CANNOT_CREATE_FILE, "/home/anna/.local/share/Corvant/Tolmera/remote.sh", {},
                 IDS_DOWNLOAD_PROBLEM, 28);
    std::cout << "error window: " << png.string() << "\n";
    QImage image(QString::fromStdString(png.string()));
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(DarkPixels(image, image.rect()), 200);
    EXPECT_TRUE(MessageBoxTexts().back().ends_with("\r\n\r\nErreur num\xE9ro 28"));
}

}  // namespace
}  // namespace netholm::testing
