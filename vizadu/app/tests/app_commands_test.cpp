// The application's commands without a document: the maker's pages with the values they are given
// made safe for an address, and the items the interface language and the suite's mode take away.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/print.h"
#include "platform/ui/services.h"
#include "vizadu/app/app_commands.h"
#include "vizadu/res/res.h"
#include "vizadu/res/resource.h"

namespace {

TEST(AppCommands, PagesGetTheirValuesEncodedAndTheVersionWithoutItsLastBlank)
{
    EXPECT_EQ(vapp::PercentEncoded("VDQ Linux&x=1"), "VDQ%20Linux%26x%3D1");
    EXPECT_EQ(vapp::PercentEncoded("\xE9t\xE9-1.2_~"), "%E9t%E9-1.2_~");
    EXPECT_EQ(vapp::UpdatePageAddress("https://maj/", "VDQ", "14.2.007 "), "https://maj/VDQ14.2.007");
    EXPECT_EQ(vapp::QuestionPageAddress("https://q/?url_key=%s&url_vers=%s", "a b", "14.2 "),
              "https://q/?url_key=a%20b&url_vers=14.2");
    // An address with fewer places than values takes what it has room for.
    EXPECT_EQ(vapp::QuestionPageAddress("https://q/?k=%s", "id", "1"), "https://q/?k=id");
}

class AppCommandRules : public ::testing::Test {
protected:
    void SetUp() override
    {
        vizadu::res::InstallProgramResources();
        vapp::AppCommandHost host;
        host.qmMode = [this] { return qm; };
        host.uiLanguage = [this] { return language; };
        host.owner = []() -> ui::Window* { return nullptr; };
        host.tipFile = [] { return std::string("/nonexistent/Vedrin.tip"); };
        host.tipSection = [] { return std::string("Software\\Corvant\\Test\\Tip"); };
        host.openAddress = [this](const std::string& address) {
            opened.push_back(address);
            return 33;
        };
        host.showHelp = [this](int helpId, int command) { topics.emplace_back(helpId, command); };
        vapp::RegisterAppCommands(app, std::move(host));
    }

    // Enabled and kept (true, false), or how the update left the menu item.
    std::pair<bool, bool> Update(int id)
    {
        ui::CmdUI item(id, true);
        app.UpdateCommandUI(item);
        return {item.Enabled(), item.Removed()};
    }

    ui::CmdTarget app;
    bool qm = false;
    std::string language = "FRA";
    std::vector<std::string> opened;
    std::vector<std::pair<int, int>> topics;
};

TEST_F(AppCommandRules, FrenchPagesLeaveOtherLanguagesAndTheFilesAndUpdatePageTheSuitesMode)
{
    struct Case {
        std::string language;
        bool qm;
        int id;
        bool enabled;
        bool removed;
    };
    const Case cases[] = {
        {"FRA", false, ID_MANUELS_AIDE_LIGNE, true, false}, {"DEU", false, ID_MANUELS_AIDE_LIGNE, false, true},
        {"ENG", false, ID_POSER_QUESTION, false, true},  {"FRA", false, ID_POSER_QUESTION, true, false},
        {"FRA", true, ID_APP_UPDATE, false, true},     {"DEU", false, ID_APP_UPDATE, true, false},
        {"DEU", true, vapp::ID_WEB_SITE, true, false},
        {"FRA", true, rc::ID_FILE_NEW, false, true},      {"FRA", false, rc::ID_FILE_NEW, true, false},
        {"DEU", true, rc::ID_FILE_OPEN, false, true},     {"DEU", false, rc::ID_FILE_OPEN, true, false},
        // How to use the help is told in French only: the item goes without being greyed.
        {"FRA", false, ID_UTILISER_AIDE, true, false},    {"DEU", false, ID_UTILISER_AIDE, true, true},
    };
    for (const Case& c : cases) {
        language = c.language;
        qm = c.qm;
        const auto [enabled, removed] = Update(c.id);
        EXPECT_EQ(enabled, c.enabled) << c.language << " " << c.qm << " " << c.id;
        EXPECT_EQ(removed, c.removed) << c.language << " " << c.qm << " " << c.id;
    }
    // Without a tips file the tip of the day leaves the menu.
    EXPECT_EQ(Update(57703), std::make_pair(false, true));
}

TEST_F(AppCommandRules, PagesOpenTheirAddresses)
{
    app.ExecuteCommand(vapp::ID_WEB_SITE);
    app.ExecuteCommand(ID_APP_UPDATE);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], "https://www.corvant.example/");
    EXPECT_EQ(opened[1].rfind("https://www.corvant.example/mise-a-jour/VDQ%20Linux", 0), 0u) << opened[1];
}

// The help menu's topics are the command's number above 0x10000 as a context topic; F1 shows the
// contents, Shift+F1 and Help the main window's topic.
TEST_F(AppCommandRules, HelpCommandsShowTheirTopics)
{
    for (const int id : {ID_NOUVEAUTES, ID_UTILISER_AIDE, ID_HELP_INDEX, ID_CONTEXT_HELP})
        app.ExecuteCommand(id);
    EXPECT_EQ(topics, (std::vector<std::pair<int, int>>{{98368, 1}, {98461, 1}, {0, 3}, {0x20002, 1}}));
}

// The printer set-up tells that the orientation is chosen in the page layout, only when the user
// changed it there; other changes and a cancelled dialog say nothing.
TEST_F(AppCommandRules, PrintSetupWarnsOnlyOfAChangedOrientation)
{
    ui::ScriptedPrintServices printer;
    ui::PrintServices* previousPrinter = &ui::CurrentPrintServices();
    ui::SetPrintServices(&printer);
    ui::ScriptedServices services;
    ui::Services* previous = &ui::CurrentServices();
    ui::SetServices(&services);

    ui::PageSetup narrowMargins;
    narrowMargins.marginLeft = 50;
    printer.AnswerPageSetup(narrowMargins);
    app.ExecuteCommand(ID_FILE_PRINT_SETUP);
    EXPECT_TRUE(services.Calls().empty()) << "only the margins changed";
    printer.AnswerPageSetup(std::nullopt);
    app.ExecuteCommand(ID_FILE_PRINT_SETUP);
    EXPECT_TRUE(services.Calls().empty()) << "cancelled";
    ui::PageSetup landscape = narrowMargins;
    landscape.landscape = true;
    printer.AnswerPageSetup(landscape);
    services.AnswerMessageBox(ui::IDOK);
    app.ExecuteCommand(ID_FILE_PRINT_SETUP);
    ASSERT_EQ(services.Calls().size(), 1u);
    EXPECT_EQ(services.Calls()[0].messageBox.text, "Si vous voulez mettre l'imprimante en mode\nportrait ou en mode "
                                                  "paysage, vous devez\nutiliser la commande Mise en page du menu Fichier.");
    EXPECT_EQ(services.Calls()[0].messageBox.type, ui::MB_OK | ui::MB_ICONINFORMATION);

    ui::SetServices(previous);
    ui::SetPrintServices(previousPrinter);
}

}  // namespace
