// The main window.
#include "vizadu/app/main_frame.h"

#include "platform/rc/module.h"
#include "platform/ui/control_bars.h"
#include "platform/ui/menu.h"
#include "platform/ui/services.h"
#include "vizadu/res/res.h"

namespace vapp {

namespace {

// Pane widths at 96 dots per inch; the message pane stretches over what the others leave.
constexpr int kMessagePaneWidth = 300;
constexpr int kSumsPaneWidth = 200;
constexpr int kMarkedPaneWidth = 110;
constexpr int kLinesPaneWidth = 130;

// A first start, before any placement was stored, opens at a usable size.
constexpr ui::Rect kFirstStartRect{0, 0, 1024, 700};

}  // namespace

CMainFrame::CMainFrame(std::string title, std::function<void()> onStartupComplete)
    : ui::MDIFrameWnd(std::move(title)), onStartupComplete_(std::move(onStartupComplete))
{
    MoveWindow(kFirstStartRect);
    ui::StatusBar* status = CreateStatusBar({{0, kMessagePaneWidth},
                                             {ID_INDICATOR_SUMS, kSumsPaneWidth},
                                             {ID_INDICATOR_MARKED, kMarkedPaneWidth},
                                             {ID_INDICATOR_LINES, kLinesPaneWidth}});
    status->SetDlgCtrlID(kStatusBarId);
    RefreshMainMenu();
    OnCommand(ID_REMOVE_FKEYS, [this] { OnRemoveFKeys(); });
    // The status bar's menu item shows and hides it.
    OnCommand(kStatusBarId, [this] { ShowControlBar(GetStatusBar(), !GetStatusBar()->IsWindowVisible()); });
    OnUpdateCommandUI(kStatusBarId, [this](ui::CmdUI& ui) { ui.SetCheck(GetStatusBar()->IsWindowVisible() ? 1 : 0); });
}

void CMainFrame::RefreshMainMenu()
{
    const rc::ModulePtr current = rc::CurrentModule();
    const rc::ModulePtr module = current && current->FindMenu(kMainMenuId) != nullptr ? current : rc::ProgramModule();
    if (module) SetMenu(ui::LoadMenu(*module, kMainMenuId));
}

bool CMainFrame::SelectUILanguage(const std::string& code)
{
    if (!vizadu::res::SelectLanguage(code)) return false;
    RefreshMainMenu();
    return true;
}

void CMainFrame::ReloadAccelerators(bool useOld)
{
    useOldAccelerators_ = useOld;
    SetAccelerators(LoadMainKeyboardTable(useOld, fKeysRemoved_));
}

void CMainFrame::OnRemoveFKeys()
{
    ui::AfxMessageBox("Les raccourcis F1 \xE0 F12 ont \xE9t\xE9 temporairement supprim\xE9s", ui::MB_OK);
    fKeysRemoved_ = true;
    ReloadAccelerators(useOldAccelerators_);
}

void CMainFrame::SetStatusText(const std::string& text, int pane)
{
    ui::StatusBar* status = GetStatusBar();
    if (status != nullptr && pane >= 0 && pane < status->GetCount()) status->SetPaneText(pane, text);
}

void CMainFrame::RestoreWindowPlacement(const StoredPlacement& stored)
{
    if (!stored.placement) return;
    const ui::Rect& r = stored.placement->normal;
    // A rectangle turned inside out would leave no window to see: the first start's size stands in.
    if (r.Width() <= 0 || r.Height() <= 0) return;
    MoveWindow(r);
}

PlacementToWrite CMainFrame::CurrentLayout() const
{
    PlacementToWrite layout;
    layout.placement.normal = GetRect();
    const ui::MDIChildWnd* active = MDIGetActive();
    layout.childMaximized = active == nullptr || IsMaximized();
    for (const ui::ToolBar* bar : ToolBars())
        if (bar->GetDlgCtrlID() == 59392) layout.toolBarShown = bar->IsWindowVisible();
    layout.statusBarShown = GetStatusBar() != nullptr && GetStatusBar()->IsWindowVisible();
    return layout;
}

ui::LRESULT CMainFrame::WindowProc(unsigned message, ui::WPARAM wParam, ui::LPARAM lParam)
{
    if (message == WM_STARTUP_COMPLETE) {
        if (onStartupComplete_) onStartupComplete_();
        return 0;
    }
    return ui::MDIFrameWnd::WindowProc(message, wParam, lParam);
}

}  // namespace vapp
