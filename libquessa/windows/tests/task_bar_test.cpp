// The task-bar mirror: what reaches the desktop's list with and without a main window or a list, and
// what the model's list keeps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libquessa/windows/task_bar.h"
#include "platform/ui/application.h"
#include "platform/ui/frame.h"

namespace {

// One recorded call. For a state call, a holds the flags and b is 0. The defaulted equality lets
// whole vectors of calls be compared.
struct Call {
    std::string what;
    std::uint32_t window;
    std::uint64_t a, b;
    friend bool operator==(const Call&, const Call&) = default;
};

// Answers 7 to every call, so the list's answer can be told from the 0 a mirror gives when it has
// nothing to call.
class RecordingList : public quessa::TaskBarList {
public:
    long SetProgressState(std::uint32_t window, unsigned flags) override {
        calls.push_back({"state", window, flags, 0});
        return 7;
    }
    long SetProgressValue(std::uint32_t window, std::uint64_t completed, std::uint64_t total) override {
        calls.push_back({"value", window, completed, total});
        return 7;
    }
    std::vector<Call> calls;
};

class TaskBar : public ::testing::Test {
protected:
    void SetUp() override {
        // Every mirror made during the test gets this recording list; the empty factory in
        // TearDown puts the default back.
        quessa::SetTaskBarListFactory([this] { return list_; });
    }
    void TearDown() override { quessa::SetTaskBarListFactory({}); }
    std::shared_ptr<RecordingList> list_ = std::make_shared<RecordingList>();
};

// With no main window the handle is 0. The state still goes to the list, with handle 0, and its
// answer comes back, but the value never reaches the list and answers 0.
TEST_F(TaskBar, WithoutMainWindowOnlyTheStateReachesTheList) {
    CMyTaskBar bar;
    EXPECT_EQ(bar.Window(), 0u);
    EXPECT_EQ(bar.SetProgressState(TBPF_PAUSED), 7);
    EXPECT_EQ(bar.SetProgressValue(3, 9), 0);
    EXPECT_EQ(list_->calls, (std::vector<Call>{{"state", 0, TBPF_PAUSED, 0}}));
}

TEST_F(TaskBar, WithMainWindowBothCallsCarryItsHandle) {
    ui::WinApp app("Software\\Corvant\\QuessaTest");
    ui::FrameWnd frame;
    app.SetMainWnd(&frame);
    CMyTaskBar bar;
    // The handle is read when the mirror is made, so clearing the main window afterwards changes
    // nothing.
    app.SetMainWnd(nullptr);  // the window was taken when the mirror was made
    EXPECT_EQ(bar.SetProgressState(TBPF_ERROR), 7);
    EXPECT_EQ(bar.SetProgressValue(3, 9), 7);
    EXPECT_EQ(list_->calls,
              (std::vector<Call>{{"state", frame.Handle(), TBPF_ERROR, 0}, {"value", frame.Handle(), 3, 9}}));
}

// A factory answering null leaves the mirror without a list. Both setters answer 0 and the default
// model list gets no entry.
TEST(TaskBarWithoutList, BothSettersAnswerZeroAndDoNothing) {
    quessa::SetTaskBarListFactory([] { return std::shared_ptr<quessa::TaskBarList>(); });
    ui::WinApp app("Software\\Corvant\\QuessaTest");
    ui::FrameWnd frame;
    app.SetMainWnd(&frame);
    CMyTaskBar bar;
    EXPECT_EQ(bar.SetProgressState(TBPF_NORMAL), 0);
    EXPECT_EQ(bar.SetProgressValue(1, 2), 0);
    EXPECT_FALSE(quessa::ModelTaskBar()->ProgressOf(frame.Handle()).has_value());
    app.SetMainWnd(nullptr);
    quessa::SetTaskBarListFactory({});
}

// Window 0 is refused with kTaskBarInvalidArg. A value turns an indeterminate entry into
// TBPF_NORMAL but leaves a paused one paused. A window never set has no entry, and TBPF_NOPROGRESS
// removes the entry.
TEST(ModelTaskBarList, KeepsEachWindowsStateAndValue) {
    quessa::ModelTaskBarList list;
    EXPECT_EQ(list.SetProgressState(0, TBPF_NORMAL), quessa::kTaskBarInvalidArg);
    EXPECT_EQ(list.SetProgressValue(0, 1, 2), quessa::kTaskBarInvalidArg);
    EXPECT_EQ(list.SetProgressState(5, TBPF_INDETERMINATE), quessa::kTaskBarOk);
    EXPECT_EQ(list.ProgressOf(5)->state, TBPF_INDETERMINATE);
    // A value ends the indeterminate look.
    EXPECT_EQ(list.SetProgressValue(5, 40, 80), quessa::kTaskBarOk);
    EXPECT_EQ(list.ProgressOf(5)->state, TBPF_NORMAL);
    list.SetProgressState(5, TBPF_PAUSED);
    list.SetProgressValue(5, 50, 80);
    EXPECT_EQ(list.ProgressOf(5)->state, TBPF_PAUSED);
    EXPECT_EQ(list.ProgressOf(5)->completed, 50u);
    EXPECT_FALSE(list.ProgressOf(6).has_value());
    list.SetProgressState(5, TBPF_NOPROGRESS);
    EXPECT_FALSE(list.ProgressOf(5).has_value());
}

}  // namespace
