// The dialog bar every pane of the document window derives from: a bar made from a dialog template
// whose id is also the bar's id, optionally laid out for another point size of the template's font.
#pragma once

#include <memory>

#include "platform/ui/frame.h"

namespace vizui {

class CMyDialogBar : public ui::DialogBar {
public:
    // The bar of template `templateId`; a `fontSize` other than 0 replaces the template's point size.
    CMyDialogBar(int templateId, ui::BarAlign align, int fontSize = 0);
    int TemplateId() const { return templateId_; }
    bool HasTemplate() const { return hasTemplate_; }

    // Creates the bar in the frame, which owns it from then on; null when the template is missing or
    // the bar cannot be created.
    template <typename Bar>
    static Bar* AddTo(ui::FrameWnd& frame, std::unique_ptr<Bar> bar) {
        if (!bar->HasTemplate()) return nullptr;
        return static_cast<Bar*>(frame.AddDialogBar(std::move(bar)));
    }

    // Moves every control up by `height` pixels and makes the bar that much lower.
    void ShiftChildren(int height);
    // Shows or hides the bar in its frame; a bar never created answers true and does nothing.
    virtual bool ShowBar(bool show);

private:
    int templateId_;
    bool hasTemplate_;
};

}  // namespace vizui
