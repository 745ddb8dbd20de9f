// What the document view asks of the window that hosts it (the document frame): the entry line to
// commit before a click goes on, the tool dispatcher a click ends in, and the states of the frame that
// decide how lines are painted and which cursor shows. The frame implements it and sets itself as the
// view's host; a view without host paints but ignores clicks.
#pragma once

namespace vview {

class ViewHost {
public:
    virtual ~ViewHost() = default;

    // Commits what the entry line holds: 0 stored, 1 nothing to store, else a string id already shown.
    virtual int CommitEntryLine(int flags) = 0;
    // Runs a tool (or 100, the context menu) on a line and column of the shown presentation.
    virtual void TCL(int tool, int column, int line) = 0;
    // The current tool: 0 modification, 1 pipette, 2 eraser, 3 transfer, 4 copy, 5 marker, -1 none.
    virtual int GetCurrentTool() const = 0;
    // A click in the margin or on the attachment column of a line.
    virtual void OnAttachmentMarkerClick(int line) = 0;

    // The entry line holds changes not yet stored.
    virtual bool IsEntryDirty() const { return false; }
    // The shown presentation may not be edited (journal without the right to post, spreadsheet
    // outside its edit mode).
    virtual bool IsPresentationLocked() const { return false; }
    // The column of the entry-line field that has the focus, -1 none.
    virtual int GetEditedCellIndex() const { return -1; }
    // A modal command holds the entry line; the search text is being typed; the quick-search bar shows.
    virtual bool IsGuardActive() const { return false; }
    virtual bool IsSearchTextActive() const { return false; }
    virtual bool IsRapidSearchVisible() const { return false; }
    // The state of the current line (0 to 3) that picks its margin icon, and the sub-range of the
    // current lines that carries it.
    virtual int GetLineState() const { return 0; }
    virtual void GetCurrentSubRange(int& first, int& last) const { first = last = -1; }
    // The entry's date lies on the locked side of the fiduciary exchange's boundary.
    virtual bool IsExchangeLockDateReached(int /*day*/) const { return false; }
    virtual void SetSearchFocus(bool /*on*/) {}
    // Offers a page key (VK_NEXT, VK_PRIOR) to the open auto-completion pop-up: true when it took it.
    virtual bool ForwardToCompletion(int /*key*/) { return false; }
    virtual void CloseAutoComplete() {}
};

}  // namespace vview
