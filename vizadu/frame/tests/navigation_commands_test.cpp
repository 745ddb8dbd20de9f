// The document window's line moves and statement steps: the last entry of a day moves up past the
// other entry of its day and stays selected, the first line cannot move up and a line that is no
// multiple entry cannot move as one; the statement steps to the next account and back, over the
// accounts without movements unless the extract's own choice shows them.
#include <gtest/gtest.h>

#include "platform/ui/command.h"
#include "platform/ui/static_button.h"
#include "platform/ui/window.h"
#include "vizadu/document/chart/chart_state.h"
#include "vizadu/document/core/parts.h"
#include "vizadu/engine/core/ptrlist.h"
#include "vizadu/frame/tests/frame_books.h"
#include "vizadu/res/resource.h"
#include "vizadu/view/document_view.h"
#include "vizadu/view/pane_bars.h"

namespace frametest {
namespace {

class NavigationCommands : public FrameBooks {
protected:
    vview::CVedrinView* AddView() { return AddDocumentView(window, doc); }
    bool Enabled(int command)
    {
        ui::CmdUI cmd(command);
        window.UpdateCommandUI(cmd);
        return cmd.Enabled();
    }
    Montant AmountAt(int line) { return static_cast<const Ecriture*>(PtrListAt(doc.Selection(), line))->amount; }
};

TEST_F(NavigationCommands, TheSelectedEntryMovesPastTheOtherEntryOfItsDay)
{
    Post(docfiletest::Day(2026, 1, 20), "1000", "3000", 999);
    ASSERT_EQ(window.ShowPresentation(kind::kJournal), 1);
    vview::CVedrinView* view = AddView();
    ASSERT_EQ(AmountAt(20), 999);
    view->SetSelection(20, 20, false);
    EXPECT_TRUE(Enabled(ID_ECRIT_UP));
    EXPECT_FALSE(Enabled(ID_ECRIT_DOWN)) << "the last line";
    EXPECT_FALSE(Enabled(ID_ECRIT_MULTI_UP)) << "not a multiple entry";
    ASSERT_TRUE(window.ExecuteCommand(ID_ECRIT_UP));
    EXPECT_EQ(AmountAt(19), 999);
    EXPECT_EQ(AmountAt(20), 2000);
    EXPECT_EQ(view->GetSelLast(), 19) << "the moved entry stays selected";
    EXPECT_FALSE(Enabled(ID_ECRIT_UP)) << "an entry of another day is above it now";

    view->SetSelection(0, 0, false);
    EXPECT_FALSE(Enabled(ID_ECRIT_UP));
    doc.Etat().readOnly = 1;
    view->SetSelection(20, 20, false);
    EXPECT_FALSE(Enabled(ID_ECRIT_UP)) << "read-only books";
}

TEST_F(NavigationCommands, TheStatementStepsToTheNextAccountAndBack)
{
    for (int day = 1; day <= 3; ++day) Post(docfiletest::Day(2026, 2, day), "1000", "3000", 100);
    doc.SetCompteExtrait("1000");
    ASSERT_EQ(window.ShowPresentation(presentation::kExtrait), 1);
    ASSERT_TRUE(window.ExecuteCommand(ID_EXTRAIT_SUIVANT));
    EXPECT_EQ(doc.GetCompteExtrait(), "3000");
    EXPECT_EQ(doc.GetPresentationKind(), presentation::kExtrait);
    ASSERT_TRUE(window.ExecuteCommand(ID_EXTRAIT_PRECEDENT));
    EXPECT_EQ(doc.GetCompteExtrait(), "1000");
    ASSERT_TRUE(window.ExecuteCommand(ID_EXTRAIT_PRECEDENT));
    EXPECT_EQ(doc.GetCompteExtrait(), "1000") << "no account before the first";

    // An account without movements is stepped over unless the extract's own choice shows it.
    Add("2000");
    ASSERT_TRUE(window.ExecuteCommand(ID_EXTRAIT_SUIVANT));
    EXPECT_EQ(doc.GetCompteExtrait(), "3000");
    doc.ChartState().feuilletageExtrait.vides = true;
    ASSERT_TRUE(window.ExecuteCommand(ID_EXTRAIT_PRECEDENT));
    EXPECT_EQ(doc.GetCompteExtrait(), "2000");
}

// The "<" and ">" of the statement's title bar and the "Modifier" of the chart's: a click reaches the
// document window's command as the menu's would.
TEST_F(NavigationCommands, TheTitleBarsButtonsRunTheirCommands)
{
    Add("2000");
    Post(docfiletest::Day(2026, 2, 1), "2000", "3000", 100);
    doc.SetCompteExtrait("1000");
    ASSERT_EQ(window.ShowPresentation(presentation::kExtrait), 1);
    const struct {
        int button;
        const char* account;
    } clicks[] = {{vview::kBoutonSuivant, "2000"}, {vview::kBoutonSuivant, "3000"}, {vview::kBoutonPrecedent, "2000"}};
    for (const auto& click : clicks) {
        auto* button = dynamic_cast<ui::Button*>(window.TitlePane()->GetDlgItem(click.button));
        ASSERT_NE(button, nullptr);
        button->UserClick();
        ui::PumpMessages();
        EXPECT_EQ(doc.GetCompteExtrait(), click.account) << click.button;
        EXPECT_EQ(window.TitlePane()->GetTemplateId(), 1708) << "the statement is shown again";
    }
    ASSERT_EQ(window.ShowPresentation(kind::kPlan), 1);
    auto* modifier = dynamic_cast<ui::Button*>(window.TitlePane()->GetDlgItem(vview::kBoutonModifier));
    ASSERT_NE(modifier, nullptr);
    modifier->UserClick();
    ui::PumpMessages();
    EXPECT_FALSE(window.TitlePane()->GetDlgItem(vview::kBoutonModifier)->IsWindowVisible()) << "the chart is being changed";
}

}  // namespace
}  // namespace frametest
