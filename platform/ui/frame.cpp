/*
 * Implements the frame windows: FrameWnd stacks its tool bars, status bar and dialog bars around a
 * client area and places the active view in it, and MDIFrameWnd then arranges its child frames
 * inside that same area. Commands go from the active view to the frame's own table and then to the
 * application; the MDI frame asks its active child first. The active view and the active child are
 * kept as handles and looked up again through FromHandle on each use. Every call that adds, shows
 * or hides a bar ends in RecalcLayout, so ClientArea is current afterwards.
 */
#include "platform/ui/frame.h"

#include <algorithm>

#include "platform/ui/application.h"
#include "platform/ui/document.h"
#include "platform/ui/services.h"
#include "platform/ui/view.h"

namespace ui {

namespace {
// Used as is by RecalcLayout; nothing here scales it for other dots per inch.
constexpr int kStatusBarHeight = 20;  // pixels at 96 dpi
// Each cascaded child starts this many pixels right of and below the previous one, so the third (i
// = 2) starts 48 pixels in.
constexpr int kCascadeStep = 24;
// Minimised children sit in one row of strips of this size, so the fifth strip starts 640 pixels
// from the left edge of the client area.
constexpr int kIconicWidth = 160;   // a minimised child's title strip
constexpr int kIconicHeight = 24;

// The last step of every route; with no application object the command counts as unhandled.
bool RouteToApplication(int id, CmdMode mode, CmdUI* ui) {
    WinApp* app = AfxGetApp();
    return app != nullptr && app->OnCmdMsg(id, mode, ui);
}
}  // namespace

FrameWnd::FrameWnd() : Window(WindowKind::Window) {}

FrameWnd::~FrameWnd() {
    // Dialog bars are attached children that this frame owns; they leave before the frame goes.
    for (DialogBar* bar : dialogBars_) DetachChild(bar);
    // The bars are detached first and only then destroyed, so the window tree holds no pointer to
    // a freed bar.
    ownedDialogBars_.clear();
}

// Replaces only the frame's own menu; while a shared menu is shown, GetMenu still answers the
// shared one.
void FrameWnd::SetMenu(std::unique_ptr<Menu> menu) {
    menu_ = std::move(menu);
    Changed();
}

// Tool bars stack from the top in the order they are added.
ToolBar* FrameWnd::AddToolBar(std::unique_ptr<ToolBar> bar) {
    auto* added = static_cast<ToolBar*>(AddChild(std::move(bar)));
    toolBars_.push_back(added);
    RecalcLayout();
    return added;
}

// The panes are set before the bar is attached, so the first layout already sees them.
StatusBar* FrameWnd::CreateStatusBar(const std::vector<std::pair<int, int>>& panes) {
    auto bar = std::make_unique<StatusBar>();
    bar->SetIndicators(panes);
    statusBar_ = static_cast<StatusBar*>(AddChild(std::move(bar)));
    RecalcLayout();
    return statusBar_;
}

// When Create fails the bar is destroyed with the unique_ptr and nothing is registered. The bar is
// kept in ownedDialogBars_, and the destructor detaches it.
DialogBar* FrameWnd::AddDialogBar(std::unique_ptr<DialogBar> bar) {
    if (!bar->Create(*this)) return nullptr;
    dialogBars_.push_back(bar.get());
    ownedDialogBars_.push_back(std::move(bar));
    RecalcLayout();
    return dialogBars_.back();
}

// Hidden bars take no room, so every change of visibility needs a new layout.
void FrameWnd::ShowControlBar(Window* bar, bool show) {
    bar->ShowWindow(show);
    RecalcLayout();
}

// Tool bars take CalcFixedLayout().cy + 2 each from the top, the status bar 20 pixels from the
// bottom, then dialog bars by alignment, so bottom dialog bars sit above the status bar. For a
// frame 400 high with one tool bar of cy 26 and a status bar, the client area runs from 28 to 380.
void FrameWnd::RecalcLayout() {
    const int width = GetRect().Width();
    int top = 0;
    int bottom = GetRect().Height();
    auto shown = [](const Window* w) { return (w->GetStyle() & WS_VISIBLE) != 0; };
    for (ToolBar* bar : toolBars_) {
        if (!shown(bar)) continue;
        const int h = bar->CalcFixedLayout().cy + 2;
        bar->MoveWindow({0, top, width, top + h});
        top += h;
    }
    if (statusBar_ != nullptr && shown(statusBar_)) {
        statusBar_->MoveWindow({0, bottom - kStatusBarHeight, width, bottom});
        bottom -= kStatusBarHeight;
    }
    for (DialogBar* bar : dialogBars_) {
        if (!shown(bar)) continue;
        const int h = bar->GetRect().Height();
        if (bar->Align() == BarAlign::Top) {
            bar->MoveWindow({0, top, width, top + h});
            top += h;
        } else {
            bar->MoveWindow({0, bottom - h, width, bottom});
            bottom -= h;
        }
    }
    // When the bars need more than the frame's height, the client area is empty at `top` instead
    // of having a negative height.
    clientArea_ = {0, top, width, std::max(top, bottom)};
    // Only a view that is a direct child of this frame is moved; a view with another parent keeps
    // its own placement.
    if (View* view = GetActiveView(); view != nullptr && view->GetParent() == this) view->MoveWindow(clientArea_);
    Changed();
}

// Null when no view is active or the handle no longer names a View.
View* FrameWnd::GetActiveView() const { return dynamic_cast<View*>(FromHandle(activeView_)); }

// Null clears the active view without moving the focus.
void FrameWnd::SetActiveView(View* view) {
    activeView_ = view != nullptr ? view->Handle() : 0u;
    if (view != nullptr) view->SetFocus();
}

// The new view takes the first pane id and becomes active; an earlier active view stays a child
// but is no longer laid out.
View* FrameWnd::AddView(std::unique_ptr<View> view) {
    auto* added = static_cast<View*>(AddChild(std::move(view)));
    added->SetDlgCtrlID(AFX_IDW_PANE_FIRST);
    activeView_ = added->Handle();
    RecalcLayout();
    return added;
}

View* FrameWnd::OnCreateClient(std::function<std::unique_ptr<View>()> makeView) { return AddView(makeView()); }

Document* FrameWnd::GetActiveDocument() const {
    View* view = GetActiveView();
    return view != nullptr ? view->GetDocument() : nullptr;
}

// The first handler that answers true ends the route, so a view's handler hides the frame's and
// the application's handlers for the same id.
bool FrameWnd::OnCmdMsg(int id, CmdMode mode, CmdUI* ui) {
    if (View* view = GetActiveView(); view != nullptr && view->OnCmdMsg(id, mode, ui)) return true;
    if (OwnCmdMsg(id, mode, ui)) return true;
    return RouteToApplication(id, mode, ui);
}

bool FrameWnd::OnCommand(int id) { return ExecuteCommand(id); }

void FrameWnd::OnInitMenuPopup(Menu& popup) { UpdateMenuPopup(popup, *this); }

// Without a status bar highlighting does nothing. Id 0 shows the idle message, and any other id
// shows that command's prompt.
void FrameWnd::OnMenuSelect(int id) {
    if (statusBar_ == nullptr) return;
    statusBar_->SetMessageText(id == 0 ? LoadString(AFX_IDS_IDLEMESSAGE) : ToolBar::StatusPrompt(id));
}

// Every bar is updated through this frame's route, so the active view can enable or disable bar
// buttons.
void FrameWnd::OnUpdateFrameBars() {
    for (ToolBar* bar : toolBars_) bar->OnUpdateCmdUI(*this);
    if (statusBar_ != nullptr) statusBar_->OnUpdateCmdUI(*this);
    for (DialogBar* bar : dialogBars_) bar->OnUpdateCmdUI(*this);
}

// Modifiers are folded into the kShift, kControl and kAlt bit mask the accelerator table looks up.
// A matched key counts as taken even when OnCommand reports that the command did not run.
bool FrameWnd::PreTranslateMessage(const InputMessage& input) {
    if (input.message != WM_KEYDOWN && input.message != WM_SYSKEYDOWN) return false;
    const unsigned mods = (input.modifiers.shift ? kShift : 0u) | (input.modifiers.control ? kControl : 0u) |
                          (input.modifiers.alt ? kAlt : 0u);
    const std::optional<int> command = accelerators_.TranslateKey(input.key, mods);
    if (!command) return false;
    OnCommand(*command);
    return true;
}

// Bars are recorded by handle in the order tool bars, status bar, dialog bars; RestoreBars skips
// any handle that no longer resolves.
FrameWnd::BarStates FrameWnd::HideBars() {
    BarStates states;
    std::vector<Window*> bars(toolBars_.begin(), toolBars_.end());
    if (statusBar_ != nullptr) bars.push_back(statusBar_);
    bars.insert(bars.end(), dialogBars_.begin(), dialogBars_.end());
    for (Window* bar : bars) {
        states.emplace_back(bar->Handle(), (bar->GetStyle() & WS_VISIBLE) != 0);
        bar->ShowWindow(false);
    }
    RecalcLayout();
    return states;
}

void FrameWnd::RestoreBars(const BarStates& states) {
    for (const auto& [handle, visible] : states)
        if (Window* bar = FromHandle(handle)) bar->ShowWindow(visible);
    RecalcLayout();
}

// Showing the same menu again skips the change notification.
void FrameWnd::ShowSharedMenu(Menu* menu) {
    if (shared_ == menu) return;
    shared_ = menu;
    Changed();
}

void FrameWnd::HideMenu(bool hide) {
    menuHidden_ = hide;
    Changed();
}

// The items are updated first so disabled ones show as such, and a chosen command runs through
// OnCommand like a menu-bar command.
int FrameWnd::TrackPopupMenu(Menu& popup, Point at) {
    OnInitMenuPopup(popup);
    const int chosen = ChoosePopupMenuItem(popup, at);
    if (chosen != 0) OnCommand(chosen);
    return chosen;
}

// A repeated call with the same state returns at once, so the saved rectangle and bar states are
// never overwritten while full-screen mode lasts. On entry the bars hide before the move, and the
// layout is redone at the new size. On leaving, the move comes before RestoreBars so its layout
// uses the restored size.
void FrameWnd::SetFullScreen(bool on, const Rect& workArea) {
    if (on == fullScreen_) return;
    fullScreen_ = on;
    if (on) {
        savedRect_ = GetRect();
        savedBars_ = HideBars();
        MoveWindow(workArea);
        RecalcLayout();
    } else {
        MoveWindow(savedRect_);
        RestoreBars(savedBars_);
        savedBars_.clear();
    }
}

void FrameWnd::InitialUpdateFrame() {
    if (View* view = GetActiveView()) view->OnInitialUpdate();
}

// The command id is the low word of wParam; the result is 1 only when the command ran.
LRESULT FrameWnd::WindowProc(unsigned message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND) return OnCommand(LowWord(wParam)) ? 1 : 0;
    return Window::WindowProc(message, wParam, lParam);
}

// Null when the parent is not an MDI frame.
MDIFrameWnd* MDIChildWnd::GetMDIFrame() const { return dynamic_cast<MDIFrameWnd*>(GetParent()); }

// A child without a document may always close.
bool MDIChildWnd::CanClose() {
    Document* doc = GetActiveDocument();
    return doc == nullptr || doc->SaveModified();
}

// The title is set here only; activating children never changes it.
MDIFrameWnd::MDIFrameWnd(std::string programTitle) : programTitle_(std::move(programTitle)) {
    InitText(programTitle_);
}

// The new child is appended to children_ and activated, so it becomes the last entry of the Window
// menu list.
MDIChildWnd* MDIFrameWnd::AddChild(std::unique_ptr<MDIChildWnd> child, const std::string& title) {
    child->InitText(title);
    MDIChildWnd* added = child.get();
    AttachChild(added);
    children_.push_back(std::move(child));
    MDIActivate(added);
    RecalcLayout();
    return added;
}

std::vector<MDIChildWnd*> MDIFrameWnd::ChildFrames() const {
    std::vector<MDIChildWnd*> out;
    for (const auto& c : children_) out.push_back(c.get());
    return out;
}

// The handle is read before the erase because the child is freed there. If the child was active,
// the last remaining child, the most recently created one, becomes active; otherwise the active
// child stays.
void MDIFrameWnd::DestroyChild(MDIChildWnd* child) {
    const std::uint32_t handle = child->Handle();
    std::erase_if(children_, [&](const auto& c) { return c.get() == child; });  // its destructor detaches it
    if (active_ == handle) {
        active_ = 0;
        const auto rest = ChildFrames();
        MDIActivate(rest.empty() ? nullptr : rest.back());
    }
    RefreshWindowMenu();
}

// "Maximized" reports the frame's arrangement, not a flag of the child.
MDIChildWnd* MDIFrameWnd::MDIGetActive(bool* maximized) const {
    if (maximized != nullptr) *maximized = IsMaximized();
    return dynamic_cast<MDIChildWnd*>(FromHandle(active_));
}

// Null clears the active child, and ShowSharedMenu(nullptr) brings back the frame's own menu bar.
// Otherwise the menu of the active document's template is shown, and a document without a template
// also gets the own menu.
void MDIFrameWnd::MDIActivate(MDIChildWnd* child) {
    active_ = child != nullptr ? child->Handle() : 0u;
    Menu* kindMenu = nullptr;
    if (child != nullptr) {
        if (View* view = child->GetActiveView()) view->SetFocus();
        child->OnActivateFrame();
        if (Document* doc = child->GetActiveDocument(); doc != nullptr && doc->GetDocTemplate() != nullptr)
            kindMenu = doc->GetDocTemplate()->GetMenu();
    }
    ShowSharedMenu(kindMenu);
    // The frame's title stays the program's title whatever child is active.
    RefreshWindowMenu();
    Changed();
}

// Cycles in creation order and wraps to the first child; the first child is also chosen when no
// child is active.
void MDIFrameWnd::MDINext() {
    const auto list = ChildFrames();
    if (list.size() < 2) return;
    const auto it = std::find(list.begin(), list.end(), MDIGetActive());
    MDIActivate(it == list.end() || it + 1 == list.end() ? list.front() : *(it + 1));
}

// Leaving the maximised arrangement always goes to Cascade, whatever arrangement came before.
void MDIFrameWnd::MDIMaximize(bool maximize) {
    arrangement_ = maximize ? MDIArrangement::Maximized : MDIArrangement::Cascade;
    RecalcLayout();
}

void MDIFrameWnd::MDICascade() {
    arrangement_ = MDIArrangement::Cascade;
    RecalcLayout();
}

void MDIFrameWnd::MDITile(bool horizontal) {
    arrangement_ = horizontal ? MDIArrangement::TileHorizontal : MDIArrangement::TileVertical;
    RecalcLayout();
}

// Null or an already minimised child changes nothing.
void MDIFrameWnd::MDIMinimize(MDIChildWnd* child) {
    if (child == nullptr || child->iconic_) return;
    child->iconic_ = true;
    RecalcLayout();
    Changed();
}

void MDIFrameWnd::MDIRestore(MDIChildWnd* child) {
    if (child == nullptr || !child->iconic_) return;
    child->iconic_ = false;
    RecalcLayout();
    Changed();
}

FrameWnd* MDIFrameWnd::GetActiveFrame() {
    MDIChildWnd* child = MDIGetActive();
    return child != nullptr ? static_cast<FrameWnd*>(child) : this;
}

bool MDIFrameWnd::OnCmdMsg(int id, CmdMode mode, CmdUI* ui) {
    if (MDIChildWnd* child = MDIGetActive(); child != nullptr && child->OnCmdMsg(id, mode, ui)) return true;
    return FrameWnd::OnCmdMsg(id, mode, ui);
}

// The Window menu ids map to indexes in ChildFrames order, as RefreshWindowMenu numbers them. With
// three children, 0xFF02 activates the third, and 0xFF03 falls through to the normal command
// route.
bool MDIFrameWnd::OnCommand(int id) {
    const auto list = ChildFrames();
    if (id >= AFX_IDM_FIRST_MDICHILD && id < AFX_IDM_FIRST_MDICHILD + static_cast<int>(list.size())) {
        MDIActivate(list[static_cast<std::size_t>(id - AFX_IDM_FIRST_MDICHILD)]);
        return true;
    }
    return FrameWnd::OnCommand(id);
}

void MDIFrameWnd::OnUpdateFrameBars() {
    FrameWnd::OnUpdateFrameBars();
    // A child's own dialog bars update through the child's route.
    if (MDIChildWnd* child = MDIGetActive())
        for (DialogBar* bar : child->DialogBars()) bar->OnUpdateCmdUI(*child);
}

bool MDIFrameWnd::PreTranslateMessage(const InputMessage& input) {
    if (MDIChildWnd* child = MDIGetActive(); child != nullptr && child->PreTranslateMessage(input)) return true;
    return FrameWnd::PreTranslateMessage(input);
}

// The frame's bars are laid out first, then the children in the client area that is left. With a
// client height of 576 and three children tiled horizontally, the rows are 0..192, 192..384 and
// 384..576; multiplying before dividing makes the last row end exactly at the bottom. Cascaded
// children are three quarters of the area and may overhang it as the offset grows.
void MDIFrameWnd::RecalcLayout() {
    FrameWnd::RecalcLayout();
    Rect area = ClientArea();
    std::vector<MDIChildWnd*> shown, iconic;
    for (MDIChildWnd* child : ChildFrames()) (child->IsIconic() ? iconic : shown).push_back(child);
    // Minimised children line up along the bottom, left to right; the others share what is left.
    if (!iconic.empty()) area.bottom = std::max(area.top, area.bottom - kIconicHeight);
    for (std::size_t i = 0; i < iconic.size(); ++i) {
        const int left = area.left + static_cast<int>(i) * kIconicWidth;
        iconic[i]->MoveWindow({left, area.bottom, left + kIconicWidth, area.bottom + kIconicHeight});
    }
    const int n = static_cast<int>(shown.size());
    for (int i = 0; i < n; ++i) {
        MDIChildWnd* child = shown[static_cast<std::size_t>(i)];
        switch (arrangement_) {
            case MDIArrangement::Maximized: child->MoveWindow(area); break;
            case MDIArrangement::Cascade: {
                const int offset = i * kCascadeStep;
                child->MoveWindow({area.left + offset, area.top + offset, area.left + offset + area.Width() * 3 / 4,
                                   area.top + offset + area.Height() * 3 / 4});
                break;
            }
            case MDIArrangement::TileHorizontal:
                child->MoveWindow({area.left, area.top + area.Height() * i / n, area.right, area.top + area.Height() * (i + 1) / n});
                break;
            case MDIArrangement::TileVertical:
                child->MoveWindow({area.left + area.Width() * i / n, area.top, area.left + area.Width() * (i + 1) / n, area.bottom});
                break;
        }
        // Each child then lays out its own bars and view inside its new rectangle.
        child->RecalcLayout();
    }
}

// Pop-ups are searched from the last one back, and the first that holds any window command id from
// ID_WINDOW_NEW to ID_WINDOW_SPLIT is chosen.
Menu* MDIFrameWnd::WindowPopup() const {
    Menu* bar = GetMenu();
    if (bar == nullptr) return nullptr;
    for (int pos = bar->GetMenuItemCount() - 1; pos >= 0; --pos) {
        Menu* popup = bar->GetSubMenu(pos);
        if (popup == nullptr) continue;
        for (int item = 0; item < popup->GetMenuItemCount(); ++item) {
            const int id = popup->GetMenuItemID(item);
            if (id >= ID_WINDOW_NEW && id <= ID_WINDOW_SPLIT) return popup;
        }
    }
    return nullptr;
}

// Every id in the 0x100-wide child range is deleted from the end backwards, so positions still to
// be visited stay valid and `first` ends at the lowest deleted position. The separator goes only
// when the list ended the pop-up and a separator stood just before it. The second child then reads
// as "&2 " followed by its title.
void MDIFrameWnd::RefreshWindowMenu() {
    Menu* popup = WindowPopup();
    if (popup == nullptr) return;
    // The old list goes, with the separator before it.
    int first = -1;
    for (int pos = popup->GetMenuItemCount() - 1; pos >= 0; --pos) {
        const int id = popup->GetMenuItemID(pos);
        if (id < AFX_IDM_FIRST_MDICHILD || id >= AFX_IDM_FIRST_MDICHILD + 0x100) continue;
        popup->DeletePosition(pos);
        first = pos;
    }
    if (first > 0 && first == popup->GetMenuItemCount() && popup->ItemAt(first - 1).IsSeparator())
        popup->DeletePosition(first - 1);
    const auto list = ChildFrames();
    if (list.empty()) return;
    popup->AppendMenu(rc::MF_SEPARATOR, 0, {});
    for (std::size_t i = 0; i < list.size(); ++i) {
        const int id = AFX_IDM_FIRST_MDICHILD + static_cast<int>(i);
        popup->AppendMenu(list[i] == MDIGetActive() ? rc::MF_CHECKED : 0u, id,
                          "&" + std::to_string(i + 1) + " " + list[i]->GetWindowText());
    }
}

}  // namespace ui
