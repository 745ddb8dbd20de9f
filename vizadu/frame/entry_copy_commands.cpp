// "Dupliquer" and "Insérer" of a clicked journal row: "Dupliquer" is the pipette's click (a new line
// copied from the clicked one, in the chart a new account), and the insertion opens the clicked line's multiple entry for a new
// line below it; the focus goes to the field under the clicked column.
#include "libquessa/trace_file.h"
#include "platform/ui/command.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/services/presentation.h"
#include "vizadu/frame/presentation_kinds.h"
#include "vizadu/frame/vedrin_frame.h"
#include "vizadu/presentations/column_descriptors.h"
#include "vizadu/res/resource.h"
#include "vizadu/view/entry_line/entry_line.h"

namespace frame {

int CVedrinFrame::InsertClickedLine(int line, int column)
{
    ventry::CVedrinWdoDown* entryLine = JournalEntryLine();
    if (m_doc == nullptr || entryLine == nullptr || m_doc->GetPresentationKind() != kind::kJournal) return 1;
    const int field = pres::GetColumnEditId(*m_doc, column < 0 ? 0 : column);
    if (!entryLine->InsertLine(line, field > 0 ? field : 0)) return 1;
    m_entryDirty = false;
    if (field > 0) m_focusField = field;
    return 0;
}

void CVedrinFrame::RegisterEntryCopyCommands()
{
    // Entries may be typed here and the clicked one is none of the suite's programs' own.
    auto copyAllowed = [this] {
        return m_doc != nullptr && m_clicked.ecriture != nullptr && CanEditPresentation(*m_doc, false) &&
               m_doc->CanEditEcritures(false) && m_doc->EntryRoad().GetOrigineErreur(m_clicked.copie) == 0;
    };
    OnCommand(ID_RIGHT_DUPLIQUER, [this] {
        TraceMessage("%s\n", "OnRightDupliquer");
        TCL(kOutilPipette, m_clickedColumn, m_clickedLine);
    });
    OnUpdateCommandUI(ID_RIGHT_DUPLIQUER, [this, copyAllowed](ui::CmdUI& cmd) {
        // In the chart the clicked account goes into the entry line as a new one; the account
        // presentations have no such line and the item goes.
        if (m_clicked.menu != kPopupJournal) {
            if (m_doc->GetPresentationKind() == kind::kPlan) cmd.Enable(ChartEditable());
            else cmd.RemoveItem();
            return;
        }
        cmd.Enable(copyAllowed());
    });
    OnCommand(ID_RIGHT_INSERER, [this] {
        TraceMessage("%s\n", "OnRightInserer");
        InsertClickedLine(m_clickedLine, m_clickedColumn);
    });
    OnUpdateCommandUI(ID_RIGHT_INSERER, [this, copyAllowed](ui::CmdUI& cmd) {
        // Only inside a multiple entry whose link group is not the whole entry.
        CVedrinDoc& doc = *m_doc;
        int mf = -1, ml = -1, lf = -1, ll = -1;
        const bool multiple = m_clicked.copie.multiple != 0 &&
                              doc.EntryRoad().GetMultipleBounds(doc.Selection(), m_clickedLine, &mf, &ml) == 0;
        if (doc.GetLienBounds(doc.Selection(), m_clickedLine, &lf, &ll) != 0) lf = ll = m_clickedLine;
        cmd.Enable(multiple && (mf != lf || ml != ll) && doc.EntryRoad().GetStateMulti() == 0 && copyAllowed());
    });
}

}  // namespace frame
