// The Qt peer of frames, views and printing: the demo program rendered offscreen, view input from
// Qt events, pages printed to a PDF file and read back, and cross-thread calls served by Qt's loop.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <algorithm>
#include <future>

#include "platform/qt/frame_peer.h"
#include "platform/qt/qt_driver.h"
#include "platform/qt/qt_app.h"
#include "platform/qt/qt_clipboard.h"
#include "platform/qt/qt_print.h"
#include "platform/qt/tests/qt_test_env.h"
#include "platform/ui/dialog_builder.h"
#include "platform/ui/print.h"
#include "platform/ui/tests/demo_app.h"
#include "platform/ui/tests/registry_scope.h"
#include "platform/ui/ui_thread.h"

namespace {

using qttest::OutputDir;
using qttest::StartQt;

// Each test gets a started Qt, a fresh registry scope and an initialised demo program; a failed
// InitInstance stops the test in SetUp.
class DemoFixture : public ::testing::Test {
protected:
    void SetUp() override {
        StartQt();
        ASSERT_TRUE(app.InitInstance());
    }
    // Declared before app, so the registry scope is built before the program and destroyed after
    // it.
    demo::RegistryScope registry;
    demo::DemoApp app;
};

TEST_F(DemoFixture, DemoProgramRendersToPngWithBarsPanesAndTheLineView) {
    // Both documents in sight, the active one scrolled deep into its million lines.
    app.Main()->MDICascade();
    // The view at index 1 is the active one here: it is scrolled to the middle of its lines, with
    // its marker three lines below the new top.
    app.Views()[1]->ScrollTo(demo::kLines / 2);
    app.Views()[1]->SetMarkerLine(demo::kLines / 2 + 3);
    // The idle pass runs before capture, so the idle-time updates are in the model the peer reads.
    app.RunIdle();
    // The peer is built after the model is set up, so its widgets start from that state.
    qtpeer::FramePeer peer(*app.Main());
    const std::filesystem::path png = OutputDir() / "demo_frame.png";
    ASSERT_TRUE(qtpeer::SaveFramePng(peer, png.string()));
    QImage image(QString::fromStdString(png.string()));
    ASSERT_FALSE(image.isNull());
    // The saved frame is expected at 1200 by 760 pixels.
    EXPECT_EQ(image.size(), QSize(1200, 760));
    // The active view painted its lines: dark text pixels inside its widget.
    qtpeer::ViewWidget* vw = peer.ViewWidgetOf(app.Views()[1]);
    ASSERT_NE(vw, nullptr);
    const QImage view = vw->grab().toImage();
    // Counts pixels darker than gray 100 in the left eighth of the view widget, where the start of
    // each painted line lies; more than 200 means text was drawn.
    int dark = 0;
    for (int y = 0; y < view.height(); ++y)
        for (int x = 0; x < view.width() / 8; ++x) dark += qGray(view.pixel(x, y)) < 100;
    EXPECT_GT(dark, 200);
    // The widget height holds a whole number of lines: height divided by line height, truncated,
    // equals LinesPerPage, so a partly visible last line is not counted.
    EXPECT_EQ(view.height() / app.Views()[1]->LineHeight(), app.Views()[1]->LinesPerPage());
    QStringList menus;
    // The menu titles keep their ampersand mnemonic marks as Qt action text.
    for (QAction* a : peer.Window()->menuBar()->actions()) menus << a->text();
    EXPECT_EQ(menus.join(","), QString::fromUtf8("&Fichier,&Edition,&Affichage,F&en\u00eatre"));
    // The menu bar follows the model: hidden during a preview, back after.
    app.Main()->HideMenu(true);
    // The widgets follow a model change only after Sync, so the test syncs before each check.
    peer.Sync();
    EXPECT_TRUE(peer.Window()->menuBar()->actions().isEmpty());
    app.Main()->HideMenu(false);
    peer.Sync();
    // All four menus come back once the menu is shown again.
    EXPECT_EQ(peer.Window()->menuBar()->actions().size(), 4);
    // Bars hidden in the model hide on screen, and update-UI reaches the buttons.
    app.Main()->SetFullScreen(true, {0, 0, 1200, 760});
    peer.Sync();
    // Every tool bar of the window must be hidden in full screen, as well as the status bar.
    for (QToolBar* bar : peer.Window()->findChildren<QToolBar*>()) EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(peer.Window()->statusBar()->isVisible());
    app.Main()->SetFullScreen(false, {});
    // The zoom is set to 20 and the idle pass runs, so the update-UI handlers refresh the command
    // states before Sync copies them to the buttons.
    app.Views()[1]->SetZoom(20);
    app.RunIdle();
    peer.Sync();
    // The second tool bar in findChildren order is the one holding the zoom buttons.
    QToolBar* second = peer.Window()->findChildren<QToolBar*>().at(1);
    EXPECT_TRUE(second->isVisible());
    const QList<QAction*> actions = second->actions();
    // Each tool bar action carries its command ID in its data, which is how the zoom-out button is
    // found.
    const auto zoomOut = std::find_if(actions.begin(), actions.end(),
                                      [](QAction* a) { return a->data().toInt() == demo::ID_VIEW_ZOOMOUT; });
    ASSERT_NE(zoomOut, actions.end());
    EXPECT_FALSE((*zoomOut)->isEnabled());
    // The image path is printed so the rendering can be looked at after the run.
    std::cout << "demo frame: " << png.string() << "\n";
}

// A bar that takes another template (the entry line of another presentation) shows the new template's
// fields on screen, the old ones gone, without the frame being built again.
TEST_F(DemoFixture, RecreatedBarShowsItsNewFields) {
    qtpeer::FramePeer peer(*app.Main());
    // The window is shown and its events processed, so isVisible on the line edits reflects what
    // is on screen.
    peer.Window()->show();
    QApplication::processEvents();
    const std::vector<ui::MDIChildWnd*> children = app.Main()->ChildFrames();
    // The first dialog bar of the first child frame is the one that gets a new template.
    ui::DialogBar* bar = children.front()->DialogBars().front();
    namespace b = ui::build;
    rc::DialogTemplate other = b::Template("", 400, 18, ui::WS_CHILD);
    // The new template keeps the old template's ID.
    other.id = bar->Template().id;
    other.controls = {b::EditText(301, 4, 3, 30, 12), b::EditText(302, 40, 3, 150, 12)};
    ASSERT_TRUE(bar->Recreate(other));
    // The text is written through the model after the recreate, so it has to reach the new widget.
    bar->GetDlgItem(302)->SetWindowText("Nouveau");
    // Sync followed by event processing lets the new widgets appear and the old ones disappear
    // before the line edits are counted.
    peer.Sync();
    QApplication::processEvents();
    QStringList shown;
    for (QLineEdit* edit : peer.Window()->findChildren<QLineEdit*>())
        if (edit->isVisible()) shown << QString::number(edit->width()) + ":" + edit->text();
    const std::string said = shown.join(" | ").toStdString();
    // The on-screen widths must match the widths the model computed for controls 301 and 302.
    EXPECT_TRUE(shown.contains(QString::number(bar->GetDlgItem(301)->GetRect().Width()) + ":")) << said;
    EXPECT_TRUE(shown.contains(QString::number(bar->GetDlgItem(302)->GetRect().Width()) + ":Nouveau")) << said;
    // The two new fields, and the account field of every other child's bar: the old one is gone.
    EXPECT_EQ(shown.size(), static_cast<qsizetype>(2 + children.size() - 1)) << said;
}

TEST_F(DemoFixture, QtWheelAndKeysMoveTheViewByWholeLines) {
    qtpeer::FramePeer peer(*app.Main());
    peer.Window()->show();
    QApplication::processEvents();
    demo::LedgerView* view = app.Views()[1];
    qtpeer::ViewWidget* vw = peer.ViewWidgetOf(view);
    ASSERT_NE(vw, nullptr);
    // An angle delta of -240 is two downward wheel notches of 120; the expected top line of 6
    // means three lines per notch.
    QWheelEvent wheel(QPointF(20, 20), vw->mapToGlobal(QPointF(20, 20)), {}, QPoint(0, -240), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(vw, &wheel);
    EXPECT_EQ(view->TopLine(), 6);
    // Page Down moves the top line by exactly one page of whole lines.
    QTest::keyClick(vw, Qt::Key_PageDown);
    EXPECT_EQ(view->TopLine(), 6 + view->LinesPerPage());
    // One upward notch with Ctrl changes the zoom instead of scrolling: the view is expected at
    // zoom 110 with 19-pixel lines.
    QWheelEvent zoom(QPointF(20, 20), vw->mapToGlobal(QPointF(20, 20)), {}, QPoint(0, 120), Qt::NoButton,
                     Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(vw, &zoom);
    EXPECT_EQ(view->Zoom(), 110);
    EXPECT_EQ(view->LineHeight(), 19);
    // The scroll bar follows the view, and moving it scrolls the view by whole lines.
    QScrollBar* bar = vw->ScrollBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->value(), view->TopLine());
    EXPECT_EQ(bar->pageStep(), view->LinesPerPage());
    // The scroll bar maximum is the line count less one page, so the last page fills the view when
    // the bar is at its end.
    EXPECT_EQ(bar->maximum(), demo::kLines - view->LinesPerPage());
    // A value set on the bar becomes the view's top line unchanged.
    bar->setValue(123456);
    EXPECT_EQ(view->TopLine(), 123456);
}

// Three pages, each with its own heading and a few ledger lines.
class PrintedView : public demo::LedgerView {
public:
    // Three pages are declared before printing, so the job asks for pages 1 to 3.
    bool OnPreparePrinting(ui::PrintInfo& info) override {
        info.maxPage = 3;
        return true;
    }
    // Page p prints the entries (p - 1) * 5 + 1 to p * 5; for page 2 that is Ecriture 6 to
    // Ecriture 10.
    void OnPrint(ui::DC& dc, ui::PrintInfo& info) override {
        dc.SelectFont({"Arial", -60, ui::FW_BOLD});
        dc.TextOut(0, 0, "Grand livre page " + std::to_string(info.currentPage));
        dc.SelectFont({"Arial", -35});
        for (int i = 0; i < 5; ++i) {
            const long long line = (info.currentPage - 1) * 5 + i;
            dc.TextOut(0, 120 + i * 50, "Ecriture " + std::to_string(line + 1));
        }
        // The rule at y 100 runs the width of the page, between the heading and the first entry at
        // 120.
        dc.MoveTo(0, 100);
        dc.LineTo(info.pageRect.right, 100);
    }
};

TEST(QtPrinting, ThreePagesToPdfReadBackByPdftotext) {
    StartQt();
    // The Qt printing backend is installed first, and the scripted services then answer the print
    // dialog without any user.
    qtpeer::InstallQtPrinting();
    ui::ScriptedPrintServices answers;
    ui::SetPrintServices(&answers);
    const std::filesystem::path pdf = OutputDir() / "three_pages.pdf";
    // Any PDF left by an earlier run is removed, so the existence check proves this job wrote the
    // file.
    std::filesystem::remove(pdf);
    // The scripted answer to the print dialog carries the PDF path as its last field.
    answers.AnswerPrint(ui::PrintDialogResult{1, 3, {}, pdf.string()});
    PrintedView view;
    ui::PrintJob job(view, "Grand livre");
    ASSERT_EQ(job.Print(), ui::PrintJob::Result::Printed);
    EXPECT_EQ(job.PagesPrinted(), 3);
    ASSERT_TRUE(std::filesystem::exists(pdf));

    // pdftotext writes the text of the PDF to standard output because of the trailing dash; the
    // path is single-quoted for the shell.
    const std::string command = "pdftotext -layout '" + pdf.string() + "' -";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string text;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
    // A zero status from pclose means pdftotext ran and succeeded.
    ASSERT_EQ(pclose(pipe), 0);
    std::vector<std::string> pages;
    std::size_t start = 0;
    // Splits the text at form feeds, which end each page; text after the last form feed is not
    // kept as a page.
    for (std::size_t ff; (ff = text.find('\f', start)) != std::string::npos; start = ff + 1) pages.push_back(text.substr(start, ff - start));
    ASSERT_EQ(pages.size(), 3u) << text;
    for (int p = 0; p < 3; ++p) {
        // Each page must hold its own heading and its last entry, p * 5 + 5, and not the first
        // entry of the next page; the newline makes that match end with the line.
        EXPECT_NE(pages[static_cast<std::size_t>(p)].find("Grand livre page " + std::to_string(p + 1)), std::string::npos) << pages[static_cast<std::size_t>(p)];
        EXPECT_NE(pages[static_cast<std::size_t>(p)].find("Ecriture " + std::to_string(p * 5 + 5)), std::string::npos);
        EXPECT_EQ(pages[static_cast<std::size_t>(p)].find("Ecriture " + std::to_string(p * 5 + 6) + "\n"), std::string::npos);
    }
    // The global print services and print target factory are cleared, so later tests in the
    // process start without them.
    ui::SetPrintServices(nullptr);
    ui::SetPrintTargetFactory(nullptr);
}

TEST(QtLoop, CallsQueuedForTheUiThreadRunInQtsLoop) {
    StartQt();
    // This thread is marked as the UI thread, and the wake hook lets work queued from another
    // thread wake Qt's loop.
    ui::SetUiThread();
    qtpeer::InstallUiThreadWakeHook();
    std::thread::id ranOn;
    // The worker queues a call for the UI thread and returns 7; the call records the thread it ran
    // on.
    auto worker = std::async(std::launch::async, [&] {
        ui::InvokeOnUiThread([&] { ranOn = std::this_thread::get_id(); });
        return 7;
    });
    QEventLoop loop;
    QTimer poll;
    // Every 5 ms the loop checks whether the worker has finished and quits once it has.
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (worker.wait_for(std::chrono::seconds(0)) == std::future_status::ready) loop.quit();
    });
    poll.start(5);
    // A ten-second timer quits the loop anyway, so a call that never runs fails the test instead
    // of hanging it.
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    ASSERT_EQ(worker.wait_for(std::chrono::seconds(0)), std::future_status::ready);
    EXPECT_EQ(worker.get(), 7);
    // The queued call ran on this thread, inside the Qt loop started here.
    EXPECT_TRUE(ranOn == std::this_thread::get_id());
    // The wake hook is removed so later tests do not call into it.
    ui::SetUiWakeHook(nullptr);
}

TEST(QtPrinting, PreviewPagesAreImagesOfThePrintedPages) {
    StartQt();
    demo::RegistryScope registry;
    demo::DemoApp app;
    ASSERT_TRUE(app.InitInstance());
    PrintedView view;
    // The pages are rendered as images at 96 dots per inch.
    qtpeer::ImagePagesTarget pages(96);
    ui::PrintPreview preview(*app.Main(), view);
    ASSERT_EQ(preview.Open(pages), ui::PrintJob::Result::Printed);
    ASSERT_EQ(pages.Pages().size(), 3u);
    const QImage& first = pages.Pages()[0];
    // A4 at 96 dpi less 10 mm margins: 718 x 1047 pixels, give or take Qt's rounding.
    EXPECT_NEAR(first.width(), 718, 2);
    EXPECT_NEAR(first.height(), 1047, 2);
    const std::filesystem::path png = OutputDir() / "preview_page1.png";
    ASSERT_TRUE(first.save(QString::fromStdString(png.string())));
    // The rule under the heading at 10 mm (38 pixels) runs across the page.
    EXPECT_LT(qGray(first.pixel(first.width() / 2, 38)), 128);
    preview.Close();
}

// Posts a command, lets a timer fire, and quits from the idle pass once both happened.
class LoopApp : public demo::DemoApp {
public:
    std::vector<std::string> log;
    bool InitInstance() override {
        if (!demo::DemoApp::InitInstance()) return false;
        // Command 40001 gets a handler that logs it, and is posted before the loop starts running.
        Main()->OnCommand(40001, [this] { log.push_back("command"); });
        ui::PostMessage(Main(), ui::WM_COMMAND, 40001);
        // The timer window owns a 20 ms timer and writes into the same log as the program.
        timer_ = std::make_unique<TimerWindow>(log);
        timer_->SetTimer(1, 20);
        return true;
    }
    bool OnIdle(long count) override {
        // "idle" is logged only on idle calls with count 0.
        if (count == 0) log.push_back("idle");
        // The program quits with code 5 only after at least three entries, one of them "timer", so
        // the command, an idle pass and the timer all took place first.
        if (log.size() >= 3 && std::find(log.begin(), log.end(), "timer") != log.end()) Quit(5);
        return demo::DemoApp::OnIdle(count);
    }
    int ExitInstance() override {
        log.push_back("exit");
        return demo::DemoApp::ExitInstance();
    }

private:
    struct TimerWindow : ui::Window {
        explicit TimerWindow(std::vector<std::string>& l) : log(l) {}
        ui::LRESULT WindowProc(unsigned m, ui::WPARAM w, ui::LPARAM p) override {
            if (m == ui::WM_TIMER) {
                // The timer is killed on its first tick, so "timer" is logged once.
                KillTimer(1);
                log.push_back("timer");
            }
            // Every message, the timer's too, still goes on to the base window procedure.
            return ui::Window::WindowProc(m, w, p);
        }
        std::vector<std::string>& log;
    };
    std::unique_ptr<TimerWindow> timer_;
};

TEST_F(DemoFixture, QtLoopRunsPostedCommandsTimersAndIdleUntilQuit) {
    LoopApp loop;
    QTimer::singleShot(10000, [] { QApplication::quit(); });  // a stuck loop fails instead of hanging
    // RunApplication returns the code given to Quit.
    EXPECT_EQ(qtpeer::RunApplication(loop), 5);
    ASSERT_GE(loop.log.size(), 4u);
    EXPECT_EQ(loop.log.front(), "command") << "the posted command runs before the first idle pass";
    EXPECT_NE(std::find(loop.log.begin(), loop.log.end(), "timer"), loop.log.end());
    // ExitInstance runs after the loop ends, so "exit" is the last entry.
    EXPECT_EQ(loop.log.back(), "exit");
}

TEST_F(DemoFixture, PendingQtKeysReachTheModelsQueueForTheKeyWaitingQuestion) {
    qtpeer::FramePeer peer(*app.Main());
    peer.Window()->show();
    QApplication::processEvents();
    // The model's input queue is emptied first, so only the keys posted below are in it.
    while (ui::TakeInput()) {}
    QWidget* target = peer.ViewWidgetOf(app.Views()[1]);
    // postEvent only queues the event; a pending key release does not count as a waiting key.
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier));
    EXPECT_FALSE(qtpeer::IsKeyWaiting());
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    // A pending key press does count, while it is still in Qt's queue.
    EXPECT_TRUE(qtpeer::IsKeyWaiting());
    // The pending Qt key press is collected as a WM_KEYDOWN in the model's queue.
    const std::optional<ui::InputMessage> key = ui::TakeInput();
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(key->message, ui::WM_KEYDOWN);
    EXPECT_EQ(app.Views()[1]->TopLine(), 0) << "collected keys are not dispatched";
}

TEST(QtClipboardTest, TextWithLineEndsAndPrivateFormats) {
    StartQt();
    qtpeer::QtClipboard board;
    // The model's text is single-byte with CRLF line ends: Qt gets é and è for \xE9 and \xE8, and
    // a lone LF.
    board.SetText("Compte 512\r\nBanque \xE9tr\xE8s");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("Compte 512\nBanque \u00e9tr\u00e8s"));
    // Reading back restores the CRLF line end and the single-byte characters.
    EXPECT_EQ(board.GetText(), "Compte 512\r\nBanque \xE9tr\xE8s");
    const unsigned mark = ui::RegisterClipboardFormat("VedrinDragMark");
    board.SetData(mark, {1});
    // The data of a private format comes back byte for byte.
    EXPECT_EQ(board.GetData(mark), std::vector<std::uint8_t>{1});
    // Once private data is set, the clipboard no longer offers the text.
    EXPECT_FALSE(board.GetText().has_value());
}

}  // namespace
