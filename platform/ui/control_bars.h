// The frame's bars: tool bars made from a tool-bar resource and its image strip, the status bar with
// its panes, and dialog bars made from a dialog template. Bars take their state from the update
// handlers of the frame's command route on each idle pass.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/rc/resources.h"
#include "platform/ui/dc.h"
#include "platform/ui/dialog.h"

namespace ui {

class CmdTarget;

// Ids of the standard bars.
constexpr int AFX_IDW_TOOLBAR = 0xE800;
constexpr int AFX_IDW_STATUS_BAR = 0xE801;
constexpr int ID_SEPARATOR = 0;
// The status bar's text while no menu item is highlighted.
constexpr unsigned AFX_IDS_IDLEMESSAGE = 0xE001;

struct ToolButton {
    int id = 0;              // command id; 0 = separator
    int image = -1;          // index in the image strip; -1 for a separator
    bool enabled = true;
    int check = 0;           // 0, 1, 2 = indeterminate
    Rect rect;               // in the bar's client pixels
};

class ToolBar : public Window {
public:
    ToolBar();
    // Buttons from the resource, images cut from the strip (one image per non-separator button, in
    // order); `hot` is the strip shown under the mouse. False when the strip is too small.
    bool LoadToolBar(const rc::ToolBar& resource, const Image& strip, std::optional<Image> hot = std::nullopt);
    int GetCount() const { return static_cast<int>(buttons_.size()); }
    const ToolButton& GetButton(int index) const { return buttons_.at(static_cast<std::size_t>(index)); }
    int CommandToIndex(int id) const;  // -1 when absent
    // The button under a point, -1 on a separator or outside.
    int HitTest(Point p) const;
    bool DeleteButton(int index);
    // Gives a button another command, keeping its image and state. False for a separator or an index
    // out of range.
    bool SetButtonCommand(int index, int id);
    // Gives a button another image of the strip, keeping its command and state. False for a
    // separator, an index out of range or an image the strip does not hold.
    bool SetButtonImage(int index, int image);
    // The image of a button, cut from the normal or the hot strip (the hot one when `hot` and loaded).
    Image ButtonImage(int index, bool hot) const;
    // The strip shown under the mouse; false when it is narrower than the normal one.
    bool SetHotStrip(const Image& strip);
    // The strip shown for disabled buttons; false when it is narrower than the normal one. Without it
    // the screen greys the normal images itself.
    bool SetDisabledStrip(const Image& strip);
    // The disabled image of a button; empty without a disabled strip.
    Image DisabledButtonImage(int index) const;
    // The two-line grip the user drags the bar by.
    void SetGripper(bool shown) { gripper_ = shown; Changed(); }
    bool HasGripper() const { return gripper_; }
    Size ButtonSize() const { return {imageSize_.cx + 7, imageSize_.cy + 7}; }
    // The bar's height and the width all buttons need.
    Size CalcFixedLayout() const;

    // Hot button (under the mouse), -1 for none.
    int HotItem() const { return hot_; }
    void SetHotItem(int index);
    // The tool-tip and the status prompt of a command: the string with the command's id, "prompt\ntip".
    static std::string TooltipText(int id);
    static std::string StatusPrompt(int id);

    // Update-UI: enable and check each button through the route.
    void OnUpdateCmdUI(CmdTarget& route);

private:
    void Layout();
    Image CutButtonImage(int index, const Image& strip) const;
    std::vector<ToolButton> buttons_;
    Image strip_;
    std::optional<Image> hotStrip_;
    std::optional<Image> disabledStrip_;
    Size imageSize_;
    bool gripper_ = false;
    int hot_ = -1;
};

struct StatusPane {
    int id = 0;          // indicator id (its text comes from its update handler)
    int width = 0;       // pixels; the first pane stretches
    std::string text;    // cp1252
    bool enabled = true;
};

class StatusBar : public Window {
public:
    StatusBar();
    // Panes by indicator id and width at 96 dpi; the first is the message pane.
    void SetIndicators(const std::vector<std::pair<int, int>>& panes);
    int GetCount() const { return static_cast<int>(panes_.size()); }
    const StatusPane& GetPane(int index) const { return panes_.at(static_cast<std::size_t>(index)); }
    int CommandToIndex(int id) const;
    void SetPaneText(int index, std::string text);
    // The message pane, e.g. a menu item's prompt while the item is highlighted.
    void SetMessageText(std::string text) { SetPaneText(0, std::move(text)); }
    // Pane rectangles for the bar's width: fixed panes from the right, the message pane takes the rest.
    std::vector<Rect> PaneRects() const;
    void OnUpdateCmdUI(CmdTarget& route);

private:
    std::vector<StatusPane> panes_;
};

enum class BarAlign { Top, Bottom };

// A bar made from a dialog template; its id is the template's id. Re-creating it (a new template)
// replaces its controls.
class DialogBar : public Dialog {
public:
    DialogBar(rc::DialogTemplate dialogTemplate, BarAlign align);
    ~DialogBar() override;
    // Creates the controls as a child of the frame window.
    bool Create(Window& frame);
    // Destroys the controls and creates them from another template, in the same frame.
    bool Recreate(rc::DialogTemplate dialogTemplate);
    BarAlign Align() const { return align_; }
    // Update-UI: each control with a command id is enabled when the route handles it.
    void OnUpdateCmdUI(CmdTarget& route);

private:
    Window* frame_ = nullptr;
    BarAlign align_;
};

}  // namespace ui
