// The main window's menu follows the interface language: German and English from their language
// libraries, French from the program itself, and the French menu where a library has none.
#include <gtest/gtest.h>

#include <memory>

#include "platform/rc/module.h"
#include "platform/ui/control_bars.h"
#include "platform/ui/menu.h"
#include "vizadu/app/main_frame.h"
#include "vizadu/res/res.h"

namespace {

class UiLanguage : public ::testing::Test {
protected:
    void SetUp() override { vizadu::res::InstallProgramResources(); }
    void TearDown() override { rc::SetCurrentModule(nullptr); }

    static std::string MenuTitle(vapp::CMainFrame& frame, int pos)
    {
        return frame.GetMenu() != nullptr ? frame.GetMenu()->GetMenuString(pos) : std::string("(no menu)");
    }
    // The text of the first item of the pop-up at `pos`.
    static std::string FirstItem(vapp::CMainFrame& frame, int pos)
    {
        ui::Menu* sub = frame.GetMenu() != nullptr ? frame.GetMenu()->GetSubMenu(pos) : nullptr;
        return sub != nullptr ? sub->GetMenuString(0) : std::string("(no pop-up)");
    }
};

TEST_F(UiLanguage, SwitchingTranslatesTheMenuAgain)
{
    vapp::CMainFrame frame("Vedrin", {});
    const struct {
        const char* code;
        const char* file;
        const char* options;
        const char* firstFileItem;
    } cases[] = {
        {"DEU", "&Datei", "&Optionen", "&Neu"},
        {"ENG", "&File", "&Options", "&New"},
        {"FRA", "&Fichier", "&Options", "&Nouveau"},
        {"DEU", "&Datei", "&Optionen", "&Neu"},
    };
    EXPECT_EQ(MenuTitle(frame, 0), "&Fichier");
    for (const auto& c : cases) {
        ASSERT_TRUE(frame.SelectUILanguage(c.code)) << c.code;
        EXPECT_EQ(MenuTitle(frame, 0), c.file) << c.code;
        EXPECT_EQ(MenuTitle(frame, 2), c.options) << c.code;
        EXPECT_EQ(FirstItem(frame, 0), c.firstFileItem) << c.code;
    }
}

TEST_F(UiLanguage, ToolTipsAndPromptsFollowTheLanguage)
{
    vapp::CMainFrame frame("Vedrin", {});
    const struct {
        const char* code;
        const char* journalTip;
        const char* filterPrompt;
    } cases[] = {
        {"DEU", "Journal (F3)", "Filtert die Buchungen der Darstellung"},
        {"ENG", "Journal (F3)", "Filters the presentation's entries"},
        {"FRA", "Journal des \xE9\x63ritures (F3)", "Filtre les \xE9\x63ritures de la pr\xE9sentation"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(frame.SelectUILanguage(c.code)) << c.code;
        EXPECT_EQ(ui::ToolBar::TooltipText(32768), c.journalTip) << c.code;
        EXPECT_EQ(ui::ToolBar::StatusPrompt(32777), c.filterPrompt) << c.code;
    }
}

TEST_F(UiLanguage, AMissingLibraryKeepsTheLanguageInUse)
{
    vapp::CMainFrame frame("Vedrin", {});
    ASSERT_TRUE(frame.SelectUILanguage("ENG"));
    EXPECT_FALSE(frame.SelectUILanguage("ITA"));
    EXPECT_EQ(MenuTitle(frame, 0), "&File");
    EXPECT_EQ(rc::CurrentLanguage(), "ENG");
}

TEST_F(UiLanguage, ALanguageWithoutTheMenuShowsTheFrenchOne)
{
    rc::Tables tables;
    tables.strings[57600] = "Nuovo";
    rc::SetCurrentModule(std::make_shared<rc::Module>(tables), "ITA");
    vapp::CMainFrame frame("Vedrin", {});
    EXPECT_EQ(MenuTitle(frame, 0), "&Fichier");
    EXPECT_EQ(FirstItem(frame, 0), "&Nouveau");
}

}  // namespace
