// What the chart, the entries and the posting command allow now, and the import menu entry that
// follows the shown presentation.
#include "platform/ui/command.h"
#include "vizadu/document/services/rights.h"
#include "vizadu/engine/core/records.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/res/resource.h"

namespace {

// Operation kinds of the fiduciary lock.

}  // namespace

// Nothing is locked when no hook is installed.
bool CVedrinDoc::IsFiduciaireBloque(int operation)
{
    const auto& interdite = m_entryRoad.Hooks().operationInterdite;
    return interdite && interdite(operation);
}

// Any one of four causes locks the chart: a read-only document, no right to post, no chart right,
// or the fiduciary lock on the chart operation.
bool CVedrinDoc::IsPlanVerrouille()
{
    return IsReadOnly() || !HaveRightEcritures() || !CanModifyPlan(*this) || IsFiduciaireBloque(kOperationPlan);
}

// Posting needs every condition at once: a path, multi state 0, the right to post, the file's
// posting option, no flagged extract, a writable document and no fiduciary lock on posting.
bool CVedrinDoc::CanVizadubiliser()
{
    return !m_path.empty() && m_entryRoad.GetStateMulti() == 0 && HaveRightEcritures() &&
           (m_options.options & OptionsFichier::kComptabiliser) != 0 && !IsExtraitFlagged() && !IsReadOnly() &&
           !IsFiduciaireBloque(kOperationComptabiliser);
}

bool CVedrinDoc::IsFiltreCentreJournal() const
{
    const CFiltreEcritures& f = GetFiltre(kind::kJournal);
    return f.m_bMontantReparti != 0 && (f.m_bIndirect != 0 || f.m_bSeulIndirect != 0);
}

// Outside the journal everything is editable, even when the document is read-only. The default and
// unassigned journals need the all-journals option or force; after that the centre filter and
// read-only status still block.
bool CVedrinDoc::CanEditEcritures(bool force) const
{
    if (m_etat.kind != kind::kJournal) return true;
    const std::int16_t journal = m_journaux.GetCurJournal();
    const bool plusieurs = journal == kJournalDefaut || journal == kJournalNonAssigne;
    if (plusieurs && (m_options.options & OptionsFichier::kTousJournaux) == 0 && !force) return false;
    return !IsFiltreCentreJournal() && !IsReadOnly();
}

// Commands that are not menu items are left alone and return 1. Kind 18 is always disabled, and
// kind 14 is disabled when its budget code switch is set. Both of those return 0.
int CVedrinDoc::UpdateMenuImporter(ui::CmdUI& cmd) const
{
    if (!cmd.IsMenuItem()) return 1;
    const int k = m_etat.kind;
    const bool budgets = k == 14 || k == 18 || k == 24;
    cmd.SetText(Texte(k == kind::kPlan ? IDS_IMPORT_CHART : budgets ? IDS_IMPORT_BUDGETS : IDS_IMPORT_ENTRIES));
    if (k == 18 || (k == 14 && m_params.budget.o.m_bCode != 0)) {
        cmd.Enable(false);
        return 0;
    }
    return 1;
}
