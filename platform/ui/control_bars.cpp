/*
 * Implements the tool bar, the status bar and the dialog bar. A tool bar keeps its buttons in a
 * vector whose rectangles Layout recomputes after a load or delete, and cuts each button's picture
 * on demand from the normal, hot or disabled strip by its image index. On each OnUpdateCmdUI pass,
 * each bar asks the command route about the ids it shows. Tool and status bars request a repaint
 * through Changed only when what they show differs. A dialog bar remembers its frame so that
 * Recreate can destroy it and create it again there.
 */
#include "platform/ui/control_bars.h"

#include <algorithm>

#include "platform/ui/command.h"
#include "platform/ui/services.h"
#include "platform/ui/static_button.h"

namespace ui {

namespace {
constexpr int kSeparatorWidth = 8;

// Splits the string resource at its first newline: "Open a file\nOpen" gives the prompt "Open a
// file" and the tip "Open". A string with no newline is all prompt, with an empty tip.
std::string PartOfPrompt(int id, bool tip) {
    const std::string text = LoadString(static_cast<unsigned>(id));
    const auto nl = text.find('\n');
    if (nl == std::string::npos) return tip ? std::string() : text;
    return tip ? text.substr(nl + 1) : text.substr(0, nl);
}
}  // namespace

ToolBar::ToolBar() : Window(WindowKind::Custom) { SetDlgCtrlID(AFX_IDW_TOOLBAR); }

bool ToolBar::LoadToolBar(const rc::ToolBar& resource, const Image& strip, std::optional<Image> hot) {
    // Only non-zero ids take an image, so five ids with one separator need four images and a strip
    // at least four button widths wide.
    const int images = static_cast<int>(std::count_if(resource.buttons.begin(), resource.buttons.end(),
                                                      [](int id) { return id != 0; }));
    if (resource.buttonWidth <= 0 || resource.buttonHeight <= 0 || strip.width < images * resource.buttonWidth ||
        strip.height < resource.buttonHeight)
        return false;
    if (hot && (hot->width < strip.width || hot->height < strip.height)) return false;
    imageSize_ = {resource.buttonWidth, resource.buttonHeight};
    strip_ = strip;
    hotStrip_ = std::move(hot);
    buttons_.clear();
    int image = 0;
    // Images are numbered in order, skipping separators, which get -1: ids {10, 0, 11} get images
    // 0, -1, 1.
    for (int id : resource.buttons) buttons_.push_back({id, id == 0 ? -1 : image++, true, 0, {}});
    Layout();
    return true;
}

// Places the buttons left to right with no gaps. With 16x15 images a button is 23x22, so a button,
// a separator and a button end at x = 23, 31 and 54.
void ToolBar::Layout() {
    int x = 0;
    const Size b = ButtonSize();
    for (ToolButton& button : buttons_) {
        const int w = button.id == 0 ? kSeparatorWidth : b.cx;
        button.rect = {x, 0, x + w, b.cy};
        x += w;
    }
    Changed();
}

Size ToolBar::CalcFixedLayout() const {
    return {buttons_.empty() ? 0 : buttons_.back().rect.right, ButtonSize().cy};
}

int ToolBar::CommandToIndex(int id) const {
    for (int i = 0; i < GetCount(); ++i)
        if (buttons_[static_cast<std::size_t>(i)].id == id && id != 0) return i;
    return -1;
}

int ToolBar::HitTest(Point p) const {
    for (int i = 0; i < GetCount(); ++i) {
        const ToolButton& b = buttons_[static_cast<std::size_t>(i)];
        if (b.id != 0 && b.rect.Contains(p)) return i;
    }
    return -1;
}

bool ToolBar::DeleteButton(int index) {
    if (index < 0 || index >= GetCount()) return false;
    buttons_.erase(buttons_.begin() + index);
    if (hot_ >= GetCount()) hot_ = -1;
    Layout();
    return true;
}

bool ToolBar::SetButtonImage(int index, int image) {
    // imageSize_.cx is only positive after LoadToolBar, so images cannot be set before a load.
    if (index < 0 || index >= GetCount() || imageSize_.cx <= 0) return false;
    ToolButton& button = buttons_[static_cast<std::size_t>(index)];
    // The whole image must lie inside the strip: with 16-pixel images and a 64-pixel strip, only
    // indexes 0 to 3 pass.
    if (button.id == 0 || image < 0 || (image + 1) * imageSize_.cx > strip_.width) return false;
    button.image = image;
    Changed();
    return true;
}

bool ToolBar::SetButtonCommand(int index, int id) {
    // Id 0 is refused on both sides, so a separator never gains a command and a button never
    // becomes a separator.
    if (index < 0 || index >= GetCount() || buttons_[static_cast<std::size_t>(index)].id == 0 || id == 0) return false;
    buttons_[static_cast<std::size_t>(index)].id = id;
    Changed();
    return true;
}

bool ToolBar::SetHotStrip(const Image& strip) {
    if (strip.width < strip_.width || strip.height < imageSize_.cy) return false;
    hotStrip_ = strip;
    Changed();
    return true;
}

bool ToolBar::SetDisabledStrip(const Image& strip) {
    if (strip.width < strip_.width || strip.height < imageSize_.cy) return false;
    disabledStrip_ = strip;
    Changed();
    return true;
}

Image ToolBar::DisabledButtonImage(int index) const {
    if (!disabledStrip_) return {};
    return CutButtonImage(index, *disabledStrip_);
}

Image ToolBar::ButtonImage(int index, bool hot) const { return CutButtonImage(index, hot && hotStrip_ ? *hotStrip_ : strip_); }

// The strip is row-major, so pixel (x, y) of image n is at y * strip width + n * image width + x.
// GetButton uses at(), so a bad index throws.
Image ToolBar::CutButtonImage(int index, const Image& src) const {
    const ToolButton& b = GetButton(index);
    if (b.image < 0) return {};
    Image out{imageSize_.cx, imageSize_.cy, {}};
    out.pixels.reserve(static_cast<std::size_t>(imageSize_.cx * imageSize_.cy));
    for (int y = 0; y < imageSize_.cy; ++y)
        for (int x = 0; x < imageSize_.cx; ++x)
            out.pixels.push_back(src.pixels[static_cast<std::size_t>(y * src.width + b.image * imageSize_.cx + x)]);
    return out;
}

void ToolBar::SetHotItem(int index) {
    // A separator or an out-of-range index clears the hot item, and Changed fires only when the
    // hot item moves.
    const int hot = index >= 0 && index < GetCount() && buttons_[static_cast<std::size_t>(index)].id != 0 ? index : -1;
    if (hot == hot_) return;
    hot_ = hot;
    Changed();
}

std::string ToolBar::TooltipText(int id) { return PartOfPrompt(id, true); }
std::string ToolBar::StatusPrompt(int id) { return PartOfPrompt(id, false); }

void ToolBar::OnUpdateCmdUI(CmdTarget& route) {
    bool changed = false;
    for (ToolButton& b : buttons_) {
        if (b.id == 0) continue;
        CmdUI cmd(b.id);
        route.UpdateCommandUI(cmd);
        // A button counts as changed when either state differs, and the repaint is requested once,
        // after the loop.
        changed = changed || b.enabled != cmd.Enabled() || b.check != cmd.Check();
        b.enabled = cmd.Enabled();
        b.check = cmd.Check();
    }
    if (changed) Changed();
}

StatusBar::StatusBar() : Window(WindowKind::Custom) { SetDlgCtrlID(AFX_IDW_STATUS_BAR); }

void StatusBar::SetIndicators(const std::vector<std::pair<int, int>>& panes) {
    panes_.clear();
    for (const auto& [id, width] : panes) panes_.push_back({id, width, {}, true});
    Changed();
}

int StatusBar::CommandToIndex(int id) const {
    for (int i = 0; i < GetCount(); ++i)
        if (panes_[static_cast<std::size_t>(i)].id == id) return i;
    return -1;
}

void StatusBar::SetPaneText(int index, std::string text) {
    if (index < 0 || index >= GetCount()) return;
    StatusPane& pane = panes_[static_cast<std::size_t>(index)];
    if (pane.text == text) return;
    pane.text = std::move(text);
    Changed();
}

// Fills from the last pane back to the second, each taking its width left of the current right
// edge, clamped at 0; pane 0 gets the rest. On a 300-pixel bar with widths (0, 60, 40): pane 2
// spans 260..300, pane 1 spans 200..260 and pane 0 spans 0..200.
std::vector<Rect> StatusBar::PaneRects() const {
    std::vector<Rect> rects(panes_.size());
    const int h = GetRect().Height();
    int right = GetRect().Width();
    for (std::size_t i = panes_.size(); i-- > 1;) {
        rects[i] = {std::max(0, right - panes_[i].width), 0, right, h};
        right = rects[i].left;
    }
    if (!panes_.empty()) rects[0] = {0, 0, right, h};
    return rects;
}

void StatusBar::OnUpdateCmdUI(CmdTarget& route) {
    // Index 0, the message pane, is skipped here; its text comes from SetMessageText.
    for (int i = 1; i < GetCount(); ++i) {
        StatusPane& pane = panes_[static_cast<std::size_t>(i)];
        CmdUI cmd(pane.id);
        route.UpdateCommandUI(cmd, false);
        // A disabled indicator shows no text, as the status bar draws it.
        const std::string text = cmd.Enabled() ? cmd.Text().value_or(pane.text) : std::string();
        pane.enabled = cmd.Enabled();
        // SetPaneText marks the bar changed only when the text differs, so an idle pass with
        // nothing new requests no repaint.
        SetPaneText(i, text);
    }
}

DialogBar::DialogBar(rc::DialogTemplate dialogTemplate, BarAlign align)
    : Dialog(std::move(dialogTemplate)), align_(align) {}

DialogBar::~DialogBar() {
    if (frame_ != nullptr) frame_->DetachChild(this);
    DestroyWindow();
}

// Before Dialog::Create runs, the template's popup and caption styles are replaced with child and
// visible. If creation fails, the frame is kept but the bar is not attached to it.
bool DialogBar::Create(Window& frame) {
    if (frame_ != nullptr) frame_->DetachChild(this);
    frame_ = &frame;
    SetDlgCtrlID(Template().id);
    ModifyStyle(WS_POPUP | WS_CAPTION, WS_CHILD | WS_VISIBLE);
    if (!Dialog::Create()) return false;
    frame.AttachChild(this);
    return true;
}

// Fails when Create has never been called. The frame is held in a local reference because Create
// reassigns frame_.
bool DialogBar::Recreate(rc::DialogTemplate dialogTemplate) {
    if (frame_ == nullptr) return false;
    Window& frame = *frame_;
    frame.DetachChild(this);
    DestroyWindow();
    SetTemplate(std::move(dialogTemplate));
    return Create(frame);
}

namespace {
// Only command buttons go grey for want of a handler: fields, lists and the buttons that keep their
// own state (automatic check boxes and radio buttons) follow an update handler only, else a bar's
// edit fields could never be typed into.
bool DisabledWithoutHandler(const Window& control) {
    const auto* button = dynamic_cast<const Button*>(&control);
    if (button == nullptr) return false;
    const std::uint32_t type = button->ButtonType();
    return type != BS_AUTOCHECKBOX && type != BS_AUTO3STATE && type != BS_AUTORADIOBUTTON;
}
}  // namespace

void DialogBar::OnUpdateCmdUI(CmdTarget& route) {
    for (Window* control : Children()) {
        const int id = control->GetDlgCtrlID();
        if (id <= 0 || control->Kind() == WindowKind::Static) continue;
        CmdUI cmd(id);
        route.UpdateCommandUI(cmd, DisabledWithoutHandler(*control));
        // A control is touched only when a handler set its enabled state and that state differs
        // from the current one.
        if (cmd.EnableChanged() && control->IsWindowEnabled() != cmd.Enabled()) control->EnableWindow(cmd.Enabled());
    }
}

}  // namespace ui
