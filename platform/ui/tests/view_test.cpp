// The line view (scrolling, paging, zoom, wheel, keys, mouse), painting of the clip box only, input
// queue peeking, cross-thread calls, the clipboard, and print jobs in the printing mapping modes.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "platform/ui/application.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/print.h"
#include "platform/ui/recording_dc.h"
#include "platform/ui/splitter.h"
#include "platform/ui/tests/demo_app.h"
#include "platform/ui/tests/registry_scope.h"
#include "platform/ui/ui_thread.h"

namespace {

using namespace ui;

// A view of a million lines, 400 pixels high, lines of 16 pixels: 25 per page.
class NumberView : public LineView {
public:
    // A 400-pixel client height over a 16-pixel base line height gives 25 whole lines per page.
    NumberView() {
        MoveWindow({0, 0, 300, 400});
        SetBaseLineHeight(16);
        SetLineCount(demo::kLines);
    }
    std::vector<std::string> events;

protected:
    // Each line draws its own number at the top-left of its rectangle, so the paint test can read
    // back which lines were drawn and where.
    void DrawLine(DC& dc, long long line, const Rect& rect) override {
        dc.TextOut(rect.left, rect.top, std::to_string(line));
    }
    // Clicks, double clicks and drags are logged as L or R plus the line, D plus the line, and
    // "drag from>to".
    void OnLineClick(long long line, bool right) override { events.push_back((right ? "R" : "L") + std::to_string(line)); }
    void OnLineDoubleClick(long long line) override { events.push_back("D" + std::to_string(line)); }
    void OnLineDrag(long long from, long long to) override {
        events.push_back("drag " + std::to_string(from) + ">" + std::to_string(to));
    }
};

// Builds a mouse message at x 10 and the given client y; the next two helpers fill the wheel delta
// with the Ctrl flag, or the key, the same way.
InputMessage Mouse(Window* w, unsigned message, int y, KeyModifiers mods = {}) { return {w, message, 0, {10, y}, 0, mods}; }
InputMessage Wheel(Window* w, int delta, bool ctrl = false) {
    return {w, WM_MOUSEWHEEL, 0, {}, delta, {false, ctrl, false, false}};
}
InputMessage Key(Window* w, int vk) { return {w, WM_KEYDOWN, vk, {}, 0, {}}; }

// Delivers synchronously: the key goes in WPARAM and the message's address in LPARAM, so the
// message must stay alive until SendMessage returns.
void Send(const InputMessage& m) {
    m.target->SendMessage(m.message, static_cast<WPARAM>(m.key), reinterpret_cast<LPARAM>(&m));
}

TEST(LineView, ScrollsPagesAndZoomsByWholeLines) {
    // All steps act on the same view in turn, so each expectation builds on the state the previous
    // steps left.
    struct Step {
        const char* name;
        std::function<void(NumberView&)> act;
        // The wheel moves three lines per 120-unit notch: -240 takes 500 to 506, two deltas of 60
        // add up to one notch up (503), and Page Down moves one page of 10 lines to 513.
        long long top;
        // The base 16 pixels scaled by the zoom percent and truncated: 150 gives 24, and 137 gives
        // 20, which matches a step of ten (130 gives 20.8). The maximum gives 40, and one
        // Ctrl+wheel notch down gives 38.
        int lineHeight;
        // The 400-pixel height divided by the line height and rounded down: 400 / 24 = 16, 400 / 3
        // = 133, 400 / 40 = 10.
        long long page;
    } steps[] = {
        {"start", [](NumberView&) {}, 0, 16, 25},
        {"line down", [](NumberView& v) { v.OnVScroll(SB_LINEDOWN); }, 1, 16, 25},
        {"page down", [](NumberView& v) { v.OnVScroll(SB_PAGEDOWN); }, 26, 16, 25},
        {"line up past the top clamps", [](NumberView& v) { v.ScrollTo(-5); }, 0, 16, 25},
        {"thumb to the end clamps to the last page", [](NumberView& v) { v.OnVScroll(SB_THUMBTRACK, demo::kLines); },
         demo::kLines - 25, 16, 25},
        {"zoom 150 keeps the top line", [](NumberView& v) { v.SetZoom(150); }, demo::kLines - 25, 24, 16},
        {"zoom steps of ten, top kept", [](NumberView& v) { v.ScrollTo(500); v.SetZoom(137); }, 500, 20, 20},
        {"zoom below the minimum", [](NumberView& v) { v.SetZoom(5); }, 500, 3, 133},
        {"zoom above the maximum", [](NumberView& v) { v.SetZoom(900); }, 500, 40, 10},
        {"wheel: three lines per notch", [](NumberView& v) { Send(Wheel(&v, -240)); }, 506, 40, 10},
        {"half notches accumulate", [](NumberView& v) { Send(Wheel(&v, 60)); Send(Wheel(&v, 60)); }, 503, 40, 10},
        {"ctrl+wheel zooms", [](NumberView& v) { Send(Wheel(&v, -120, true)); }, 503, 38, 10},
        {"page keys", [](NumberView& v) { Send(Key(&v, VK_NEXT)); }, 513, 38, 10},
        {"home", [](NumberView& v) { Send(Key(&v, VK_HOME)); }, 0, 38, 10},
    };
    NumberView view;
    for (const Step& s : steps) {
        s.act(view);
        EXPECT_EQ(view.TopLine(), s.top) << s.name;
        EXPECT_EQ(view.LineHeight(), s.lineHeight) << s.name;
        EXPECT_EQ(view.LinesPerPage(), s.page) << s.name;
        // After every step, the bar's range is the full line count and its position is the top
        // line.
        const ScrollInfo info = view.GetScrollInfo();
        EXPECT_EQ(info.max, demo::kLines) << s.name;
        EXPECT_EQ(info.pos, view.TopLine()) << s.name;
    }
}

// 25 lines exactly fill the page, so the bar is disabled and ScrollTo, which returns the resulting
// top, clamps to 0; with 26 lines the top can be at most 1.
TEST(LineView, ScrollBarDisabledWhenAllLinesFit) {
    NumberView view;
    view.SetLineCount(25);
    EXPECT_FALSE(view.GetScrollInfo().enabled);
    EXPECT_EQ(view.ScrollTo(3), 0);
    view.SetLineCount(26);
    EXPECT_TRUE(view.GetScrollInfo().enabled);
    EXPECT_EQ(view.ScrollTo(3), 1);
}

TEST(LineView, PaintsOnlyTheLinesOfTheClipBox) {
    NumberView view;
    view.ScrollTo(1000);
    RecordingDC dc({0, 0, 300, 400});
    view.Paint(dc, {0, 40, 300, 70});  // rows 2..4 of the client area
    std::vector<std::string> drawn;
    for (const DrawOp& op : dc.TextOps()) drawn.push_back(op.text);
    EXPECT_EQ(drawn, (std::vector<std::string>{"1002", "1003", "1004"}));
    EXPECT_EQ(dc.TextOps()[0].rect.top, 32);
}

TEST(LineView, ClicksDragsAndDoubleClicksWithCapture) {
    NumberView view;
    view.ScrollTo(10);
    Send(Mouse(&view, WM_LBUTTONDOWN, 20));
    EXPECT_EQ(GetCapture(), &view);
    EXPECT_EQ(view.PressedLine(), 11);
    Send(Mouse(&view, WM_MOUSEMOVE, 60));
    EXPECT_EQ(view.GetCursorId(), IDC_SIZENS);
    Send(Mouse(&view, WM_LBUTTONUP, 60));
    EXPECT_EQ(GetCapture(), nullptr);
    Send(Mouse(&view, WM_RBUTTONDOWN, 0));
    Send(Mouse(&view, WM_RBUTTONUP, 5));
    Send(Mouse(&view, WM_LBUTTONDBLCLK, 399));
    EXPECT_EQ(view.events, (std::vector<std::string>{"drag 11>13", "R10", "D34"}));
    EXPECT_EQ(view.MarkerLine(), 10);
    // Up moves the marker to 9, above the top line of 10, so the view scrolls to keep it visible.
    Send(Key(&view, VK_UP));
    EXPECT_EQ(view.MarkerLine(), 9);
    EXPECT_EQ(view.TopLine(), 9) << "the marker stays in sight";
}

// Checking for a waiting key drops key-ups from the queue, even a lone one; a key-down makes the
// check true and stays queued, in order, after the other input.
TEST(InputQueue, KeyWaitingDropsKeyUpsAndLeavesTheKeyDown) {
    NumberView view;
    QueueInput({&view, WM_KEYUP, 'A', {}, 0, {}});
    EXPECT_FALSE(IsKeyWaiting());
    EXPECT_EQ(PendingInputCount(), 0u);
    QueueInput({&view, WM_MOUSEMOVE, 0, {}, 0, {}});
    QueueInput({&view, WM_KEYUP, 'A', {}, 0, {}});
    QueueInput({&view, WM_KEYDOWN, VK_ESCAPE, {}, 0, {}});
    EXPECT_TRUE(IsKeyWaiting());
    EXPECT_EQ(PendingInputCount(), 2u);
    EXPECT_EQ(TakeInput()->message, WM_MOUSEMOVE);
    EXPECT_EQ(TakeInput()->key, VK_ESCAPE);
    EXPECT_FALSE(IsKeyWaiting());
}

// The worker's InvokeOnUiThread blocks until the call runs on the thread marked by SetUiThread.
// That thread is itself blocked in WaitForFuture, so the test can only finish if WaitForFuture
// runs the queued calls while it waits.
TEST(UiThread, WorkerWaitingForTheUiThreadWhileTheUiThreadWaitsForTheWorker) {
    SetUiThread();
    NumberView view;
    std::vector<std::thread::id> ranOn;
    // The worker asks the UI thread to scroll the view, then finishes its own result.
    std::future<int> result = std::async(std::launch::async, [&] {
        // Each of the three calls scrolls one line, so the top ends at 3, and each records the
        // thread it ran on.
        for (int i = 0; i < 3; ++i) InvokeOnUiThread([&] { view.OnVScroll(SB_LINEDOWN); ranOn.push_back(std::this_thread::get_id()); });
        return 42;
    });
    // The ten-second limit turns a hang into a failed assertion.
    ASSERT_TRUE(WaitForFuture(result, std::chrono::seconds(10)));
    EXPECT_EQ(result.get(), 42);
    EXPECT_EQ(view.TopLine(), 3);
    ASSERT_EQ(ranOn.size(), 3u);
    for (auto id : ranOn) EXPECT_EQ(id, std::this_thread::get_id());
}

// An exception thrown by the call on the UI thread is rethrown in the worker and comes out of the
// future's get.
TEST(UiThread, ExceptionsComeBackToTheCallerAndBroadcastsReachDescendants) {
    SetUiThread();
    auto failing = std::async(std::launch::async, [] {
        InvokeOnUiThread([] { throw std::runtime_error("refused"); });
    });
    ASSERT_TRUE(WaitForFuture(failing, std::chrono::seconds(10)));
    EXPECT_THROW(failing.get(), std::runtime_error);

    // Counts one message number as it arrives, then passes every message on to the base window
    // procedure.
    struct Counter : Window {
        int seen = 0;
        LRESULT WindowProc(unsigned m, WPARAM w, LPARAM l) override {
            if (m == 0x8068) ++seen;
            return Window::WindowProc(m, w, l);
        }
    };
    demo::RegistryScope registry;  // the demo's recent files are written when it opens its books
    demo::DemoApp app;
    ASSERT_TRUE(app.InitInstance());
    // The counter sits beneath the app's first view, so the broadcast has to go past the view into
    // its children to reach it.
    auto* counter = static_cast<Counter*>(app.Views()[0]->AddChild(std::make_unique<Counter>()));
    // Sent from another thread, the broadcast must reach the counter exactly once.
    auto sent = std::async(std::launch::async, [] { SendToMainWindowDescendants(0x8068); });
    ASSERT_TRUE(WaitForFuture(sent, std::chrono::seconds(10)));
    EXPECT_EQ(counter->seen, 1);
}

// Registering the same name twice gives the same number, at or above kFirstRegisteredMessage, and
// the name can be read back; setting data in one format clears the text.
TEST(Clipboard, TextAndPrivateFormats) {
    MemoryClipboard board;
    SetClipboard(&board);
    CurrentClipboard().SetText("Compte\r\n512");
    EXPECT_EQ(CurrentClipboard().GetText(), "Compte\r\n512");
    const unsigned mark = RegisterClipboardFormat("VedrinDragMark");
    EXPECT_EQ(mark, RegisterClipboardFormat("VedrinDragMark"));
    EXPECT_GE(mark, kFirstRegisteredMessage);
    EXPECT_EQ(ClipboardFormatName(mark), "VedrinDragMark");
    CurrentClipboard().SetData(mark, {1});
    EXPECT_FALSE(CurrentClipboard().GetText().has_value()) << "setting data empties the clipboard";
    EXPECT_EQ(*CurrentClipboard().GetData(mark), std::vector<std::uint8_t>{1});
    // Uninstalling the memory clipboard keeps it from outliving this test.
    SetClipboard(nullptr);
}

// Pages recorded at 300 dpi on A4 less margins.
class RecordingTarget : public PrintTarget {
public:
    // The drawing operations of each finished page, added by EndPage.
    std::vector<std::vector<DrawOp>> pages;
    // The 1-based number of the page on which StartPage returns null to play a failure; -1 never
    // matches.
    int failOnPage = -1;
    bool aborted = false, ended = false;
    bool StartDoc(const std::string&) override { return true; }
    DC* StartPage() override {
        // pages.size() + 1 is the number of the page being started.
        if (static_cast<int>(pages.size()) + 1 == failOnPage) return nullptr;
        // Each page gets a fresh recording DC the size of the page in device pixels.
        dc_ = std::make_unique<RecordingDC>(Rect{0, 0, PageSize().cx, PageSize().cy});
        return dc_.get();
    }
    bool EndPage() override {
        pages.push_back(dc_->Ops());
        return true;
    }
    // The assignment both marks the document ended and returns true.
    bool EndDoc() override { return ended = true; }
    void AbortDoc() override { aborted = true; }
    int Dpi() const override { return 300; }
    Size PageSize() const override { return {2480, 3508}; }

private:
    std::unique_ptr<RecordingDC> dc_;
};

// Declares three pages in OnPreparePrinting, logs every hook, and prints "Page n" at logical (200,
// 300).
class PagedView : public NumberView {
public:
    std::vector<std::string> hooks;
    bool OnPreparePrinting(PrintInfo& info) override {
        info.maxPage = 3;
        hooks.push_back("prepare");
        return true;
    }
    void OnBeginPrinting(DC&, PrintInfo&) override { hooks.push_back("begin"); }
    void OnPrint(DC& dc, PrintInfo& info) override {
        dc.SelectFont({"Arial", -50});  // 5 mm
        dc.TextOut(200, 300, "Page " + std::to_string(info.currentPage));
        hooks.push_back("page " + std::to_string(info.currentPage));
    }
    void OnEndPrinting(DC&, PrintInfo&) override { hooks.push_back("end"); }
};

// Tenths of a millimetre: 200 is 20 mm, and 20 / 25.4 × 300 = 236.2, so 236; 300 gives 354.3, so
// 354. Thousandths of an inch: 200 is 0.2 in × 300 = 60, and 300 gives 90.
TEST(PrintJob, PagesInTenthsOfMillimetresAndThousandthsOfInches) {
    struct Case {
        MapMode mode;
        int x, y;  // device pixels of logical (200, 300) at 300 dpi
    } cases[] = {{MapMode::LoMetric, 236, 354}, {MapMode::HiEnglish, 60, 90}};
    for (const Case& c : cases) {
        PagedView view;
        RecordingTarget target;
        PrintInfo info;
        info.mapMode = c.mode;
        info.maxPage = 3;
        info.toPage = 3;
        PrintJob job(view, "Grand livre");
        ASSERT_EQ(job.Run(target, info), PrintJob::Result::Printed);
        ASSERT_EQ(target.pages.size(), 3u);
        // The last operation on the third page is its text, whose rectangle gives the device
        // position.
        const DrawOp& text = target.pages[2].back();
        EXPECT_EQ(text.text, "Page 3");
        EXPECT_EQ(text.rect.left, c.x);
        EXPECT_EQ(text.rect.top, c.y);
        EXPECT_TRUE(target.ended);
    }
}

TEST(PrintJob, DialogRangeCancelAndFailure) {
    ScriptedPrintServices services;
    SetPrintServices(&services);
    RecordingTarget* made = nullptr;
    std::vector<std::unique_ptr<RecordingTarget>> keep;
    SetPrintTargetFactory([&](const PrintDialogResult&, const PageSetup&) {
        auto t = std::make_unique<RecordingTarget>();
        made = t.get();
        return std::unique_ptr<PrintTarget>(std::move(t));
    });
    PagedView view;
    // The nullopt answer plays a cancelled print dialog; preparation has already run, so the
    // request carries maxPage 3.
    services.AnswerPrint(std::nullopt);
    EXPECT_EQ(PrintJob(view, "x").Print(), PrintJob::Result::Cancelled);
    EXPECT_EQ(services.PrintRequests().back().maxPage, 3) << "the dialog knows the page count";

    // The range 2 to 9 is cut to the three pages. The hooks show prepare once per Print, with
    // begin, pages and end only for the printed run.
    services.AnswerPrint(PrintDialogResult{2, 9, {}, {}});
    PrintJob ranged(view, "x");
    EXPECT_EQ(ranged.Print(), PrintJob::Result::Printed);
    EXPECT_EQ(ranged.PagesPrinted(), 2) << "pages 2 and 3 only";
    EXPECT_EQ(view.hooks, (std::vector<std::string>{"prepare", "prepare", "begin", "page 2", "page 3", "end"}));

    RecordingTarget failing;
    failing.failOnPage = 2;
    PrintInfo info;
    info.maxPage = 3;
    info.toPage = 3;
    // Run directly on a target that fails at page 2: the job returns Failed, aborts the document
    // and never ends it.
    EXPECT_EQ(PrintJob(view, "x").Run(failing, info), PrintJob::Result::Failed);
    EXPECT_TRUE(failing.aborted);
    EXPECT_FALSE(failing.ended);
    SetPrintServices(nullptr);
    SetPrintTargetFactory(nullptr);
}

// The view does not handle the printer set-up command, which makes no target and no dialog
// request; ID_FILE_PRINT_DIRECT prints through one target from the factory without the print
// dialog.
TEST(PrintJob, ThePrinterSetUpCommandIsNoPrint) {
    ScriptedPrintServices services;
    SetPrintServices(&services);
    int targets = 0;
    SetPrintTargetFactory([&](const PrintDialogResult&, const PageSetup&) {
        ++targets;
        return std::unique_ptr<PrintTarget>(std::make_unique<RecordingTarget>());
    });
    PagedView view;
    constexpr int kPrinterSetUp = 57606;  // "&Configuration de l'imprimante..." of the program's menu
    EXPECT_FALSE(view.OnCmdMsg(kPrinterSetUp, CmdMode::Execute, nullptr));
    EXPECT_EQ(targets, 0);
    EXPECT_TRUE(services.PrintRequests().empty());
    EXPECT_TRUE(view.OnCmdMsg(ID_FILE_PRINT_DIRECT, CmdMode::Execute, nullptr));
    EXPECT_EQ(targets, 1) << "printed";
    EXPECT_TRUE(services.PrintRequests().empty()) << "without the print dialog";
    SetPrintServices(nullptr);
    SetPrintTargetFactory(nullptr);
}

}  // namespace

namespace {

// Traced from the steps: the bar is 4 pixels and a pane must be at least 10. A split at 9 or at
// 287 (which would leave a lower pane of 9) is refused, a drag to 286 leaves a lower pane of
// exactly 10, and a drag to 295 removes that pane.
TEST(Splitter, SplitsIntoTwoRowsAndDropsAPaneDraggedUnderTheMinimum) {
    int made = 0;
    ui::SplitterWnd splitter([&] {
        ++made;
        return std::make_unique<ui::Window>();
    });
    splitter.MoveWindow({0, 0, 200, 300});
    splitter.RecalcLayout();
    struct Step {
        const char* name;
        std::function<void()> act;
        // The row count, the bar's top (-1 when there is no bar) and the upper pane's height.
        int rows, barTop, upperHeight;
    } steps[] = {
        {"one row", [] {}, 1, -1, 300},
        {"split refused at the top edge", [&] { EXPECT_FALSE(splitter.SplitRow(9)); }, 1, -1, 300},
        {"split refused at the bottom edge", [&] { EXPECT_FALSE(splitter.SplitRow(300 - 4 - 9)); }, 1, -1, 300},
        {"split", [&] { EXPECT_TRUE(splitter.SplitRow(120)); }, 2, 120, 120},
        {"drag", [&] { splitter.MoveBar(200); }, 2, 200, 200},
        {"drag to the smallest lower pane", [&] { splitter.MoveBar(300 - 4 - 10); }, 2, 286, 286},
        {"drag past it removes the lower pane", [&] { splitter.MoveBar(295); }, 1, -1, 300},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(splitter.RowCount(), s.rows) << s.name;
        EXPECT_EQ(splitter.BarTop(), s.barTop) << s.name;
        EXPECT_EQ(splitter.GetPane(0)->GetRect().Height(), s.upperHeight) << s.name;
        if (s.rows == 2) {
            // The lower pane gets what is left below the 4-pixel bar.
            EXPECT_EQ(splitter.GetPane(1)->GetRect().Height(), 300 - s.barTop - 4) << s.name;
        }
        EXPECT_EQ(static_cast<int>(splitter.Children().size()), s.rows) << s.name;
    }
    // The first pane plus the one the split made; removing a pane makes no new one.
    EXPECT_EQ(made, 2);
}

}  // namespace
