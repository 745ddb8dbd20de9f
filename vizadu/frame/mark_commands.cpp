// The marks of the document window: "Ecriture marquée" of the context menu toggles the clicked
// entry's mark, Alt+PageDown and Alt+PageUp go to the next or previous marked entry (or account in the
// chart), starting over once before telling that there is none, and "Effacer les marques" clears them.
#include <algorithm>

#include "libquessa/trace_file.h"
#include "platform/ui/command.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/entry_road/marker_tool.h"
#include "vizadu/engine/core/ptrlist.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/frame/vedrin_frame.h"
#include "vizadu/presentations/presentation_lines.h"
#include "vizadu/res/resource.h"
#include "vizadu/view/document_view.h"
#include "vizadu/view/view_ids.h"

namespace frame {
namespace {

// The marked lines of the shown journal (entries) or chart (accounts).
class MarkedLineSearch : public vview::LineSearch {
public:
    // Holds the document by reference, so each search object is built for one search and must not
    // outlive the document.
    explicit MarkedLineSearch(CVedrinDoc& doc) : m_doc(doc) {}
    int Next(int start, int direction, int& first, int& last) override
    {
        const int count = m_doc.Etat().lignes;
        for (int line = std::min(start, count) + direction; line >= 0 && line < count; line += direction) {
            if (Marked(line)) {
                first = last = line;
                return 0;
            }
        }
        return 1;
    }

private:
    bool Marked(int line)
    {
        // Kind 0 is the journal, where each line is an entry; any other kind reads the line's
        // account.
        if (m_doc.GetPresentationKind() == 0) {
            const Ecriture* entry = m_doc.GetEcritureSelectionAt(line);
            return entry != nullptr && entry->IsMarquee();
        }
        // The account comes from line buffer 1, so the load has to come first; a failed load
        // counts as unmarked.
        if (pres::LoadLigne(m_doc, 1, line, nullptr, false) != 0) return false;
        return m_doc.GetLigneBuffer(1).m_compte.IsMarque();
    }
    CVedrinDoc& m_doc;
};

// The callback returns !marked, asking the walk to stop at the first marked account, so marked
// stays true. Without a core it is false.
bool AccountMarked(CVedrinDoc& doc)
{
    bool marked = false;
    if (Vizadu* core = doc.GetVizadu())
        PtrListWalk<Compte>(&core->comptes, 0, [&](Compte* account, int) {
            marked = account->IsMarque();
            return !marked;
        });
    return marked;
}

}  // namespace

void CVedrinFrame::RegisterMarkCommands()
{
    // The stepper is a member, so it keeps its state between calls; the line search is rebuilt on
    // each call for the current document.
    auto search = [this](int direction) {
        TraceMessage("%s\n", "SearchMark");
        vview::CVedrinView* view = View();
        if (m_doc == nullptr || view == nullptr) return;
        MarkedLineSearch marked(*m_doc);
        m_criteriaStepper.SearchStep(direction, *view, &marked);
    };
    // SearchStep is given 0 for the next mark and 1 for the previous one.
    OnCommand(ID_TOOL_MARKED_NEXT, [search] {
        TraceMessage("%s\n", "OnToolMarkedNext");
        search(0);
    });
    OnCommand(ID_TOOL_MARKED_PREV, [search] {
        TraceMessage("%s\n", "OnToolMarkedPrev");
        search(1);
    });
    // In the journal while an entry is marked, in the chart while an account is.
    auto anyMarked = [this](ui::CmdUI& cmd) {
        // Without a document the kind is -1, which disables the commands.
        const int kind = m_doc != nullptr ? m_doc->GetPresentationKind() : -1;
        if (kind == 0) cmd.Enable(m_doc->EntryRoad().GetMarkedCount() > 0);
        else if (kind == 1) cmd.Enable(AccountMarked(*m_doc));
        else cmd.Enable(false);
    };
    OnUpdateCommandUI(ID_TOOL_MARKED_NEXT, anyMarked);
    OnUpdateCommandUI(ID_TOOL_MARKED_PREV, anyMarked);
    OnUpdateCommandUI(ID_TOOL_UNMARK, anyMarked);
    OnCommand(ID_TOOL_UNMARK, [this] {
        TraceMessage("%s\n", "OnToolUnmark");
        if (m_doc == nullptr) return;
        // The journal's entry marks and every account's mark bit are both cleared, since this
        // command serves both presentations.
        CMarkerTool(*m_doc, m_doc->EntryRoad()).ClearAllMarks();
        if (Vizadu* core = m_doc->GetVizadu())
            PtrListWalk<Compte>(&core->comptes, 0, [](Compte* account, int) {
                account->flags &= ~kCompteMarqueFlag;
                return true;
            });
        SendMessageToDescendants(vview::kMsgEditLineChanged, static_cast<ui::WPARAM>(-1), -1);
        InvalidateViews(*m_doc, 0);
    });
    OnCommand(ID_RIGHT_MARQUE, [this] {
        TraceMessage("%s\n", "OnRightMarque");
        // Marking works only in the journal, and only on a line that was actually clicked.
        if (m_doc == nullptr || m_clickedLine < 0 || m_doc->GetPresentationKind() != 0) return;
        CMarkerTool(*m_doc, m_doc->EntryRoad()).ToggleMarkJournal(m_clickedLine, false, false);
        InvalidateViews(*m_doc, 0);
    });
    OnUpdateCommandUI(ID_RIGHT_MARQUE, [this](ui::CmdUI& cmd) {
        // The item is disabled when no entry lies at the clicked line, and checked while that
        // entry is marked.
        const Ecriture* entry = m_doc != nullptr && m_clickedLine >= 0 ? m_doc->GetEcritureSelectionAt(m_clickedLine) : nullptr;
        cmd.Enable(entry != nullptr);
        cmd.SetCheck(entry != nullptr && entry->IsMarquee() ? 1 : 0);
    });
}

}  // namespace frame
