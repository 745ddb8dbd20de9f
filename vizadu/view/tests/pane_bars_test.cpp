// The presentation title bar: its templates and buttons, and its links, which post their command to
// the document's frame when clicked.
#include <gtest/gtest.h>

#include "platform/ui/frame.h"
#include "platform/ui/window.h"
#include "vizadu/fileformat/document/tests/docfile_test_util.h"
#include "vizadu/res/res.h"
#include "vizadu/view/pane_bars.h"

namespace {

// A frame that records the commands it receives.
class RecordingFrame : public ui::MDIChildWnd {
public:
    // Ids are kept in arrival order, so a test can compare the whole list of posted commands at
    // once.
    std::vector<int> commands;
    // Returning true claims every command as handled.
    bool OnCommand(int id) override
    {
        commands.push_back(id);
        return true;
    }
};

// Builds a journal document with one account, gives an owned title bar to the frame, and keeps a
// raw pointer to it; the bar gets its document and frame before the frame takes ownership.
class TitleBarTest : public docfiletest::DocBooks {
protected:
    // Runs once per suite, before any Recreate looks up its template by number.
    static void SetUpTestSuite() { vizadu::res::InstallProgramResources(); }
    void SetUp() override
    {
        DocBooks::SetUp();
        Add("1000");
        doc.SetPresentationKind(kind::kJournal);
        auto owned = std::make_unique<vview::CVedrinWdoPres>();
        owned->SetDocument(&doc);
        owned->SetFrame(&frame);
        // The frame now owns the bar; the pointer is valid as long as the frame, a member of the
        // fixture.
        bar = static_cast<vview::CVedrinWdoPres*>(frame.AddDialogBar(std::move(owned)));
    }
    // The journal filtered on a text.
    void ActivateFilter()
    {
        // Changes the journal's filter in place; the tests call this before Recreate so the title
        // line is built with the filter link.
        CFiltreEcritures* filter = doc.GetFiltreModifiable(kind::kJournal);
        filter->m_strLibelle = "loyer";
        filter->m_bUnCritere = 1;
    }
    // Delivers commands still waiting in the queue while the frame that receives them still
    // exists.
    void TearDown() override { ui::PumpMessages(); }

    RecordingFrame frame;
    vview::CVedrinWdoPres* bar = nullptr;
};

TEST_F(TitleBarTest, TemplatesCarryTheirButtons)
{
    ASSERT_TRUE(bar->Recreate(1707, false, true, 0));
    ASSERT_NE(bar->GetDlgItem(vview::kBoutonModifier), nullptr);
    EXPECT_TRUE(bar->GetDlgItem(vview::kBoutonModifier)->IsWindowVisible());
    // With the second argument true, the same template hides Modifier instead of dropping it.
    ASSERT_TRUE(bar->Recreate(1707, true, true, 0));
    EXPECT_FALSE(bar->GetDlgItem(vview::kBoutonModifier)->IsWindowVisible()) << "a read-only chart has no Modifier";
    ASSERT_TRUE(bar->Recreate(1708, false, false, 0));
    EXPECT_NE(bar->GetDlgItem(vview::kBoutonPrecedent), nullptr);
    EXPECT_NE(bar->GetDlgItem(vview::kBoutonSuivant), nullptr);
    // The title starts after the ">" button.
    const ui::Window* line = bar->GetDlgItem(vview::kLigneTitre);
    ASSERT_NE(line, nullptr);
    EXPECT_GT(line->GetRect().left, bar->GetDlgItem(vview::kBoutonSuivant)->GetRect().right - 1);
    ASSERT_TRUE(bar->Recreate(1564, false, false, 0));
    EXPECT_EQ(bar->GetDlgItem(vview::kBoutonModifier), nullptr);
    // An unknown template number makes Recreate fail.
    EXPECT_FALSE(bar->Recreate(4242, false, false, 0));
}

TEST_F(TitleBarTest, ModifierHidesWhileTheChartIsEdited)
{
    ASSERT_TRUE(bar->Recreate(1707, false, true, 0));
    bar->SetChartEditing(true);
    bar->OnSysColorChange();
    EXPECT_FALSE(bar->GetDlgItem(vview::kBoutonModifier)->IsWindowVisible());
}

TEST_F(TitleBarTest, ClickOnTheFilterLinkPostsTheFilterCommandToTheFrame)
{
    ActivateFilter();
    ASSERT_TRUE(bar->Recreate(1564, false, false, 0));
    // Find the x of the link by walking along the line.
    int linkX = -1;
    // Steps two pixels at a time along the row at y 5 and stops at the first x that hovers a link.
    for (int x = 0; x < 3000 && linkX < 0; x += 2) {
        bar->MouseMove({x, 5});
        if (bar->IsOverLink()) linkX = x;
    }
    ASSERT_GE(linkX, 0) << "no link found on the title line";
    EXPECT_EQ(bar->GetHotCommand(), vview::kLienFiltre);
    EXPECT_EQ(bar->GetDlgItem(vview::kLigneTitre)->GetCursorId(), ui::IDC_HAND);

    // Releasing clears the hover at once, but the command only reaches the frame after the queue
    // is pumped.
    bar->MouseUp({linkX, 5});
    EXPECT_FALSE(bar->IsOverLink());
    EXPECT_TRUE(frame.commands.empty()) << "the command is posted, not sent";
    ui::PumpMessages();
    EXPECT_EQ(frame.commands, std::vector<int>{vview::kLienFiltre});

    // A click on plain text runs nothing.
    bar->MouseUp({1, 5});
    ui::PumpMessages();
    EXPECT_EQ(frame.commands.size(), 1u);
}

TEST_F(TitleBarTest, HoverEndsWithinATimerPeriodOnceThePointerLeft)
{
    ActivateFilter();
    ASSERT_TRUE(bar->Recreate(1564, false, false, 0));
    for (int x = 0; x < 3000 && !bar->IsOverLink(); x += 2) bar->MouseMove({x, 5});
    ASSERT_TRUE(bar->IsOverLink());
    // Headless, the pointer is never found inside, so one timer period ends the hover and resets
    // the hot command to 0.
    ui::AdvanceTimers(100);  // headless: the pointer is never inside
    EXPECT_FALSE(bar->IsOverLink());
    EXPECT_EQ(bar->GetHotCommand(), 0);
}

}  // namespace
