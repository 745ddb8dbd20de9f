// The wizard's step table moved forward and back as the page buttons move it.
#include <gtest/gtest.h>

#include "install/wizard_sequence.h"

namespace inst {
namespace {

// The table of a new installation without licence text: skip, skip, folders, working folder, end.
WizardSequence NewInstallation()
{
    // Steps 0 and 1 are Skip, so the sequence opens on step 2. That Folders step counts as the
    // first: AtFirst is true there although it is not index 0.
    WizardSequence sequence;
    sequence.Set(0, PageKind::Skip);
    sequence.Set(1, PageKind::Skip);
    sequence.Set(2, PageKind::Folders);
    sequence.Set(3, PageKind::WorkingFolder);
    sequence.Set(4, PageKind::End);
    return sequence;
}

TEST(WizardSequence, FirstShownPageIsTheFirstAndBackStaysThere)
{
    WizardSequence sequence = NewInstallation();
    EXPECT_EQ(sequence.Current(), PageKind::Folders);
    EXPECT_TRUE(sequence.AtFirst()) << "its Back button is disabled";
    // Back from the first shown page finds no earlier shown step. Current stays where it was
    // rather than landing on a Skip step.
    sequence.Back();
    EXPECT_EQ(sequence.Current(), PageKind::Folders) << "back from the first page lands on it again";
    EXPECT_TRUE(sequence.Next());
    EXPECT_EQ(sequence.Current(), PageKind::WorkingFolder);
    EXPECT_FALSE(sequence.AtFirst());
    sequence.Back();
    EXPECT_EQ(sequence.Current(), PageKind::Folders);
    EXPECT_TRUE(sequence.Next());
    // Next answers false when the step it reaches is End. Here it moves from WorkingFolder to End,
    // and AtEnd turns true.
    EXPECT_FALSE(sequence.Next());
    EXPECT_TRUE(sequence.AtEnd());
    EXPECT_FALSE(sequence.Next()) << "the end step stays the end";
}

TEST(WizardSequence, BackPassesOverDoneSteps)
{
    WizardSequence sequence;
    sequence.Set(0, PageKind::Update);
    sequence.Set(1, PageKind::Licence);
    sequence.Set(2, PageKind::Folders);
    // This Skip lies between Folders and End, so one Next from Folders goes straight to End.
    sequence.Set(3, PageKind::Skip);
    sequence.Set(4, PageKind::End);
    EXPECT_EQ(sequence.Current(), PageKind::Update);
    EXPECT_TRUE(sequence.Next());
    EXPECT_EQ(sequence.Current(), PageKind::Licence);
    sequence.MarkDone();  // a licence already accepted by the previous installation
    EXPECT_TRUE(sequence.Next());
    EXPECT_EQ(sequence.Current(), PageKind::Folders);
    sequence.Back();
    EXPECT_EQ(sequence.Current(), PageKind::Update) << "the done licence step is passed over";
    EXPECT_TRUE(sequence.Next());
    EXPECT_EQ(sequence.Current(), PageKind::Folders) << "forward passes over it too";
    EXPECT_FALSE(sequence.Next());
    // Back from End lands on Folders, the last step shown before it, passing over the Skip step.
    sequence.Back();
    EXPECT_EQ(sequence.Current(), PageKind::Folders) << "a retry resumes on the last page";
}

}  // namespace
}  // namespace inst
