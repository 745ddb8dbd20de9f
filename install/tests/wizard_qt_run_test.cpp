// The installation driven through the wizard's pages on the Qt peer (offscreen), in front of the
// background window: each page is on screen when the user acts, and the installed tree is that of the
// unattended installation.
#include <gtest/gtest.h>

#include <vector>

#include "install/background_window.h"
#include "install/install_app.h"
#include "install/licence_page.h"
#include "install/run.h"
#include "install/tests/install_fixture.h"
#include "install/tests/wizard_run_fixture.h"
#include "install/wizard_pages.h"
#include "platform/qt/qt_driver.h"
#include "platform/qt/tests/qt_test_env.h"
#include "platform/ui/messages.h"
#include "platform/ui/static_button.h"

namespace inst {
namespace {

TEST(WizardOnScreen, InstallThroughTheQtPagesGivesTheUnattendedTree)
{
    const test::Tree unattended = test::UnattendedInstall();
    ASSERT_FALSE(unattended.empty());

    test::TempRoot root;
    test::MakeMedium(root / "medium");
    qttest::StartQt();
    test::DefaultAnswers answers;
    qtpeer::QtModalDriver driver;
    std::vector<int> shown;
    driver.onShown = [&shown](ui::Dialog& page, qtpeer::DialogPeer&) {
        const int id = page.Template().id;
        shown.push_back(id);
        if (id == 127)
            page.GetButton(LicencePage::kAccept)->UserClick();
        if (id == 128 && !page.IsDlgButtonChecked(1009))
            page.GetButton(1009)->UserClick();
        page.GetButton(id == 127 ? LicencePage::kNext : ui::IDOK)->UserClick();
    };
    InstallApp app;
    app.sourceFolder = (root / "medium").string() + "/";
    BackgroundWindow background;
    {
        WizardPages pages(&background);
        EXPECT_EQ(RunInstaller(app, pages, {}), kExitCompleted);
    }
    EXPECT_EQ(background.Caption(), "Installation de Vedrin Vizadubilit\xE9 1.0.0") << "the progress is gone";
    EXPECT_EQ(shown, (std::vector<int>{127, 104, 126, 128, 129}));
    EXPECT_TRUE(answers.texts.empty()) << answers.texts.front();
    test::ExpectSameTree(unattended, test::InstalledTree(root.Path()));
}

}  // namespace
}  // namespace inst
