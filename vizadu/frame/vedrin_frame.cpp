// The document window: its document, its bars, the switch of the presentation shown and the history.
#include "vizadu/frame/vedrin_frame.h"

#include <map>

#include "libquessa/trace_file.h"
#include "platform/rc/module.h"
#include "platform/ui/document.h"
#include "platform/ui/input.h"
#include "platform/ui/view.h"
#include "vizadu/app/vedrin_document.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/services/rights.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/frame/presentation_builds.h"
#include "vizadu/frame/presentation_kinds.h"
#include "vizadu/lifecycle/external_edit_watcher.h"
#include "vizadu/presentations/access_rights.h"
#include "vizadu/presentations/column_descriptors.h"
#include "vizadu/presentations/income_statement.h"
#include "vizadu/presentations/presentation_lines.h"
#include "vizadu/ui/error_messages.h"
#include "vizadu/view/document_view.h"
#include "vizadu/view/header_band.h"
#include "vizadu/view/entry_line/entry_line.h"
#include "vizadu/view/entry_line/marking_tools.h"
#include "vizadu/view/entry_line/search_bar.h"
#include "vizadu/view/pane_bars.h"
#include "vizadu/view/view_ids.h"

namespace frame {
namespace {

// The window of each document that has one.
std::map<const CVedrinDoc*, CVedrinFrame*>& Windows()
{
    // One map is shared by every frame. SetDocument adds and replaces entries and the destructor
    // erases them, so a lookup finds the frame that last took the document.
    static std::map<const CVedrinDoc*, CVedrinFrame*> windows;
    return windows;
}

// Shift held during a switch skips the parameter page. InternalCreateControl reads it only when
// ignoreShift is 0.
bool ShiftDown() { return ui::CurrentKeyState().shift; }

}  // namespace

// Focus guard ------------------------------------------------------------------------------------

CEntryFocusGuard::CEntryFocusGuard(CVedrinFrame* frame)
{
    // For a frame without a document the guard stays empty: m_frame remains null, so the
    // destructor also does nothing.
    if (frame == nullptr || frame->m_doc == nullptr) return;
    m_frame = frame;
    // Saves the focused field and clears it to -1 for the guard's lifetime, so code run under the
    // guard does not refocus a field. While the entry line is being destroyed the field is left
    // untouched.
    m_field = frame->m_focusField;
    if (!frame->m_destroyingEntryLine) frame->m_focusField = -1;
    frame->m_guardActive = true;
}

CEntryFocusGuard::~CEntryFocusGuard()
{
    // A cancelled guard keeps what the guarded code set. InternalCreateControl cancels once the
    // new kind is chosen, so the old field is not put back onto the new line.
    if (m_frame == nullptr || m_cancelled) return;
    m_frame->m_guardActive = false;
    if (!m_frame->m_destroyingEntryLine) m_frame->m_focusField = m_field;
}

// Life ---------------------------------------------------------------------------------------------

CVedrinFrame::CVedrinFrame()
{
    // Each kind starts with the modification tool. Commands are registered once, here.
    m_toolByKind.fill(kOutilModification);
    RegisterCommands();
}

CVedrinFrame::~CVedrinFrame()
{
    if (m_doc != nullptr) {
        Windows().erase(m_doc);
        // Removes the line-loading hook installed by SetDocument, so the document stops calling it
        // after this frame is gone.
        m_doc->EntryRoad().Hooks().chargeLigne = nullptr;
    }
}

void CVedrinFrame::SetDocument(CVedrinDoc* doc)
{
    // The previous document's entry is erased before the new pointer is stored. A null document
    // only detaches the frame.
    if (m_doc != nullptr) Windows().erase(m_doc);
    m_doc = doc;
    if (doc == nullptr) return;
    Windows()[doc] = this;
    // The entry line starts from the shown presentation's line (-1: its new line).
    doc->EntryRoad().Hooks().chargeLigne = [doc](int index, Ecriture& out) {
        // Loads the presentation line into buffer 0. Only a 0 result from LoadLigne overwrites
        // out; otherwise out keeps what the caller passed.
        if (pres::LoadLigne(*doc, 0, index, nullptr, false) == 0) out = doc->GetLigneBuffer(0).m_ecriture;
    };
}

// A null argument falls back to the frame's own default pages, so m_pages is not null after this
// call.
void CVedrinFrame::SetPages(PagesParametres* pages) { m_pages = pages != nullptr ? pages : &m_pagesParDefaut; }

void CVedrinFrame::InitialUpdateFrame()
{
    // A frame opened without SetDocument takes the document of its active VedrinDocument.
    if (m_doc == nullptr)
        if (auto* document = dynamic_cast<vapp::VedrinDocument*>(GetActiveDocument())) SetDocument(&document->Doc());
    ui::MDIChildWnd::InitialUpdateFrame();
    // Only the first update chooses a kind, because m_kindShown stays -1 until a switch sets it.
    if (m_doc == nullptr || m_kindShown != -1) return;
    const int stored = m_doc->GetPresentationKind();
    // A stored kind unknown to FindKind becomes the journal. If showing the chosen kind does not
    // return 1, the journal is tried once; a failing journal gets no further fallback.
    const int kind = FindKind(stored) != nullptr ? stored : kind::kJournal;
    if (ShowPresentation(kind, 0, 0, 1) != 1 && kind != kind::kJournal) ShowPresentation(kind::kJournal, 0, 0, 1);
}

// Switching ------------------------------------------------------------------------------------------

int CVedrinFrame::ShowPresentation(int kind, int askParameters, int keepMarker, int ignoreShift, int fromHistory,
                                   int keepSelectionRange, int tableEditMode, int noParameters)
{
    const int result = InternalCreateControl(kind, askParameters, keepMarker, ignoreShift, fromHistory,
                                             keepSelectionRange, tableEditMode, noParameters);
    // The title pane is refreshed whatever the result, including 0 and -1.
    RefreshTitlePane();
    return result;
}

// Returns false only when a page is cancelled or the income statement is refused. kind is an
// in/out value: budget modes and an empty periodic summary rewrite it. pageShown tells the caller
// whether answer came from a page.
bool CVedrinFrame::AskParameters(int& kind, bool ask, int tableEditMode, ReponsePage& answer, bool& pageShown)
{
    CVedrinDoc& doc = *m_doc;
    const bool skipped = !ask;
    pageShown = false;
    // Shows one page and records its answer; a cancelled page makes the case return false.
    auto page = [&](PageParametres p) {
        answer = m_pages->Demande(doc, p, kind, tableEditMode);
        pageShown = true;
        return answer.result != kPageAnnulee;
    };
    switch (kind) {
    case kind::kJournal:
    case kind::kBalanceJournal:
        // In pre-entry mode the journal is always the pre-entry journal, with no page even when
        // one was asked for.
        if (kind == kind::kJournal && m_presaisie) {
            doc.Journaux().SetCurJournal(kJournalPresaisie);
            return true;
        }
        if (skipped) return true;
        if (!page(kind == kind::kJournal ? PageParametres::kJournal : PageParametres::kBalanceJournal)) return false;
        doc.Journaux().SetCurJournal(static_cast<std::int16_t>(answer.journal));
        return true;
    case kind::kBudget:
    case kind::kBudgetNMC:
        if (!skipped && !page(PageParametres::kBudget)) return false;
        // The mode is clamped whether or not the page ran, so MapBudgetKind only sees a mode it
        // knows.
        doc.Params().budget.o.m_nMode = ClampModeBudget(doc.Params().budget.o.m_nMode);
        kind = MapBudgetKind(kind, doc.Params().budget.o.m_nMode);
        return true;
    case kind::kCompte: {
        Compte* account = nullptr;
        // The page is forced, even without asking, when the extract is not by nature and the
        // lookup of the stored extract account returns nonzero.
        const bool gone = !doc.IsExtraitNature() && CompteMapFind(doc.GetVizadu(), doc.GetCompteExtrait().c_str(), &account, false) != 0;
        if ((!skipped || gone) && !page(PageParametres::kCompte)) return false;
        return true;
    }
    case kind::kApercuNMC:
        // Without asking this always passes; asking needs defined groups instead of showing a
        // page.
        return skipped || m_pages->GroupesMCHDefinis(doc);
    case kind::kResumePer: {
        if (skipped) return true;
        const bool ok = page(PageParametres::kResumePer);
        // Checked after the page whatever its answer. With no periods the call returns true even
        // for a cancelled page and falls back to the kind shown. For example, with the journal
        // shown it stays on the journal, and a repeated periodic summary falls back to the
        // journal.
        if (doc.Listes().periodes.GetCount() == 0) {
            // No period set to sum over: the window stays on what it showed (the journal after a
            // periodic summary).
            kind = m_kindShown >= 0 && m_kindShown != kind::kResumePer ? m_kindShown : kind::kJournal;
            return true;
        }
        return ok;
    }
    case kind::kCompteResultat:
        if (skipped) return true;
        // A chart that does not allow the statement shows why instead of the page.
        if (const int error = pres::VerifieCompteResultat(doc); error != 0) {
            vizui::ErrorDialog(static_cast<unsigned>(error));
            return false;
        }
        return page(PageParametres::kCompteResultat);
    case kind::kDecTVA:
        return skipped || page(PageParametres::kDecTVA);
    case kind::kTableur:
        return skipped || page(PageParametres::kTableur);
    default: {
        const KindRow* row = FindKind(kind);
        // Kinds without a table row or without a page pass without asking.
        if (skipped || row == nullptr || row->page == PageParametres::kAucune) return true;
        return page(row->page);
    }
    }
}

int CVedrinFrame::InternalCreateControl(int kind, int askParameters, int keepMarker, int ignoreShift, int fromHistory,
                                        int keepSelectionRange, int tableEditMode, int noParameters)
{
    TraceTimedMessage("InternalCreateControl(%d, %d, %d, ...\n", kind, askParameters, keepMarker);
    // Without a document nothing switches and 0 is returned.
    if (m_doc == nullptr) return 0;
    CVedrinDoc& doc = *m_doc;
    // The guard keeps the focus field cleared during the switch and restores it on each early
    // return.
    CEntryFocusGuard guard(this);
    const bool shift = ShiftDown() && ignoreShift == 0;
    // Shift on the municipal preview with no groups defined stops before the entry line is
    // committed.
    if (kind == kind::kApercuNMC && shift && !m_pages->GroupesMCHDefinis(doc)) return 0;

    // A stored file or a favourite may carry a budget mode no layout knows.
    doc.Params().budget.o.m_nMode = ClampModeBudget(doc.Params().budget.o.m_nMode);
    doc.SetRapidActive(false);
    // m_switching is 1 for the rest of this call and returns to 0 on every exit.
    struct Switching {
        int& flag;
        explicit Switching(int& f) : flag(f) { flag = 1; }
        ~Switching() { flag = 0; }
    } switching(m_switching);

    // kPlanSansValidation shows the chart without committing the entry line; the empty-table path
    // below uses it. Every other kind commits first and continues only on results 0 or 1.
    if (kind == kPlanSansValidation) {
        kind = kind::kPlan;
    } else {
        const int committed = CommitEntryLine(0);
        if (committed != 0 && committed != 1) return 0;
    }
    // A multiple entry in progress blocks any switch.
    if (doc.EntryRoad().GetStateMulti() != 0) return 0;

    bool ask = askParameters != 0;
    // Shift or noParameters skip the page. For the journal this holds only outside pre-entry and
    // when the last journal still exists, which then becomes current; otherwise the journal page
    // is still shown.
    if (shift || noParameters != 0) {
        if (kind == kind::kJournal && !m_presaisie && doc.Journaux().JournalExists(doc.Journaux().GetLastJournal())) {
            doc.Journaux().SetCurJournal(doc.Journaux().GetLastJournal());
            ask = false;
        } else if (kind != kind::kJournal) {
            ask = false;
        }
    }
    ReponsePage answer;
    bool pageShown = false;
    if (!AskParameters(kind, ask, tableEditMode, answer, pageShown)) {
        TraceMessage("  Parametres annules\n");
        return 0;
    }
    // A table whose list is empty shows the chart instead, and that call's result is returned.
    if (kind == kind::kTableur && answer.listeVide)
        return ShowPresentation(kPlanSansValidation);

    // The chosen favourite is copied, with its name, into the kind's current parameters. Its
    // filter is applied only when a page was shown and asked for it.
    if (answer.favori != nullptr) {
        TraceMessage("  Favori: %s\n", answer.favori->GetNom().c_str());
        if (CDocFavori* current = doc.Params().GetCurrentParam(kind)) {
            current->CopyFrom(*answer.favori);
            current->SetNom(answer.favori->GetNom());
        }
        if (pageShown && answer.appliqueFiltre) doc.ApplyFavoriFiltre(kind, answer.favori);
    } else {
        TraceMessage("  Pas de favori\n");
    }

    doc.Tableur().enModification = tableEditMode;
    // An error from building the presentation is only traced; the switch carries on.
    if (const int error = ShowPresentationDocument(doc, kind); error != 0)
        TraceMessage("  Presentation %d: erreur %d\n", kind, error);
    m_ligneEnCours = nullptr;

    // A switch that does not come from the history pushes the old view position and the document
    // state. It then clears the restore point and the selection, keeping the range only when
    // keepSelectionRange is set.
    if (fromHistory == 0) {
        ReadViewPosition();
        m_history.SetPositionCourante(m_viewPos);
        m_history.PushHistorique(doc);
        m_restore = {-1, -1};
        m_viewPos[1] = -1;
        if (keepSelectionRange == 0) m_viewPos[2] = m_viewPos[3] = -1;
    }

    m_kindShown = kind;
    m_focusField = -1;
    // The kind and the cleared focus field are recorded before cancelling, so a failed entry line
    // still returns -1 with the new kind recorded.
    guard.Cancel();
    if (!RecreateEntryLine(kind)) return -1;
    if (kind == kind::kDecTVA) ShowStatementBarYear();

    // The bars are rebuilt after the entry line because RecreateBars reads m_entryReadOnly, which
    // RecreateEntryLine has just set.
    RecreateBars();
    RecalcLayout();
    SendMessageToDescendants(vview::kMsgPresentationChanged);
    SendMessageToDescendants(vview::kMsgRedrawOn);
    SendMessageToDescendants(vview::kMsgFontChange);
    // The user types at once: the first field of the journal or the chart takes the focus, its whole
    // text selected.
    if (auto* line = dynamic_cast<ventry::CVedrinWdoDown*>(m_wndDown);
        line != nullptr && (kind == kind::kJournal || kind == kind::kPlan)) {
        // Only the journal and the chart focus their first field here, with its text selected.
        m_focusField = line->FirstField();
        line->FocusField(m_focusField);
    }

    // A line loaded for modification names a place in the lines shown before: it goes.
    ForgetLoadedLine();
    m_entryDirty = false;
    m_multiple.ligneEditee = -1;
    m_multiple.finLigneEditee = -1;
    m_multiple.insertion = -1;
    // With keepMarker 0 the views learn that no line is being edited: first -1, last -1.
    if (keepMarker == 0) SendMessageToDescendants(vview::kMsgEditLineChanged, static_cast<ui::WPARAM>(-1), -1);
    // Table edit mode survives only while a table is shown.
    if (kind != kind::kTableur) doc.Tableur().enModification = 0;
    ApplyKindTool();
    // 1 is the only success value; 0 means stopped or cancelled, -1 means the entry line failed.
    return 1;
}

// Picks the entry line template and its read-only state for the kind, then builds, reuses or hides
// the line and the marking tools pane. Returns false when a window cannot be made.
bool CVedrinFrame::RecreateEntryLine(int kind)
{
    CVedrinDoc& doc = *m_doc;
    EntreeLigneSaisie in;
    in.kind = kind;
    in.options = doc.Options().options;
    in.extraitFlagged = doc.IsExtraitFlagged();
    // A file keeping its VAT statements as a sequence has the bar of that sequence.
    in.decomptesEnregistres = doc.DecomptesEnreg().modeNouveau;
    in.tableurEditable = doc.Tableur().editable != 0;
    in.tableurEnModification = doc.Tableur().enModification != 0;
    m_entryTemplate = ChoixLigneSaisie(in);
    switch (kind) {
    // The journal is read-only unless entries may be both seen and edited. The chart is read-only
    // when blocked, when the document is read-only, or without the chart right unless the document
    // is merged. Other kinds follow CanModifyPlan.
    case kind::kJournal: m_entryReadOnly = !(doc.HaveRightEcritures() && doc.CanEditEcritures(false)); break;
    case kind::kPlan:
        m_entryReadOnly = doc.IsFiduciaireBloque(CVedrinDoc::kOperationPlan) || doc.IsReadOnly() ||
                          ((doc.Journaux().GetCurrentRights() & droits::kPlan) == 0 && !doc.IsFusionnee());
        break;
    default: m_entryReadOnly = !CanModifyPlan(doc); break;
    }

    // This flag stays true until every return below, so the focus guard and onFieldFocus leave
    // m_focusField alone while the line's windows change.
    m_destroyingEntryLine = true;
    // A negative template choice gives 0, which means the kind has no line of its own.
    const int templateId = m_entryTemplate >= 0 ? kTemplatesLigneSaisie[static_cast<std::size_t>(m_entryTemplate)] : 0;
    const bool ownLine = templateId != 0 && templateId != ventry::kTemplateOutilsMarquage && rc::FindDialog(templateId) != nullptr;
    // The entry line and the bars beside it exist from the first switch on, hidden while the kind has
    // no line of its own: the screen makes its windows for the bars the window holds when it is first
    // shown, so a line made later (a file opened on the account statement, then the journal) would
    // never appear there.
    if (m_wndDown == nullptr) {
        EntreeLigneSaisie journal = in;
        journal.kind = kind::kJournal;
        const int first = ownLine ? templateId : kTemplatesLigneSaisie[static_cast<std::size_t>(ChoixLigneSaisie(journal))];
        if (!MakeEntryLine(doc, first)) {
            m_destroyingEntryLine = false;
            return false;
        }
        ShowControlBar(m_wndDown, false);
    } else if (ownLine) {
        // Read-only is set before Recreate so the rebuilt fields take it.
        if (auto* line = dynamic_cast<ventry::CVedrinWdoDown*>(m_wndDown)) line->SetReadOnlyLine(m_entryReadOnly);
        if (!m_wndDown->Recreate(*rc::FindDialog(templateId))) {
            m_destroyingEntryLine = false;
            return false;
        }
    }
    // When the kind's template is the marking tools, that pane is shown and the entry line hidden,
    // and the pane's result is returned.
    if (templateId == ventry::kTemplateOutilsMarquage && rc::FindDialog(templateId) != nullptr) {
        // The flagged statement's pane takes the entry line's place; it commits nothing.
        const bool made = ShowMarkingTools(doc);
        if (made) ShowControlBar(m_wndDown, false);
        m_destroyingEntryLine = false;
        return made;
    }
    // Otherwise the marking pane is hidden and the line is shown only when the kind has its own.
    if (m_markingTools != nullptr) ShowControlBar(m_markingTools, false);
    ShowControlBar(m_wndDown, ownLine);
    m_destroyingEntryLine = false;
    return true;
}

bool CVedrinFrame::MakeEntryLine(CVedrinDoc& doc, int templateId)
{
    // If AddTo returns null, false is returned and m_wndDown is left as it was.
    auto* line = vizui::CMyDialogBar::AddTo(*this, std::make_unique<ventry::CVedrinWdoDown>(templateId, doc, m_entryReadOnly));
    if (line == nullptr) return false;
    // Every kind's line commits through the entry line, which stores what the user typed.
    SetCommitEntryLine([line](int mode) { return line->Commit().CommitEntryLine(mode != 0); });
    line->onEditedLine = [this](int first, int last, bool dropMultiple) {
        // The end of a range carries the bit that takes the old multiple-entry range away too.
        const long end = dropMultiple && last != -1 ? last | vview::kDropMultipleRange : last;
        SendMessageToDescendants(vview::kMsgEditLineChanged, static_cast<ui::WPARAM>(first), end);
    };
    // The header band marks the column of the field being typed.
    line->onFieldFocus = [this](int id) {
        // Focus changes made while the line is rebuilt are ignored.
        if (m_destroyingEntryLine) return;
        m_focusField = id;
        if (m_wndUp != nullptr) m_wndUp->Redraw();
    };
    m_wndDown = line;
    // The search bar and the marking pane are made together with the line, both hidden.
    MakeSearchBar();
    if (m_searchBar != nullptr) ShowControlBar(m_searchBar, false);
    if (m_markingTools == nullptr && ShowMarkingTools(doc)) ShowControlBar(m_markingTools, false);
    return true;
}

void CVedrinFrame::RecreateBars()
{
    if (m_doc == nullptr) return;
    // Before the first switch m_kindShown is negative, so the document's stored kind is used.
    const int kind = m_kindShown >= 0 ? m_kindShown : m_doc->GetPresentationKind();
    if (m_wndPres == nullptr) {
        auto pres = std::make_unique<vview::CVedrinWdoPres>();
        pres->SetDocument(m_doc);
        pres->SetFrame(this);
        m_wndPres = static_cast<vview::CVedrinWdoPres*>(AddDialogBar(std::move(pres)));
    }
    const bool chart = kind == kind::kPlan;
    // If the title bar fails to rebuild, the header band and layout are left as they were.
    if (!m_wndPres->Recreate(TitleTemplate(kind), m_entryReadOnly, chart, 0)) return;
    // Titles on two lines need the higher band.
    const int band = pres::HaveMultiLineTitles(*m_doc) ? kEntetesDeuxLignes : kEntetesUneLigne;
    if (m_wndUp != nullptr && m_wndUp->GetBandTemplate() != band) m_wndUp->Recreate(band);
    if (m_wndUp == nullptr) {
        auto up = std::make_unique<vview::CVedrinWdoUp>(band);
        up->SetDocument(m_doc);
        up->SetFrame(this);
        m_wndUp = vizui::CMyDialogBar::AddTo(*this, std::move(up));
        if (m_wndUp != nullptr) m_wndUp->CreateSurface();
    }
    RecalcLayout();
    if (m_wndUp != nullptr) m_wndUp->Redraw();
    if (ui::View* view = GetActiveView()) view->SetFocus();
}

ui::View* CVedrinFrame::OnCreateClient(std::function<std::unique_ptr<ui::View>()> makeView)
{
    // Each pane shows the document of the first; a pane made by a split is updated at once.
    auto makePane = [this, makeView = std::move(makeView)]() -> std::unique_ptr<ui::Window> {
        // A pane made while pane 0 already exists is the second row and shares the first pane's
        // document.
        std::unique_ptr<ui::View> pane = makeView();
        const bool second = m_splitter != nullptr && m_splitter->GetPane(0) != nullptr;
        pane->SetDlgCtrlID(second ? kPaneSecondeRangee : ui::AFX_IDW_PANE_FIRST);
        if (second) {
            auto* first = static_cast<ui::View*>(m_splitter->GetPane(0));
            pane->SetDocument(first->GetDocument());
        }
        return pane;
    };
    auto splitter = std::make_unique<ui::SplitterWnd>(std::move(makePane));
    splitter->SetDlgCtrlID(ui::AFX_IDW_PANE_FIRST);
    splitter->ModifyStyle(0, ui::WS_VISIBLE | ui::WS_VSCROLL);
    m_splitter = static_cast<ui::SplitterWnd*>(AddChild(std::move(splitter)));
    // Only CVedrinView panes get the document and their initial update.
    m_splitter->onPaneMade = [this](ui::Window& pane) {
        auto* view = dynamic_cast<vview::CVedrinView*>(&pane);
        if (view == nullptr) return;
        view->SetVedrinDoc(m_doc);
        view->OnInitialUpdate();
    };
    auto* first = static_cast<ui::View*>(m_splitter->GetPane(0));
    SetActiveView(first);
    RecalcLayout();
    return first;
}

void CVedrinFrame::RecalcLayout()
{
    // The base layout comes first; the splitter then fills the client area it leaves, and the
    // title control and header surface are placed on the result.
    ui::MDIChildWnd::RecalcLayout();
    if (m_splitter != nullptr) {
        m_splitter->MoveWindow(ClientArea());
        m_splitter->RecalcLayout();
    }
    if (m_wndPres != nullptr) m_wndPres->PlaceTitleControl();
    if (m_wndUp != nullptr) m_wndUp->PlaceSurface();
}

void CVedrinFrame::RefreshTitlePane()
{
    if (m_wndPres == nullptr) return;
    m_wndPres->Layout();
    m_wndPres->Invalidate();
}

// History --------------------------------------------------------------------------------------------

bool CVedrinFrame::ShowHistoryElement(const pres::ElementHistorique* element)
{
    // A null element shows nothing and returns false. The restore point takes the element's top
    // line and first selection, and the view position takes the selection fields.
    if (element == nullptr) return false;
    m_restore = {element->position[0], element->position[1]};
    m_viewPos[1] = element->position[1];
    m_viewPos[2] = element->position[2];
    m_viewPos[3] = element->position[3];
    // The element is applied to the document already: shown without page, Shift or push.
    ShowPresentation(element->kind, 0, 0, 1, 1, 0, element->tableurEdition, 0);
    if (vview::CVedrinView* view = View()) {
        // The view scrolls only when the element stored a top line of 0 or more.
        if (m_restore[0] >= 0) view->AjustScrollBar(m_restore[0], false, true);
        view->SetSelection(m_viewPos[2], m_viewPos[3], true);
    }
    return true;
}

int CVedrinFrame::GetEditedCellIndex() const
{
    // Returns -1 without a document or when no field (0 or less) has the focus.
    return m_doc != nullptr && m_focusField > 0 ? pres::GetColumnForEditId(*m_doc, m_focusField) : -1;
}

vview::CVedrinView* CVedrinFrame::View() const { return dynamic_cast<vview::CVedrinView*>(GetActiveView()); }

void CVedrinFrame::ReadViewPosition()
{
    const vview::CVedrinView* view = View();
    if (view == nullptr) return;
    // Stored as {top, first selected, first selected, last selected}; ShowHistoryElement reads
    // back entries 1 to 3.
    m_viewPos = {view->GetTopLine(), view->GetSelFirst(), view->GetSelFirst(), view->GetSelLast()};
}

bool CVedrinFrame::HistoryBack()
{
    TraceMessage("%s\n", "OnEditNavPrev");
    if (m_doc == nullptr) return false;
    ReadViewPosition();
    // The current position is saved into the history before moving, so returning comes back to the
    // same place.
    m_history.SetPositionCourante(m_viewPos);
    return ShowHistoryElement(m_history.HistoriquePrecedent(*m_doc));
}

bool CVedrinFrame::HistoryForward()
{
    TraceMessage("%s\n", "OnEditNavNext");
    if (m_doc == nullptr) return false;
    ReadViewPosition();
    m_history.SetPositionCourante(m_viewPos);
    return ShowHistoryElement(m_history.HistoriqueSuivant(*m_doc));
}

// The view's host ----------------------------------------------------------------------------------------

int CVedrinFrame::CommitEntryLine(int flags)
{
    // Without an entry line there is nothing to store; the flagged statement's pane stores nothing.
    if (MarkingTools() != nullptr) return 1;
    // With the marking pane present, or without a commit function, 1 is returned without storing
    // anything.
    return m_commit ? m_commit(flags) : 1;
}

bool CVedrinFrame::ShowMarkingTools(CVedrinDoc& doc)
{
    // The first call creates the pane and its update hook; later calls rebuild it. A failed
    // creation or rebuild returns false without showing the pane.
    if (m_markingTools == nullptr) {
        m_markingTools = vizui::CMyDialogBar::AddTo(*this, std::make_unique<ventry::CMarkingTools>(doc, m_entryReadOnly));
        if (m_markingTools == nullptr) return false;
        // The pane brings its buttons' states up to date through the frame's command route alone.
        m_markingTools->updateCommands = [this] { m_markingTools->OnUpdateCmdUI(*this); };
    } else {
        // Every switch makes the pane anew, with the texts the document kept.
        m_markingTools->SetReadOnlyBar(m_entryReadOnly);
        if (!m_markingTools->Recreate(*rc::FindDialog(ventry::kTemplateOutilsMarquage))) return false;
    }
    ShowControlBar(m_markingTools, true);
    return true;
}

void CVedrinFrame::TCL(int tool, int column, int line)
{
    TraceMessage("TCL(%d, %d, %d)\n", tool, column, line);
    // The clicked line and column are recorded even when nothing else happens.
    m_clickedLine = line;
    m_clickedColumn = column;
    if (m_doc == nullptr || line < 0) return;
    const bool journal = m_doc->GetPresentationKind() == kind::kJournal;
    // The eraser, transfer and copy tools act only in the journal; the modification and pipette
    // tools work through the entry line of any kind.
    switch (tool) {
    case kOutilModification:
    case kOutilPipette:
        // The journal's and the chart's lines go into the entry line, which then replaces them, or
        // with the pipette adds a copy of them.
        if (auto* entryLine = dynamic_cast<ventry::CVedrinWdoDown*>(m_wndDown))
            entryLine->LoadLine(line, column, tool == kOutilPipette);
        break;
    case kOutilMenu: ContextMenu(line, column); break;
    case kOutilGomme:
        if (journal) DeleteClickedLine(line);
        break;
    case kOutilTransfert:
        if (journal) TransfereEcriture(line, false);
        break;
    case kOutilCopie:
        if (journal) TransfereEcriture(line, true);
        break;
    case kOutilMarqueur: ToggleMark(line); break;
    default: break;
    }
}

void CVedrinFrame::ForgetLoadedLine()
{
    // The line is reset only when one was loaded for editing, that is when EditedLine is not -1.
    if (auto* entryLine = dynamic_cast<ventry::CVedrinWdoDown*>(m_wndDown); entryLine != nullptr && entryLine->Commit().EditedLine() != -1)
        entryLine->ResetLine();
}

void CVedrinFrame::OnAttachmentMarkerClick(int line) { m_clickedLine = line; }

bool CVedrinFrame::IsPresentationLocked() const
{
    // Without a document everything counts as locked. The journal is locked when it cannot be
    // edited, a table when it is not in edit mode, and other kinds are not locked.
    if (m_doc == nullptr) return true;
    const int kind = m_doc->GetPresentationKind();
    if (kind == kind::kJournal) return !CanEditPresentation(*m_doc, false);
    return kind == kind::kTableur && m_doc->Tableur().enModification == 0;
}

// Messages -------------------------------------------------------------------------------------------

void CVedrinFrame::OnActivateFrame()
{
    // The field is refocused only when one was recorded (above 0).
    if (auto* line = dynamic_cast<ventry::CVedrinWdoDown*>(m_wndDown); line != nullptr && m_focusField > 0)
        line->FocusField(m_focusField);
}

bool CVedrinFrame::OnCmdMsg(int id, ui::CmdMode mode, ui::CmdUI* ui)
{
    // The frame's own command route answers first; the entry line's commands only see what it
    // leaves.
    if (ui::MDIChildWnd::OnCmdMsg(id, mode, ui)) return true;
    auto* line = dynamic_cast<ventry::CVedrinWdoDown*>(m_wndDown);
    return line != nullptr && line->Commands().OnCmdMsg(id, mode, ui);
}

ui::LRESULT CVedrinFrame::WindowProc(unsigned message, ui::WPARAM wParam, ui::LPARAM lParam)
{
    // Bars rebuilt through a message run after the current handler; 0 is returned.
    if (message == kMsgRecreeBarres) {
        RecreateBars();
        return 0;
    }
    return ui::MDIChildWnd::WindowProc(message, wParam, lParam);
}

// What the document reaches of its window ----------------------------------------------------------------

CVedrinFrame* GetDocFrame(const CVedrinDoc& doc)
{
    // A document without a frame gives null.
    const auto it = Windows().find(&doc);
    return it == Windows().end() ? nullptr : it->second;
}

void InvalidateViews(const CVedrinDoc& doc, ui::LPARAM hint)
{
    CVedrinFrame* window = GetDocFrame(doc);
    if (window == nullptr) return;
    // Only the active view is updated, with the hint and a null sender, then redrawn.
    if (ui::View* view = window->GetActiveView()) {
        view->OnUpdate(nullptr, hint);
        view->Invalidate();
    }
}

}  // namespace frame
