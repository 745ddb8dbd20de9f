/*
 * Drives SaveModified through its hooks: the first question, the second question asked after a
 * refusal once enough time has passed since the last save, the logged event and the unsaved state
 * written to the backup folder. SaveModified returns whether the document may close.
 * DurationSinceSave turns the time since the last save into the unit and count that the second
 * question shows.
 */
#include <vector>

#include "platform/base/clock.h"
#include "vizadu/lifecycle/close_document.h"
#include "vizadu/lifecycle/tests/lifecycle_fixture.h"

namespace {

using lifecycle::SaveAgainAnswer;
using lifecycle::SaveAnswer;
using lifecycle::UnsavedDuration;

// Fixed current time in file-time units, so every duration is an exact number of minutes.
constexpr std::int64_t kNow = 134000000000000000;

class CloseDocumentTest : public LifecycleFolder {
protected:
    // A document whose last save lies `minutes` ago; its unsaved state goes to the backup folder.
    bool Close(int minutes, SaveAnswer answer, SaveAgainAnswer again = SaveAgainAnswer::kCloseWithoutSaving,
               bool askTwice = true)
    {
        lifecycle::CloseState state;
        state.askTwice = askTwice;
        // The last save lies the given number of minutes before the fixed now.
        state.lastSaveFileTime = kNow - minutes * plat::kFileTimePerMinute;
        state.nowFileTime = kNow;
        lifecycle::CloseHooks hooks;
        hooks.isModified = [this] { return modified; };
        hooks.askSave = [answer] { return answer; };
        // A save always succeeds here and clears the modified flag, as a real save would.
        hooks.save = [this] {
            modified = false;
            return true;
        };
        // Records each duration shown, so a test can tell whether the second question was asked.
        hooks.askAgain = [this, again](const UnsavedDuration& duration) {
            asked.push_back(duration);
            return again;
        };
        hooks.logEvent = [this](int event) { events.push_back(event); };
        // Writes the "unsaved books" archive to firm.vdqbk, where the tests then read Autosav.bak.
        hooks.writeUnsavedState = [this] {
            lifecycle::WriteUnsavedStateArchive(Path("firm.vdqbk"), Books("unsaved books"));
        };
        return lifecycle::SaveModified(state, hooks);
    }

    // Starts true so the first question is reached; a save sets it back to false.
    bool modified = true;
    std::vector<UnsavedDuration> asked;
    std::vector<int> events;
};

TEST_F(CloseDocumentTest, NoAfterMoreThanTwoMinutesAsksAgainAndKeepsTheUnsavedState)
{
    // Five minutes and No: one second question showing five minutes, and the document closes.
    EXPECT_TRUE(Close(5, SaveAnswer::kNo));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].unit, UnsavedDuration::Unit::kMinutes);
    EXPECT_EQ(asked[0].count, 5);
    EXPECT_EQ(events, std::vector<int>{lifecycle::kEventSaveCancelledTwice});
    EXPECT_EQ(Get(Path("firm.vdqbk/Autosav.bak")), "unsaved books");
}

TEST_F(CloseDocumentTest, TheSecondQuestionsAnswersAndItsSilenceUnderTwoMinutes)
{
    EXPECT_FALSE(Close(5, SaveAnswer::kNo, SaveAgainAnswer::kCancel)) << "Annuler keeps the document open";
    // Cancelling at the second question writes no unsaved state and logs no event, since events
    // later holds only the next close's entry.
    EXPECT_FALSE(std::filesystem::exists(Path("firm.vdqbk/Autosav.bak")));

    asked.clear();
    EXPECT_TRUE(Close(1, SaveAnswer::kNo));
    EXPECT_TRUE(asked.empty()) << "under two minutes the question closes by itself unseen";
    EXPECT_EQ(events, std::vector<int>{lifecycle::kEventSaveCancelled});
    // The unsaved state is kept even though no second question was shown.
    EXPECT_TRUE(std::filesystem::exists(Path("firm.vdqbk/Autosav.bak")));

    events.clear();
    EXPECT_TRUE(Close(30, SaveAnswer::kNo, SaveAgainAnswer::kCloseWithoutSaving, false));
    EXPECT_TRUE(asked.empty()) << "OnCloseAskTwice off";
    EXPECT_EQ(events, std::vector<int>{lifecycle::kEventSaveCancelled});

    events.clear();
    EXPECT_TRUE(Close(30, SaveAnswer::kYes));
    EXPECT_TRUE(events.empty()) << "a saved document leaves nothing to keep";
    // Set again because the save of the close before it cleared it.
    modified = true;
    EXPECT_FALSE(Close(30, SaveAnswer::kCancel));
}

TEST_F(CloseDocumentTest, DurationTexts)
{
    struct Case {
        int minutes;
        UnsavedDuration::Unit unit;
        std::int64_t count;
    };
    // Under 2 minutes there is no duration; up to 60 the count is in minutes; from 61 to 119 it is
    // one hour; from 120 on it is whole hours, cut down, so 200 minutes gives 3.
    for (const Case& c : {Case{1, UnsavedDuration::Unit::kNone, 0}, Case{2, UnsavedDuration::Unit::kMinutes, 2},
                          Case{60, UnsavedDuration::Unit::kMinutes, 60}, Case{61, UnsavedDuration::Unit::kOneHour, 1},
                          Case{119, UnsavedDuration::Unit::kOneHour, 1}, Case{120, UnsavedDuration::Unit::kHours, 2},
                          Case{200, UnsavedDuration::Unit::kHours, 3}}) {
        const UnsavedDuration d = lifecycle::DurationSinceSave(kNow - c.minutes * plat::kFileTimePerMinute, kNow);
        EXPECT_EQ(d.unit, c.unit) << c.minutes;
        EXPECT_EQ(d.count, c.count) << c.minutes;
    }
}

}  // namespace
