// The document window as the header band sees it in tests: a frame that hosts the view and reports the
// column of the focused entry field.
#pragma once

#include "platform/ui/frame.h"
#include "vizadu/view/view_host.h"

namespace bandtest {

class TestFrame : public ui::FrameWnd, public vview::ViewHost {
public:
    int editedColumn = -1;
    int CommitEntryLine(int) override { return 0; }
    void TCL(int, int, int) override {}
    int GetCurrentTool() const override { return 0; }
    void OnAttachmentMarkerClick(int) override {}
    int GetEditedCellIndex() const override { return editedColumn; }
};

}  // namespace bandtest
