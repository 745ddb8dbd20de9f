// The dialogs as the user sees them, in French and in German, rendered offscreen to PNG files in the
// test artifacts folder.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <iostream>

#include "cambiol/main_doc.h"
#include "cambiol/res/cambiol_res.h"
#include "cambiol/tests/test_env.h"
#include "cambiol/tests/ui_test_helpers.h"
#include "cambiol/ui/about_dialog.h"
#include "cambiol/ui/currency_dialogs.h"
#include "cambiol/ui/download_dialog.h"
#include "cambiol/ui/options_dialog.h"
#include "libquessa/text_services.h"
#include "platform/qt/qt_driver.h"
#include "platform/qt/tests/qt_test_env.h"

using cambiol::test::TestEnv;
using cambiol::test::Utf8;
using cambiol::test::WriteBytes;

namespace {

// Parameterised by the resource language code, "FRA" or "DEU", so each dialog is rendered once per
// language.
class DialogPictures : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        qttest::StartQt();
        // SetUp fails when the German library cannot be loaded. TearDown goes back to French so
        // that later tests start from the program's own texts.
        ASSERT_TRUE(cambiol::res::SelectLanguage(GetParam()));
        // A table with the year 2024 and no currencies, for the document that the dialogs are
        // given.
        WriteBytes(env_.Table(), "YEAR=2024\r\n\r\n");
    }
    void TearDown() override { cambiol::res::SelectLanguage("FRA"); }

    // Renders a created dialog; answers the picture, empty when it could not be made.
    QImage Render(ui::Dialog& dialog, const std::string& name) {
        // The file name carries the dialog and the language, for example cambiol_options_DEU.png.
        const std::filesystem::path png =
            qttest::OutputDir() / ("cambiol_" + name + "_" + std::string(GetParam()) + ".png");
        // A dialog that cannot be created or saved gives a null image, and each render is checked
        // with isNull.
        if (!dialog.Create() || !qtpeer::SaveDialogPng(dialog, png.string())) return {};
        std::cout << name << ": " << png.string() << "\n";
        // The picture is read back from the saved file, so a PNG that was written but cannot be
        // read also counts as a failure.
        QImage image(QString::fromStdString(png.string()));
        dialog.DestroyWindow();
        return image;
    }

    TestEnv env_;
    qtpeer::QtModalDriver driver_;
};

TEST_P(DialogPictures, EveryDialogRendersInItsLanguage) {
    CMainDoc doc(CambiolSettings::FromRegistry(), env_.Table(), {});
    const bool german = std::string(GetParam()) == "DEU";

    CNewLineDlg line(doc);
    line.code = "USD";
    line.unit = 1;
    line.country = "Etats-Unis";
    EXPECT_FALSE(Render(line, "new_currency").isNull());
    // The window title shows that the texts come from the selected language's resources.
    EXPECT_EQ(Utf8(line.GetWindowText()), german ? "Neue Währung" : "Nouvelle monnaie");

    CNewYearDlg year(doc);
    year.year = 2025;
    EXPECT_FALSE(Render(year, "new_year").isNull());

    CNewRefDlg reference;
    reference.year = 2025;
    EXPECT_FALSE(Render(reference, "new_reference").isNull());

    CRenameDlg rename;
    rename.oldCode = "CHF";
    EXPECT_FALSE(Render(rename, "rename_reference").isNull());

    CConvertDlg convert;
    EXPECT_FALSE(Render(convert, "convert").isNull());

    CTCCLister lister;
    COptionsDlg options(lister);
    options.defaultFolder = "/usr/share/corvant";
    options.ownFolder = "/home/compta/cours";
    options.folderChoice = COptionsDlg::kOwnFolder;
    options.autoLoad = 1;
    EXPECT_FALSE(Render(options, "options").isNull());

    CAboutDlg about("https://www.corvant.ch/vedrin/afc-");
    // SiteUrl ends the given prefix with "d" in German and "f" in French.
    EXPECT_EQ(about.SiteUrl(), german ? "https://www.corvant.ch/vedrin/afc-d" : "https://www.corvant.ch/vedrin/afc-f");
    EXPECT_FALSE(Render(about, "about").isNull());

    CUniqueWordArray months;
    CDownloadModeDlg download(months, 2024);
    const QImage image = Render(download, "download");
    ASSERT_FALSE(image.isNull());
    // The width check rejects a download dialog that rendered but is 300 pixels wide or narrower.
    EXPECT_GT(image.width(), 300);
}

INSTANTIATE_TEST_SUITE_P(Languages, DialogPictures, ::testing::Values("FRA", "DEU"));

}  // namespace
