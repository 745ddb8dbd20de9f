// The language page on screen, from the installer's French template and from Parlow's German one,
// rendered offscreen to PNG files in the test artifacts folder. A field with a comma or an apostrophe
// is written in double quotes, as the script's field splitter needs.
#include <gtest/gtest.h>

#include <QImage>
#include <iostream>

#include "install/install_app.h"
#include "install/language_page.h"
#include "install/tests/install_fixture.h"
#include "platform/qt/qt_driver.h"
#include "platform/qt/tests/qt_test_env.h"
#include "platform/ui/lists.h"

namespace inst {
namespace {

const std::vector<std::string> kLines = {
    "12,F,Fran\xE7" "ais,OK,Annuler,Corvant Installation,"
    "\"Veuillez choisir la langue qui sera utilis\xE9" "e par l'assistant d'installation.\"",
    "7,D,Deutsch,OK,Abbrechen,Corvant Installation,"
    "\"W\xE4hlen Sie die Sprache aus, die w\xE4hrend der Installation benutzt werden soll.\"",
    "9,E,English,OK,Cancel,Corvant Setup,Please choose the language of the setup assistant.",
};

void RenderPage(char letter, const char* name)
{
    test::TempRoot root;
    InstallApp app;
    ASSERT_EQ(app.LoadLanguageLibrary(letter), letter == 'D');
    qttest::StartQt();
    LanguagePage page(app, kLines, letter, 0);
    ASSERT_TRUE(page.Create());
    const std::filesystem::path png = qttest::OutputDir() / (std::string(name) + ".png");
    ASSERT_TRUE(qtpeer::SaveDialogPng(page, png.string()));
    std::cout << name << ": " << png.string() << "\n";
    const QImage image(QString::fromStdString(png.string()));
    EXPECT_FALSE(image.isNull());
    EXPECT_GT(image.width(), image.height()) << "the page is wider than high, as its template";
    EXPECT_EQ(page.GetListBox(LanguagePage::kList)->GetCount(), 3);
    page.DestroyWindow();
}

TEST(LanguagePageOnScreen, FrenchAndGermanPagesRenderToPng)
{
    RenderPage('F', "install_language_page_fr");
    RenderPage('D', "install_language_page_de");
}

}  // namespace
}  // namespace inst
