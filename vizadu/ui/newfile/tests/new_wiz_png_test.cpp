// Pictures of the new-file wizard's pages and of the save-format dialog, rendered offscreen into
// $VEDRIN_TEST_OUTPUT so that a person can look at them; the checks make sure each page is drawn with
// its picture band and that the wizard's buttons stand below the page.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <set>
#include <tuple>

#include "platform/ui/modal.h"
#include "platform/ui/services.h"
#include "vizadu/lifecycle/newfile/tests/newfile_fixture.h"
#include "vizadu/ui/newfile/fiduciary_save_warning.h"
#include "vizadu/ui/newfile/format_save_dialog.h"
#include "vizadu/ui/newfile/tests/wizard_walk.h"
#include "vizadu/ui/newfile/wizard_picture.h"
// The resources and Qt's headers last: they define macros.
#include "vizadu/res/res.h"

#include <QImage>

#include "platform/qt/painter_dc.h"
#include "platform/qt/qt_driver.h"
#include "platform/qt/tests/qt_test_env.h"

namespace {

using namespace vizui;

class WizardPictures : public newfiletest::NewFileFolder {
protected:
    void SetUp() override
    {
        NewFileFolder::SetUp();
        // Only sets offscreen when the variable is unset, so a platform the caller chose is kept;
        // it must be set before EnsureApplication, since Qt reads it when the application starts.
        if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
        qtpeer::EnsureApplication();
        // The layout measures text with Qt's metrics, so the saved pictures match what Qt draws.
        ui::SetFontMetrics(&metrics);
        vizadu::res::InstallProgramResources();
        ui::SetServices(&services);
    }
    void TearDown() override
    {
        // Clears the global pointers before the fixture's members they point to are destroyed.
        ui::SetServices(nullptr);
        ui::SetFontMetrics(nullptr);
        NewFileFolder::TearDown();
    }
    qtpeer::QtFontMetrics metrics;
    ui::HeadlessDriver driver;
    ui::ScriptedServices services;
};

TEST_F(WizardPictures, EveryPageOfTheRoads)
{
    struct Road {
        const char* name;
        int method;
        bool basedOnFile;
    };
    // Three roads: the effective method, the net tax rate method (1), and the road based on an
    // existing file.
    const Road roads[] = {{"effective", 0, false}, {"net_tax", 1, false}, {"based_on", 0, true}};
    std::set<unsigned> pictured;
    for (const Road& road : roads) {
        CNewVizaduWizMain wizard(newfile::ListeModeles(VEDRIN_MODELS_DIR), 2026, dir_.string());
        newwiztest::Walk walk;
        walk.model = "FRA-PME_20.vdq";
        walk.method = road.method;
        walk.basedOnFile = road.basedOnFile;
        walk.folder = dir_.string() + "/";
        driver.Expect([&](ui::Dialog&) {
            newwiztest::PlayWalk(wizard, walk, [&](CNewVizaduWizMain& w) {
                const unsigned id = w.GetActivePage()->ResourceId();
                // insert gives false for an id already seen, so a page shared by several roads is
                // saved and checked once.
                if (!pictured.insert(id).second) return;
                const std::filesystem::path png = qttest::OutputDir() / ("new_wizard_" + std::to_string(id) + ".png");
                ASSERT_TRUE(qtpeer::SaveDialogPng(w, png.string()));
                std::cout << png.filename().string() << ": " << png.string() << "\n";
                const QImage image(QString::fromStdString(png.string()));
                const ui::Rect page = w.GetActivePage()->GetRect();
                // The band of the page's picture on the left, white on the right of it, and the
                // buttons below the page.
                const QColor band = image.pixelColor(page.left + 4, page.top + page.Height() / 2);
                EXPECT_LT(band.red() + band.green() + band.blue(), 3 * 230) << id;
                // The bottom right of the page, 3 pixels in, must be pure white.
                const QColor right = image.pixelColor(page.right - 3, page.bottom - 3);
                EXPECT_EQ(right, QColor(255, 255, 255)) << id;
                // Next's top edge must lie at or below the page's bottom edge.
                EXPECT_GE(w.GetDlgItem(kWizNext)->GetRect().top, page.bottom) << id;
            });
        });
        // DoModal calls the driver's expectation, which plays the walk and takes the pictures.
        wizard.DoModal();
    }
    // Counts distinct page ids over all three roads.
    EXPECT_EQ(pictured.size(), 14u);  // every page of the wizard
}

TEST_F(WizardPictures, SaveFormatDialogWithLosses)
{
    // The empty TestBody makes the fixture class instantiable, so its SetUp and helpers can be
    // used by hand inside this test.
    struct Books : docfiletest::DocBooks {
        void TestBody() override {}
    } books;
    books.SetUp();
    books.Add("1000", kCatActif)->debtorCreditor = 1;
    books.Add("3000", kCatProduit);
    books.Post(docfiletest::Day(2026, 1, 5), "1000", "3000", 12345)->SetGroupe("G1");
    books.Post(docfiletest::Day(2026, 1, 6), "1000", "3000", 500)->SetMarquee(true);
    CFormatSaveDlg dialog;
    dialog.m_pDoc = &books.doc;
    // Created modeless so it can be captured, changed, and captured again.
    ASSERT_TRUE(dialog.Create());
    const std::filesystem::path collapsed = qttest::OutputDir() / "format_save_current.png";
    ASSERT_TRUE(qtpeer::SaveDialogPng(dialog, collapsed.string()));
    // The height with the newest format selected, before the dialog grows.
    const int shortHeight = dialog.GetRect().Height();
    // Row 9 is a format that loses what these books use, so the dialog grows to list it; the
    // height checks below rely on that.
    dialog.GetListBox(kFormatList)->UserSelect(9);
    const std::filesystem::path expanded = qttest::OutputDir() / "format_save_older.png";
    ASSERT_TRUE(qtpeer::SaveDialogPng(dialog, expanded.string()));
    std::cout << "format_save: " << collapsed.string() << " " << expanded.string() << "\n";
    EXPECT_GT(dialog.GetRect().Height(), shortHeight);
    // The saved image must take the grown height, not the earlier short one.
    EXPECT_EQ(QImage(QString::fromStdString(expanded.string())).height(), dialog.GetRect().Height());
    // Created with Create rather than DoModal, so the window is destroyed by hand.
    dialog.DestroyWindow();
}

// The fiduciary's warning in both variants: the save text, or the backup text, stands in bold.
TEST_F(WizardPictures, FiduciaryWarningInItsTwoVariants)
{
    // Each tuple holds the variant, the picture's file name, and a word its warning text must
    // contain.
    for (const auto& [variant, name, text] :
         {std::tuple{FiduciaryWarning::kSave, "fiduciary_warning_save.png", "enregistr\xE9"},
          std::tuple{FiduciaryWarning::kBackup, "fiduciary_warning_backup.png", "sauvegard\xE9"}}) {
        CFiduciaryWarningDlg dialog(variant);
        ASSERT_TRUE(dialog.Create());
        // The word's presence shows which variant's text was loaded.
        EXPECT_NE(dialog.GetDlgItemText(kWarningText).find(text), std::string::npos) << name;
        const std::filesystem::path png = qttest::OutputDir() / name;
        ASSERT_TRUE(qtpeer::SaveDialogPng(dialog, png.string()));
        std::cout << name << ": " << png.string() << "\n";
        EXPECT_EQ(QImage(QString::fromStdString(png.string())).height(), dialog.GetRect().Height());
        dialog.DestroyWindow();
    }
}

}  // namespace
