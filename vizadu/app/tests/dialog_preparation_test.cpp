// The common start of every dialog and message box: the Help button without page goes, an untitled
// dialog takes the program's name, the settings centre dialogs, a splash still showing fades or is
// cut short, and message boxes get their prepared text and the program's caption.
#include "vizadu/app/dialog_preparation.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/dialog_builder.h"
#include "platform/ui/messages.h"

namespace {

rc::DialogTemplate WithHelp(int id, const char* caption)
{
    namespace b = ui::build;
    rc::DialogTemplate t = b::Template(caption, 100, 60);
    t.id = id;
    t.controls = {b::DefPushButton(ui::IDOK, "OK", 5, 40, 40, 14), b::PushButton(57670, "Aide", 50, 40, 40, 14)};
    return t;
}

class DialogPreparationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        how.hasHelpTopic = [](int helpId) { return helpId == 0x20000 + 204; };
        how.programName = [] { return std::string("Vedrin Vizadubilit\xE9"); };
        how.dismissSplash = [this](bool shorten) { splash.push_back(shorten); };
        ui::SetDialogPreparer([this](ui::Dialog& d) { vapp::PrepareDialog(d, d.Template().id != 0 ? d.Template().id : -1, how); });
    }
    void TearDown() override { ui::SetDialogPreparer(nullptr); }
    bool HelpShown(int id, const char* caption, std::string* shownCaption = nullptr)
    {
        ui::Dialog dialog(WithHelp(id, caption));
        EXPECT_TRUE(dialog.Create());
        const bool shown = dialog.GetDlgItem(57670)->IsWindowVisible();
        if (shownCaption != nullptr) *shownCaption = dialog.GetWindowText();
        dialog.DestroyWindow();
        return shown;
    }
    vapp::DialogPreparation how;
    std::vector<bool> splash;
};

TEST_F(DialogPreparationTest, HelpButtonCaptionCentringAndTheSplash)
{
    EXPECT_TRUE(HelpShown(204, "Astuce")) << "a page exists";
    EXPECT_FALSE(HelpShown(205, "Astuce")) << "no page for the dialog";
    EXPECT_TRUE(HelpShown(0, "Astuce")) << "a dialog without help page keeps its button";
    std::string caption;
    HelpShown(204, "", &caption);
    EXPECT_EQ(caption, "Vedrin Vizadubilit\xE9");
    HelpShown(204, "Astuce", &caption);
    EXPECT_EQ(caption, "Astuce");
    EXPECT_EQ(splash, std::vector<bool>(5, false)) << "each dialog starts the splash's fade";

    how.centerDialogs = true;
    ui::Dialog dialog(WithHelp(204, "Astuce"));
    ASSERT_TRUE(dialog.Create());
    EXPECT_NE(dialog.GetStyle() & ui::DS_CENTER, 0u);
    dialog.DestroyWindow();

    // A pop-up without title bar (the splash) and a bar inside a window are left alone.
    for (const std::uint32_t style : {ui::WS_POPUP, ui::WS_CHILD | ui::WS_CAPTION}) {
        rc::DialogTemplate t = WithHelp(205, "");
        t.style = style;
        ui::Dialog other(t);
        ASSERT_TRUE(other.Create());
        EXPECT_TRUE(other.GetDlgItem(57670)->IsWindowVisible());
        EXPECT_EQ(other.GetWindowText(), "");
        EXPECT_EQ(other.GetStyle() & ui::DS_CENTER, 0u);
        other.DestroyWindow();
    }
    EXPECT_EQ(splash.size(), 6u) << "only the dialog with a title bar started the fade";
}

TEST_F(DialogPreparationTest, MessageBoxesGetTheirTextPreparedTheProgramsCaptionAndCutTheSplash)
{
    ui::MessageBoxRequest request{"Voulez-vous quitter ?", "", ui::MB_YESNO, 0};
    vapp::PrepareMessageBox(request, how);
    EXPECT_EQ(request.text, "Voulez-vous quitter\xA0?");
    EXPECT_EQ(request.caption, "Vedrin Vizadubilit\xE9");
    EXPECT_EQ(splash, std::vector<bool>{true}) << "a message box cuts the display short";
}

}  // namespace
