// The document window of one open accounting file: the child frame that holds the view, the pane bars
// above it and the entry line below, switches the presentation shown (asking the kind's parameter
// page, building the kind through the document, re-creating the bars, pushing the history), walks the
// history, keeps the active tool and the state that ties the entry line to the view, and runs the show
// commands with their update rules.
//
// Invariants: m_kindShown is -1 until the first switch, then the kind the bars were built for; while a
// switch runs m_switching is 1; m_guardActive is 1 exactly while a focus guard is alive.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/ui/frame.h"
#include "platform/ui/splitter.h"
#include "vizadu/engine/core/records.h"
#include "vizadu/frame/context_menu.h"
#include "vizadu/frame/parameter_pages.h"
#include "vizadu/presentations/entry/invoice_settlement.h"
#include "vizadu/presentations/presentation_history.h"
#include "vizadu/view/search_step.h"
#include "vizadu/view/view_host.h"

class CVedrinDoc;

namespace vview {
class CVedrinView;
class CVedrinWdoUp;
class CVedrinWdoPres;
}
namespace vizui {
class CMyDialogBar;
}
namespace ventry {
class CVedrinWdoDown;
class CRechercheBarDlg;
class CMarkingTools;
}
namespace lifecycle {
class CExternalEditWatcher;
}
struct PiecesJointesCompte;

namespace frame {

// The frame's own message: re-create the bars (the synchronisation bar's close button sends it). The
// messages it sends to its descendants are the view's (view_ids.h).
inline constexpr unsigned kMsgRecreeBarres = 0x8071;

// Tools a click in the view applies.
inline constexpr int kOutilAucun = -1;
inline constexpr int kOutilModification = 0;
inline constexpr int kOutilPipette = 1;
inline constexpr int kOutilGomme = 2;
inline constexpr int kOutilTransfert = 3;
inline constexpr int kOutilCopie = 4;
inline constexpr int kOutilMarqueur = 5;
// The tool of a right click: the context menu of the line.
inline constexpr int kOutilMenu = 100;
// Pending row operations the views show.
inline constexpr int kOperationMenu = 2;
// The control id of the splitter's lower pane (row 1 of column 0).
inline constexpr int kPaneSecondeRangee = ui::AFX_IDW_PANE_FIRST + 16;
// Holds one "%d": the entries a move of all entries left in their journal.
inline constexpr int kIdsRefusDeplacement = 44960;

// Where the multiple entry being typed stands in the view.
struct ZoneMultiple {
    int ligneEditee = -1;        // view line shown in the entry line, -1 none
    int finLigneEditee = -1;     // last line of the edited range of a multiple entry, -1 none
    int insertion = -1;          // line + 1 where the next line of the open multiple entry goes, -1 none
    int derniereStockee = -1;    // line the last store of the entry line gave back
    int coteMultiple = 0;        // 1 the debit field holds the placeholder, 2 the credit field
};

class CVedrinFrame;

// Placed around a modal dialog or a long action: the entry line gets back the focus it had, unless the
// action rebuilt the bars or closed the document (Cancel).
class CEntryFocusGuard {
public:
    explicit CEntryFocusGuard(CVedrinFrame* frame);
    ~CEntryFocusGuard();
    CEntryFocusGuard(const CEntryFocusGuard&) = delete;
    CEntryFocusGuard& operator=(const CEntryFocusGuard&) = delete;
    void Cancel() { m_cancelled = true; }

private:
    CVedrinFrame* m_frame = nullptr;
    int m_field = 0;
    bool m_cancelled = false;
};

class CVedrinFrame : public ui::MDIChildWnd, public vview::ViewHost {
public:
    CVedrinFrame();
    ~CVedrinFrame() override;

    // The one place where a document gets its window: the frame keeps it, the document's hooks reach
    // this frame from now on, and GetDocFrame answers it.
    void SetDocument(CVedrinDoc* doc);
    CVedrinDoc* GetDocument() const { return m_doc; }
    // The presentation sheet's pages (not owned); null goes back to the pages without dialog.
    void SetPages(PagesParametres* pages);
    // The entry line's commit (0 stored, 1 nothing to store, else a message already shown).
    void SetCommitEntryLine(std::function<int(int mode)> commit) { m_commit = std::move(commit); }

    // The view's first update, then the kind stored in the file (the journal when none is stored).
    void InitialUpdateFrame() override;
    // The client is a splitter of at most two rows of views of the document; the upper one is made
    // now and is the active view, the lower one when the user splits.
    ui::View* OnCreateClient(std::function<std::unique_ptr<ui::View>()> makeView) override;
    ui::SplitterWnd* Splitter() const { return m_splitter; }

    // Switches the window to a kind: 1 shown; 0 nothing changed (page cancelled, entry line not
    // committed, multiple entry open, public-accounting groups missing); -1 the entry line could not
    // be made. Lays out the title pane again afterwards.
    virtual int ShowPresentation(int kind, int askParameters = 0, int keepMarker = 0, int ignoreShift = 0,
                                 int fromHistory = 0, int keepSelectionRange = 0, int tableEditMode = 0,
                                 int noParameters = 0);
    // Re-creates the top bars for the kind shown.
    void RecreateBars();
    void RefreshTitlePane();
    void RecalcLayout() override;

    // History: Back and Forward (commands 32983 and 32984) show the entry the history steps to with
    // its journal, filter and view position; false when there is none.
    bool HistoryBack();
    bool HistoryForward();
    pres::CPresHistory& History() { return m_history; }
    // The view keeps these current: first line, selected line, selection start and end (-1 none).
    std::array<std::int32_t, 4>& ViewPosition() { return m_viewPos; }
    // What the view restores at its next build: first line and selected line (-1 none).
    const std::array<std::int32_t, 2>& RestorePosition() const { return m_restore; }

    // Tools
    void SetTool(int tool);
    int GetTool() const { return m_currentTool; }
    // The tool cannot be used in the kind shown (its command is disabled).
    bool ToolUnavailable(int command) const;

    // State the panes and the tests read.
    int KindShown() const { return m_kindShown; }
    int EntryTemplateIndex() const { return m_entryTemplate; }
    bool EntryReadOnly() const { return m_entryReadOnly; }
    bool IsSwitching() const { return m_switching != 0; }
    int FocusField() const { return m_focusField; }
    ZoneMultiple& Multiple() { return m_multiple; }
    vview::CVedrinWdoPres* TitlePane() const { return m_wndPres; }
    vview::CVedrinWdoUp* HeaderBand() const { return m_wndUp; }
    vizui::CMyDialogBar* EntryLineBar() const { return m_wndDown; }
    ventry::CRechercheBarDlg* SearchBar() const { return m_searchBar; }
    // The flagged statement's tool pane while it is the entry line, else null.
    ventry::CMarkingTools* MarkingTools() const;
    // The mark of the entry on a line of the journal or the statement toggles.
    void ToggleMark(int line);

    // What the document left for its window: the entry line's working account, the pending entry-line
    // object of the line dispatcher (cleared by every switch), and the edited line's mirror.
    void SetCompteSaisie(const Compte& account) { m_compteSaisie = account; }
    const Compte& GetCompteSaisie() const { return m_compteSaisie; }
    void SetLigneEnCours(const Ecriture* line) { m_ligneEnCours = line; }
    const Ecriture* GetLigneEnCours() const { return m_ligneEnCours; }

    // The view's host: the entry line's commit before a click, the click's line, the tool, the states
    // that decide the painting. The row operations a click starts belong to the entry line's commands;
    // here the line and column clicked are kept for them.
    int CommitEntryLine(int flags) override;
    void TCL(int tool, int column, int line) override;
    int GetCurrentTool() const override { return m_currentTool; }
    void OnAttachmentMarkerClick(int line) override;
    bool IsEntryDirty() const override { return m_entryDirty; }
    bool IsPresentationLocked() const override;
    bool IsGuardActive() const override { return m_guardActive; }
    // The pending row operation picks the icon of the highlighted range, which carries it whole.
    int GetLineState() const override { return m_rowOperation; }
    void GetCurrentSubRange(int& first, int& last) const override
    {
        first = m_multiFirstLine;
        last = m_multiLastLine;
    }
    // The column of the entry-line field that has the focus (its control id is the field's edit id).
    int GetEditedCellIndex() const override;
    int GetClickedLine() const { return m_clickedLine; }
    int GetClickedColumn() const { return m_clickedColumn; }

    // The entry line empties when the line it modifies is no longer where it was (the lines were
    // built again).
    void ForgetLoadedLine();
    // Row commands: the context menu of a line (its pop-up tracked with the line's range highlighted),
    // what the click found, the eraser on a line, moving or copying the clicked entry to another
    // journal (0 moved, 1 nothing changed, else the refusal shown), and the move of every entry of the
    // journal shown.
    void ContextMenu(int line, int column);
    const LigneCliquee& Clicked() const { return m_clicked; }
    // The stored entry the row commands act on, null when the clicked row has none.
    const Ecriture* GetContextEcriture() const;
    int DeleteClickedLine(int line);
    int TransfereEcriture(int line, bool copy);
    void TransfereToutesEcritures();
    // Activated, the window gives the focus back to the entry-line field that had it.
    void OnActivateFrame() override;
    // The frame's route, then the entry line's own buttons.
    bool OnCmdMsg(int id, ui::CmdMode mode, ui::CmdUI* ui) override;

protected:
    ui::LRESULT WindowProc(unsigned message, ui::WPARAM wParam, ui::LPARAM lParam) override;

private:
    friend class CEntryFocusGuard;

    int InternalCreateControl(int kind, int askParameters, int keepMarker, int ignoreShift, int fromHistory,
                              int keepSelectionRange, int tableEditMode, int noParameters);
    // Step 6 of a switch: the kind's page; false when the switch stops. May change the kind.
    bool AskParameters(int& kind, bool ask, int tableEditMode, ReponsePage& answer, bool& pageShown);
    // Re-creates the entry line of the kind: false when it could not be made.
    bool RecreateEntryLine(int kind);
    // Makes the entry line from the template with the bars beside it (search bar, flagged statement's
    // pane), all hidden; false when it could not be made.
    bool MakeEntryLine(CVedrinDoc& doc, int templateId);
    bool ShowHistoryElement(const pres::ElementHistorique* element);
    // The view's position words, read from the view when there is one.
    void ReadViewPosition();
    vview::CVedrinView* View() const;
    void RegisterCommands();
    void RegisterShowCommands();
    void RegisterToolCommands();
    void RegisterRowCommands();
    void RegisterDocumentCommands();
    void RegisterAttachmentCommands();
    void RegisterChartRowCommands();
    // The chart may be changed here: the password edits it (with "Modifier" on), the fiduciary
    // exchange does not lock it and the file is not read-only.
    bool ChartEditable() const;
    // The extract's and the summaries' rows: the counter account, the entry in its journal, the
    // entry's attachments.
    void RegisterExtractRowCommands();
    // "Dupliquer" and "Insérer": a new line copied from the clicked one into the entry line.
    void RegisterEntryCopyCommands();
    // The debug display and the diagnostics dialog behind it.
    void RegisterDebugCommands();
    // The VAT statement bar's commands on the saved statements.
    void RegisterVatStatementBarCommands();
    // "Détails" of the saved statement shown: its details dialog, the answers written back, or the
    // statement deleted and the live statement shown again.
    void ShowSavedStatementDetails();
    // The statement bar just made names the accounting year in its year text.
    void ShowStatementBarYear();
    // The entry's document in the document-management link and the municipal account assistant.
    void RegisterEntryLinkCommands();
    // A new line of the clicked journal line's multiple entry in the entry line, the focus on the
    // field under column. 0 done, 1 nothing happened.
    int InsertClickedLine(int line, int column);
    // The clicked entry selected in the journal or the extract shown (true), or the clicked line in
    // the tables (false); false when the entry is not shown.
    bool SelectClickedLine();
    // Shows the kind keeping the marker and selects the clicked entry; when the filter's dates hide
    // it they are dropped and the kind shown again. False when it still cannot be selected.
    bool ShowClickedEntry(int kindToShow);
    // The attachments dialog of an entry shown at line: its stored entry keeps the set, which is
    // dropped again when left empty.
    void EditEcritureAttachments(Ecriture* shown, int line);
    // The attachments dialog on a set of the document: true when the user changed it.
    bool OpenAttachmentSet(int templateId, std::uint32_t set, bool readOnly, const std::string& account);
    PiecesJointesCompte AccountAttachments();
    void EditJournalLineAttachments();
    // The shown kind built again after the plan language changed.
    void RefreshAfterLanguage();
    // The filter command (Ctrl+F, Shift+Ctrl+F) and the search command (Ctrl+H).
    void RegisterFilterCommands();
    // After a filter changed: the selection cleared, the document modified, the presentation rebuilt.
    void RefreshAfterFilter();
    // One step of the search with the session's dialog criteria: direction 0 forward, 1 backward;
    // startOver ignores the selection and the last hit.
    void CriteriaSearchStep(int direction, bool startOver);
    // The quick-search bar: shown (made at its first use) with the focus in its box, or hidden (the
    // instant filter then goes off); the instant filter follows its check box and rebuilds the shown
    // presentation; the options pop-up under its button.
    void RegisterQuickSearchCommands();
    void ShowSearchBar();
    // Makes the search bar (hidden) unless it exists.
    void MakeSearchBar();
    // Shows the flagged statement's pane, made anew from its template (made the first time); false
    // when it could not be made.
    bool ShowMarkingTools(CVedrinDoc& doc);
    void CloseSearchBar();
    void ApplyInstantFilter();
    void RunQuickSearchOptions();
    // The marks: the clicked entry's, the next or previous marked line, clearing them all.
    void RegisterMarkCommands();
    // The flagged statement's tool pane: assigning and clearing groups and references, the steps
    // through a group (true when a line was selected), its details, the way back and the refresh.
    void RegisterGroupToolCommands();
    // The option commands the frame runs itself: the copy of the presentation, the account syntax.
    void RegisterOptionCommands();
    bool GroupNavigate(int direction, bool byGroup);
    void ShowGroupDetails(bool byGroup);
    // The view's line of the statement's first entry (1 behind an opening line).
    int StatementLineOffset() const;
    void RegisterTemplateCommands();
    // The entry line's commands: the multiple entry's end and cancel, F2, the calculator and the
    // jumps to a date.
    void RegisterEntryCommands();
    // Moving the edited line, stepping the statement through the accounts, the keypad's "*" and "/".
    void RegisterNavigationCommands();
    // The line the move commands move: the last of the view's edited range, else of its selection.
    int LigneADeplacer() const;
    void ApplyKindTool();
    // The range of the pending row operation drawn in the highlight colour in every view (-1: none),
    // the range a command leaves selected in the view, and every view redrawn from line (-1: all).
    void HighlightRows(int first, int last);
    void SelectRows(int first, int last);
    void RedrawRows(int line);
    ventry::CVedrinWdoDown* JournalEntryLine() const;
    void SolderFacture();
    void GenereRegularisation();

    CVedrinDoc* m_doc = nullptr;
    PagesSansDialogue m_pagesParDefaut;
    PagesParametres* m_pages = &m_pagesParDefaut;
    std::function<int(int)> m_commit;
    ui::SplitterWnd* m_splitter = nullptr;       // the client, a child of the frame; null without one
    vview::CVedrinWdoPres* m_wndPres = nullptr;  // owned by the frame's bars
    vview::CVedrinWdoUp* m_wndUp = nullptr;
    vizui::CMyDialogBar* m_wndDown = nullptr;
    pres::CPresHistory m_history;
    std::array<std::int32_t, 4> m_viewPos{-1, -1, -1, -1};
    std::array<std::int32_t, 2> m_restore{-1, -1};

    bool m_entryReadOnly = false;
    int m_entryTemplate = -1;
    int m_kindShown = -1;
    int m_focusField = 0;
    bool m_guardActive = false;
    int m_switching = 0;
    bool m_destroyingEntryLine = false;
    bool m_entryDirty = false;
    bool m_presaisie = false;     // F3 with Ctrl: the journal of the pre-entered entries
    int m_modificationPlan = 0;   // the chart's modification was switched on ("Modifier")
    int m_currentTool = kOutilModification;
    std::array<int, 32> m_toolByKind{};
    ZoneMultiple m_multiple;
    Compte m_compteSaisie{};
    const Ecriture* m_ligneEnCours = nullptr;
    int m_clickedLine = -1;
    int m_clickedColumn = -1;
    int m_rowOperation = 0;           // 0 delete, 1 transfer, 2 context menu, 3 copy
    int m_multiFirstLine = -1;        // the range that operation works on, highlighted meanwhile
    int m_multiLastLine = -1;
    LigneCliquee m_clicked;
    entryline::SoldeFacture m_solde;   // what the update of "Solder facture" read for its command
    std::unique_ptr<lifecycle::CExternalEditWatcher> m_watcher;
    std::string m_infoCompte;          // the account Ctrl+Y acts on in the journal  // attached files edited in place, made on first use
    vview::SearchStepper m_criteriaStepper;  // the steps of the search dialogs' criteria
    ventry::CRechercheBarDlg* m_searchBar = nullptr;  // owned by the frame's bars once made
    ventry::CMarkingTools* m_markingTools = nullptr;  // the same; shown in the flagged statement
    bool m_groupNav = false;          // a step through a group started from m_groupNavLine
    int m_groupNavLine = -1;
    bool m_groupSearchRan = false;    // a step through a group ran: the next starts after its hit
    bool m_groupAssigned = false;     // a group was assigned: "Rafraîchir" shows the statement again
};

// The window of a document, null while it has none.
CVedrinFrame* GetDocFrame(const CVedrinDoc& doc);
// Every view of the document receives the hint and is repainted whole.
void InvalidateViews(const CVedrinDoc& doc, ui::LPARAM hint);

}  // namespace frame
