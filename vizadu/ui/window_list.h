// The Window menu's window-list entry and the window list itself: a resizable dialog that lists the
// open document windows with the folder of each file, and activates, saves, closes or cascades
// several of them at once.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/frame.h"
#include "vizadu/ui/dialog_layout.h"

namespace ui {
class ListView;
class Menu;
}

namespace vizui {

inline constexpr int kWindowListCommand = 32909;   // "Liste des fenêtres"
inline constexpr int kMoreWindowsCommand = 0xFF09;  // the framework's own "more windows" entry
inline constexpr int kWindowListTemplate = 263;

// Keeps the Window menu ending with the window-list command in place of the framework's entry for
// more windows.
class CMDIClient {
public:
    CMDIClient() { ReloadMenuText(); }
    // String 32914 again, after the interface language changed.
    void ReloadMenuText();
    const std::string& MenuText() const { return menuText_; }
    // The frame gave the client a new Window menu: remember it and refresh it.
    void OnMDISetMenu(ui::Menu* windowMenu);
    // After the framework listed the child windows: its entry for more windows and any earlier
    // window-list entry go, and the window-list entry ends the menu with the framework entry's flags.
    void OnMDIRefreshMenu();

private:
    std::string menuText_;
    ui::Menu* windowMenu_ = nullptr;
};

// What the window list asks of the program beyond the frame.
struct WindowListActions {
    // Saves a document with its own save command.
    std::function<void(ui::Document&)> saveDocument;
    // Asks a window to close (the user may refuse); by default the frame's own closing: the document
    // is asked to save its changes, then the window goes.
    std::function<void(ui::MDIFrameWnd&, ui::MDIChildWnd&)> closeWindow = CloseDocumentWindow;

    static void CloseDocumentWindow(ui::MDIFrameWnd& frame, ui::MDIChildWnd& child);
};

class CWindowDlg : public ResizableDialog {
public:
    CWindowDlg(ui::MDIFrameWnd& frame, WindowListActions actions);

    // Windows were closed or one was activated; the caller keeps it after the dialog.
    bool IsChanged() const { return changed_; }

    bool OnInitDialog() override;

    // Control ids of template 263.
    static constexpr int kList = 117;
    static constexpr int kActivate = 161;
    static constexpr int kSave = 162;
    static constexpr int kClose = 163;
    static constexpr int kCascade = 164;
    static constexpr int kTileHorizontal = 195;
    static constexpr int kTileVertical = 196;
    static constexpr int kMinimize = 197;
    static constexpr int kNameLabel = 158;
    static constexpr int kFolderLabel = 159;

private:
    ui::ListView* List() const;
    std::vector<ui::MDIChildWnd*> SelectedWindows() const;
    void Fill();
    void SelectActive();
    void UpdateButtons();
    void Refresh();  // filling, selecting the active window and updating the buttons
    void OnActivate();
    void OnSave();
    void OnCloseWindows();
    void OnMinimize();
    void Arrange(ui::MDIArrangement arrangement);

    ui::MDIFrameWnd& frame_;
    WindowListActions actions_;
    bool changed_ = false;
};

}  // namespace vizui
