/*
 * A resizable dialog lists the frame's MDI child windows with their documents' folders and lets
 * the user activate, save, close, minimise or arrange the selected ones, while CMDIClient keeps
 * the window menu's item for it. Each list row stores its window's handle, so every action turns
 * handles back into windows and skips those that are gone. After an action the list is refilled,
 * the active window reselected and the buttons enabled according to the selection; activation
 * instead ends the dialog. Saving and closing go through the WindowListActions hooks.
 */
#include "vizadu/ui/window_list.h"

#include <algorithm>

#include "libquessa/paths.h"
#include "platform/rc/module.h"
#include "platform/ui/document.h"
#include "platform/ui/listview.h"
#include "platform/ui/menu.h"

namespace vizui {

namespace {

constexpr int kMenuTextString = 32914;
// Window titles longer than this are cut in the list.
constexpr std::size_t kMaxTitle = 255;
constexpr int kColumnPadding = 12;  // pixels around an auto-sized column's widest text

// The table ends with the {0, 0} entry.
const AnchorPair kAnchors[] = {
    {CWindowDlg::kList, kAnchorRight | kAnchorBottom},
    {CWindowDlg::kActivate, kAnchorLeft | kAnchorRight},
    {ui::IDCANCEL, kAnchorLeft | kAnchorRight},
    {CWindowDlg::kSave, kAnchorLeft | kAnchorRight},
    {CWindowDlg::kClose, kAnchorLeft | kAnchorRight},
    {CWindowDlg::kCascade, kAnchorLeft | kAnchorRight},
    {CWindowDlg::kTileHorizontal, kAnchorLeft | kAnchorRight},
    {CWindowDlg::kTileVertical, kAnchorLeft | kAnchorRight},
    {CWindowDlg::kMinimize, kAnchorLeft | kAnchorRight},
    {0, 0},
};

rc::DialogTemplate WindowListTemplate() {
    const rc::DialogTemplate* found = rc::FindDialog(kWindowListTemplate);
    // Without the resource the dialog gets an empty template.
    return found != nullptr ? *found : rc::DialogTemplate{};
}

void AutoSizeColumn(ui::ListView& list, int column) {
    const ui::FontMetrics& metrics = ui::CurrentFontMetrics();
    int widest = metrics.TextWidth(list.GetFont(), list.GetColumn(column).text);
    for (int i = 0; i < list.GetItemCount(); ++i)
        widest = std::max(widest, metrics.TextWidth(list.GetFont(), list.GetItemText(i, column)));
    // The width is the widest text among the header and the cells plus padding: a widest cell of
    // 120 pixels gives a 132 pixel column.
    list.SetColumnWidth(column, widest + kColumnPadding);
}

}  // namespace

void CMDIClient::ReloadMenuText() { menuText_ = rc::LoadString(kMenuTextString); }

void CMDIClient::OnMDISetMenu(ui::Menu* windowMenu) {
    windowMenu_ = windowMenu;
    OnMDIRefreshMenu();
}

void CMDIClient::OnMDIRefreshMenu() {
    if (windowMenu_ == nullptr) return;
    // The state of the system's more-windows item is kept so that this item takes its place with
    // the same state; when that item is absent, the new item is a plain string.
    const std::optional<std::uint32_t> systemState = windowMenu_->GetMenuState(kMoreWindowsCommand);
    // Both items are deleted until none is left, so repeated refreshes never leave duplicates.
    while (windowMenu_->DeleteCommand(kMoreWindowsCommand)) {
    }
    while (windowMenu_->DeleteCommand(kWindowListCommand)) {
    }
    windowMenu_->AppendMenu(systemState.value_or(rc::MF_STRING), kWindowListCommand, menuText_);
}

void WindowListActions::CloseDocumentWindow(ui::MDIFrameWnd& frame, ui::MDIChildWnd& child) {
    // The window is destroyed only when CanClose agrees.
    if (child.CanClose()) frame.DestroyChild(&child);
}

CWindowDlg::CWindowDlg(ui::MDIFrameWnd& frame, WindowListActions actions)
    : ResizableDialog(WindowListTemplate(), kAnchors, kWindowListTemplate, true, &frame),
      frame_(frame),
      actions_(std::move(actions)) {
    OnControl(kActivate, ui::BN_CLICKED, [this] { OnActivate(); });
    OnControl(kSave, ui::BN_CLICKED, [this] { OnSave(); });
    OnControl(kClose, ui::BN_CLICKED, [this] { OnCloseWindows(); });
    OnControl(kCascade, ui::BN_CLICKED, [this] { Arrange(ui::MDIArrangement::Cascade); });
    OnControl(kTileHorizontal, ui::BN_CLICKED, [this] { Arrange(ui::MDIArrangement::TileHorizontal); });
    OnControl(kTileVertical, ui::BN_CLICKED, [this] { Arrange(ui::MDIArrangement::TileVertical); });
    OnControl(kMinimize, ui::BN_CLICKED, [this] { OnMinimize(); });
    // A click can change the selection, so the buttons are updated to follow it; a double-click
    // activates the window.
    OnControlNotify(kList, ui::NM_CLICK, [this](ui::NMHDR&) {
        UpdateButtons();
        return 0;
    });
    OnControlNotify(kList, ui::NM_DBLCLK, [this](ui::NMHDR&) {
        OnActivate();
        return 0;
    });
}

ui::ListView* CWindowDlg::List() const { return Item<ui::ListView>(kList); }

bool CWindowDlg::OnInitDialog() {
    const bool focus = ResizableDialog::OnInitDialog();
    ui::ListView* list = List();
    if (list == nullptr) return focus;
    list->SetExtendedStyle(list->GetExtendedStyle() | ui::LVS_EX_FULLROWSELECT);
    // The column captions come from the template's label controls.
    list->InsertColumn(0, GetDlgItemText(kNameLabel), 0, 150);
    list->InsertColumn(1, GetDlgItemText(kFolderLabel), 0, 150);
    Fill();
    // The columns are sized after filling, so the widest cell counts.
    AutoSizeColumn(*list, 0);
    AutoSizeColumn(*list, 1);
    SelectActive();
    UpdateButtons();
    return focus;
}

void CWindowDlg::Fill() {
    ui::ListView* list = List();
    list->DeleteAllItems();
    for (ui::MDIChildWnd* child : frame_.ChildFrames()) {
        // Titles are cut to 255 characters, and windows with an empty title are not listed.
        const std::string title = child->GetWindowText().substr(0, kMaxTitle);
        if (title.empty()) continue;
        std::string folder;
        // The folder stays empty for a window without a document, or whose document has no path.
        if (const ui::Document* doc = child->GetActiveDocument(); doc != nullptr && !doc->GetPathName().empty())
            folder = CSplitPath(doc->GetPathName()).GetFullDir();
        // The row is appended at the end, and its data is the window's handle.
        const int item = list->InsertItem(list->GetItemCount(), title, static_cast<ui::LPARAM>(child->Handle()));
        list->SetItemText(item, 1, folder);
    }
}

void CWindowDlg::SelectActive() {
    ui::MDIChildWnd* active = frame_.MDIGetActive();
    if (active == nullptr) return;
    const int item = List()->FindItemByData(static_cast<ui::LPARAM>(active->Handle()));
    if (item >= 0) List()->SetItemState(item, ui::LVIS_SELECTED | ui::LVIS_FOCUSED, ui::LVIS_SELECTED | ui::LVIS_FOCUSED);
}

std::vector<ui::MDIChildWnd*> CWindowDlg::SelectedWindows() const {
    std::vector<ui::MDIChildWnd*> windows;
    const ui::ListView* list = List();
    // Handles that no longer map to an MDI child window are skipped.
    for (int i = list->GetNextSelected(-1); i >= 0; i = list->GetNextSelected(i))
        if (auto* child = dynamic_cast<ui::MDIChildWnd*>(ui::FromHandle(static_cast<std::uint32_t>(list->GetItemData(i)))))
            windows.push_back(child);
    return windows;
}

void CWindowDlg::UpdateButtons() {
    const int selected = List()->GetSelectedCount();
    const std::vector<ui::MDIChildWnd*> windows = SelectedWindows();
    const bool modified = std::any_of(windows.begin(), windows.end(), [](const ui::MDIChildWnd* w) {
        const ui::Document* doc = w->GetActiveDocument();
        return doc != nullptr && doc->IsModified();
    });
    // Activate needs exactly one selected row, arranging needs two or more, and Save needs a
    // selected window with a modified document: with two windows selected and one of them
    // modified, every button but Activate is enabled.
    EnableDlgItem(kActivate, selected == 1);
    EnableDlgItem(kSave, modified);
    EnableDlgItem(kClose, selected >= 1);
    EnableDlgItem(kCascade, selected >= 2);
    EnableDlgItem(kTileHorizontal, selected >= 2);
    EnableDlgItem(kTileVertical, selected >= 2);
    EnableDlgItem(kMinimize, selected >= 1);
}

void CWindowDlg::Refresh() {
    Fill();
    SelectActive();
    UpdateButtons();
}

void CWindowDlg::OnActivate() {
    const std::vector<ui::MDIChildWnd*> windows = SelectedWindows();
    // Both the resolved windows and the list's selection must count exactly one.
    if (windows.size() != 1 || List()->GetSelectedCount() != 1) return;
    // The window is restored before it is activated, so a minimised one comes back; the dialog
    // then ends with IDOK.
    frame_.MDIRestore(windows.front());
    frame_.MDIActivate(windows.front());
    changed_ = true;
    EndDialog(ui::IDOK);
}

void CWindowDlg::OnSave() {
    for (ui::MDIChildWnd* child : SelectedWindows())
        if (ui::Document* doc = child->GetActiveDocument(); doc != nullptr && actions_.saveDocument)
            actions_.saveDocument(*doc);
    // The list is refilled so the buttons see the documents' new modified states.
    Refresh();
}

void CWindowDlg::OnCloseWindows() {
    const ui::ListView* list = List();
    std::vector<std::uint32_t> handles;
    // Handles are collected before any closing, since closing changes the frame's children.
    for (int i = list->GetNextSelected(-1); i >= 0; i = list->GetNextSelected(i))
        handles.push_back(static_cast<std::uint32_t>(list->GetItemData(i)));
    const std::uint32_t self = Handle();
    // From the last item to the first; a window the user keeps open stops the closing.
    for (auto it = handles.rbegin(); it != handles.rend(); ++it) {
        auto* child = dynamic_cast<ui::MDIChildWnd*>(ui::FromHandle(*it));
        if (child == nullptr) continue;
        actions_.closeWindow(frame_, *child);
        const auto open = frame_.ChildFrames();
        // A window still among the frame's children after closeWindow was kept open, so the
        // remaining ones are left open too.
        if (std::find(open.begin(), open.end(), ui::FromHandle(*it)) != open.end()) break;
    }
    changed_ = true;
    // The dialog is refreshed only if its own window still exists after the closing.
    if (ui::FromHandle(self) != nullptr && IsCreated()) Refresh();
}

void CWindowDlg::OnMinimize() {
    for (ui::MDIChildWnd* child : SelectedWindows()) frame_.MDIMinimize(child);
    Refresh();
}

void CWindowDlg::Arrange(ui::MDIArrangement arrangement) {
    // The selected windows are arranged; every other listed window is minimised out of their way.
    const ui::ListView* list = List();
    // Every listed window is visited, starting from the last item.
    for (int i = list->GetItemCount() - 1; i >= 0; --i) {
        auto* child = dynamic_cast<ui::MDIChildWnd*>(ui::FromHandle(static_cast<std::uint32_t>(list->GetItemData(i))));
        if (child == nullptr) continue;
        if ((list->GetItemState(i, ui::LVIS_SELECTED) & ui::LVIS_SELECTED) != 0) {
            frame_.MDIRestore(child);
        } else {
            frame_.MDIMinimize(child);
        }
    }
    // The selected windows, now the only restored ones, are cascaded or tiled, and the flag passed
    // to MDITile picks horizontal tiling.
    if (arrangement == ui::MDIArrangement::Cascade) {
        frame_.MDICascade();
    } else {
        frame_.MDITile(arrangement == ui::MDIArrangement::TileHorizontal);
    }
}

}  // namespace vizui
