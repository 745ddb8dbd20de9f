// The filter command of the document window: Ctrl+F opens the filter dialog of the kind shown, Shift
// with it switches the filter off or back on without a dialog; a changed filter rebuilds the
// presentation. The command is checked while the shown presentation's filter restricts anything.
#include "libquessa/trace_file.h"
#include "platform/ui/command.h"
#include "platform/ui/input.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/services/presentation.h"
#include "vizadu/frame/vedrin_frame.h"
#include "vizadu/res/resource.h"
#include "vizadu/view/document_view.h"
#include "vizadu/view/filters/filter_editing.h"

namespace frame {

void CVedrinFrame::RefreshAfterFilter()
{
    if (m_doc == nullptr) return;
    if (vview::CVedrinView* view = View()) view->SetSelection(-1, -1, false);
    m_doc->SetModifiedFlag(true);
    ShowPresentation(m_kindShown >= 0 ? m_kindShown : m_doc->GetPresentationKind(), 0, 0, 1, 0, 0,
                     m_doc->Tableur().enModification);
}

void CVedrinFrame::RegisterFilterCommands()
{
    OnCommand(ID_SEL_CHOICE, [this] {
        TraceMessage("%s\n", "OnSelChoice");
        if (m_doc == nullptr) return;
        if (CommitEntryLine(0) > 1) return;
        int result = 0;
        {
            CEntryFocusGuard guard(this);
            result = vfilter::RunFilter(*m_doc, m_doc->GetPresentationKind(), ui::CurrentKeyState().shift);
        }
        if (result == vfilter::kFiltreOk) RefreshAfterFilter();
    });
    OnUpdateCommandUI(ID_SEL_CHOICE, [this](ui::CmdUI& cmd) {
        const bool multiple = m_doc == nullptr || m_doc->EntryRoad().GetStateMulti() != 0;
        const int kind = m_doc != nullptr ? m_doc->GetPresentationKind() : -1;
        cmd.Enable(!multiple && m_doc->GetFiltreModifiable(kind) != nullptr);
        cmd.SetCheck(m_doc != nullptr && IsPresentationFiltree(*m_doc, nullptr) ? 1 : 0);
    });
}

}  // namespace frame
