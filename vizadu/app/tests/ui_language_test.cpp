// The main window's menu follows the interface language: German and English from their language
// libraries, French from the program itself, and the French menu where a library has none.
#include <gtest/gtest.h>

#include <memory>

#include "platform/rc/module.h"
#include "platform/ui/control_bars.h"
#include "platform/ui/menu.h"
#include "vizadu/app/keyboard_tables.h"
#include "vizadu/ui/menu_helpers.h"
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

// In French the save item shows the shortcut of the key scheme in use each time its pop-up opens; the
// other languages keep their menus' own shortcut texts, and an item without one stays as it is.
TEST_F(UiLanguage, TheSaveItemShowsTheShortcutOfTheKeySchemeInFrenchOnly)
{
    vapp::CMainFrame frame("Vedrin", {});
    const std::unique_ptr<ui::Menu> documentMenu = ui::LoadMenu(*rc::ProgramModule(), vapp::kDocumentMenuId);
    ASSERT_NE(documentMenu, nullptr);
    ui::Menu& file = *documentMenu->GetSubMenu(0);
    const int save = vizui::FindMenuItemPos(file, 57603);
    const int print = vizui::FindMenuItemPos(file, 57607);
    ASSERT_GE(save, 0);
    ASSERT_GE(print, 0);
    const struct {
        const char* code;
        bool useOld;
        const char* saveText;
    } cases[] = {
        {"FRA", false, "&Enregistrer\tCtrl+S"},
        {"FRA", true, "&Enregistrer\tCtrl+E"},
        {"FRA", false, "&Enregistrer\tCtrl+S"},
        {"DEU", true, "&Enregistrer\tCtrl+S"},  // the French menu's text as the last French pass left it
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(frame.SelectUILanguage(c.code)) << c.code;
        frame.ReloadAccelerators(c.useOld);
        frame.OnInitMenuPopup(file);
        EXPECT_EQ(file.GetMenuString(save), c.saveText) << c.code << " " << c.useOld;
        EXPECT_EQ(file.GetMenuString(print), "&Imprimer...") << "no shortcut to replace";
    }
    EXPECT_EQ(vapp::SchemeShortcutText(32779, true), "Ctrl+S");
    EXPECT_EQ(vapp::SchemeShortcutText(32778, false), "Ctrl+PageUp");
    EXPECT_EQ(vapp::SchemeShortcutText(57600, false), "");
}

}  // namespace
