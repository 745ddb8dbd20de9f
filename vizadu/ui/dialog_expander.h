// Dialogs laid out at full size that show only their upper part: the lower boundary is an invisible
// marker control, and the short dialog's client area ends at the marker's bottom edge. The expander
// toggles between the two heights with a details button; the shrinker does it without a button and
// disables controls of the hidden part; the two functions shrink once or move a group of controls to
// the marker's place.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/ui/dialog.h"

namespace vizui {

class CDlgExpander {
public:
    // From the dialog's initialisation. `buttonId` -1: no button; `captionSourceId` -1: no hidden
    // control whose text is the button's caption while expanded.
    void Init(ui::Dialog& dialog, bool startExpanded, int buttonId, int markerId, int captionSourceId);
    // The button's handler: the other height, and the caption that goes with it.
    void Toggle();
    // Full height, kept on the monitor's work area; the caption is left alone.
    void Expand();
    // Short height; back to the top it had before expanding when the user has not moved it since.
    void Collapse();
    bool IsExpanded() const { return expanded_; }

private:
    void ShowChildren();

    bool initialised_ = false;
    bool expanded_ = false;
    int buttonId_ = -1;
    int markerId_ = 0;
    int captionSourceId_ = -1;
    ui::Dialog* dialog_ = nullptr;
    std::string collapsedCaption_;
    std::string expandedCaption_;
    ui::Rect fullRect_;         // the window at Init, screen pixels
    ui::Point beforeExpand_;    // window position before the last expansion
    ui::Point afterExpand_;     // window position after the last expansion
};

class CDlgShrinker {
public:
    // Answers the non-client height (pixels); hides the marker.
    int Init(ui::Dialog& dialog, int markerId);
    // A control disabled while the dialog is shrunk.
    void AddControl(int id) { controls_.push_back(id); }
    void SetShrunk(bool shrunk);

private:
    std::vector<int> controls_;
    ui::Dialog* dialog_ = nullptr;
    int markerId_ = 0;
    int nonClientHeight_ = 0;
    int fullHeight_ = 0;
};

// Shrinks the dialog for good to the marker and hides the children wholly below it.
void ShrinkDialogToItem(ui::Dialog& dialog, int markerId);
// Moves the controls so that the first one takes the marker's place, keeping their layout.
void MoveControlsToItem(ui::Dialog& dialog, std::span<const int> ids, int markerId);

}  // namespace vizui
