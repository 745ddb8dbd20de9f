/*
 * Tests a holder that keeps one modeless dialog and forwards calls to it. Showing a second window
 * while one is held leaves the first in place. Refresh returns 0 when the holder is empty and
 * otherwise returns the window's own answer. ShowAll called on one holder shows or hides the
 * windows held by the other holders. CountingWindow encodes its refresh count in its answer, so
 * one number shows both how often it was refreshed and what value it received.
 */
#include "vizadu/document/core/modeless_holder.h"

#include "platform/ui/dialog_builder.h"

#include <gtest/gtest.h>

namespace {

class CountingWindow : public CModelessDialog {
public:
    CountingWindow() : CModelessDialog(ui::build::Template("Contr\xF4le", 100, 50)) {}
    // The answer is the refresh count times 100 plus the value passed. The first refresh with 7
    // gives 1 * 100 + 7 = 107.
    int Refresh(int value) override { return ++refreshes * 100 + value; }
    int refreshes = 0;
};

std::unique_ptr<CModelessDialog> Created()
{
    auto window = std::make_unique<CountingWindow>();
    // Create must succeed before the window is handed to a holder; the test checks it here instead
    // of in each test body.
    EXPECT_TRUE(window->Create());
    return window;
}

TEST(ModelessHolder, HoldsOneWindowAndRefreshesIt)
{
    CModelessDlgHolder holder;
    // An empty holder has no window to ask, so Refresh answers 0.
    EXPECT_EQ(holder.Refresh(1), 0);
    holder.Show(Created(), nullptr);
    CModelessDialog* first = holder.GetWindow();
    ASSERT_NE(first, nullptr);
    // A window is already held, so this second one does not replace it.
    holder.Show(Created(), nullptr);
    EXPECT_EQ(holder.GetWindow(), first) << "a held window stays";
    EXPECT_TRUE(first->IsWindowVisible());
    // 107 is the held window's first refresh (1 * 100) plus the 7 passed, which proves the call
    // reached the first window.
    EXPECT_EQ(holder.Refresh(7), 107);
    holder.DestroyWindow();
    EXPECT_EQ(holder.GetWindow(), nullptr);
    // After DestroyWindow the holder is empty again, so Refresh falls back to 0.
    EXPECT_EQ(holder.Refresh(7), 0);
}

TEST(ModelessHolder, ShowAllHidesTheOthers)
{
    CModelessDlgHolder a, b, closing;
    a.Show(Created(), nullptr);
    b.Show(Created(), nullptr);
    closing.Show(Created(), nullptr);
    closing.GetWindow()->SetClosing(true);
    a.ShowAll(3, false);  // neither show nor hide: nothing
    EXPECT_TRUE(b.GetWindow()->IsWindowVisible());
    // With the second argument true, kShow leaves the other holders' windows visible.
    a.ShowAll(CModelessDlgHolder::kShow, true);
    EXPECT_TRUE(b.GetWindow()->IsWindowVisible());
    // With the second argument false, kShow keeps this holder's window visible and hides every
    // other holder's window, including the closing one.
    a.ShowAll(CModelessDlgHolder::kShow, false);
    EXPECT_TRUE(a.GetWindow()->IsWindowVisible());
    EXPECT_FALSE(b.GetWindow()->IsWindowVisible());
    EXPECT_FALSE(closing.GetWindow()->IsWindowVisible());
    closing.ShowAll(CModelessDlgHolder::kShow, true);
    EXPECT_FALSE(closing.GetWindow()->IsWindowVisible()) << "a closing window is not shown again";
    // kHide also acts on the calling holder's own window.
    a.ShowAll(CModelessDlgHolder::kHide, true);
    EXPECT_FALSE(a.GetWindow()->IsWindowVisible());
}

}  // namespace
