// Frames: the main frame with its menu bar, accelerators, tool bars, status bar and dialog bars; the
// MDI main frame with its child frames (the first child maximised, new ones following the active
// one, the window list in the Window menu, the title always the program's); the child frame of a
// document with its view and dialog bars docked at its top or bottom. Commands route from the active
// view to its document, the child frame, the application, then the main frame and the application.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/command.h"
#include "platform/ui/control_bars.h"
#include "platform/ui/input.h"
#include "platform/ui/menu.h"
#include "platform/ui/window.h"

namespace ui {

class Document;
class View;

constexpr int AFX_IDM_FIRST_MDICHILD = 0xFF00;
constexpr int ID_WINDOW_NEW = 57648;
constexpr int ID_WINDOW_SPLIT = 57653;
constexpr int AFX_IDW_PANE_FIRST = 0xE900;

class FrameWnd : public Window, public CmdTarget {
public:
    FrameWnd();
    ~FrameWnd() override;

    // Menu bar and accelerators
    // The frame's own menu bar.
    void SetMenu(std::unique_ptr<Menu> menu);
    // The menu bar shown: a shared one (a document kind's), else the own one; null while hidden.
    Menu* GetMenu() const { return menuHidden_ ? nullptr : shared_ != nullptr ? shared_ : menu_.get(); }
    // Shows a menu bar owned elsewhere; null goes back to the own one.
    void ShowSharedMenu(Menu* menu);
    void HideMenu(bool hide);
    void SetAccelerators(AcceleratorTable table) { accelerators_ = std::move(table); }
    AcceleratorTable& Accelerators() { return accelerators_; }

    // Bars; the frame owns them and lays them out: tool bars and top dialog bars from the top, the
    // status bar and bottom dialog bars from the bottom, the client (view, MDI area) in between.
    ToolBar* AddToolBar(std::unique_ptr<ToolBar> bar);
    const std::vector<ToolBar*>& ToolBars() const { return toolBars_; }
    StatusBar* CreateStatusBar(const std::vector<std::pair<int, int>>& panes);
    StatusBar* GetStatusBar() const { return statusBar_; }
    // The bar is created from its template as a child of this frame and laid out with the others.
    DialogBar* AddDialogBar(std::unique_ptr<DialogBar> bar);
    const std::vector<DialogBar*>& DialogBars() const { return dialogBars_; }
    void ShowControlBar(Window* bar, bool show);
    virtual void RecalcLayout();
    // The area left for the client after the bars, in this frame's client pixels.
    Rect ClientArea() const { return clientArea_; }

    // The view taking commands first; the frame lays it out over the client area.
    View* GetActiveView() const;
    void SetActiveView(View* view);
    View* AddView(std::unique_ptr<View> view);
    // Makes the client of a new frame from the view factory: by default one view; a frame with a
    // splitter makes its panes with it. Answers the active view.
    virtual View* OnCreateClient(std::function<std::unique_ptr<View>()> makeView);
    Document* GetActiveDocument() const;
    // Once the frame holds its view and the view its document: the view's first update. A frame
    // that shows what its document stores once its view is ready overrides it.
    virtual void InitialUpdateFrame();
    // The frame whose view is active: this one, or an MDI frame's active child.
    virtual FrameWnd* GetActiveFrame() { return this; }

    // Routing: the active view (then its document), this frame's own table, the application.
    bool OnCmdMsg(int id, CmdMode mode, CmdUI* ui) override;
    using CmdTarget::OnCommand;
    // A command from a menu, an accelerator or a button: runs it when its update handler, asked again
    // now, leaves it enabled. Answers whether it ran.
    virtual bool OnCommand(int id);
    // Update-UI before a pop-up of the menu bar opens; a frame may change the items further.
    virtual void OnInitMenuPopup(Menu& popup);
    // A menu item is highlighted (0 when the menu closes): its prompt goes to the status bar.
    void OnMenuSelect(int id);
    // Update-UI of the tool bars, status panes and dialog bars (the idle pass).
    virtual void OnUpdateFrameBars();
    // Keys before they reach their window: the frame's accelerators. True when taken.
    virtual bool PreTranslateMessage(const InputMessage& input);

    // Full-screen mode: the bars and the menu bar hide and the frame covers the work area; leaving it
    // restores both.
    void SetFullScreen(bool on, const Rect& workArea);
    bool IsFullScreen() const { return fullScreen_; }

    // Hides every bar and answers each one with whether it was shown, for RestoreBars.
    using BarStates = std::vector<std::pair<std::uint32_t, bool>>;
    BarStates HideBars();
    void RestoreBars(const BarStates& states);

    // A context menu at a screen point: its items are updated through this frame's route, then the
    // chosen command runs as from the menu bar. Answers the command chosen, 0 when none.
    int TrackPopupMenu(Menu& popup, Point at);

protected:
    LRESULT WindowProc(unsigned message, WPARAM wParam, LPARAM lParam) override;

private:
    std::unique_ptr<Menu> menu_;
    Menu* shared_ = nullptr;
    bool menuHidden_ = false;
    AcceleratorTable accelerators_;
    std::vector<ToolBar*> toolBars_;
    StatusBar* statusBar_ = nullptr;
    std::vector<DialogBar*> dialogBars_;
    std::vector<std::unique_ptr<DialogBar>> ownedDialogBars_;
    std::uint32_t activeView_ = 0;  // handle
    Rect clientArea_;
    bool fullScreen_ = false;
    Rect savedRect_;
    BarStates savedBars_;
};

class MDIFrameWnd;

class MDIChildWnd : public FrameWnd {
public:
    MDIChildWnd() = default;
    MDIFrameWnd* GetMDIFrame() const;
    // Closing asks the document to save first; false when cancelled.
    bool CanClose();
    // Minimised to its title strip along the bottom of the frame's client area.
    bool IsIconic() const { return iconic_; }
    // The frame became the active child and its view took the focus; a frame that keeps the focus
    // elsewhere (a field under the view) moves it back here.
    virtual void OnActivateFrame() {}

private:
    friend class MDIFrameWnd;
    bool iconic_ = false;
};

// How the frame places the children that are not minimised.
enum class MDIArrangement { Maximized, Cascade, TileHorizontal, TileVertical };

class MDIFrameWnd : public FrameWnd {
public:
    explicit MDIFrameWnd(std::string programTitle);

    MDIChildWnd* AddChild(std::unique_ptr<MDIChildWnd> child, const std::string& title);
    // Destroys a child frame (its view goes with it); the next child becomes active.
    void DestroyChild(MDIChildWnd* child);
    std::vector<MDIChildWnd*> ChildFrames() const;
    MDIChildWnd* MDIGetActive(bool* maximized = nullptr) const;
    void MDIActivate(MDIChildWnd* child);
    void MDINext();
    void MDIMaximize(bool maximize);
    bool IsMaximized() const { return arrangement_ == MDIArrangement::Maximized; }
    MDIArrangement Arrangement() const { return arrangement_; }
    void MDICascade();
    // Side by side (vertical) or one above the other (horizontal), each as large as the share allows.
    void MDITile(bool horizontal);
    void MDIMinimize(MDIChildWnd* child);
    void MDIRestore(MDIChildWnd* child);

    // The Window pop-up of the shown menu bar (the one with the window commands 57648..57653) lists
    // the child windows after a separator ("&1 title", ids from AFX_IDM_FIRST_MDICHILD, the active one
    // checked); refreshed when children come and go and when the menu bar changes. The active
    // child's document kind chooses the menu bar. Null when the bar has no such pop-up.
    Menu* WindowPopup() const;

    FrameWnd* GetActiveFrame() override;
    // The active child first, then this frame's own route.
    bool OnCmdMsg(int id, CmdMode mode, CmdUI* ui) override;
    using FrameWnd::OnCommand;
    bool OnCommand(int id) override;
    void OnUpdateFrameBars() override;
    bool PreTranslateMessage(const InputMessage& input) override;
    void RecalcLayout() override;

    // How the main window stands on the screen. Its rectangle stays the normal one while it is
    // maximised or minimised; `restoreMaximized` tells a minimised window that was maximised before.
    enum class ShowState { Normal, Minimized, Maximized };
    void SetShowState(ShowState state, bool restoreMaximized = false)
    {
        showState_ = state;
        restoreMaximized_ = state == ShowState::Minimized && restoreMaximized;
    }
    ShowState GetShowState() const { return showState_; }
    bool RestoresMaximized() const { return restoreMaximized_; }

private:
    void RefreshWindowMenu();
    ShowState showState_ = ShowState::Normal;
    bool restoreMaximized_ = false;
    std::string programTitle_;
    std::vector<std::unique_ptr<MDIChildWnd>> children_;  // attached children, in creation order
    std::uint32_t active_ = 0;
    // The first child opens maximised; later ones follow the active one.
    MDIArrangement arrangement_ = MDIArrangement::Maximized;
};

}  // namespace ui
