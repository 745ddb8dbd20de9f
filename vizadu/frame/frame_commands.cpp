// The commands of the document window: the show commands of the Présentation menu and the function
// keys, Back and Forward through the history, and the tools of the Outils menu, with their update
// rules.
#include <iterator>

#include "libquessa/trace_file.h"
#include "platform/ui/command.h"
#include "platform/ui/input.h"
#include "vizadu/app/vedrin_app.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/services/rights.h"
#include "vizadu/frame/presentation_kinds.h"
#include "vizadu/frame/show_update_rules.h"
#include "vizadu/frame/vedrin_frame.h"
#include "vizadu/res/resource.h"
#include "vizadu/ui/error_messages.h"

namespace frame {
namespace {

// A running application that is not a CVedrinApp makes the cast yield null, so Municipal and QM
// then answer false instead of failing.
vapp::CVedrinApp* App() { return dynamic_cast<vapp::CVedrinApp*>(ui::AfxGetApp()); }
bool Municipal() { return App() != nullptr && App()->IsNMC(); }
bool QM() { return App() != nullptr && App()->IsQMMode(); }

// The command of each tool, by tool number.
constexpr int kToolCommands[] = {ID_MODIFICATION, ID_PIPETTE, ID_GOMME, ID_TRANSFERT, ID_COPIE, ID_MARQUEUR};
// Trace names indexed by the same tool number as kToolCommands; RegisterToolCommands walks the
// length of kToolCommands and reads this array with the same index, so both must keep the same
// length and order.
constexpr const char* kToolTraces[] = {"OnToolModif", "OnToolPick", "OnToolErase", "OnToolTransf", "OnToolCopier", "OnToolMarquer"};

// Snapshot of the document state that the show commands' update rules read; with no document only
// the municipal and QM switches are filled and every other field keeps its EtatCommandes default.
EtatCommandes EtatDe(CVedrinDoc* doc)
{
    EtatCommandes e;
    e.municipal = Municipal();
    e.qm = QM();
    if (doc == nullptr) return e;
    e.kind = doc->GetPresentationKind();
    e.journal = doc->Journaux().GetCurJournal();
    e.modeExtrait = doc->GetExtraitMode();
    e.multiple = doc->EntryRoad().GetStateMulti() != 0;
    e.droits = doc->Journaux().GetCurrentRights();
    // The current journal counts as visible when at least one bit of its set is on.
    e.journalVisible = doc->Journaux().GetCurrentJournalBits().CountSet() > 0;
    e.options = doc->Options().options;
    e.analytique = doc->IsAnalytique() != 0;
    // Quantities are typed with the cost accounting: the same switch opens both.
    e.quantites = e.analytique;
    return e;
}

}  // namespace

void CVedrinFrame::RegisterCommands()
{
    RegisterShowCommands();
    RegisterToolCommands();
    RegisterRowCommands();
    RegisterDocumentCommands();
    RegisterAttachmentCommands();
    RegisterChartRowCommands();
    RegisterExtractRowCommands();
    RegisterEntryCopyCommands();
    RegisterDebugCommands();
    RegisterVatStatementBarCommands();
    RegisterEntryLinkCommands();
    RegisterFilterCommands();
    RegisterQuickSearchCommands();
    RegisterMarkCommands();
    RegisterGroupToolCommands();
    RegisterOptionCommands();
    RegisterTemplateCommands();
    RegisterEntryCommands();
    RegisterNavigationCommands();
    OnCommand(ID_EDIT_NAV_PREV, [this] { HistoryBack(); });
    OnCommand(ID_EDIT_NAV_NEXT, [this] { HistoryForward(); });
    // While a multiple entry is typed the history does not move.
    auto typingMultiple = [this] { return m_doc != nullptr && m_doc->EntryRoad().GetStateMulti() != 0; };
    // Back needs an earlier history entry, so the current index must be above 0.
    OnUpdateCommandUI(ID_EDIT_NAV_PREV, [this, typingMultiple](ui::CmdUI& cmd) {
        cmd.Enable(m_history.GetCurrent() > 0 && !typingMultiple());
    });
    OnUpdateCommandUI(ID_EDIT_NAV_NEXT, [this, typingMultiple](ui::CmdUI& cmd) {
        // Forward needs a valid current index below the last: with 3 entries, current 1 enables it
        // and current 2 does not; an empty history at -1 fails the first test.
        cmd.Enable(m_history.GetCurrent() >= 0 && m_history.GetCurrent() < m_history.GetCount() - 1 && !typingMultiple());
    });
}

void CVedrinFrame::RegisterShowCommands()
{
    // Builds one handler per show command, capturing the trace text and the kind by value so each
    // handler keeps its own pair after the loop-free registrations below.
    auto show = [this](const char* trace, int kind) {
        return [this, trace, kind] {
            TraceMessage("%s\n", trace);
            ShowPresentation(kind, 1);
        };
    };
    OnCommand(ID_SHOW_ECRIT, [this] {
        // Ctrl held while choosing the journal opens it for pre-entry; without Ctrl m_presaisie is
        // set back to false, so the plain command always leaves pre-entry.
        const bool control = ui::CurrentKeyState().control;
        TraceMessage("%s\n", control ? "OnShowEcritPre w. Ctrl" : "OnShowEcrit");
        m_presaisie = control;
        ShowPresentation(kind::kJournal, 1);
    });
    OnCommand(ID_SHOW_ECRIT_PRE, [this] {
        TraceMessage("%s\n", "OnShowEcritPre");
        m_presaisie = true;
        ShowPresentation(kind::kJournal, 1, 0, 1);
    });
    OnCommand(ID_SHOW_PLAN, show("OnShowPlan", kind::kPlan));
    OnCommand(ID_SHOW_BALANCE, show("OnShowBalance", kind::kBalance));
    // The extracts set their mode first and put the old one back when the switch changed nothing.
    auto extract = [this](const char* trace, int mode) {
        return [this, trace, mode] {
            TraceMessage("%s\n", trace);
            if (m_doc == nullptr) return;
            const int previous = m_doc->GetExtraitMode();
            m_doc->SetExtraitMode(mode);
            // Example: the nature extract (mode 2) is shown and the account extract (mode 1) is
            // chosen; if ShowPresentation returns 0, mode 2 is put back. A previous mode of 0 is
            // not restored, so mode 1 stays.
            if (ShowPresentation(kind::kCompte, 1) == 0 && previous != 0) m_doc->SetExtraitMode(previous);
        };
    };
    OnCommand(ID_SHOW_COMPTE, extract("OnShowCompte", 1));
    OnCommand(ID_SHOW_NATURE, extract("OnShowNature", 2));
    OnCommand(ID_SHOW_QUANT_EXTRAIT, extract("OnShowQuantExtrait", 4));
    OnCommand(ID_SHOW_BILAN, [this] {
        TraceMessage("%s\n", "OnShowBilan");
        // Municipal files get their own balance sheet kind, and the profit and loss command below
        // maps to the tasks kind the same way.
        ShowPresentation(Municipal() ? kind::kBilanNMC : kind::kBilan, 1);
    });
    OnCommand(ID_SHOW_PP, [this] {
        TraceMessage("%s\n", "OnShowPP");
        ShowPresentation(Municipal() ? kind::kTachesNMC : kind::kPP, 1);
    });
    OnCommand(ID_SHOW_BILANNMC, show("OnShowBilannmc", kind::kBilanNMC));
    OnCommand(ID_SHOW_TACHES, show("OnShowTaches", kind::kTachesNMC));
    OnCommand(ID_SHOW_APADM, show("OnShowApadm", kind::kApercuNMC));
    OnCommand(ID_SHOW_CHIFFPER, show("OnShowChiffper", kind::kResumePer));
    OnCommand(ID_SHOW_COMPTE_RES, show("OnShowCompteRes", kind::kCompteResultat));
    OnCommand(ID_SHOW_BALANCE_JRN, show("OnShowBalanceJrn", kind::kBalanceJournal));
    OnCommand(ID_SHOW_BUDGETS, show("OnShowBudgets", kind::kBudgetNMC));
    OnCommand(ID_SHOW_DECOMPTE_TVA, show("OnShowDecompteTVA", kind::kDecTVA));
    OnCommand(ID_SHOW_RATIOS, show("OnShowRatios", kRatios));
    OnCommand(ID_SHOW_CTRL_TVA, [this] {
        TraceMessage("%s\n", "OnShowCtrlTVA");
        if (m_doc == nullptr) return;
        // The file option bit for VAT codes chooses between the two VAT summary kinds.
        const bool codes = (m_doc->Options().options & OptionsFichier::kTVACodes) != 0;
        ShowPresentation(codes ? kind::kResumeTVA : kind::kResumeTVAold, 1);
    });
    // The cost-centre analysis and the quantities need the file's cost accounting.
    auto analytic = [this](const char* trace, int kind) {
        return [this, trace, kind] {
            TraceMessage("%s\n", trace);
            if (m_doc == nullptr) return;
            // Without cost accounting the error dialog replaces the presentation and nothing is
            // shown.
            if (m_doc->IsAnalytique() == 0) {
                vizui::ErrorDialog(IDS_NO_COST_CENTRES);
                return;
            }
            ShowPresentation(kind, 1);
        };
    };
    OnCommand(ID_SHOW_ANALYTIQUE, analytic("OnShowAnalytique", kind::kAnalyt));
    OnCommand(ID_SHOW_QUANT, analytic("OnShowQuant", kind::kQuant));

    // A command whose handler lives elsewhere (the favourites' chooser) keeps its own update rule there.
    for (const int* it = ShowCommandsBegin(); it != ShowCommandsEnd(); ++it) {
        if (!OwnCmdMsg(*it, ui::CmdMode::Probe, nullptr)) continue;
        OnUpdateCommandUI(*it, [this](ui::CmdUI& cmd) {
            EtatItem state;
            // UpdateShowCommand returns false when it has no rule for the id, and the item is then
            // left exactly as it was.
            if (!UpdateShowCommand(cmd.Id(), EtatDe(m_doc), state)) return;
            cmd.Enable(state.enabled);
            cmd.SetCheck(state.checked ? 1 : 0);
            // Removal comes after Enable and SetCheck, so a removed item drops out of the menu
            // whatever state was set.
            if (state.removed) cmd.RemoveItem();
        });
    }
}

// Tools ---------------------------------------------------------------------------------------------------

bool CVedrinFrame::ToolUnavailable(int command) const
{
    // The rules run in order and the first match decides; true means the tool cannot be used.
    if (m_doc == nullptr) return true;
    CVedrinDoc& doc = *m_doc;
    const int kind = doc.GetPresentationKind();
    // The transfer tool is never available in QM mode, whatever the kind.
    if (command == ID_TRANSFERT && QM()) return true;
    if (command == ID_MARQUEUR) {
        switch (kind) {
        // The marker is decided here alone: unavailable in these kinds and outside 0 to 24,
        // available everywhere else with no rights check.
        case 8: case 11: case 13: case 15: case 20: case 21: case 22: return true;
        default: return kind < 0 || kind > 24;
        }
    }
    const bool budgets = kind == kind::kBudget || kind == kind::kBudgetPeriodes || kind == kind::kBudgetNMC;
    // Every other tool works only in the journal, the chart of accounts, the three budget kinds
    // and the spreadsheet.
    if (kind != kind::kJournal && kind != kind::kPlan && !budgets && kind != kind::kTableur) return true;
    if (kind == kind::kTableur && doc.Tableur().enModification == 0) return true;
    // Copy and transfer exist only in the journal.
    if (kind != kind::kJournal && (command == ID_COPIE || command == ID_TRANSFERT)) return true;
    // Budgets and the spreadsheet allow only the modification tool, and only with the right to
    // modify the chart.
    if (budgets || kind == kind::kTableur) return command != ID_MODIFICATION || !CanModifyPlan(doc);
    if (kind == kind::kPlan) {
        // In the chart the pipette and eraser need m_modificationPlan set; every tool also needs
        // the chart right and a document for which IsFusionnee is false.
        if ((command == ID_PIPETTE || command == ID_GOMME) && m_modificationPlan == 0) return true;
        return !CanModifyPlan(doc) || doc.IsFusionnee();
    }
    // In the journal a tool needs either the entry right or permission to edit entries.
    return !(doc.HaveRightEcritures() || doc.CanEditEcritures(true));
}

void CVedrinFrame::SetTool(int tool)
{
    // The tool is also remembered per presentation kind so ApplyKindTool can restore it; a kind
    // outside m_toolByKind is not remembered.
    m_currentTool = tool;
    if (m_doc != nullptr) {
        const int kind = m_doc->GetPresentationKind();
        if (kind >= 0 && kind < static_cast<int>(m_toolByKind.size())) m_toolByKind[static_cast<std::size_t>(kind)] = tool;
    }
}

void CVedrinFrame::ApplyKindTool()
{
    // Reads m_kindShown, not the document's kind, so it applies to the kind the frame last showed.
    const int kind = m_kindShown;
    m_currentTool = kind >= 0 && kind < static_cast<int>(m_toolByKind.size()) ? m_toolByKind[static_cast<std::size_t>(kind)]
                                                                              : kOutilAucun;
    // A remembered non-negative tool that is no longer available for this kind falls back to no
    // tool instead of staying checked.
    if (m_currentTool >= 0 && ToolUnavailable(kToolCommands[m_currentTool])) m_currentTool = kOutilAucun;
}

void CVedrinFrame::RegisterToolCommands()
{
    // One command handler and one update rule per tool, each capturing its own tool number and
    // command.
    for (int tool = 0; tool < static_cast<int>(std::size(kToolCommands)); ++tool) {
        const int command = kToolCommands[tool];
        OnCommand(command, [this, tool] {
            TraceMessage("%s\n", kToolTraces[tool]);
            // Choosing the active tool again switches it off.
            SetTool(m_currentTool == tool ? kOutilAucun : tool);
        });
        OnUpdateCommandUI(command, [this, command](ui::CmdUI& cmd) {
            // In QM mode the copy and transfer items are removed from the menu, not just greyed.
            if ((command == ID_COPIE || command == ID_TRANSFERT) && QM()) {
                cmd.RemoveItem();
                return;
            }
            const bool multiple = m_doc != nullptr && m_doc->EntryRoad().GetStateMulti() != 0;
            const int kind = m_doc != nullptr ? m_doc->GetPresentationKind() : -1;
            // Locked with no document, in a journal that cannot be edited, or in a spreadsheet not
            // being modified.
            bool locked = m_doc == nullptr ||
                          (kind == kind::kJournal && !CanEditPresentation(*m_doc, false)) ||
                          (kind == kind::kTableur && m_doc->Tableur().enModification == 0);
            // In the journal the transfer follows its availability alone.
            if (command == ID_TRANSFERT && kind == kind::kJournal) locked = false;
            // The marker's lock depends only on having a document; its other limits come from
            // ToolUnavailable.
            if (command == ID_MARQUEUR) locked = m_doc == nullptr;
            bool enabled = !locked && !ToolUnavailable(command);
            // Copy and transfer are off while a multiple entry is being typed.
            if ((command == ID_COPIE || command == ID_TRANSFERT) && multiple) enabled = false;
            cmd.Enable(enabled);
            // Checked only when enabled and the current tool is this command, so an unavailable
            // current tool never shows checked.
            cmd.SetCheck(enabled && m_currentTool >= 0 && kToolCommands[m_currentTool] == command ? 1 : 0);
        });
    }
}

}  // namespace frame
