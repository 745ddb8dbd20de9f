// The commands of the flagged account statement's tool pane: the typed group or reference assigned to
// the marked entries or cleared from them, the steps through the entries that carry it (wrapping once,
// silently), the details of the other accounts that use it, the way back to where the steps started,
// the statement shown again after a choice of the pane, and the mark of the entry the quick search
// found last.
#include "libquessa/trace_file.h"
#include "platform/ui/command.h"
#include "platform/ui/edit.h"
#include "platform/ui/services.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/entry_road/marker_tool.h"
#include "vizadu/engine/core/ptrlist.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/frame/vedrin_frame.h"
#include "vizadu/res/resource.h"
#include "vizadu/ui/combo_index.h"
#include "vizadu/view/document_view.h"
#include "vizadu/view/entry_line/marking_tools.h"
#include "vizadu/view/entry_line/search_bar.h"
#include "vizadu/view/filters/group_commands.h"
#include "vizadu/view/filters/group_details.h"
#include "vizadu/view/view_ids.h"

namespace frame {
namespace {

// Command numbers registered below for the previous-group step, the previous-reference step and
// the pane's refresh choice.
constexpr int kPrecedentGroupe = 33021;
constexpr int kPrecedentReference = 33035;
constexpr int kCommandeRafraichir = 33040;

// Callbacks handed to AssignToMarked and ClearOfMarked: ask shows Yes/No with No as the default
// button and a warning icon on request, and answers true only for Yes; refuse shows an OK warning.
vfilter::GroupHost FrameGroupHost()
{
    vfilter::GroupHost host;
    host.ask = [](const std::string& question, bool warning) {
        const unsigned icon = warning ? ui::MB_ICONWARNING : 0;
        return ui::AfxMessageBox(question, ui::MB_YESNO | ui::MB_DEFBUTTON2 | icon) == ui::IDYES;
    };
    host.refuse = [](const std::string& message) { ui::AfxMessageBox(message, ui::MB_OK | ui::MB_ICONWARNING); };
    return host;
}

// The group filter that shows a group found through its details: a filter that would hide it is
// widened, by whether the group balances on the account.
int FiltreMontrantGroupe(int filter, bool balanced)
{
    // Example: the filter shows balanced groups only and the found group does not balance, so it
    // becomes all grouped entries; ungrouped-only always becomes all; unlisted filters stay
    // unchanged.
    switch (filter) {
    case vizui::kGroupFilterBalancedGroups: return balanced ? filter : vizui::kGroupFilterGrouped;
    case vizui::kGroupFilterUnbalancedGroups: return balanced ? vizui::kGroupFilterGrouped : filter;
    case vizui::kGroupFilterUngrouped: return vizui::kGroupFilterAll;
    case vizui::kGroupFilterAllButBalancedGroups: return balanced ? vizui::kGroupFilterAll : filter;
    default: return filter;
    }
}

}  // namespace

ventry::CMarkingTools* CVedrinFrame::MarkingTools() const
{
    // The pane counts only when it exists and is visible; every caller treats null as no pane, so
    // a hidden pane disables the commands that need it.
    const bool shown = m_markingTools != nullptr && (m_markingTools->GetStyle() & ui::WS_VISIBLE) != 0;
    return shown ? m_markingTools : nullptr;
}

int CVedrinFrame::StatementLineOffset() const
{
    // A statement with an opening row has one header line before its entries, so view line = entry
    // index + 1.
    const bool opening = m_doc != nullptr && m_doc->GetPresentationKind() == kind::kCompte &&
                         m_doc->PresentationEtat().extrait.ouverture;
    return opening ? 1 : 0;
}

// Toggles the mark of a view line: the journal takes the line as it is; the statement converts it
// to an entry index and ignores lines outside the list; other kinds do nothing and redraw nothing.
void CVedrinFrame::ToggleMark(int line)
{
    if (m_doc == nullptr || line < 0) return;
    CVedrinDoc& doc = *m_doc;
    CMarkerTool tool(doc, doc.EntryRoad());
    if (doc.GetPresentationKind() == kind::kJournal) {
        tool.ToggleMarkJournal(line, false, false);
    } else if (doc.GetPresentationKind() == kind::kCompte) {
        const int index = line - StatementLineOffset();
        PtrList* lines = doc.Selection();
        if (index < 0 || lines == nullptr || index >= vedrin_liste_nombre(lines)) return;
        tool.ToggleMarkExtrait(static_cast<Ecriture*>(PtrListAt(lines, index)), false, false);
        if (ventry::CMarkingTools* pane = MarkingTools()) pane->ShowEntryInfo();
    } else {
        return;
    }
    InvalidateViews(doc, 0);
}

bool CVedrinFrame::GroupNavigate(int direction, bool byGroup)
{
    // The guard is held for the whole step, including the selection change.
    CEntryFocusGuard guard(this);
    vview::CVedrinView* view = View();
    ventry::CMarkingTools* pane = MarkingTools();
    if (m_doc == nullptr || view == nullptr || pane == nullptr) return false;
    const std::string text = byGroup ? pane->GetGroupText() : pane->GetRefText();
    PtrList* lines = m_doc->Selection();
    const int offset = StatementLineOffset();
    int start = view->GetSelFirst();
    // With nothing selected the current scroll line is remembered for the way back, and the search
    // starts from it only once a search has run before; the very first one starts from an end.
    if (start < 0) {
        m_groupNavLine = m_viewPos[0];
        m_groupNav = true;
        start = m_groupSearchRan ? m_groupNavLine : -1;
    }
    const int count = lines != nullptr ? vedrin_liste_nombre(lines) : 0;
    int index = start >= 0 && start - offset < count ? start - offset : (direction > 0 ? -1 : count);
    // Set even when the text is empty, so the next step from no selection starts at the remembered
    // line.
    m_groupSearchRan = true;
    if (text.empty()) return false;
    // One wrap-around at most; a second pass without a hit ends silently.
    for (int pass = 0; pass < 2; ++pass) {
        // 0 means a hit, with index moved to the found entry; the view selection adds the offset
        // back to get a view line.
        if (FindNextGroupeReference(lines, text, &index, direction, byGroup) == 0) {
            m_groupNav = true;
            view->SetSelection(index + offset, index + offset, true);
            return true;
        }
        // After a miss the search restarts from the end opposite its direction, which gives the
        // single wrap.
        index = direction > 0 ? -1 : count;
    }
    return false;
}

void CVedrinFrame::ShowGroupDetails(bool byGroup)
{
    ventry::CMarkingTools* pane = MarkingTools();
    if (m_doc == nullptr || pane == nullptr) return;
    CVedrinDoc& doc = *m_doc;
    const std::string text = byGroup ? pane->GetGroupText() : pane->GetRefText();
    vfilter::CNumGroupeDetailsDlg details(doc, byGroup ? 0 : 1, text);
    // A cancelled dialog or no chosen account leaves the statement as it is.
    if (details.DoModal() != ui::IDOK || details.compte.empty()) return;
    if (byGroup) {
        Montant other = 0, debited = 0;
        // Sums the group on the chosen account; equal sums count as balanced, and with no core
        // both stay 0, which also counts as balanced.
        if (Vizadu* core = doc.GetVizadu()) SumGroupeDetails(&core->ecritures, text.c_str(), details.compte.c_str(), &other, &debited);
        auto& filter = doc.Params().compte.o.m_nGroupes;
        filter = FiltreMontrantGroupe(filter, other == debited);
    }
    // The period filter is reset so its dates cannot hide the entries of the group.
    if (CFiltreEcritures* period = doc.GetFiltreModifiable(kind::kCompte)) period->Reset();
    doc.SetCompteExtrait(details.compte);
    ShowPresentation(kind::kCompte);
    TraceMessage("%s\n", byGroup ? "OnEditNumSuivant" : "OnEditNumSuivantRef");
    // Steps forward once so the first entry carrying the text is selected in the newly shown
    // statement.
    GroupNavigate(1, byGroup);
    // For groups the way-back command is switched off again after that step.
    if (byGroup) m_groupNav = false;
}

void CVedrinFrame::RegisterGroupToolCommands()
{
    // Assign and clear: the document asks and refuses through the host; the pane follows.
    auto assign = [this](bool byGroup) {
        ventry::CMarkingTools* pane = MarkingTools();
        if (m_doc == nullptr || pane == nullptr) return;
        const std::string text = byGroup ? pane->GetGroupText() : pane->GetRefText();
        // A refusal or a No answer returns false and leaves the pane untouched.
        if (!vfilter::AssignToMarked(*m_doc, text, byGroup, FrameGroupHost())) return;
        if (byGroup) pane->UpdateGroupTools();
        else pane->UpdateRefTools();
        pane->ShowEntryInfo();
        // After a reference is assigned its field is emptied and focused for the next one; the
        // group text stays.
        if (!byGroup) {
            pane->SetDlgItemText(ventry::kChampReference, "");
            if (ui::Window* field = pane->GetDlgItem(ventry::kChampReference)) field->SetFocus();
        }
        SendMessageToDescendants(vview::kMsgRefresh, static_cast<ui::WPARAM>(-1));
        // Enables Rafraîchir, whose update rule needs a group assignment.
        if (byGroup) m_groupAssigned = true;
    };
    OnCommand(ID_EDIT_ASSIGN_GROUPE, [assign] { TraceMessage("%s\n", "OnEditAssignGroupe"); assign(true); });
    OnCommand(ID_EDIT_ASSIGNE_REF, [assign] { TraceMessage("%s\n", "OnEditAssigneRef"); assign(false); });
    auto clear = [this](bool byGroup) {
        ventry::CMarkingTools* pane = MarkingTools();
        if (m_doc == nullptr || pane == nullptr) return;
        if (!vfilter::ClearOfMarked(*m_doc, byGroup, FrameGroupHost())) return;
        if (byGroup) pane->UpdateGroupTools();
        else pane->UpdateRefTools();
        pane->ShowEntryInfo();
        // After a clear the typed texts are emptied along with the refreshed pane.
        pane->ClearMarkingTexts();
        SendMessageToDescendants(vview::kMsgRefresh, static_cast<ui::WPARAM>(-1));
    };
    OnCommand(ID_EDIT_EFFACE_GROUPE, [clear] { TraceMessage("%s\n", "OnEditEffaceGroupe"); clear(true); });
    OnCommand(ID_EDIT_EFFACE_REF, [clear] { TraceMessage("%s\n", "OnEditEffaceRef"); clear(false); });

    // Steps through the entries of the typed text.
    OnCommand(ID_EDIT_NUM_SUIVANT, [this] { TraceMessage("%s\n", "OnEditNumSuivant"); GroupNavigate(1, true); });
    OnCommand(kPrecedentGroupe, [this] { TraceMessage("%s\n", "OnEditNumPrecedent"); GroupNavigate(-1, true); });
    OnCommand(ID_EDIT_NUM_SUIVANT_REF, [this] { TraceMessage("%s\n", "OnEditNumSuivantRef"); GroupNavigate(1, false); });
    OnCommand(kPrecedentReference, [this] { TraceMessage("%s\n", "OnEditNumPrecedentRef"); GroupNavigate(-1, false); });
    OnCommand(ID_EDIT_NUM_DETAILS, [this] { TraceMessage("%s\n", "OnEditNumDetails"); ShowGroupDetails(true); });
    OnCommand(ID_EDIT_NUM_DETAILS_REF, [this] { TraceMessage("%s\n", "OnEditNumDetailsRef"); ShowGroupDetails(false); });
    OnCommand(ID_EDIT_NUM_RETOUR, [this] {
        TraceMessage("%s\n", "OnEditNumRetour");
        vview::CVedrinView* view = View();
        if (view == nullptr) return;
        view->SetSelection(-1, -1, false);
        // Goes back to the line remembered when a step started with nothing selected.
        view->ScrollToLine(m_groupNavLine, true);
        m_groupNav = false;
    });

    // The statement shown again: "Rafraîchir", a choice of the pane, and its two check boxes.
    auto refresh = [this] {
        if (m_doc != nullptr) ShowPresentation(m_doc->GetPresentationKind());
    };
    OnCommand(ID_RAFRAICHIR, refresh);
    OnCommand(kCommandeRafraichir, refresh);
    // Writes the check box state as 1 or 0 through the member pointer into the statement options,
    // then shows the statement again.
    auto option = [this, refresh](int id, std::int32_t CParamCompte::Options::*member, const char* trace) {
        TraceMessage("%s\n", trace);
        ventry::CMarkingTools* pane = MarkingTools();
        if (m_doc == nullptr || pane == nullptr) return;
        m_doc->Params().compte.o.*member = pane->IsDlgButtonChecked(id) != 0 ? 1 : 0;
        refresh();
        // The pane is looked up again after the rebuild and updated only if it is still visible.
        if (ventry::CMarkingTools* shown = MarkingTools()) shown->UpdateGroupTools();
    };
    OnCommand(ID_EDIT_REGROUPE_DATE, [option] { option(ID_EDIT_REGROUPE_DATE, &CParamCompte::Options::m_bRassemble, "OnEditRegroupeDate"); });
    OnCommand(ID_EDIT_AIDPOINT_ME, [option] { option(ID_EDIT_AIDPOINT_ME, &CParamCompte::Options::m_bSoldeME, "OnEditAidpointME"); });

    // Ctrl+K: the mark of the entry the quick search found last.
    OnCommand(ID_EDIT_MARK_FOUND, [this] {
        TraceMessage("%s\n", "OnEditMarkFound");
        // A negative LastFoundLine means nothing was found; the found line is used as a view line.
        if (m_searchBar != nullptr && m_searchBar->LastFoundLine() >= 0) ToggleMark(m_searchBar->LastFoundLine());
    });
    OnUpdateCommandUI(ID_EDIT_MARK_FOUND, [this](ui::CmdUI& cmd) {
        cmd.Enable(m_searchBar != nullptr && m_searchBar->LastFoundLine() >= 0);
    });

    // Update rules of the pane.
    auto paneWritable = [this] {
        const ventry::CMarkingTools* pane = MarkingTools();
        // The pane is writable only on a flagged statement and when its bar is not read-only.
        return m_doc != nullptr && pane != nullptr && m_doc->IsExtraitFlagged() && !pane->IsReadOnlyBar();
    };
    auto canAssign = [this, paneWritable](bool byGroup) {
        const ventry::CMarkingTools* pane = MarkingTools();
        if (!paneWritable() || m_doc->IsReadOnly()) return false;
        const std::string text = byGroup ? pane->GetGroupText() : pane->GetRefText();
        // Assigning needs a non-empty text and at least one marked entry.
        return !text.empty() && m_doc->EntryRoad().GetMarkedCount() > 0;
    };
    OnUpdateCommandUI(ID_EDIT_ASSIGN_GROUPE, [canAssign](ui::CmdUI& cmd) { cmd.Enable(canAssign(true)); });
    OnUpdateCommandUI(ID_EDIT_ASSIGNE_REF, [canAssign](ui::CmdUI& cmd) { cmd.Enable(canAssign(false)); });
    auto canClear = [this, paneWritable](bool byGroup) {
        if (!paneWritable() || m_doc->IsReadOnly() || m_doc->EntryRoad().GetMarkedCount() <= 0) return false;
        const CEntryRoad& road = m_doc->EntryRoad();
        // Clearing needs marked entries of which at least one carries a group, or a reference.
        return (byGroup ? road.GetMarkedWithGroupe() : road.GetMarkedWithReference()) > 0;
    };
    OnUpdateCommandUI(ID_EDIT_EFFACE_GROUPE, [canClear](ui::CmdUI& cmd) { cmd.Enable(canClear(true)); });
    OnUpdateCommandUI(ID_EDIT_EFFACE_REF, [canClear](ui::CmdUI& cmd) { cmd.Enable(canClear(false)); });
    auto found = [this](bool byGroup) {
        const ventry::CMarkingTools* pane = MarkingTools();
        Vizadu* core = m_doc != nullptr ? m_doc->GetVizadu() : nullptr;
        if (pane == nullptr || core == nullptr) return false;
        const std::string text = byGroup ? pane->GetGroupText() : pane->GetRefText();
        if (text.empty()) return false;
        const GroupeSearchCounts counts =
            GetGroupeSearchCounts(m_doc->Selection(), &core->ecritures, m_doc->GetCompteExtrait(), text, byGroup);
        // The steps are enabled only when at least one entry carrying the text is shown in the
        // statement.
        return counts.shown > 0;
    };
    for (int id : {ID_EDIT_NUM_SUIVANT, kPrecedentGroupe})
        OnUpdateCommandUI(id, [found](ui::CmdUI& cmd) { cmd.Enable(found(true)); });
    for (int id : {ID_EDIT_NUM_SUIVANT_REF, kPrecedentReference})
        OnUpdateCommandUI(id, [found](ui::CmdUI& cmd) { cmd.Enable(found(false)); });
    OnUpdateCommandUI(ID_EDIT_NUM_RETOUR, [this](ui::CmdUI& cmd) { cmd.Enable(m_groupNav); });
    // Rafraîchir stays off until a group has been assigned, and only while the pane is writable.
    OnUpdateCommandUI(ID_RAFRAICHIR, [this, paneWritable](ui::CmdUI& cmd) { cmd.Enable(m_groupAssigned && paneWritable()); });
    for (int id : {ID_EDIT_REGROUPE_DATE, ID_EDIT_AIDPOINT_ME})
        OnUpdateCommandUI(id, [this](ui::CmdUI& cmd) {
            const ventry::CMarkingTools* pane = MarkingTools();
            // The two check boxes follow only the pane's read-only bar, not the document's rights.
            cmd.Enable(pane != nullptr && !pane->IsReadOnlyBar());
        });
}

}  // namespace frame
