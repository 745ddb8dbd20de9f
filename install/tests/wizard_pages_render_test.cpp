// Every wizard page on screen, from the installer's French templates and from Parlow's German ones,
// rendered offscreen to PNG files in the test artifacts folder; and the background window behind them.
#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <iostream>
#include <memory>

#include "install/background_frame.h"
#include "install/background_window.h"
#include "install/end_pages.h"
#include "install/entry_pages.h"
#include "install/install_app.h"
#include "install/licence_page.h"
#include "install/progress_page.h"
#include "install/removed_files_page.h"
#include "install/tests/install_fixture.h"
#include "install/wizard_page.h"
#include "platform/qt/qt_driver.h"
#include "platform/qt/tests/qt_test_env.h"

namespace inst {
namespace {

// Latin-1 bytes are written as hex escapes. Where a letter follows, the literal is split, because
// "\xE9d" would be read as one escape and swallow the d.
const std::vector<std::string> kLicence = {"CONTRAT DE LICENCE", "", "1. Le logiciel est conc\xE9" "d\xE9 pour un poste.",
                                           "2. Toute copie est interdite."};
const std::vector<std::string> kFinalNet = {"Vedrin Vizadubilit\xE9 est install\xE9 sur le serveur.", "",
                                            "Lancez l'installation des postes depuis le dossier partag\xE9."};
const std::vector<std::string> kRemoved = {"/media/cdrom/vedrin32", "/media/cdrom/libvizadu-deu.so"};
const std::vector<std::string> kLaunch = {"Lancer Vedrin Vizadubilit\xE9", "\"/opt/Vedrin/vedrin32\""};

// The pages of one language, each filled as the run fills it.
std::vector<std::pair<std::string, std::unique_ptr<ui::Dialog>>> FilledPages(InstallApp& app)
{
    // Pages are owned as ui::Dialog so that the render loop treats each one alike. The paired name
    // becomes part of the PNG file name.
    std::vector<std::pair<std::string, std::unique_ptr<ui::Dialog>>> pages;
    auto destination = std::make_unique<DestinationPage>(app);
    destination->destDir = "/opt/Vedrin";
    destination->prompt = "Vedrin Vizadubilit\xE9 sera install\xE9 dans le dossier suivant.";
    destination->firstPage = true;
    pages.emplace_back("destination", std::move(destination));
    auto working = std::make_unique<WorkingFolderPage>(app);
    working->programPrompt = "Vedrin Vizadubilit\xE9 sera install\xE9 dans le dossier suivant.";
    working->programDirText = "/opt/Vedrin";
    // languageModule is checked to pick German text for the working-folder prompt when a language
    // library was loaded, so each run shows matching text.
    working->workPrompt = app.languageModule ? "Arbeitsordner f\xFCr neue Dokumente und Beispiele:"
                                             : "Dossier par d\xE9" "faut o\xF9 enregistrer les nouveaux documents cr\xE9\xE9s :";
    working->workDir = "/home/anne/Documents Vedrin";
    pages.emplace_back("working_folder", std::move(working));
    auto update = std::make_unique<UpdatePage>(app);
    update->productName = "Vedrin Vizadubilit\xE9";
    update->version = "1.0.0";
    update->folder = "/opt/Vedrin";
    pages.emplace_back("update", std::move(update));
    auto updateFolder = std::make_unique<UpdateFolderPage>(app);
    updateFolder->workDir = "/media/absent/Documents";
    pages.emplace_back("update_folder", std::move(updateFolder));
    pages.emplace_back("licence", std::make_unique<LicencePage>(app, kLicence));
    auto success = std::make_unique<SuccessPage>(app, kLaunch);
    success->text0 = "Vedrin Vizadubilit\xE9 a \xE9t\xE9 install\xE9.";
    success->desktopCaption = "Cr\xE9" "er une ic\xF4ne sur le bureau";
    success->desktopIcon = 1;
    pages.emplace_back("success", std::move(success));
    auto folders = std::make_unique<FoldersPage>(app);
    folders->text = "Les mises \xE0 jour de Vedrin sont publi\xE9" "es sur notre site.";
    folders->programDir = "/opt/Vedrin";
    folders->examplesDir = "/home/anne/Documents Vedrin/Exemples";
    folders->webAddress = "www.example.org/vedrin";
    pages.emplace_back("folders", std::move(folders));
    auto extensions = std::make_unique<ExtensionsSuccessPage>(app);
    extensions->text0 = "Les extensions ont \xE9t\xE9 install\xE9" "es.";
    pages.emplace_back("extensions", std::move(extensions));
    auto progress = std::make_unique<ProgressPage>(app);
    progress->caption = "Installation de Vedrin Vizadubilit\xE9 1.0.0";
    pages.emplace_back("progress", std::move(progress));
    pages.emplace_back("network", std::make_unique<NetworkSuccessPage>(app, kFinalNet));
    pages.emplace_back("removed_files", std::make_unique<RemovedFilesPage>(app, kRemoved));
    // The restart page has no class of its own, so a plain dialog is built from template 124 of
    // the loaded language.
    pages.emplace_back("restart", std::make_unique<ui::Dialog>(app.PageTemplate(124)));
    return pages;
}

void RenderPages(char letter, const char* suffix)
{
    test::TempRoot root;
    InstallApp app;
    // Only 'D' is expected to load a language library; loading 'F' is expected to fail and leave
    // the built-in templates.
    ASSERT_EQ(app.LoadLanguageLibrary(letter), letter == 'D');
    // Qt is started before any page creates its window.
    qttest::StartQt();
    SetWizardCaption("Installation de Vedrin Vizadubilit\xE9 1.0.0");
    SelectPageImage(1);
    // Each page is created, saved, read back and destroyed before the next one, so only one page
    // window exists at a time.
    for (auto& [name, page] : FilledPages(app)) {
        ASSERT_TRUE(page->Create()) << name;
        // The progress page alone gets a status message and 40 percent, so that its bar and text
        // appear in the picture.
        if (auto* progress = dynamic_cast<ProgressPage*>(page.get())) {
            progress->SetStatus(40029);
            progress->SetProgress(40);
        }
        // For example, the licence page in the French run is saved as install_page_licence_fr.png.
        const std::string file = std::string("install_page_") + name + "_" + suffix + ".png";
        const std::filesystem::path png = qttest::OutputDir() / file;
        ASSERT_TRUE(qtpeer::SaveDialogPng(*page, png.string())) << name;
        // The path is printed so the artifact can be found from the test log.
        std::cout << png.string() << "\n";
        const QImage image(QString::fromStdString(png.string()));
        EXPECT_FALSE(image.isNull()) << name;
        // Only pages whose template is 335 units wide are checked for the picture. For them, the
        // pixel an eighth of the way across and a sixth of the way down must be greener than it is
        // red.
        if (page->Template().cx == 335) {
            // The page picture fills its corner with the colour of picture 143.
            const QColor corner = image.pixelColor(image.width() / 8, image.height() / 6);
            EXPECT_GT(corner.green(), corner.red()) << name << " shows its picture";
        }
        page->DestroyWindow();
    }
    // The caption is global, so it is cleared for the tests that follow in the same process.
    SetWizardCaption("");
}

TEST(WizardPagesOnScreen, FrenchPagesRenderToPng)
{
    RenderPages('F', "fr");
}

TEST(WizardPagesOnScreen, GermanPagesRenderToPng)
{
    RenderPages('D', "de");
}

// A 24-bit bitmap file whose colour runs from one to the other, left to right.
std::string Gradient(int width, int height, QColor from, QColor to)
{
    // Writes a 32-bit value in little-endian byte order, lowest byte first, as the bitmap header
    // fields are laid out.
    auto put32 = [](std::string& out, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    // Bitmap rows are padded to a multiple of four bytes. A width of 400 gives 1200 bytes, already
    // a multiple; a width of 97 gives 291, rounded up to 292.
    const int stride = (width * 3 + 3) / 4 * 4;
    std::string file = "BM";
    // The file size is the 54 header bytes plus the padded rows, for example 54 + 1200 × 300 for
    // the 400 by 300 background.
    put32(file, static_cast<std::uint32_t>(54 + stride * height));
    put32(file, 0);
    // Pixel data starts at offset 54, after the 14-byte file header and the 40-byte info header
    // whose size is written next.
    put32(file, 54);
    put32(file, 40);
    put32(file, static_cast<std::uint32_t>(width));
    put32(file, static_cast<std::uint32_t>(height));
    // One colour plane and 24 bits per pixel, written as two little-endian 16-bit values.
    file += std::string("\x01\x00\x18\x00", 4);
    // Six zero fields fill the rest of the info header: compression, image size, two resolutions
    // and two colour counts.
    for (int i = 0; i < 6; ++i)
        put32(file, 0);
    // A positive height means rows are stored bottom-up. Every row here is identical, so the order
    // does not change the picture.
    for (int y = 0; y < height; ++y) {
        std::string row;
        for (int x = 0; x < width; ++x) {
            // Linear blend across the row: x = 0 gives the from colour and x = width - 1 gives the
            // to colour. A width of one would divide by zero, so both callers pass wider pictures.
            auto mix = [&](int a, int b) { return static_cast<char>(a + (b - a) * x / (width - 1)); };
            // Each pixel is stored as blue, green, red, the order 24-bit bitmaps use.
            row += {mix(from.blue(), to.blue()), mix(from.green(), to.green()), mix(from.red(), to.red())};
        }
        // Pads the row with zero bytes up to the stride computed above.
        row.resize(static_cast<std::size_t>(stride), '\0');
        file += row;
    }
    return file;
}

TEST(WizardPagesOnScreen, BackgroundWindowRendersToPng)
{
    test::TempRoot root;
    qttest::StartQt();
    // The background runs from dark blue to a lighter blue-green, and the small picture from red
    // to yellow. The pixel checks below rely on these colours to tell the two apart.
    test::TempRoot::Write(root / "fond.bmp", Gradient(400, 300, QColor(10, 40, 120), QColor(40, 140, 200)));
    test::TempRoot::Write(root / "logo.bmp", Gradient(96, 32, QColor(200, 30, 30), QColor(250, 200, 40)));
    const std::string source = root.Path().string() + "/";
    BackgroundWindow window;
    window.clientSize = {800, 600};
    window.ChooseBackground({"fond.bmp"}, source);
    window.SetSmallPicture({"logo.bmp"}, source);
    // The title holds double spaces. The caption check below expects single spaces, so the window
    // collapses them.
    window.SetTitle("Installation de  Vedrin Vizadubilit\xE9  1.0.0");
    BackgroundFrame frame(window);
    ASSERT_TRUE(frame.Create());
    EXPECT_EQ(frame.GetWindowText(), "Installation de Vedrin Vizadubilit\xE9 1.0.0");
    window.ShowProgress(40);
    // ShowProgress adds " - 40 %" to the caption, and the frame's text follows.
    EXPECT_EQ(frame.GetWindowText(), "Installation de Vedrin Vizadubilit\xE9 1.0.0 - 40 %") << "the caption follows";
    const std::filesystem::path png = qttest::OutputDir() / "install_background.png";
    ASSERT_TRUE(qtpeer::SaveDialogPng(frame, png.string()));
    std::cout << png.string() << "\n";
    const QImage image(QString::fromStdString(png.string()));
    // The saved image has the 800 by 600 client size set on the window.
    EXPECT_EQ(image.size(), QSize(800, 600));
    const QColor left = image.pixelColor(10, 590);
    const QColor right = image.pixelColor(780, 300);
    // At (10, 590) the stretched background is still near its dark-blue start, with blue about 120
    // and red about 10.
    EXPECT_GT(left.blue(), left.red() + 60) << "the background picture stretched over the window";
    // At x = 780 the 400-pixel background, stretched to 800, is near its right end, with green
    // close to 140 against about 40 on the left.
    EXPECT_GT(right.green(), left.green() + 60) << "its right edge at the window's right edge";
    // With its bottom-right corner 20 pixels in from the window corner, the 96 by 32 picture spans
    // x 684 to 780 and y 548 to 580. (732, 564) is its centre, where the red-to-yellow blend is
    // strongly red.
    const QColor logo = image.pixelColor(800 - 20 - 48, 600 - 20 - 16);
    EXPECT_GT(logo.red(), logo.blue() + 60) << "the small picture 20 pixels from the bottom-right corner";
    // (790, 590) lies inside the last 20 pixels of the corner, beyond the small picture, so it
    // must show the background.
    const QColor margin = image.pixelColor(800 - 10, 600 - 10);
    EXPECT_GT(margin.blue(), margin.red() + 60) << "the corner's last 20 pixels show the background";
    frame.DestroyWindow();
}

}  // namespace
}  // namespace inst
