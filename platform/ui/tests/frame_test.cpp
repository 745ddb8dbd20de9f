// Frames and commands: the routing order, update-UI on menus, tool-bar buttons and status panes,
// accelerators, the MDI window list, recent files in the registry and the shell command line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/registry.h"
#include "platform/rc/module.h"
#include "platform/ui/print.h"
#include "platform/ui/recording_dc.h"
#include "platform/ui/services.h"
#include "platform/ui/tests/demo_app.h"
#include "platform/ui/tests/registry_scope.h"
#include "platform/ui/view.h"

namespace {

using namespace ui;

// Each test gets a fresh registry scope and a started application; the scope is declared first, so
// it is built before the app and destroyed after it.
class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // InitInstance opens both documents and leaves the second one's child active.
        ASSERT_TRUE(app.InitInstance());
        main = app.Main();
    }
    demo::RegistryScope registry;
    demo::DemoApp app;
    MDIFrameWnd* main = nullptr;
};

// An id no handler in the demo program answers, so each test decides who handles it.
constexpr int kProbe = 40000;

// Which targets of the route have a handler for kProbe, and which one must run it.
struct RouteCase {
    const char* name;
    std::vector<std::string> handlers;  // of "view", "doc", "child", "main", "app"
    std::string expected;               // "" = nobody, the command is disabled
};

// The route tries view, document, child frame, application and main frame in that order, and only
// the first target with a handler runs; a command nobody handles is disabled and OnCommand returns
// false.
TEST_F(FrameTest, CommandsRouteViewDocumentChildFrameApplicationThenMainFrame) {
    const RouteCase cases[] = {
        {"view first", {"view", "doc", "child", "main", "app"}, "view"},
        {"then its document", {"doc", "child", "main", "app"}, "doc"},
        {"then the child frame", {"child", "main", "app"}, "child"},
        {"the application before the main frame", {"main", "app"}, "app"},
        {"the main frame", {"main"}, "main"},
        {"nobody", {}, ""},
    };
    for (const RouteCase& c : cases) {
        // Each case starts its own application so handlers registered by an earlier case cannot
        // answer this one.
        demo::DemoApp local;
        ASSERT_TRUE(local.InitInstance());
        MDIChildWnd* child = local.Main()->MDIGetActive();
        View* view = child->GetActiveView();
        std::map<std::string, CmdTarget*> targets{{"view", view}, {"doc", view->GetDocument()}, {"child", child},
                                                  {"main", local.Main()}, {"app", &local}};
        std::string ran;
        // Each handler appends its target's name, so a second run would show up as a longer
        // string.
        for (const std::string& who : c.handlers) targets[who]->OnCommand(kProbe, [&ran, who] { ran += who; });
        CmdUI probe(kProbe, true);
        // The update pass finds the command enabled exactly when some target on the route has a
        // handler.
        local.Main()->UpdateCommandUI(probe);
        EXPECT_EQ(probe.Enabled(), !c.expected.empty()) << c.name;
        EXPECT_EQ(local.Main()->OnCommand(kProbe), !c.expected.empty()) << c.name;
        EXPECT_EQ(ran, c.expected) << c.name;
    }
}

TEST_F(FrameTest, CommandRunsOnlyWhenItsUpdateLeavesItEnabled) {
    int runs = 0;
    main->OnCommand(kProbe, [&] { ++runs; });
    bool enabled = false;
    main->OnUpdateCommandUI(kProbe, [&](CmdUI& cmd) { cmd.Enable(enabled); });
    // The update handler leaves it disabled, so OnCommand refuses and the handler does not run.
    EXPECT_FALSE(main->OnCommand(kProbe));
    enabled = true;
    EXPECT_TRUE(main->OnCommand(kProbe));
    // An accelerator goes the same way.
    main->Accelerators().Add({'Q', static_cast<std::uint8_t>(rc::FVIRTKEY | rc::FCONTROL), kProbe});
    // The key goes to the second document's view; the accelerator turns Ctrl+Q into kProbe, which
    // passes the same update check and brings the count to two.
    InputMessage key{app.Views()[1], WM_KEYDOWN, 'Q', {}, 0, {false, true, false, false}};
    app.DispatchInput(key);
    EXPECT_EQ(runs, 2);
}

TEST_F(FrameTest, MenuPopupUpdateEnablesChecksRenamesAndRemoves) {
    // Pop-up 2 is the view menu and pop-up 0 the file menu, in DemoMenu's order.
    Menu& view = *main->GetMenu()->GetSubMenu(2);
    Menu& file = *main->GetMenu()->GetSubMenu(0);
    auto* active = static_cast<demo::LedgerView*>(main->GetActiveFrame()->GetActiveView());
    active->bold = true;
    // At 20 the view's update handler disables zoom out.
    active->SetZoom(20);
    // OnInitMenuPopup runs the update handler of each item in the pop-up before it opens.
    main->OnInitMenuPopup(view);
    EXPECT_EQ(*view.GetMenuState(demo::ID_VIEW_ZOOMIN) & rc::MF_GRAYED, 0u) << "handler in the view";
    EXPECT_NE(*view.GetMenuState(demo::ID_VIEW_ZOOMOUT) & rc::MF_GRAYED, 0u) << "update handler disables";
    EXPECT_NE(*view.GetMenuState(demo::ID_VIEW_BOLD) & rc::MF_CHECKED, 0u);

    // Third state, radio, text and removal with the separator it leaves doubled.
    main->OnUpdateCommandUI(ID_FILE_PRINT, [](CmdUI& cmd) { cmd.SetCheck(2); });
    main->OnUpdateCommandUI(ID_FILE_OPEN, [](CmdUI& cmd) { cmd.SetRadio(true); cmd.SetText("&Ouvrir un livre..."); });
    // Removing the recent-file item would leave the separators on each side of it adjacent; the
    // loop below checks none stay doubled.
    main->OnUpdateCommandUI(ID_FILE_MRU_FILE1, [](CmdUI& cmd) { cmd.RemoveItem(); });
    main->OnInitMenuPopup(file);
    const std::uint32_t print = *file.GetMenuState(ID_FILE_PRINT);
    // SetCheck(2) is the third state: the item carries both MF_CHECKED and kMenuIndeterminate.
    EXPECT_EQ(print & (rc::MF_CHECKED | kMenuIndeterminate), rc::MF_CHECKED | kMenuIndeterminate);
    EXPECT_NE(*file.GetMenuState(ID_FILE_OPEN) & kMenuRadio, 0u);
    EXPECT_EQ(file.FindCommand(ID_FILE_OPEN)->text, "&Ouvrir un livre...");
    EXPECT_EQ(file.FindCommand(ID_FILE_MRU_FILE1), nullptr);
    for (int pos = 1; pos < file.GetMenuItemCount(); ++pos)
        EXPECT_FALSE(file.ItemAt(pos).IsSeparator() && file.ItemAt(pos - 1).IsSeparator()) << "doubled at " << pos;
    // No handler anywhere: disabled.
    main->OnInitMenuPopup(*main->GetMenu()->GetSubMenu(1));
    EXPECT_NE(*main->GetMenu()->GetMenuState(demo::ID_EDIT_PASTE) & rc::MF_GRAYED, 0u);
}

TEST_F(FrameTest, IdlePassUpdatesToolBarButtonsAndStatusPanes) {
    auto* view = app.Views()[1];
    // Tool bar 1 is the view bar, with copy, paste, zoom and bold buttons.
    ToolBar& bar = *main->ToolBars()[1];
    StatusBar& status = *main->GetStatusBar();
    ASSERT_EQ(status.GetCount(), 4);
    // One idle check: after act runs, the zoom-out button's enabled state, the bold button's check
    // and the zoom pane's text.
    struct Step {
        const char* name;
        std::function<void()> act;
        int zoomOutEnabled, boldCheck;
        std::string zoomPane;
    } steps[] = {
        {"initial", [] {}, 1, 0, "100 %"},
        {"bold and smallest zoom", [&] { view->bold = true; view->SetZoom(20); }, 0, 1, "20 %"},
        {"zoom in by command", [&] { main->OnCommand(demo::ID_VIEW_ZOOMIN); }, 1, 1, "30 %"},
    };
    for (const Step& s : steps) {
        s.act();
        // The idle pass runs the update handlers that set bar buttons and status panes.
        app.RunIdle();
        EXPECT_EQ(bar.GetButton(bar.CommandToIndex(demo::ID_VIEW_ZOOMOUT)).enabled, s.zoomOutEnabled == 1) << s.name;
        EXPECT_EQ(bar.GetButton(bar.CommandToIndex(demo::ID_VIEW_BOLD)).check, s.boldCheck) << s.name;
        EXPECT_FALSE(bar.GetButton(bar.CommandToIndex(demo::ID_EDIT_PASTE)).enabled) << s.name;
        EXPECT_EQ(status.GetPane(2).text, s.zoomPane) << s.name;
    }
    // Pane 3 shows the active document's title, the second one opened.
    EXPECT_EQ(status.GetPane(3).text, "Societe B.vdq");
}

TEST_F(FrameTest, IdleRunsOnlyWhenNoMessageWaitsAndCountsItsSteps) {
    struct CountingApp : demo::DemoApp {
        std::vector<long> counts;
        // Returning true asks for another step; with count < 2 the pass makes calls 0, 1 and 2 and
        // stops after the third, so RunIdle returns 3.
        bool OnIdle(long count) override {
            counts.push_back(count);
            return demo::DemoApp::OnIdle(count) || count < 2;
        }
    } counting;
    ASSERT_TRUE(counting.InitInstance());
    PostMessage(counting.Main(), WM_USER);
    // PumpOne handles the single queued WM_USER and reports that it did.
    EXPECT_TRUE(counting.PumpOne());
    EXPECT_EQ(counting.RunIdle(), 3);
    EXPECT_EQ(counting.counts, (std::vector<long>{0, 1, 2}));
    // A queued message stops the idle pass before it starts.
    counting.counts.clear();
    PostMessage(counting.Main(), WM_USER);
    // The message posted just before makes RunIdle return before its first OnIdle call.
    counting.RunIdle();
    EXPECT_TRUE(counting.counts.empty());
    // Draining the queue leaves no message behind for later code.
    PumpMessages();
}

TEST_F(FrameTest, MdiChildrenMaximisedWindowListAndDialogBarsDocked) {
    const auto children = main->ChildFrames();
    ASSERT_EQ(children.size(), 2u);
    // Children open maximised and fill the frame's client area.
    EXPECT_TRUE(main->IsMaximized());
    EXPECT_EQ(children[0]->GetRect(), main->ClientArea());
    EXPECT_EQ(main->GetWindowText(), "Vedrin d\xE9mo");
    Menu& window = *main->GetMenu()->GetSubMenu(3);
    // The window list numbers children from 1 and checks the active one, here the second.
    EXPECT_EQ(window.GetMenuString(window.GetMenuItemCount() - 1), "&2 Societe B.vdq");
    EXPECT_NE(*window.GetMenuState(AFX_IDM_FIRST_MDICHILD + 1) & rc::MF_CHECKED, 0u);
    // The first window-list command activates the first child.
    EXPECT_TRUE(main->OnCommand(AFX_IDM_FIRST_MDICHILD));
    EXPECT_EQ(main->MDIGetActive(), children[0]);

    // The dialog bar sits at the bottom of the child, the view fills the rest.
    DialogBar& bar = *children[0]->DialogBars()[0];
    EXPECT_EQ(bar.GetDlgCtrlID(), demo::IDD_ENTRY_BAR);
    // The bar's bottom equals the child's height, and the view ends where the bar starts.
    EXPECT_EQ(bar.GetRect().bottom, children[0]->GetRect().Height());
    EXPECT_EQ(children[0]->GetActiveView()->GetRect().bottom, bar.GetRect().top);
    // Re-created from another template at run time.
    rc::DialogTemplate other = bar.Template();
    // Drops the last control, the post button, from a copy of the template; Recreate rebuilds the
    // bar's controls from that copy.
    other.controls.pop_back();
    ASSERT_TRUE(bar.Recreate(other));
    EXPECT_EQ(bar.GetDlgItem(demo::IDC_POST), nullptr);
    EXPECT_NE(bar.GetDlgItem(demo::IDC_ACCOUNT), nullptr);

    // Closing the active document leaves one child, the other one active.
    EXPECT_TRUE(main->OnCommand(ID_FILE_CLOSE));
    ASSERT_EQ(main->ChildFrames().size(), 1u);
    EXPECT_EQ(main->MDIGetActive(), children[1]);
    // The remaining child moves up to number 1 in the window list.
    EXPECT_EQ(window.GetMenuString(window.GetMenuItemCount() - 1), "&1 Societe B.vdq");
}

TEST_F(FrameTest, FullScreenHidesBarsAndRestoresThem) {
    const Rect before = main->GetRect();
    main->ShowControlBar(main->ToolBars()[1], false);
    // The client area becomes the whole rectangle passed in.
    main->SetFullScreen(true, {0, 0, 1920, 1080});
    EXPECT_EQ(main->ClientArea(), (Rect{0, 0, 1920, 1080}));
    // Leaving full screen restores the frame's rectangle and shows again only the bars that were
    // visible on entry.
    main->SetFullScreen(false, {});
    EXPECT_EQ(main->GetRect(), before);
    EXPECT_TRUE(main->ToolBars()[0]->IsWindowVisible());
    EXPECT_FALSE(main->ToolBars()[1]->IsWindowVisible()) << "a bar hidden before stays hidden";
}

TEST_F(FrameTest, RecentFilesLiveInTheProfileAndFillTheFileMenu) {
    // Adding a path already listed moves it to the front instead of listing it twice; the newest
    // comes first.
    for (const char* p : {"/a/one.vdq", "/a/two.vdq", "/a/one.vdq", "/a/R&D.vdq", "/a/three.vdq"}) app.AddToRecentFileList(p);
    demo::DemoApp reloaded;
    // A second app reads the list back from the registry, up to four entries.
    reloaded.LoadStdProfileSettings(4);
    EXPECT_EQ(reloaded.RecentFiles().Paths(),
              (std::vector<std::string>{"/a/three.vdq", "/a/R&D.vdq", "/a/one.vdq", "/a/two.vdq"}));
    const plat::RegKey key = plat::Registry::Open(plat::Hive::CurrentUser, "Software\\Corvant\\Demo\\Recent File List");
    // File1 holds the most recent path.
    EXPECT_EQ(key.GetString("File1"), "/a/three.vdq");
    Menu& file = *main->GetMenu()->GetSubMenu(0);
    reloaded.RecentFiles().UpdateMenu(file, "Fichier r\xE9" "cent");
    // Entries are numbered and an & in a path is doubled so it shows literally instead of marking
    // a mnemonic; ids run from ID_FILE_MRU_FILE1 in list order.
    EXPECT_EQ(file.FindCommand(ID_FILE_MRU_FILE1 + 1)->text, "&2 R&&D.vdq");
    // Only four paths exist, so there is no fifth command.
    EXPECT_EQ(file.FindCommand(ID_FILE_MRU_FILE1 + 4), nullptr);
    RecentFileList empty;
    empty.UpdateMenu(file, "Fichier r\xE9" "cent");
    // An empty list leaves the first slot as a greyed item and removes the others.
    EXPECT_NE(*file.GetMenuState(ID_FILE_MRU_FILE1) & rc::MF_GRAYED, 0u);
    EXPECT_EQ(file.FindCommand(ID_FILE_MRU_FILE1 + 1), nullptr);
}

// Quotes keep spaces inside one argument and a flag may start with / or -; a print flag with no
// file falls back to FileNew, while /home/p is a path, not the /p flag.
TEST(CommandLine, ShellCommandsFromTheWindowsSplit) {
    struct Case {
        const char* line;
        CommandLineInfo::Shell shell;
        std::string file, printer;
    } cases[] = {
        {"vedrin", CommandLineInfo::Shell::FileNew, "", ""},
        {"vedrin \"/home/a b/livre.vdq\"", CommandLineInfo::Shell::FileOpen, "/home/a b/livre.vdq", ""},
        {"vedrin /p livre.vdq", CommandLineInfo::Shell::FilePrint, "livre.vdq", ""},
        {"vedrin -PT livre.vdq \"HP Laser\"", CommandLineInfo::Shell::FilePrintTo, "livre.vdq", "HP Laser"},
        {"vedrin /n", CommandLineInfo::Shell::FileNothing, "", ""},
        {"vedrin /p", CommandLineInfo::Shell::FileNew, "", ""},
        {"vedrin /home/p", CommandLineInfo::Shell::FileOpen, "/home/p", ""},
    };
    for (const Case& c : cases) {
        const CommandLineInfo info = ParseCommandLine(c.line);
        EXPECT_EQ(info.shellCommand, c.shell) << c.line;
        EXPECT_EQ(info.fileName, c.file) << c.line;
        EXPECT_EQ(info.printerName, c.printer) << c.line;
    }
}

TEST_F(FrameTest, SaveModifiedAsksAndCancelKeepsTheDocument) {
    ScriptedServices services;
    SetServices(&services);
    Document* doc = main->GetActiveFrame()->GetActiveDocument();
    doc->SetModifiedFlag();
    // Cancel in the save prompt stops the close, though the command still counts as handled.
    services.AnswerMessageBox(IDCANCEL);
    EXPECT_TRUE(main->OnCommand(ID_FILE_CLOSE));
    EXPECT_EQ(main->ChildFrames().size(), 2u);
    // No closes the document without saving it.
    services.AnswerMessageBox(IDNO);
    main->OnCommand(ID_FILE_CLOSE);
    EXPECT_EQ(main->ChildFrames().size(), 1u);
    ASSERT_EQ(services.Calls().size(), 2u);
    // The prompt names the document by its title.
    EXPECT_EQ(services.Calls()[0].messageBox.text, "Enregistrer les modifications apport\xE9" "es \xE0 Societe B.vdq ?");
    SetServices(nullptr);
}

// Save and Save As reach the active document through the frame's route: Save writes under the
// document's path without asking and only while there is something to save; Save As asks for a name
// (the current one proposed) and the document takes the name it was saved under; a cancelled Save
// As saves nothing.
TEST_F(FrameTest, SaveAndSaveAsRouteToTheActiveDocument) {
    constexpr int kFileSave = 57603, kFileSaveAs = 57604;
    ScriptedServices services;
    SetServices(&services);
    Document* doc = main->GetActiveFrame()->GetActiveDocument();
    ASSERT_NE(doc, nullptr);
    // Save is refused for an unmodified document, so OnCommand returns false.
    EXPECT_FALSE(main->OnCommand(kFileSave)) << "nothing to save";
    doc->SetModifiedFlag();
    EXPECT_TRUE(main->OnCommand(kFileSave));
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(services.Calls().empty()) << "Save under the document's own path asks nothing";

    // nullopt answers the file dialog as cancelled, and the document keeps its path.
    services.AnswerFile(std::nullopt);
    EXPECT_TRUE(main->OnCommand(kFileSaveAs)) << "Save As runs for an unchanged document";
    EXPECT_EQ(doc->GetPathName(), "/data/Societe B.vdq");
    doc->SetModifiedFlag();
    services.AnswerFile(FileDialogResult{{"/data/Copie.vdq"}});
    EXPECT_TRUE(main->OnCommand(kFileSaveAs));
    ASSERT_EQ(services.Calls().size(), 2u);
    // Calls()[1] is the second file dialog; the first was the cancelled one.
    const FileDialogRequest& asked = services.Calls()[1].file;
    EXPECT_TRUE(asked.save);
    EXPECT_TRUE(asked.overwritePrompt);
    // Folder and file name are proposed from the current path; filter and default extension come
    // from the template's name and extension.
    EXPECT_EQ(asked.folder, "/data");
    EXPECT_EQ(asked.fileName, "Societe B.vdq");
    EXPECT_EQ(asked.filter, "Grand livre|*.vdq");
    EXPECT_EQ(asked.defaultExtension, "vdq");
    EXPECT_EQ(doc->GetPathName(), "/data/Copie.vdq");
    EXPECT_EQ(doc->GetTitle(), "Copie.vdq");
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(services.PendingAnswers(), 0u);
    SetServices(nullptr);
}

// The idle pass greys a bar's command button that nothing handles, but never a field for want of a
// handler: the user types into a bar's edit fields; an update handler still decides for a field.
TEST_F(FrameTest, DialogBarGreysOnlyCommandButtonsWithoutHandler) {
    MDIChildWnd* child = main->MDIGetActive();
    ASSERT_NE(child, nullptr);
    DialogBar& bar = *child->DialogBars()[0];
    Window& field = *bar.GetDlgItem(demo::IDC_ACCOUNT);
    Window& post = *bar.GetDlgItem(demo::IDC_POST);
    main->OnUpdateFrameBars();
    EXPECT_TRUE(field.IsWindowEnabled()) << "a field without handler stays enabled";
    EXPECT_TRUE(post.IsWindowEnabled());
    // Removes the empty handler InitInstance gave the post button.
    child->RemoveHandlers(demo::IDC_POST);
    main->OnUpdateFrameBars();
    EXPECT_FALSE(post.IsWindowEnabled()) << "a button without handler goes grey";
    child->OnUpdateCommandUI(demo::IDC_ACCOUNT, [](CmdUI& cmd) { cmd.Enable(false); });
    main->OnUpdateFrameBars();
    EXPECT_FALSE(field.IsWindowEnabled()) << "an update handler still greys a field";
}

TEST_F(FrameTest, ContextMenuRunsUpdateHandlersAndSendsTheChosenCommand) {
    Menu& popup = *main->GetMenu()->GetSubMenu(2);
    std::vector<std::string> seen;
    // The driver stands in for the user: it sees the menu after the update handlers ran and
    // returns the chosen command.
    SetPopupMenuDriver([&](const Menu& m, Point at) {
        seen.push_back(std::to_string(at.x) + "," + std::to_string(at.y));
        const bool zoomOutGreyed = (*m.GetMenuState(demo::ID_VIEW_ZOOMOUT) & rc::MF_GRAYED) != 0;
        seen.push_back(zoomOutGreyed ? "greyed" : "enabled");
        return zoomOutGreyed ? demo::ID_VIEW_ZOOMOUT : demo::ID_VIEW_ZOOMIN;
    });
    auto* view = app.Views()[1];
    EXPECT_EQ(main->TrackPopupMenu(popup, {40, 50}), demo::ID_VIEW_ZOOMIN);
    // The chosen zoom in ran, taking 100 to 110.
    EXPECT_EQ(view->Zoom(), 110);
    view->SetZoom(20);
    // The user cannot choose a greyed item's command into running.
    EXPECT_EQ(main->TrackPopupMenu(popup, {1, 2}), demo::ID_VIEW_ZOOMOUT);
    EXPECT_EQ(view->Zoom(), 20);
    EXPECT_EQ(seen, (std::vector<std::string>{"40,50", "enabled", "1,2", "greyed"}));
    // Clearing the driver keeps later code from calling into this test's locals.
    SetPopupMenuDriver(nullptr);
}

TEST_F(FrameTest, MenuPromptsAndToolTipsComeFromTheStringTable) {
    SetStringLoader([](unsigned id) -> std::optional<std::string> {
        // Text before the newline is the status-bar prompt, text after it the tool-tip.
        if (id == static_cast<unsigned>(demo::ID_VIEW_ZOOMIN)) return "Agrandit l'affichage\nZoom avant";
        if (id == AFX_IDS_IDLEMESSAGE) return "Pr\xEAt";
        return std::nullopt;
    });
    EXPECT_EQ(ToolBar::TooltipText(demo::ID_VIEW_ZOOMIN), "Zoom avant");
    main->OnMenuSelect(demo::ID_VIEW_ZOOMIN);
    EXPECT_EQ(main->GetStatusBar()->GetPane(0).text, "Agrandit l'affichage");
    // Selecting 0 puts the idle message back in the message pane.
    main->OnMenuSelect(0);
    EXPECT_EQ(main->GetStatusBar()->GetPane(0).text, "Pr\xEAt");
    // An id without a string has an empty tool-tip.
    EXPECT_EQ(ToolBar::TooltipText(demo::ID_EDIT_PASTE), "");
    SetStringLoader(nullptr);
}

TEST_F(FrameTest, MenusAndAcceleratorsFromTheResourceModule) {
    rc::Tables tables;
    tables.menus.push_back(demo::DemoMenu());
    // Table 7 holds key 0x70 alone, the same key with Shift, and a character entry for 'a' with no
    // flags.
    tables.accelerators.push_back({7, {{0x70, rc::FVIRTKEY, 111}, {0x70, rc::FVIRTKEY | rc::FSHIFT, 112}, {'a', 0, 113}}});
    rc::Module module(tables);
    std::unique_ptr<Menu> menu = LoadMenu(module, demo::kMenuId);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetMenuString(1), "&Edition");
    EXPECT_EQ(LoadMenu(module, 99), nullptr);
    AcceleratorTable keys = AcceleratorTable::Load(module, 7);
    EXPECT_EQ(keys.TranslateKey(0x70, 0), 111);
    // Modifiers must match exactly: Shift picks the second entry and Control matches none.
    EXPECT_EQ(keys.TranslateKey(0x70, kShift), 112);
    EXPECT_EQ(keys.TranslateKey(0x70, kControl), std::nullopt);
    // An entry without FVIRTKEY matches characters, through TranslateChar.
    EXPECT_EQ(keys.TranslateChar('a'), 113);
    // RemoveKey drops every entry for the key, two here.
    EXPECT_EQ(keys.RemoveKey(0x70), 2);
    EXPECT_EQ(keys.TranslateKey(0x70, 0), std::nullopt);
    // An unknown table id loads an empty table.
    EXPECT_TRUE(AcceleratorTable::Load(module, 8).Entries().empty());
}

// Pages kept as recordings, as a preview shows them.
class PageRecorder : public PrintTarget {
public:
    // Pages started on this target.
    int pages = 0;
    int* tally = nullptr;  // counts pages past the target's life
    bool StartDoc(const std::string&) override { return true; }
    DC* StartPage() override {
        ++pages;
        if (tally != nullptr) ++*tally;
        // Every page draws into the same recording DC.
        return &dc_;
    }
    bool EndPage() override { return true; }
    bool EndDoc() override { return true; }
    void AbortDoc() override {}
    int Dpi() const override { return 96; }
    // Page size in pixels at the Dpi above.
    Size PageSize() const override { return {794, 1123}; }

private:
    RecordingDC dc_;
};

TEST_F(FrameTest, PreviewHidesBarsAndMenuUntilItsCloseCommand) {
    struct TwoPages : demo::LedgerView {
        std::vector<std::string> hooks;
        bool OnPreparePrinting(PrintInfo& info) override {
            // Two pages, so the preview calls OnPrint for pages 1 and 2 with preview set.
            info.maxPage = 2;
            return true;
        }
        void OnPrint(DC&, PrintInfo& info) override { hooks.push_back((info.preview ? "preview " : "page ") + std::to_string(info.currentPage)); }
        void OnEndPrinting(DC&, PrintInfo&) override { hooks.push_back("end printing"); }
        void OnEndPrintPreview(DC&, PrintInfo&) override { hooks.push_back("end preview"); }
    } view;
    PageRecorder pages;
    PrintPreview preview(*main, view);
    // Open renders the pages into the recorder and hides menu, tool bars and status bar while the
    // preview is up.
    ASSERT_EQ(preview.Open(pages), PrintJob::Result::Printed);
    EXPECT_EQ(preview.PageCount(), 2);
    EXPECT_EQ(main->GetMenu(), nullptr);
    EXPECT_FALSE(main->ToolBars()[0]->IsWindowVisible());
    EXPECT_FALSE(main->GetStatusBar()->IsWindowVisible());
    // The preview handles its close command; closing brings menu and bars back and calls
    // OnEndPrintPreview, not OnEndPrinting.
    EXPECT_TRUE(main->OnCommand(AFX_ID_PREVIEW_CLOSE));
    EXPECT_FALSE(preview.IsOpen());
    ASSERT_NE(main->GetMenu(), nullptr);
    EXPECT_TRUE(main->ToolBars()[0]->IsWindowVisible());
    EXPECT_TRUE(main->GetStatusBar()->IsWindowVisible());
    EXPECT_FALSE(main->OnCommand(AFX_ID_PREVIEW_CLOSE)) << "the close command leaves with the preview";
    EXPECT_EQ(view.hooks, (std::vector<std::string>{"preview 1", "preview 2", "end preview"}));
}

TEST_F(FrameTest, ShellPrintPrintsWithoutDialogAndClosesTheDocument) {
    ScriptedPrintServices answers;  // no answer queued: a print dialog would throw
    SetPrintServices(&answers);
    std::vector<std::string> printed;
    int pages = 0;
    // The factory records which document is printing; the job takes ownership of the target, so
    // pages are counted through tally, which outlives it.
    SetPrintTargetFactory([&](const PrintDialogResult&, const PageSetup&) {
        printed.push_back(main->GetActiveFrame()->GetActiveDocument()->GetPathName());
        auto target = std::make_unique<PageRecorder>();
        target->tally = &pages;
        return std::unique_ptr<PrintTarget>(std::move(target));
    });
    // The /p command opens the file, prints it without a dialog and closes it again.
    EXPECT_TRUE(app.ProcessShellCommand(ParseCommandLine("vedrin /p /data/c.vdq")));
    EXPECT_EQ(printed, std::vector<std::string>{"/data/c.vdq"});
    EXPECT_EQ(pages, 1) << "a view that never set its page count prints one page";
    EXPECT_TRUE(answers.PrintRequests().empty());
    EXPECT_EQ(main->ChildFrames().size(), 2u) << "the printed document was closed again";
    // Opening a document already open activates it instead of opening it twice.
    EXPECT_TRUE(app.ProcessShellCommand(ParseCommandLine("vedrin \"/data/Societe A.vdq\"")));
    EXPECT_EQ(main->ChildFrames().size(), 2u);
    EXPECT_EQ(main->MDIGetActive(), main->ChildFrames()[0]);
    SetPrintServices(nullptr);
    SetPrintTargetFactory(nullptr);
}

TEST_F(FrameTest, EachDocumentKindShowsItsMenuBarWithTheWindowList) {
    DocTemplate& ledger = *app.GetDocManager().Templates()[0];
    rc::Menu kind = demo::DemoMenu();
    // The new pop-up goes in at index 3 and pushes the window pop-up to index 4.
    kind.items.insert(kind.items.begin() + 3, {"&Journal", 0, rc::MF_POPUP, {{"&Saisie", 40100, 0, {}}}});
    ledger.SetMenu(Menu::FromResource(kind));
    Menu* own = main->GetMenu();
    // Activating a child of this template swaps in the template's menu bar, and the window list
    // moves into that bar's window pop-up.
    main->MDIActivate(main->ChildFrames()[0]);
    ASSERT_EQ(main->GetMenu(), ledger.GetMenu());
    Menu& window = *main->GetMenu()->GetSubMenu(4);
    EXPECT_EQ(main->WindowPopup(), &window);
    EXPECT_EQ(main->GetMenu()->GetSubMenu(3)->GetMenuItemCount(), 1) << "no window list in another pop-up";
    // After the cascade item come a separator and one numbered entry per child, the active child's
    // entry checked.
    EXPECT_EQ(window.GetMenuString(window.GetMenuItemCount() - 2), "&1 Societe A.vdq");
    EXPECT_NE(*window.GetMenuState(AFX_IDM_FIRST_MDICHILD) & rc::MF_CHECKED, 0u);
    main->MDIActivate(main->ChildFrames()[1]);
    EXPECT_EQ(*window.GetMenuState(AFX_IDM_FIRST_MDICHILD) & rc::MF_CHECKED, 0u);
    EXPECT_EQ(window.GetMenuItemCount(), 4) << "one separator and two windows after the cascade item";
    // With every document closed the frame's own menu bar comes back.
    app.GetDocManager().CloseAllDocuments();
    EXPECT_EQ(main->GetMenu(), own);
    EXPECT_TRUE(main->ChildFrames().empty());
}

TEST(ToolBarTest, ImagesHotImagesHitsAndLayout) {
    ToolBar bar;
    const rc::ToolBar resource{128, 16, 15, {10, 11, 0, 12}};
    EXPECT_FALSE(bar.LoadToolBar(resource, demo::MakeStrip(2, 16, false))) << "a strip with two images for three buttons";
    ASSERT_TRUE(bar.LoadToolBar({128, 16, 16, {10, 11, 0, 12}}, demo::MakeStrip(3, 16, false), demo::MakeStrip(3, 16, true)));
    // Each button is the 16-pixel image plus 7, so 23 square.
    EXPECT_EQ(bar.ButtonSize(), (Size{23, 23}));
    // Buttons sit side by side: 0 to 23, 23 to 46, the separator 46 to 54, then button 3 from 54
    // to 77.
    EXPECT_EQ(bar.GetButton(3).rect, (Rect{54, 0, 77, 23})) << "a separator is 8 pixels";
    // x = 50 lies in the separator, which hit testing never returns.
    EXPECT_EQ(bar.HitTest({50, 5}), -1);
    EXPECT_EQ(bar.HitTest({60, 5}), 3);
    const Image normal = bar.ButtonImage(3, false);
    const Image hot = bar.ButtonImage(3, true);
    // Button 3 shows the third image: its pixel (8, 8) sits at row 8 × 48 and column 32 + 8 of the
    // strip.
    EXPECT_EQ(normal.pixels[8 * 16 + 8], demo::MakeStrip(3, 16, false).pixels[8 * 48 + 32 + 8]) << "third image of the strip";
    EXPECT_NE(normal.pixels[8 * 16 + 8], hot.pixels[8 * 16 + 8]);
    bar.SetHotItem(2);
    EXPECT_EQ(bar.HotItem(), -1) << "a separator is never hot";
    bar.SetHotItem(3);
    EXPECT_EQ(bar.HotItem(), 3);
    // After deleting button 0 the rest shift left: command 12 moves to index 2 and starts at 23 +
    // 8 = 31.
    EXPECT_TRUE(bar.DeleteButton(0));
    EXPECT_EQ(bar.CommandToIndex(12), 2);
    EXPECT_EQ(bar.GetButton(2).rect.left, 31);
}

TEST(StatusBarTest, FixedPanesFromTheRightTheMessagePaneTakesTheRest) {
    StatusBar bar;
    bar.MoveWindow({0, 0, 1000, 20});
    bar.SetIndicators({{0, 300}, {59153, 200}, {59150, 110}, {59151, 130}});
    const std::vector<Rect> rects = bar.PaneRects();
    // Fixed panes are laid out from the right edge: 1000 − 130 = 870, 870 − 110 = 760, 760 − 200 =
    // 560; the message pane gets 0 to 560 whatever its own 300.
    EXPECT_EQ(rects, (std::vector<Rect>{{0, 0, 560, 20}, {560, 0, 760, 20}, {760, 0, 870, 20}, {870, 0, 1000, 20}}));
    bar.MoveWindow({0, 0, 300, 20});
    // At 300 wide the fixed panes need 440, so the message pane shrinks to zero width rather than
    // going negative.
    EXPECT_EQ(bar.PaneRects()[0], (Rect{0, 0, 0, 20})) << "a narrow bar leaves the message pane empty";
}

TEST_F(FrameTest, RefusedDocumentLeavesNothingAndLeavesTheRecentList) {
    struct Refusing : demo::LedgerDoc {
        // Refusing here makes every open through this template fail.
        bool OnOpenDocument(const std::string&) override { return false; }
    };
    app.AddDocTemplate(std::make_unique<DocTemplate>(
        3, "bad", "Refus",
        DocTemplate::Factories{[] { return std::make_unique<Refusing>(); },
                               [] { return std::unique_ptr<MDIChildWnd>(std::make_unique<demo::LedgerFrame>()); },
                               [] { return std::make_unique<demo::LedgerView>(); }}));
    // The refused file goes to the top of the recent list, so the first recent-file command opens
    // it.
    app.AddToRecentFileList("/data/gone.bad");
    const std::size_t windows = main->Children().size();
    EXPECT_TRUE(main->OnCommand(ID_FILE_MRU_FILE1));
    EXPECT_EQ(main->ChildFrames().size(), 2u);
    // The failed open leaves no window behind.
    EXPECT_EQ(main->Children().size(), windows);
    EXPECT_EQ(app.GetDocManager().DocumentCount(), 2u);
    EXPECT_EQ(app.RecentFiles().Paths().front(), "/data/Societe B.vdq") << "the refused file left the list";
}

}  // namespace
