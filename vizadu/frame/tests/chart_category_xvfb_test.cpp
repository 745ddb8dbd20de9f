// The real program on a real X server (Xvfb), typed into from outside (xdotool): in the chart of
// accounts, F2 in the new account's category field opens "Catégorie du compte"; "Passif" and the
// creditor box chosen there come back into the field, and the account stored with Enter and saved
// with Ctrl+S is a creditor liability in the file read back.
#include <gtest/gtest.h>

#include "vizadu/engine/core/vizadu.h"
#include "vizadu/frame/tests/program_xvfb.h"
#include "vizadu/res/res.h"

namespace {

class ChartCategoryXvfb : public xvfbprogram::ProgramOnXvfb {
protected:
    void SetUp() override
    {
        vizadu::res::InstallProgramResources();
        ProgramOnXvfb::SetUp();
        Add("1000");
        Add("4000", kCatCharge);
        SaveBooks("PlanCategorie.vdq");
    }
};

TEST_F(ChartCategoryXvfb, F2GivesTheNewAccountItsCategory)
{
    const std::string display = StartDisplay();
    if (display.empty()) GTEST_SKIP() << skipReason;
    plat::Process program(Program(display));

    // The chart through its tool bar button, then the number, the title and F2 in the category.
    std::vector<std::string> typing = {"search", "--sync", "--onlyvisible", "--class", "vedrin", "windowfocus",
                                       "--sync", "%1", "sleep", "1", "mousemove", "--window", "%1", "157", "34",
                                       "click", "1", "sleep", "1", "key", "--delay", "40"};
    for (const std::string& key : KeysOf("2100")) typing.push_back(key);
    typing.push_back("Tab");
    for (const std::string& key : KeysOf("Fournisseurs")) typing.push_back(key);
    for (const char* key : {"Tab", "F2"}) typing.push_back(key);
    EXPECT_EQ(Xdotool(display, typing), "");
    // "Passif", then a click on the creditor box.
    typing = {"search", "--sync", "--onlyvisible", "--name", "gorie du compte", "windowfocus", "--sync", "%1",
              "sleep", "0.5", "key", "alt+p", "sleep", "0.3", "mousemove", "--window", "%1", "24", "180", "click", "1"};
    EXPECT_EQ(Xdotool(display, typing), "") << "the category dialog did not open";
    Grab("vedrin32_account_category_xvfb.png");
    Xdotool(display, {"key", "Return"});
    typing = {"search", "--sync", "--onlyvisible", "--class", "vedrin", "windowfocus", "--sync", "%1", "sleep", "0.5"};
    EXPECT_EQ(Xdotool(display, typing), "");
    Grab("vedrin32_chart_category_field_xvfb.png");
    // The focus is on the type: on to the order, 1, and Enter stores the account.
    Xdotool(display, {"key", "--delay", "60", "Tab", "Tab", "Tab", "Tab", "1", "Return", "sleep", "0.5", "key", "ctrl+s"});
    Grab("vedrin32_chart_category_stored_xvfb.png");

    Compte* stored = nullptr;
    CVedrinDoc read;
    for (int i = 0; i < 50 && stored == nullptr; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (vapp::OpenBooks(read, books, vapp::ProgramMode{})) stored = CompteMapGet(read.GetVizadu(), "2100");
    }
    EXPECT_TRUE(CloseFromFileMenu(display, program));
    ASSERT_NE(stored, nullptr) << "the new account is not in the file";
    EXPECT_EQ(stored->category, kCatPassif);
    EXPECT_EQ(stored->debtorCreditor, 1) << "the creditor box";
    EXPECT_EQ(read.GetCompteTitre(*stored), "Fournisseurs");
    EXPECT_NE(CompteMapGet(read.GetVizadu(), "4000"), nullptr) << "the other accounts stay";
}

}  // namespace
