// Search steps: forward and backward from the selection or the last hit, one wrap, then 41207.
#include <gtest/gtest.h>

#include "platform/ui/services.h"
#include "view_books.h"
#include "vizadu/view/search_step.h"

namespace {

class SearchSteps : public viewtest::ViewBooks {
protected:
    void SetUp() override
    {
        ViewBooks::SetUp();
        ui::SetServices(&services);
        ShowJournal();
        MakeView(760, 400);
    }
    void TearDown() override
    {
        EXPECT_EQ(services.PendingAnswers(), 0u);
        ui::SetServices(nullptr);
    }
    int Messages() const { return static_cast<int>(services.Calls().size()); }

    ui::ScriptedServices services;
    vview::SearchStepper stepper;
};

TEST_F(SearchSteps, ForwardAndBackwardWrapOnceAroundThePresentation)
{
    vview::CellTextSearch sale(doc, "VENTE");  // lines 0 and 7, compared without case
    EXPECT_TRUE(stepper.SearchStep(0, *view, &sale));
    EXPECT_EQ(view->GetSelFirst(), 0);
    EXPECT_TRUE(stepper.SearchStep(0, *view, &sale));
    EXPECT_EQ(view->GetSelFirst(), 7);
    // Past the last hit the search wraps to the first one without a message.
    EXPECT_TRUE(stepper.SearchStep(0, *view, &sale));
    EXPECT_EQ(view->GetSelFirst(), 0);
    EXPECT_TRUE(stepper.SearchStep(1, *view, &sale));
    EXPECT_EQ(view->GetSelFirst(), 7);
    EXPECT_EQ(Messages(), 0);
    // The selection is the document's too.
    EXPECT_EQ(doc.PresentationEtat().selectionPremiere, 7);
}

TEST_F(SearchSteps, NothingFoundAfterOneWrapShows41207AndTheNextStepStartsOver)
{
    vview::CellTextSearch none(doc, "introuvable");
    services.AnswerMessageBox(ui::IDOK);
    EXPECT_FALSE(stepper.SearchStep(0, *view, &none));
    ASSERT_EQ(Messages(), 1);
    EXPECT_EQ(services.Calls()[0].messageBox.text, "Aucun r\xE9sultat n'a \xE9t\xE9 trouv\xE9.");
    services.AnswerMessageBox(ui::IDOK);
    EXPECT_FALSE(stepper.SearchStep(1, *view, &none));
    EXPECT_EQ(Messages(), 2);
    // A presentation without search criteria answers the same after its wrap.
    services.AnswerMessageBox(ui::IDOK);
    EXPECT_FALSE(stepper.SearchStep(0, *view, nullptr));
    EXPECT_EQ(Messages(), 3);
    // Other directions do nothing.
    EXPECT_FALSE(stepper.SearchStep(2, *view, &none));
    EXPECT_EQ(Messages(), 3);
}

TEST_F(SearchSteps, WithoutSelectionTheStepGoesOnAfterTheLastHit)
{
    vview::CellTextSearch payments(doc, "paiement");  // lines 3 to 5
    EXPECT_TRUE(stepper.SearchStep(0, *view, &payments));
    EXPECT_EQ(view->GetSelFirst(), 3);
    view->SetSelection(-1, -1, true);
    EXPECT_TRUE(stepper.SearchStep(0, *view, &payments));
    EXPECT_EQ(view->GetSelFirst(), 4);
    // A filter change forgets the last hit: the next step starts over.
    stepper.ClearSearchRun();
    view->SetSelection(-1, -1, true);
    EXPECT_TRUE(stepper.SearchStep(0, *view, &payments));
    EXPECT_EQ(view->GetSelFirst(), 3);
}

}  // namespace
