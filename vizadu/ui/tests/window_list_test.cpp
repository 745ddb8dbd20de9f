// The window list: the titled document windows with their folders, the buttons by selection,
// activating one window, and closing several from the last up to the first that refuses. The Window
// menu ends with the window-list command.
#include <gtest/gtest.h>

#include "platform/rc/module.h"
#include "platform/ui/document.h"
#include "platform/ui/listview.h"
#include "platform/ui/menu.h"
#include "platform/ui/modal.h"
#include "platform/ui/services.h"
#include "platform/ui/static_button.h"
#include "platform/ui/view.h"
#include "vizadu/res/res.h"
#include "vizadu/text/tests/temp_folder.h"
#include "vizadu/ui/window_list.h"

namespace vizui::testing {
namespace {

// A view that draws nothing; it only links a child window to its document.
class BlankView : public ui::View {
public:
    void OnDraw(ui::DC&) override {}
};

// A window to open: its title, the path of its document and whether that document has unsaved
// changes.
struct Book {
    const char* title;
    const char* path;
    bool modified;
};

class WindowListTest : public TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        // The registry folder is pointed at the test's temporary root; TearDown unsets it after
        // the services are removed.
        setenv("CORVANT_REGISTRY_DIR", root_.c_str(), 1);
        vizadu::res::InstallProgramResources();
        ui::SetServices(&services);
    }
    void TearDown() override {
        ui::SetServices(nullptr);
        unsetenv("CORVANT_REGISTRY_DIR");
        TempFolderTest::TearDown();
    }
    // Each book becomes a document plus a child window with one view on that document. The frame
    // takes the child and docs keeps the document, and the window opened last ends up active, as
    // the list test shows.
    void Open(std::initializer_list<Book> books) {
        for (const Book& b : books) {
            auto doc = std::make_unique<ui::Document>();
            doc->SetPathName(b.path);
            doc->SetModifiedFlag(b.modified);
            auto child = std::make_unique<ui::MDIChildWnd>();
            ui::View* view = child->AddView(std::make_unique<BlankView>());
            view->SetDocument(doc.get());
            child->SetActiveView(view);
            frame.AddChild(std::move(child), b.title);
            docs.push_back(std::move(doc));
        }
    }
    static ui::ListView& List(ui::Dialog& d) { return *d.Item<ui::ListView>(CWindowDlg::kList); }
    // The first click selects a single item, and each later click passes true and adds its item to
    // the selection.
    static void Select(ui::Dialog& d, const std::vector<int>& items) {
        List(d).UserClick(items.front());
        for (std::size_t i = 1; i < items.size(); ++i) List(d).UserClick(items[i], true);
    }
    static void Press(ui::Dialog& d, int id) { d.Item<ui::Button>(id)->UserClick(); }
    std::vector<std::string> OpenTitles() const {
        std::vector<std::string> titles;
        for (const ui::MDIChildWnd* c : frame.ChildFrames()) titles.push_back(c->GetWindowText());
        return titles;
    }

    ui::ScriptedServices services;
    ui::HeadlessDriver driver;
    ui::MDIFrameWnd frame{"Vedrin Vizadubilité"};
    std::vector<std::unique_ptr<ui::Document>> docs;  // outlive the frame's views
};

TEST_F(WindowListTest, ListsTitledWindowsWithTheirFoldersAndSelectsTheActiveOne) {
    // The untitled window is left out of the list, so two items remain and Gamma is item 1.
    Open({{"Alpha 2026", "/data/books/alpha.vdq", false}, {"", "/data/books/hidden.vdq", false},
          {"Gamma", "/data/other/gamma.vdq", false}});
    CWindowDlg dialog(frame, {});
    driver.Expect([](ui::Dialog& d) {
        ui::ListView& list = List(d);
        ASSERT_EQ(list.GetItemCount(), 2);
        EXPECT_EQ(list.GetColumn(0).text, "Nom");
        EXPECT_EQ(list.GetColumn(1).text, "Dossier");
        EXPECT_EQ(list.GetItemText(0, 0), "Alpha 2026");
        // The folder column shows the path up to and including its last slash.
        EXPECT_EQ(list.GetItemText(0, 1), "/data/books/");
        EXPECT_EQ(list.GetItemText(1, 1), "/data/other/");
        EXPECT_EQ(list.GetNextSelected(-1), 1);  // Gamma, opened last, is active
        d.EndDialog(ui::IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), ui::IDCANCEL);
    EXPECT_EQ(dialog.Template().caption, "Liste des fen\xEAtres ouvertes");
    // Cancelling without acting leaves IsChanged false.
    EXPECT_FALSE(dialog.IsChanged());
}

// A selection, and the enabled state each button must have for it.
struct ButtonCase {
    const char* name;
    std::vector<int> selected;
    bool activate, save, close, cascade;
};

TEST_F(WindowListTest, ButtonsFollowTheSelection) {
    Open({{"A", "/b/a.vdq", false}, {"B", "/b/b.vdq", true}, {"C", "/b/c.vdq", false}});
    // Activate needs exactly one window, Save needs a modified window among the selected, and
    // Cascade needs at least two; Close and Minimize need any selection.
    const ButtonCase cases[] = {
        {"one_unmodified", {0}, true, false, true, false},
        {"one_modified", {1}, true, true, true, false},
        {"three", {0, 1, 2}, false, true, true, true},
        {"two_unmodified", {0, 2}, false, false, true, true},
    };
    CWindowDlg dialog(frame, {});
    // All cases run in one open dialog, and each case replaces the selection of the one before.
    driver.Expect([&](ui::Dialog& d) {
        for (const ButtonCase& c : cases) {
            SCOPED_TRACE(c.name);
            Select(d, c.selected);
            EXPECT_EQ(d.GetDlgItem(CWindowDlg::kActivate)->IsWindowEnabled(), c.activate);
            EXPECT_EQ(d.GetDlgItem(CWindowDlg::kSave)->IsWindowEnabled(), c.save);
            EXPECT_EQ(d.GetDlgItem(CWindowDlg::kClose)->IsWindowEnabled(), c.close);
            EXPECT_EQ(d.GetDlgItem(CWindowDlg::kCascade)->IsWindowEnabled(), c.cascade);
            EXPECT_EQ(d.GetDlgItem(CWindowDlg::kMinimize)->IsWindowEnabled(), c.close);
        }
        d.EndDialog(ui::IDCANCEL);
    });
    dialog.DoModal();
}

TEST_F(WindowListTest, ActivateBringsTheOneSelectedWindowForward) {
    Open({{"A", "/b/a.vdq", false}, {"B", "/b/b.vdq", false}});
    CWindowDlg dialog(frame, {});
    driver.Expect([](ui::Dialog& d) {
        // A double click on an item activates that window and ends the dialog with IDOK.
        List(d).UserDoubleClick(0);
    });
    EXPECT_EQ(dialog.DoModal(), ui::IDOK);
    EXPECT_EQ(frame.MDIGetActive()->GetWindowText(), "A");
    EXPECT_TRUE(dialog.IsChanged());
}

TEST_F(WindowListTest, MinimizeAndArrangeTheSelectedWindows) {
    // The frame gets a known size before any window is arranged.
    frame.MoveWindow({0, 0, 800, 600});
    Open({{"A", "/b/a.vdq", false}, {"B", "/b/b.vdq", false}, {"C", "/b/c.vdq", false}});
    // The cases run in order on the same three windows, so each starts from the states the one
    // before left. The iconic columns show that arranging minimises the windows not selected and
    // restores the selected ones.
    struct Case {
        const char* name;
        int button;
        std::vector<int> selected;
        std::vector<bool> iconic;
    } cases[] = {
        {"minimize", CWindowDlg::kMinimize, {0, 2}, {true, false, true}},
        {"tile_vertical", CWindowDlg::kTileVertical, {0, 1}, {false, false, true}},
        {"tile_horizontal", CWindowDlg::kTileHorizontal, {1, 2}, {true, false, false}},
        {"cascade", CWindowDlg::kCascade, {0, 2}, {false, true, false}},
    };
    const auto child = [this](int i) { return frame.ChildFrames()[static_cast<std::size_t>(i)]; };
    CWindowDlg dialog(frame, {});
    driver.Expect([&](ui::Dialog& d) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            Select(d, c.selected);
            // These buttons stand hidden in the dialog; their commands still arrive.
            d.SendMessage(ui::WM_COMMAND, static_cast<ui::WPARAM>(c.button), 0);
            for (int i = 0; i < 3; ++i) EXPECT_EQ(child(i)->IsIconic(), c.iconic[static_cast<std::size_t>(i)]) << i;
            // Each case selects two windows, and their rectangles show the arrangement.
            const ui::Rect first = child(c.selected[0])->GetRect(), second = child(c.selected[1])->GetRect();
            if (c.button == CWindowDlg::kTileVertical) {
                // Vertical tiling puts the two windows side by side with equal heights.
                EXPECT_EQ(first.right, second.left);
                EXPECT_EQ(first.top, second.top);
                EXPECT_EQ(first.Height(), second.Height());
            } else if (c.button == CWindowDlg::kTileHorizontal) {
                // Horizontal tiling stacks them with equal widths.
                EXPECT_EQ(first.bottom, second.top);
                EXPECT_EQ(first.Width(), second.Width());
            } else if (c.button == CWindowDlg::kCascade) {
                // Cascading shifts the second window down and right by the same amount.
                EXPECT_EQ(second.left - first.left, second.top - first.top);
                EXPECT_GT(second.left, first.left);
            }
        }
        // The minimised strip keeps the arranged windows clear of it.
        EXPECT_LE(child(2)->GetRect().bottom, child(1)->GetRect().top);
        Select(d, {1});
        Press(d, CWindowDlg::kActivate);
    });
    EXPECT_EQ(dialog.DoModal(), ui::IDOK);
    EXPECT_FALSE(child(1)->IsIconic());  // activating a minimised window restores it
    EXPECT_EQ(frame.MDIGetActive(), child(1));
}

TEST_F(WindowListTest, ClosingStopsAtTheFirstWindowThatRefuses) {
    Open({{"Un", "/b/1.vdq", false}, {"Deux", "/b/2.vdq", true}, {"Trois", "/b/3.vdq", false}});
    services.AnswerMessageBox(ui::IDCANCEL);  // "save the changes of Deux?" - the user cancels
    std::vector<std::string> asked;
    WindowListActions actions;
    // The action records the order in which windows are asked, then closes through the default,
    // whose question about Deux takes the scripted cancel.
    actions.closeWindow = [&](ui::MDIFrameWnd& f, ui::MDIChildWnd& child) {
        asked.push_back(child.GetWindowText());
        WindowListActions::CloseDocumentWindow(f, child);
    };
    CWindowDlg dialog(frame, actions);
    driver.Expect([&](ui::Dialog& d) {
        Select(d, {0, 1, 2});
        Press(d, CWindowDlg::kClose);
        EXPECT_EQ(List(d).GetItemCount(), 2);  // refilled with what is left
        d.EndDialog(ui::IDCANCEL);
    });
    dialog.DoModal();
    // Closing runs from the last selected window upward: Trois closes, Deux refuses, and Un is
    // never asked.
    EXPECT_EQ(asked, (std::vector<std::string>{"Trois", "Deux"}));
    EXPECT_EQ(OpenTitles(), (std::vector<std::string>{"Un", "Deux"}));
    EXPECT_TRUE(dialog.IsChanged());
    // The one scripted answer has been used up.
    EXPECT_EQ(services.PendingAnswers(), 0u);
}

TEST_F(WindowListTest, SaveWritesEverySelectedModifiedDocument) {
    Open({{"A", "/b/a.vdq", true}, {"B", "/b/b.vdq", true}, {"C", "/b/c.vdq", true}});
    std::vector<std::string> saved;
    WindowListActions actions;
    actions.saveDocument = [&](ui::Document& doc) {
        saved.push_back(doc.GetPathName());
        doc.SetModifiedFlag(false);
    };
    CWindowDlg dialog(frame, actions);
    driver.Expect([](ui::Dialog& d) {
        Select(d, {0, 2});
        Press(d, CWindowDlg::kSave);
        d.EndDialog(ui::IDCANCEL);
    });
    dialog.DoModal();
    // Only the selected documents are saved, in list order, and B keeps its modified flag.
    EXPECT_EQ(saved, (std::vector<std::string>{"/b/a.vdq", "/b/c.vdq"}));
    EXPECT_TRUE(docs[1]->IsModified());
}

struct MenuCase {
    const char* name;
    bool systemEntry;  // the framework listed more windows than its menu shows
};

TEST(WindowMenu, EndsWithTheWindowListInPlaceOfTheFrameworkEntry) {
    vizadu::res::InstallProgramResources();
    const MenuCase cases[] = {{"twelve_windows", true}, {"two_windows", false}};
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.name);
        ui::Menu menu;
        // A Window menu as the framework builds it: a command, a separator, two numbered window
        // entries and, when there are more windows, the framework's own grayed entry for the rest.
        menu.AppendMenu(0, 57650, "&Cascade");
        menu.AppendMenu(rc::MF_SEPARATOR, 0, {});
        menu.AppendMenu(rc::MF_CHECKED, 0xFF00, "&1 Alpha");
        menu.AppendMenu(0, 0xFF01, "&2 Beta");
        if (c.systemEntry) menu.AppendMenu(rc::MF_GRAYED, kMoreWindowsCommand, "&Autres fenêtres...");
        CMDIClient client;
        // Setting the menu removes the framework's more-windows entry and appends the window-list
        // command at the end.
        client.OnMDISetMenu(&menu);
        EXPECT_FALSE(menu.GetMenuState(kMoreWindowsCommand).has_value());
        const int last = menu.GetMenuItemCount() - 1;
        // Both cases end with five items, so the last is at index 4.
        EXPECT_EQ(last, 4);
        EXPECT_EQ(menu.GetMenuItemID(last), kWindowListCommand);
        EXPECT_EQ(menu.GetMenuString(last), "Liste des fen\xEAtres ouvertes");
        // The window-list entry takes over the grayed state of the entry it replaces; with no such
        // entry it is a plain enabled string.
        EXPECT_EQ(*menu.GetMenuState(kWindowListCommand), c.systemEntry ? rc::MF_GRAYED : rc::MF_STRING);
        // A refresh must not append the command a second time.
        client.OnMDIRefreshMenu();
        EXPECT_EQ(menu.GetMenuItemCount(), 5);  // never twice
    }
}

}  // namespace
}  // namespace vizui::testing
