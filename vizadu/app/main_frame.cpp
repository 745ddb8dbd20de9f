// The main window.
#include "vizadu/app/main_frame.h"

#include <algorithm>
#include <optional>

#include "platform/rc/module.h"
#include "platform/ui/control_bars.h"
#include "platform/ui/menu.h"
#include "platform/ui/services.h"
#include "vizadu/app/toolbar_images.h"
#include "vizadu/res/res.h"
#include "vizadu/ui/flat_toolbar.h"

namespace vapp {

namespace {

// Pane widths at 96 dots per inch; the message pane stretches over what the others leave.
constexpr int kMessagePaneWidth = 300;
constexpr int kSumsPaneWidth = 200;
constexpr int kMarkedPaneWidth = 110;
constexpr int kLinesPaneWidth = 130;

// A first start, before any placement was stored, opens at a usable size.
constexpr ui::Rect kFirstStartRect{0, 0, 1024, 700};

// The images shown under the mouse on each bar.
constexpr int kMainHotBitmap = 475;
constexpr int kSecondHotBitmap = 476;
// The model lays the window out at 96 dots per inch; the screen's scale is applied when it is drawn.
constexpr int kModelDpi = 96;

// Commands with a second command that does the same under the other key: save (Ctrl+S, Ctrl+E),
// print (Ctrl+P, Ctrl+I), next (Ctrl+PageDown, Ctrl+S) and previous (Ctrl+PageUp, Ctrl+P).
struct CommandPair {
    int first;
    int second;
};
constexpr CommandPair kSchemeCommands[] = {{57603, 33002}, {57607, 33003}, {32779, 33005}, {32778, 33004}};

// The button that brings the business suite forward, kept only when the suite started the program.
constexpr int ID_ACTIVATE_SUITE = 33007;

}  // namespace

std::vector<int> ButtonsLeftOut(const ProgramMode& mode, bool graphAvailable)
{
    std::vector<int> out;
    if (mode.municipal)
        out = {ID_ACTIVATE_SUITE, ID_SHOW_PP, ID_SHOW_ANALYTIQUE, ID_SHOW_COMPTE_RES};
    else if (mode.qm)
        out = {ID_SHOW_TACHES, ID_SHOW_APADM, rc::ID_FILE_OPEN};
    else
        out = {ID_SHOW_TACHES, ID_SHOW_APADM, ID_ACTIVATE_SUITE};
    if (!graphAvailable) out.push_back(ID_FILE_GRAPHE);
    return out;
}

CMainFrame::CMainFrame(std::string title, std::function<void()> onStartupComplete)
    : ui::MDIFrameWnd(std::move(title)), onStartupComplete_(std::move(onStartupComplete)),
      commandImages_(DrawToolBarBitmap)
{
    // The window's texts by id (tips, status prompts) come from the language in use, else French.
    ui::SetStringLoader([](unsigned id) -> std::optional<std::string> {
        std::string text = rc::LoadString(static_cast<int>(id));
        if (text.empty()) return std::nullopt;
        return text;
    });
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

bool CMainFrame::CreateToolBars(const ProgramMode& mode, bool graphAvailable)
{
    if (!AddFlatToolBar(kMainToolBarId, kMainToolBarResource, kMainHotBitmap)) return false;
    ui::ToolBar* main = FindToolBar(kMainToolBarId);
    for (int id : ButtonsLeftOut(mode, graphAvailable))
        if (const int index = main->CommandToIndex(id); index >= 0) main->DeleteButton(index);
    if (!AddFlatToolBar(kSecondToolBarId, kSecondToolBarResource, kSecondHotBitmap)) return false;
    for (int id : {kMainToolBarId, kSecondToolBarId}) {
        OnCommand(id, [this, id] { OnToggleToolBar(id); });
        OnUpdateCommandUI(id, [this, id](ui::CmdUI& ui) { ui.SetCheck(FindToolBar(id)->IsWindowVisible() ? 1 : 0); });
    }
    // A second command does what its first does, with the first's state.
    for (const CommandPair& pair : kSchemeCommands) {
        OnCommand(pair.second, [this, pair] { ExecuteCommand(pair.first); });
        OnUpdateCommandUI(pair.second, [this, pair](ui::CmdUI& ui) {
            ui::CmdUI first(pair.first);
            UpdateCommandUI(first);
            ui.Enable(first.Enabled());
            ui.SetCheck(first.Check());
        });
    }
    // The commands' images: the main bar's, then the tools bar's (the filter's image marks the
    // favourites that carry a filter), then the favourite's own.
    if (!commandImages_.Init(kMainToolBarResource) || !commandImages_.AddToolBar(kSecondToolBarResource) ||
        !commandImages_.AddBitmap(kFavouriteBitmap))
        return false;
    RecalcLayout();
    return true;
}

bool CMainFrame::AddFlatToolBar(int id, int resource, int hotBitmap)
{
    auto bar = std::make_unique<vizui::CFlatToolBar>(DrawToolBarBitmap, kModelDpi);
    if (!bar->LoadToolBar(resource) || !bar->LoadHotBitmap(hotBitmap)) return false;
    bar->SetDlgCtrlID(id);
    AddToolBar(std::move(bar));
    return true;
}

ui::ToolBar* CMainFrame::FindToolBar(int id) const
{
    for (ui::ToolBar* bar : ToolBars())
        if (bar->GetDlgCtrlID() == id) return bar;
    return nullptr;
}

void CMainFrame::OnToggleToolBar(int id)
{
    ui::ToolBar* bar = FindToolBar(id);
    ShowControlBar(bar, !bar->IsWindowVisible());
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
    if (rc::LoadString(IDS_LANGUAGE_CODE) == "FRA") SwapAcceleratorButtons(useOld);
}

void CMainFrame::SwapAcceleratorButtons(bool useOld)
{
    for (ui::ToolBar* bar : ToolBars())
        for (const CommandPair& pair : kSchemeCommands) {
            const int from = useOld ? pair.second : pair.first;
            const int to = useOld ? pair.first : pair.second;
            if (const int index = bar->CommandToIndex(from); index >= 0) bar->SetButtonCommand(index, to);
        }
}

void CMainFrame::OnInitMenuPopup(ui::Menu& popup)
{
    ui::MDIFrameWnd::OnInitMenuPopup(popup);
    UpdateAcceleratorText(popup, useOldAccelerators_);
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

BarLayout CMainFrame::CurrentBarLayout() const
{
    BarEntry top{kTopDockBarId, true, {}};
    BarLayout layout{top};
    for (const ui::ToolBar* bar : ToolBars()) {
        const bool shown = bar->IsWindowVisible();
        layout.front().docked.push_back(bar->GetDlgCtrlID() + (shown ? 0 : 0x10000));
        layout.push_back({bar->GetDlgCtrlID(), shown, {}});
    }
    if (const ui::StatusBar* status = GetStatusBar()) layout.push_back({kStatusBarId, status->IsWindowVisible(), {}});
    return layout;
}

void CMainFrame::ApplyBarLayout(const BarLayout& layout)
{
    for (const BarEntry& entry : layout) {
        ui::Window* bar = entry.id == kStatusBarId ? static_cast<ui::Window*>(GetStatusBar()) : FindToolBar(entry.id);
        if (bar != nullptr && bar->IsWindowVisible() != entry.visible) ShowControlBar(bar, entry.visible);
    }
}

bool CMainFrame::HasControlBar(int id) const
{
    constexpr int kDockBarIds[] = {kTopDockBarId, 59420, 59421, 59422};  // top, left, right, bottom
    return std::find(std::begin(kDockBarIds), std::end(kDockBarIds), id) != std::end(kDockBarIds) ||
           (id == kStatusBarId && GetStatusBar() != nullptr) || FindToolBar(id) != nullptr;
}

void CMainFrame::PlaceWindowNearClient(ui::Dialog& dialog) const
{
    const std::optional<ui::Rect> workArea = ui::WorkAreaNearest(GetRect());
    if (!workArea) return;
    ui::Rect reference = *workArea;
    if (GetShowState() != ShowState::Minimized) {
        // The document area in screen pixels: the frame's client area from where the window stands.
        const ui::Rect frame = GetShowState() == ShowState::Maximized ? *workArea : GetRect();
        reference = ClientArea().Offset(frame.left, frame.top);
    }
    const ui::Rect size = dialog.GetRect();
    dialog.SetScreenPosition(PlaceNearClient(reference, *workArea, size.Width(), size.Height()));
}

void CMainFrame::RestoreWindowPlacement(const StoredPlacement& stored, unsigned startShowCmd)
{
    const unsigned showCmd = ChooseShowCommand(stored, startShowCmd);
    if (showCmd == kShowMaximized) SetShowState(ShowState::Maximized);
    else if (showCmd == kShowMinimized || showCmd == kShowMinNoActive) SetShowState(ShowState::Minimized);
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
    // A minimised window opens shown the next time, maximised when it was maximised before.
    if (RestoresMaximized()) {
        layout.placement.flags = kRestoreToMaximized;
        layout.placement.showCmd = kShowMaximized;
    } else {
        layout.placement.showCmd = GetShowState() == ShowState::Maximized   ? kShowMaximized
                                   : GetShowState() == ShowState::Minimized ? kShow
                                                                            : kShowNormal;
    }
    const ui::MDIChildWnd* active = MDIGetActive();
    layout.childMaximized = active == nullptr || IsMaximized();
    if (const ui::ToolBar* bar = FindToolBar(kMainToolBarId)) layout.toolBarShown = bar->IsWindowVisible();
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
