// "Astuce du jour" over a tips file of the test: the first tip after the comment and indented lines,
// the next one on "Astuce suivante", round to the first after the last; the position kept for the
// next opening; no window at all without a tips file. Rendered to a PNG to be looked at.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>

#include "app_test_sandbox.h"
#include "platform/qt/qt_driver.h"
#include "platform/ui/modal.h"
#include "vizadu/app/tip_dialog.h"
#include "vizadu/res/res.h"

namespace {

constexpr int kNext = 170;
constexpr int kTip = 172;

class TipDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
        qtpeer::EnsureApplication();
        vizadu::res::InstallProgramResources();
    }
    apptest::Sandbox sandbox;
    vapp::ProfileSection tips{plat::Hive::CurrentUser, "Software\\Corvant\\Vedrin comptabilit\xE9\\Tip"};
};

TEST_F(TipDialog, ShowsTheTipsInTurnAndContinuesWhereItStopped)
{
    const std::string file =
        sandbox.Write("Vedrin.tip", "; les astuces\nLa touche F3 montre le journal.\n  pas une astuce\n"
                                    "Ctrl+F filtre les \xE9\x63ritures de la pr\xE9sentation.\n")
            .string();
    ui::HeadlessDriver driver;
    {
        vapp::CTipDlg dialog(file, tips);
        ASSERT_TRUE(dialog.Create());
        EXPECT_EQ(dialog.GetDlgItemText(kTip), "La touche F3 montre le journal.");
        EXPECT_TRUE(dialog.GetDlgItem(kNext)->IsWindowEnabled());
        const std::filesystem::path png = apptest::PictureFolder(sandbox) / "tip_of_the_day.png";
        ASSERT_TRUE(qtpeer::SaveDialogPng(dialog, png.string()));
        EXPECT_FALSE(QImage(QString::fromStdString(png.string())).isNull());

        dialog.SendMessage(ui::WM_COMMAND, static_cast<ui::WPARAM>(kNext), 0);
        EXPECT_EQ(dialog.GetDlgItemText(kTip), "Ctrl+F filtre les \xE9\x63ritures de la pr\xE9sentation.");
        dialog.SendMessage(ui::WM_COMMAND, static_cast<ui::WPARAM>(kNext), 0);
        EXPECT_EQ(dialog.GetDlgItemText(kTip), "La touche F3 montre le journal.");
        dialog.SendMessage(ui::WM_COMMAND, static_cast<ui::WPARAM>(ui::IDOK), 0);
    }
    // The hidden start-up box writes back what was read.
    EXPECT_EQ(tips.GetInt("StartUp", -1), 0);
    vapp::CTipDlg again(file, tips);
    EXPECT_EQ(again.TipText(), "Ctrl+F filtre les \xE9\x63ritures de la pr\xE9sentation.");
}

TEST_F(TipDialog, WithoutATipsFileNothingIsShown)
{
    vapp::CTipDlg dialog(sandbox.Str("missing.tip"), tips);
    EXPECT_EQ(dialog.TipText(), "Le fichier des astuces n'existe pas.");
    EXPECT_EQ(dialog.DoModal(), ui::IDOK);
    EXPECT_EQ(dialog.GetDlgItem(kTip), nullptr) << "no window was made";
}

}  // namespace
