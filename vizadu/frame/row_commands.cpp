// The commands of a clicked row: the context menu itself, deleting, moving and copying entries to
// another journal (one entry, or every entry of the journal shown), duplicating a multiple entry,
// splitting or transforming VAT runs and multiple entries, the label and piece of an entry, the
// payment of an invoice and the accrual entry prepared in the entry line, and the extracts of the
// row's accounts; with their update rules.
#include "libquessa/trace_file.h"
#include "platform/base/cformat.h"
#include "platform/rc/module.h"
#include "platform/ui/command.h"
#include "platform/ui/input.h"
#include "platform/ui/services.h"
#include "vizadu/app/vedrin_app.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/services/input.h"
#include "vizadu/document/services/presentation.h"
#include "vizadu/document/services/rights.h"
#include "vizadu/engine/core/posting.h"
#include "vizadu/engine/core/ptrlist.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/frame/context_menu.h"
#include "vizadu/frame/presentation_kinds.h"
#include "vizadu/frame/vedrin_frame.h"
#include "vizadu/presentations/entry/accrual_entry.h"
#include "vizadu/presentations/entry/invoice_settlement.h"
#include "vizadu/res/resource.h"
#include "vizadu/ui/error_messages.h"
#include "vizadu/view/document_view.h"
#include "vizadu/view/entry_line/accrual_dialog.h"
#include "vizadu/view/entry_line/find_account_dlg.h"
#include "vizadu/view/entry_line/entry_line.h"
#include "vizadu/view/entry_line/line_menu_dialogs.h"
#include "vizadu/view/entry_line/row_operations.h"
#include "vizadu/view/entry_line/transfer_dialogs.h"
#include "vizadu/view/view_ids.h"

namespace frame {
namespace {

// String resource ids loaded with rc::LoadString: the duplicate and separate confirmation
// questions, and the menu text used for a credit note.
constexpr int kIdsDupliquerMultiple = 40990;
constexpr int kIdsNoteCredit = 40994;
constexpr int kIdsSeparerTVA = 44105;
constexpr std::uint32_t kOptionTVAEncaissee = 0x100;     // VAT on the payments received
constexpr std::uint32_t kOptionPieceParLigne = 0x4;      // each line of a multiple entry has its piece
// When set, the transfer dialog's piece starts empty instead of holding the next automatic piece
// number.
constexpr std::uint32_t kOptionSansPieceAuto = 0x10000000;
constexpr std::uint32_t kDroitBloquer = 0x2;             // the password may block entries

// RowApp is null when the application object is not a CVedrinApp; RowQM and RowMunicipal are then
// false.
vapp::CVedrinApp* RowApp() { return dynamic_cast<vapp::CVedrinApp*>(ui::AfxGetApp()); }
bool RowQM() { return RowApp() != nullptr && RowApp()->IsQMMode(); }
bool RowMunicipal() { return RowApp() != nullptr && RowApp()->IsNMC(); }

}  // namespace

// The context menu ------------------------------------------------------------------------------------

namespace {

// Every document view under a window (the panes of the splitter included).
void ForEachView(ui::Window& window, const std::function<void(vview::CVedrinView&)>& apply)
{
    // The search is depth first, and the recursion stops at each view it finds, so a view's own
    // child windows are never searched.
    for (ui::Window* child : window.Children()) {
        if (auto* view = dynamic_cast<vview::CVedrinView*>(child)) apply(*view);
        else ForEachView(*child, apply);
    }
}

}  // namespace

// Passing a negative first clears the highlight; HighlightRows(-1, -1) is how every dialog below
// removes it once it closes. The bounds are also kept in m_multiFirstLine and m_multiLastLine.
void CVedrinFrame::HighlightRows(int first, int last)
{
    m_multiFirstLine = first;
    m_multiLastLine = last;
    ForEachView(*this, [first, last](vview::CVedrinView& view) { view.SetCurrentLines(first < 0, first, last); });
}

void CVedrinFrame::SelectRows(int first, int last)
{
    if (vview::CVedrinView* view = View()) view->SetSelection(first, last, true);
}

void CVedrinFrame::ContextMenu(int line, int column)
{
    if (m_doc == nullptr) return;
    CVedrinDoc& doc = *m_doc;
    m_clickedColumn = column;
    // FetchClickedObject fills m_clicked (the row's entry, its copy, its accounts and the flags
    // that the update handlers below read); when it fails, no menu opens and the line and column
    // are not recorded.
    if (!FetchClickedObject(doc, line, column, RowMunicipal(), CanEditPresentation(doc, false), m_clicked)) return;
    // The menu is built differently while a multiple entry is being typed in the entry line.
    std::unique_ptr<ui::Menu> popup = BuildContextMenu(doc, m_clicked, doc.EntryRoad().GetStateMulti() != 0);
    if (popup == nullptr) return;
    m_rowOperation = kOperationMenu;
    m_clickedLine = line;
    HighlightRows(m_clicked.premiere, m_clicked.derniere);
    const vview::CVedrinView* view = View();
    // The chosen command runs once the menu has closed and its highlight has gone, so that what the
    // command selects stays selected.
    OnInitMenuPopup(*popup);
    // The menu opens at the view's right-click point, or at the origin when there is no view; a
    // result of 0 means that no item was chosen.
    const int chosen = ui::ChoosePopupMenuItem(*popup, view != nullptr ? view->GetRightClickPoint() : ui::Point{});
    HighlightRows(-1, -1);
    if (chosen != 0) OnCommand(chosen);
}

// Row tools and commands ------------------------------------------------------------------------------

void CVedrinFrame::RedrawRows(int line)
{
    // Each view receives the line to refresh; callers pass -1 to refresh every row, or the first
    // new row after a duplication.
    SendMessageToDescendants(vview::kMsgRefresh, static_cast<ui::WPARAM>(line));
    if (ui::View* view = GetActiveView()) view->Invalidate();
}

int CVedrinFrame::DeleteClickedLine(int line)
{
    // The row operation is cleared; the delete dialog highlights the rows it offers to delete
    // through its callback, and that highlight is removed after the dialog closes, whatever the
    // answer. The result is DeleteEntryLine's.
    m_rowOperation = 0;
    ventry::RowOperationHost host;
    host.askDelete = [this](int at, int inactive, int& choice) {
        ventry::CDelEcritDlg dlg(*m_doc, at, inactive, [this](int f, int l) { HighlightRows(f, l); });
        const int answer = dlg.DoModal();
        choice = dlg.choice;
        HighlightRows(-1, -1);
        return answer;
    };
    host.ask = [](const std::string& question) { return ui::AfxMessageBox(question, ui::MB_YESNO | ui::MB_ICONQUESTION); };
    host.showError = [](int error) { vizui::ErrorDialog(static_cast<unsigned>(error)); };
    host.redrawAll = [this] { RedrawRows(-1); };
    return ventry::DeleteEntryLine(*m_doc, line, host);
}

// Moves the entry at the line (copy false) or copies it to a journal the user chooses; it returns
// 1 on cancel, the error code after showing it when refused, or otherwise TransfereEcritures'
// result.
int CVedrinFrame::TransfereEcriture(int line, bool copy)
{
    CVedrinDoc& doc = *m_doc;
    CEntryRoad& road = doc.EntryRoad();
    PtrList* list = doc.Selection();
    int first = line, last = line;
    const int refusal = road.CheckDeplacementLigne(line, &first, &last, copy);
    // A refusal stops only a move; a copy goes on with the bounds that CheckDeplacementLigne has
    // set.
    if (refusal != 0 && !copy) {
        vizui::ErrorDialog(static_cast<unsigned>(refusal));
        return refusal;
    }
    // A copy covers the whole multiple entry, also of an entry its program protects: never an orphan
    // line with the placeholder side.
    if (copy && road.GetMultipleBounds(list, line, &first, &last) != 0) first = last = line;
    int lienFirst = line, lienLast = line;
    // The link bounds serve only to highlight the rows while the dialog is open; the transfer
    // itself uses first and last.
    if (doc.GetLienBounds(list, line, &lienFirst, &lienLast) != 0) lienFirst = lienLast = line;
    // m_rowOperation records the running operation: 3 for a copy, 1 for a move.
    m_rowOperation = copy ? 3 : 1;
    HighlightRows(lienFirst, lienLast);

    bool arobase = false;
    std::int32_t date = 0;
    std::int16_t journal = kJournalDefaut;
    // An '@' in any line's text turns on the dialog's extra-text field. Date and journal come from
    // the last non-null line, so for rows 4 to 6 they are row 6's.
    for (int i = first; i <= last; ++i) {
        const Ecriture* e = static_cast<const Ecriture*>(PtrListAt(list, i));
        if (e == nullptr) continue;
        arobase = arobase || std::string(e->text).find('@') != std::string::npos;
        date = e->date;
        journal = e->journal;
    }
    const std::int16_t shown = doc.Journaux().GetCurJournal();
    std::int16_t target = 0;
    std::string piece, extra;
    bool dateFlag = false;
    int answer = ui::IDCANCEL;
    // With a single journal, and the shown journal not the pre-entry one, the short dialog is used
    // and the target is always the pre-entry journal; piece and extra text stay empty.
    if (doc.Journaux().GetJournalCount() == 1 && shown != kJournalPresaisie) {
        ventry::CTransEcritProvDlg dlg(copy);
        answer = dlg.DoModal();
        target = kJournalPresaisie;
    } else {
        ventry::CTransEDlg dlg(doc);
        dlg.m_journalSource = journal;
        dlg.m_journalCourant = shown;
        dlg.m_journalPropose = doc.MemosLignes().journalCible;
        dlg.m_dateEcriture = date;
        dlg.m_bCopie = copy;
        dlg.m_bTexteSupp = arobase;
        if ((doc.Options().options & kOptionSansPieceAuto) == 0)
            dlg.m_textePiece = plat::FormatC("%lu", static_cast<unsigned long>(road.GetPieceAutoValeur()));
        answer = dlg.DoModal();
        target = dlg.m_journalCourant;
        piece = dlg.m_textePiece;
        extra = dlg.m_texteSupp;
        dateFlag = dlg.m_bHorsExercice;
        // The date typed in the dialog replaces the entry's date only when the dialog asked for
        // one.
        if (dlg.DateDemandee()) date = dlg.m_dateEcriture;
    }
    HighlightRows(-1, -1);
    // Any answer but OK returns 1 before the remembered target journal is changed.
    if (answer != ui::IDOK) return 1;
    doc.MemosLignes().journalCible = target;
    const int result = road.TransfereEcritures(first, last, target, copy, date, piece, extra, dateFlag);
    // Both 0 and 1 count as success; only other codes are shown as errors and returned before the
    // document is marked modified.
    if (result != 0 && result != 1) {
        vizui::ErrorDialog(static_cast<unsigned>(result));
        return result;
    }
    doc.SetModifiedKind(0);
    RedrawRows(-1);
    return result;
}

void CVedrinFrame::TransfereToutesEcritures()
{
    TraceMessage("%s\n", "OnVizaduTransferer");
    CVedrinDoc& doc = *m_doc;
    CEntryFocusGuard guard(this);
    const std::int16_t shown = doc.Journaux().GetCurJournal();
    ventry::CTransjDlg dlg(doc);
    dlg.m_journalCourant = shown;
    dlg.m_nomJournal = doc.Journaux().GetCurJournalName();
    dlg.m_journalCible = doc.MemosLignes().journalCible;
    dlg.m_nChoix = 0;
    // The dialog shows both counts: the entries of the presentation's selection (m_nFiltrees), and
    // the movable entries of the books for the shown journal (m_nTotal).
    dlg.m_filtreActif = doc.GetFiltreCourant().IsActive(doc.GetFiltreContexte()) != 0;
    PtrList* shownList = doc.Selection();
    dlg.m_nFiltrees = shownList != nullptr ? vedrin_liste_nombre(shownList) : 0;
    PtrList* books = doc.GetVizadu() != nullptr ? &doc.GetVizadu()->ecritures : nullptr;
    dlg.m_nTotal = books != nullptr ? doc.EntryRoad().CompteDeplacables(books, shown) : 0;
    if (dlg.DoModal() != ui::IDOK) return;
    doc.MemosLignes().journalCible = dlg.m_journalCible;
    int refused = 0;
    // Choice 1 moves from all the books' entries; any other choice moves only the entries of the
    // presentation's selection.
    doc.EntryRoad().DeplaceToutesEcritures(dlg.m_nChoix == 1 ? books : shownList, shown, dlg.m_journalCible, &refused);
    doc.SetModifiedKind(8);
    // The entries that could not be moved are counted and reported in a single message, and the
    // journal presentation is then shown again.
    if (refused > 0)
        ui::AfxMessageBox(plat::FormatText(rc::LoadString(kIdsRefusDeplacement), {refused}), ui::MB_OK | ui::MB_ICONINFORMATION);
    ShowPresentation(kind::kJournal, 0, 0, 1);
}

// Null when the lower window is not a journal entry line; every caller checks it before use.
ventry::CVedrinWdoDown* CVedrinFrame::JournalEntryLine() const { return dynamic_cast<ventry::CVedrinWdoDown*>(m_wndDown); }

void CVedrinFrame::RegisterRowCommands()
{
    auto editable = [this] { return m_doc != nullptr && CanEditPresentation(*m_doc, false); };
    auto multiOpen = [this] { return m_doc != nullptr && m_doc->EntryRoad().GetStateMulti() != 0; };
    // A non-zero GetOrigineErreur on the clicked copy disables transfer, copy, duplicate, label
    // editing, and the conversions that read it.
    auto imported = [this] {
        return m_doc != nullptr && m_doc->EntryRoad().GetOrigineErreur(m_clicked.copie) != 0;
    };

    OnCommand(ID_RIGHT_EFFACER, [this] {
        TraceMessage("%s\n", "OnRightEffacer");
        DeleteClickedLine(m_clickedLine);
    });
    OnUpdateCommandUI(ID_RIGHT_EFFACER, [this, editable](ui::CmdUI& cmd) {
        cmd.Enable(m_clicked.changeable && editable() && m_doc->CanEditEcritures(true));
    });

    OnCommand(ID_TRANSFERER, [this] { TransfereEcriture(m_clickedLine, false); });
    OnUpdateCommandUI(ID_TRANSFERER, [this, editable, multiOpen, imported](ui::CmdUI& cmd) {
        // In QM mode, the item is removed from the menu rather than greyed.
        if (RowQM()) {
            cmd.RemoveItem();
            return;
        }
        int message = 0;
        // A move also needs an entry that is not blocked and a date that CheckDeplacementLigne's
        // sibling CheckDateVerrou accepts (result 0); a copy, below, needs neither.
        cmd.Enable(!imported() && !m_clicked.copie.IsBloquee() && editable() &&
                   CheckDateVerrou(*m_doc, m_clicked.copie.date, &message) == 0 && !multiOpen());
    });
    OnCommand(ID_RIGHT_COPIER, [this] {
        TraceMessage("%s\n", "OnRightCopier");
        TransfereEcriture(m_clickedLine, true);
    });
    OnUpdateCommandUI(ID_RIGHT_COPIER, [editable, multiOpen, imported](ui::CmdUI& cmd) {
        if (RowQM()) {
            cmd.RemoveItem();
            return;
        }
        cmd.Enable(!imported() && editable() && !multiOpen());
    });
    OnCommand(ID_VIZADU_TRANSFERER, [this] {
        if (m_doc != nullptr) TransfereToutesEcritures();
    });

    OnCommand(ID_RIGHT_BLOQUER, [this] {
        TraceMessage("%s\n", "OnRightBloquer");
        if (m_clicked.ecriture == nullptr) return;
        // The flag is toggled on the stored entry, and then only that bit is copied to the shown
        // row, so that both agree; the journal hook gets the old state and then the new one.
        auto* entry = const_cast<Ecriture*>(m_clicked.ecriture->GetOriginal());
        Ecriture old;
        old.Assign(*entry);
        entry->flags ^= kEcrBloquee;
        m_clicked.ecriture->flags = (m_clicked.ecriture->flags & ~kEcrBloquee) | (entry->flags & kEcrBloquee);
        if (m_doc->EntryRoad().Hooks().journal) {
            m_doc->EntryRoad().Hooks().journal(EntryRoadHooks::kEvenementModifie, old);
            m_doc->EntryRoad().Hooks().journal(EntryRoadHooks::kEvenementModifie, *entry);
        }
        m_doc->SetModifiedKind(0);
        RedrawRows(-1);
    });
    OnUpdateCommandUI(ID_RIGHT_BLOQUER, [this, editable, multiOpen](ui::CmdUI& cmd) {
        // The check mark shows the blocked state of the copy taken when the menu opened.
        cmd.SetCheck(m_clicked.copie.IsBloquee() ? 1 : 0);
        cmd.Enable(m_clicked.ecriture != nullptr && m_clicked.notFromOtherProgram &&
                   (m_doc->Journaux().GetCurrentRights() & kDroitBloquer) != 0 && editable() && !multiOpen() &&
                   !m_doc->IsReadOnly() && !m_doc->IsFiltreCentreJournal());
    });
    OnCommand(ID_RIGHT_DEBIT_CREDIT, [this] {
        TraceMessage("%s\n", "OnRightDebitCredit");
        CVedrinDoc& doc = *m_doc;
        Ecriture swapped;
        // The swap works on a copy of the entry, so a failed copy or a refused replacement leaves
        // the books unchanged.
        if (doc.EntryRoad().CopieEcritureSelection(m_clickedLine, swapped) != 0) return;
        swapped.PermuteDebitCredit();
        // Replaced through the books, so that the account totals follow the swapped sides.
        int position = m_clickedLine;
        // ModifieEcritureSelection receives the position by address and may move it; a non-zero
        // result is shown and stops the command.
        if (const int refusal = doc.EntryRoad().ModifieEcritureSelection(&position, swapped)) {
            vizui::ErrorDialog(static_cast<unsigned>(refusal));
            return;
        }
        doc.SetModifiedKind(0);
        RedrawRows(-1);
    });
    OnUpdateCommandUI(ID_RIGHT_DEBIT_CREDIT, [this, editable, multiOpen](ui::CmdUI& cmd) {
        cmd.Enable(m_clicked.ecriture != nullptr && m_clicked.deletable && editable() && m_doc->CanEditEcritures(false) &&
                   !multiOpen());
    });

    OnCommand(ID_RIGHT_DUPLIQUER_MULTI, [this] {
        TraceMessage("%s\n", "OnRightDupliquerMulti");
        CVedrinDoc& doc = *m_doc;
        int first = m_clickedLine, last = m_clickedLine;
        // Only a row inside a multiple entry can be duplicated; the whole multiple entry is
        // highlighted while the user confirms.
        if (doc.EntryRoad().GetMultipleBounds(doc.Selection(), m_clickedLine, &first, &last) != 0) return;
        HighlightRows(first, last);
        // Holding Shift skips the confirmation question.
        if (!ui::CurrentKeyState().shift &&
            ui::AfxMessageBox(rc::LoadString(kIdsDupliquerMultiple), ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES) {
            HighlightRows(-1, -1);
            return;
        }
        int newFirst = -1, newLast = -1;
        const int result = doc.EntryRoad().DupliqueMultiple(m_clickedLine, &newFirst, &newLast);
        HighlightRows(-1, -1);
        if (result != 0) {
            vizui::ErrorDialog(static_cast<unsigned>(result));
            return;
        }
        doc.SetModifiedKind(0);
        // The refresh starts at the first row of the new copy, and the journal entry line is reset
        // afterwards.
        RedrawRows(newFirst);
        if (auto* line = JournalEntryLine()) line->ResetLine();
    });
    OnUpdateCommandUI(ID_RIGHT_DUPLIQUER_MULTI, [this, editable, multiOpen, imported](ui::CmdUI& cmd) {
        CVedrinDoc& doc = *m_doc;
        int mf = 0, ml = 0, lf = -1, ll = -1;
        // The multiple entry's bounds must differ from the link bounds: for a multiple entry on
        // rows 3 to 7, links over 3 to 7 disable the item, while links over 3 to 5 enable it.
        const bool bounds = m_clicked.copie.multiple != 0 &&
                            doc.EntryRoad().GetMultipleBounds(doc.Selection(), m_clickedLine, &mf, &ml) == 0;
        doc.GetLienBounds(doc.Selection(), m_clickedLine, &lf, &ll);
        cmd.Enable(m_clicked.copie.date > doc.GetDateGelActive() && !imported() && editable() &&
                   doc.CanEditEcritures(false) && !multiOpen() && bounds && (mf != lf || ml != ll));
    });

    OnCommand(ID_RIGHT_SEPARE_ECRIT, [this] {
        TraceMessage("%s\n", "OnRightSepareEcrit");
        CVedrinDoc& doc = *m_doc;
        PtrList* list = doc.Selection();
        int first = m_clickedLine, last = m_clickedLine;
        // Without link bounds, only the clicked row is taken, and a single row (last <= first) is
        // never separated, even after Yes.
        if (doc.GetLienBounds(list, m_clickedLine, &first, &last) != 0) first = last = m_clickedLine;
        HighlightRows(first, last);
        const int answer = ui::AfxMessageBox(rc::LoadString(kIdsSeparerTVA), ui::MB_YESNO | ui::MB_ICONQUESTION | ui::MB_DEFBUTTON2);
        HighlightRows(-1, -1);
        if (answer != ui::IDYES || last <= first) return;
        // Each linked row loses its VAT link and VAT type, and the hook logs each row's old and
        // new state.
        for (int i = first; i <= last; ++i) {
            auto* e = static_cast<Ecriture*>(PtrListAt(list, i));
            if (e == nullptr) continue;
            Ecriture old;
            old.Assign(*e);
            e->vatLink = 0;
            e->SetTypeTVA(0);
            if (doc.EntryRoad().Hooks().journal) {
                doc.EntryRoad().Hooks().journal(EntryRoadHooks::kEvenementModifie, old);
                doc.EntryRoad().Hooks().journal(EntryRoadHooks::kEvenementModifie, *e);
            }
        }
        // A change of the entries like the other row commands': saved, logged and shown.
        doc.SetModifiedKind(0);
        RedrawRows(-1);
    });
    OnUpdateCommandUI(ID_RIGHT_SEPARE_ECRIT, [this, editable](ui::CmdUI& cmd) {
        const std::uint32_t options = m_doc->Options().options;
        // The item exists only when kTVAComptes is set and kTVACodes is not; in other files it is
        // removed from the menu instead of greyed.
        if (!((options & OptionsFichier::kTVAComptes) != 0 && (options & OptionsFichier::kTVACodes) == 0)) {
            cmd.RemoveItem();
            return;
        }
        cmd.Enable(m_clicked.copie.vatLink != 0 && editable() && m_doc->CanEditEcritures(false) &&
                   (options & OptionsFichier::kTVACodes) == 0);
    });

    auto transformUpdate = [this, editable, multiOpen](bool toMultiple) {
        return [this, editable, multiOpen, toMultiple](ui::CmdUI& cmd) {
            CVedrinDoc& doc = *m_doc;
            int first = 0, last = 0, differ = 0;
            // The last argument true makes each transformation a dry run, which returns 1 when the
            // conversion is possible; the commands below repeat the call with false to apply it.
            const bool possible = toMultiple ? doc.EntryRoad().TransformToMultiple(m_clickedLine, &first, &last, true) == 1
                                             : doc.EntryRoad().TransformToNormal(m_clickedLine, &first, &last, true, &differ,
                                                                                 nullptr, nullptr) == 1;
            cmd.Enable(!multiOpen() && m_clicked.changeable && editable() && doc.CanEditEcritures(false) && possible);
        };
    };
    OnCommand(ID_RIGHT_TO_MULTIPLE, [this] {
        TraceMessage("%s\n", "OnRightToMultiple");
        int first = 0, last = 0;
        if (m_doc->EntryRoad().TransformToMultiple(m_clickedLine, &first, &last, false) != 1) return;
        m_doc->SetModifiedKind(0);
        SelectRows(first, last);
        RedrawRows(-1);
    });
    OnUpdateCommandUI(ID_RIGHT_TO_MULTIPLE, transformUpdate(true));
    OnCommand(ID_RIGHT_TO_SIMPLE, [this] {
        TraceMessage("%s\n", "OnRightToSimple");
        CEntryRoad& road = m_doc->EntryRoad();
        int first = 0, last = 0, differ = 0, refusal = 0;
        std::vector<std::string> texts;
        // The first call is a dry run that collects the labels and sets differ when they are not
        // all the same; in that case the user chooses the label that the single entry keeps.
        if (road.TransformToNormal(m_clickedLine, &first, &last, true, &differ, &texts, nullptr, &refusal) != 1) {
            if (refusal != 0) vizui::ErrorDialog(static_cast<unsigned>(refusal));
            return;
        }
        std::string chosen;
        if (differ != 0) {
            HighlightRows(first, last);
            ventry::CChoixLibelleDlg dlg(texts);
            const int answer = dlg.DoModal();
            HighlightRows(-1, -1);
            if (answer != ui::IDOK) return;
            chosen = dlg.m_choisi;
        }
        // The real conversion gets the chosen label, or null when the labels agreed or the choice
        // was empty.
        if (road.TransformToNormal(m_clickedLine, &first, &last, false, &differ, nullptr,
                                   chosen.empty() ? nullptr : chosen.c_str(), &refusal) != 1) {
            if (refusal != 0) vizui::ErrorDialog(static_cast<unsigned>(refusal));
            return;
        }
        m_doc->SetModifiedKind(0);
        SelectRows(first, last);
        RedrawRows(-1);
    });
    OnUpdateCommandUI(ID_RIGHT_TO_SIMPLE, transformUpdate(false));

    OnCommand(ID_RIGHT_MODIF_LIBELLE, [this] {
        TraceMessage("%s\n", "OnRightModifLibelle");
        CVedrinDoc& doc = *m_doc;
        Ecriture* entry = m_clicked.ecriture;
        if (entry == nullptr) return;
        ventry::CModLibDlg dlg;
        dlg.m_libelle = entry->text;
        dlg.m_piece = entry->piece;
        HighlightRows(m_clickedLine, m_clickedLine);
        const int answer = dlg.DoModal();
        HighlightRows(-1, -1);
        if (answer != ui::IDOK) return;
        // The shown line and the stored entry behind it (the extract shows the books' entries).
        auto* stored = const_cast<Ecriture*>(entry->GetOriginal());
        Ecriture old;
        old.Assign(*stored);
        // Both the shown row and the stored entry get the new label and piece, and the hook logs
        // the stored entry's old and new state.
        for (Ecriture* e : {entry, stored}) {
            e->SetLibelle(dlg.m_libelle.c_str());
            e->SetPiece(dlg.m_piece.c_str());
        }
        if (doc.EntryRoad().Hooks().journal) {
            doc.EntryRoad().Hooks().journal(EntryRoadHooks::kEvenementModifie, old);
            doc.EntryRoad().Hooks().journal(EntryRoadHooks::kEvenementModifie, *stored);
        }
        // The piece is the multiple entry's unless each of its lines keeps its own: every line of the
        // books with its number, also those an extract does not show.
        if ((doc.Options().options & kOptionPieceParLigne) == 0 && stored->multiple != 0 && stored->IsMultiple() &&
            doc.GetVizadu() != nullptr)
            for (PtrList* list : {&doc.GetVizadu()->ecritures, doc.Selection()})
                if (list != nullptr)
                    PtrListWalk<Ecriture>(list, 0, [&](Ecriture* e, int) {
                        // Every line of the same multiple entry takes the new piece, both in the
                        // books and in the presentation's selection.
                        if (e->multiple == stored->multiple && e->IsMultiple()) e->SetPiece(dlg.m_piece.c_str());
                        return true;
                    });
        doc.SetModifiedKind(0);
        RedrawRows(-1);
    });
    OnUpdateCommandUI(ID_RIGHT_MODIF_LIBELLE, [this, imported](ui::CmdUI& cmd) {
        CVedrinDoc& doc = *m_doc;
        const Ecriture& e = m_clicked.copie;
        cmd.Enable(m_clicked.ecriture != nullptr && doc.HaveRightEcritures() && !e.IsBloquee() && !doc.IsReadOnly() &&
                   !doc.EntryRoad().IsEcritureGelee(e) && !imported());
    });

    OnCommand(ID_RIGHT_SOLDER, [this] { SolderFacture(); });
    OnUpdateCommandUI(ID_RIGHT_SOLDER, [this, editable](ui::CmdUI& cmd) {
        CVedrinDoc& doc = *m_doc;
        // m_solde is analysed again at every menu update; SolderFacture later acts on this
        // analysis and does nothing unless it says the payment is possible.
        m_solde = entryline::SoldeFacture{};
        int first = 0, last = 0;
        if (!editable() || !doc.CanEditEcritures(false) || (doc.Options().options & kOptionTVAEncaissee) != 0 ||
            doc.EntryRoad().GetMultipleBounds(doc.Selection(), m_clickedLine, &first, &last) != 0) {
            cmd.Enable(false);
            return;
        }
        m_solde = entryline::AnalyseSoldeFacture(doc, doc.Selection(), first, last);
        // For a credit note, the menu item takes the text of the credit-note string.
        if (m_solde.NoteCredit()) cmd.SetText(rc::LoadString(kIdsNoteCredit));
        cmd.Enable(m_solde.Possible() && !doc.IsReadOnly());
    });

    OnCommand(ID_RIGHT_GENTRANS, [this] { GenereRegularisation(); });
    OnUpdateCommandUI(ID_RIGHT_GENTRANS, [this, editable](ui::CmdUI& cmd) {
        CVedrinDoc& doc = *m_doc;
        // An account qualifies when it is not special, is found in the chart, and has a category
        // in the result mask; one such side, debit or credit, is enough.
        auto resultat = [&](const char* number) {
            Compte* account = nullptr;
            return !vedrin_compte_est_special(number) && CompteMapFind(doc.GetVizadu(), number, &account, false) == 0 &&
                   account != nullptr && (account->category & kCatMaskResultat) != 0;
        };
        const Ecriture& e = m_clicked.copie;
        cmd.Enable((resultat(e.debitAccount) || resultat(e.creditAccount)) && !doc.IsReadOnly() && editable() &&
                   doc.CanEditEcritures(false));
    });

    auto extract = [this](bool debit) {
        return [this, debit] {
            TraceMessage("%s\n", debit ? "OnRightExtrdebit" : "OnRightExtrcredit");
            // The command uses the clicked row's debit or credit account and does nothing if that
            // number is empty.
            const std::string& number = debit ? m_clicked.compteDebit : m_clicked.compteCredit;
            if (number.empty()) return;
            const int previous = m_doc->GetExtraitMode();
            m_doc->SetCompteExtrait(number);
            m_doc->SetExtraitMode(1);
            // The account presentation opens in extract mode 1; if ShowPresentation returns 0, a
            // previous non-zero mode is put back, for example 2 returns to 2, while a previous 0
            // stays at 1.
            if (ShowPresentation(kind::kCompte, 0) == 0 && previous != 0) m_doc->SetExtraitMode(previous);
        };
    };
    OnCommand(ID_RIGHT_EXTRDEBIT, extract(true));
    OnCommand(ID_RIGHT_EXTRCREDIT, extract(false));
    auto extractUpdate = [this](ui::CmdUI& cmd) {
        cmd.Enable((m_doc->Journaux().GetCurrentRights() & droits::kExtraits) != 0);
    };
    OnUpdateCommandUI(ID_RIGHT_EXTRDEBIT, extractUpdate);
    OnUpdateCommandUI(ID_RIGHT_EXTRCREDIT, extractUpdate);

    OnCommand(ID_RIGHT_SHOW_JOURNAL, [this] {
        TraceMessage("%s\n", "OnRightShowJournal");
        if (m_clicked.ecriture == nullptr) return;
        // The current journal switches to the clicked entry's journal before the journal
        // presentation is shown.
        m_doc->Journaux().SetCurJournal(m_clicked.copie.journal);
        ShowPresentation(kind::kJournal, 0, 1);
    });
    OnUpdateCommandUI(ID_RIGHT_SHOW_JOURNAL, [this](ui::CmdUI& cmd) {
        if (RowQM()) {
            cmd.RemoveItem();
            return;
        }
        // Offered only while the default journal is shown.
        cmd.Enable(m_doc->Journaux().GetCurJournal() == kJournalDefaut);
    });
}

void CVedrinFrame::SolderFacture()
{
    TraceMessage("%s\n", "OnRightSolder");
    CVedrinDoc& doc = *m_doc;
    ventry::CVedrinWdoDown* line = JournalEntryLine();
    if (!m_solde.Possible() || line == nullptr) return;
    // Remembered texts are kept apart: slot 0 for purchases and slot 1 for sales, and they prefill
    // the dialog.
    DocMemosLignes::TextesSolde& remembered = doc.MemosLignes().soldes[m_solde.achat ? 0 : 1];
    ventry::CSoldeFactDlg dlg(doc);
    dlg.m_kind = m_solde.Client() ? 1 : 0;
    const bool devise = m_solde.monnaie != 0;
    const int decimals = doc.Formats().montant.decimals;
    // A foreign-currency invoice (non-zero monnaie) shows its currency amount and currency name;
    // otherwise the base amount is shown with the base currency, which is also the fallback when
    // the currency is not found.
    dlg.m_montantDu = GetMontantTexte(doc, devise ? m_solde.montantDevise : m_solde.montant, decimals);
    const CIDObject* currency = devise ? doc.Listes().monnaies.GetById(m_solde.monnaie) : nullptr;
    dlg.m_monnaie = currency != nullptr ? currency->GetName() : doc.MonnaieBase();
    dlg.m_compte = remembered.comptePaiement;
    dlg.m_compteEscompte = remembered.compteEscompte;
    dlg.m_libelle = remembered.libelle;
    dlg.m_entryLine = line->GetRect();
    if (dlg.DoModal() != ui::IDOK) return;
    // The entry line is cleared before it is filled with the payment, and the type button that
    // RemplitPaiementFacture returns is checked if the entry line has it.
    line->ResetLine();
    entryline::PaiementFacture payment{dlg.m_montantPaye, dlg.m_montantDu, dlg.m_compte, dlg.m_compteEscompte, dlg.m_libelle};
    const int typeButton = entryline::RemplitPaiementFacture(doc, m_solde, payment, *line);
    if (typeButton != 0 && line->GetDlgItem(typeButton) != nullptr) line->CheckDlgButton(typeButton, ui::BST_CHECKED);
    // The accounts and label are remembered only after the dialog has been confirmed.
    remembered = {dlg.m_compte, dlg.m_compteEscompte, dlg.m_libelle};
}

void CVedrinFrame::GenereRegularisation()
{
    TraceMessage("%s\n", "OnRightGentrans");
    CVedrinDoc& doc = *m_doc;
    CEntryFocusGuard guard(this);
    PtrList* list = doc.Selection();
    int first = m_clickedLine, last = m_clickedLine;
    // The source is the first row of the link, or the clicked row when there are no link bounds.
    if (doc.GetLienBounds(list, m_clickedLine, &first, &last) != 0) first = m_clickedLine;
    const Ecriture* source = static_cast<const Ecriture*>(PtrListAt(list, first));
    if (source == nullptr) return;
    DocMemosLignes& memo = doc.MemosLignes();
    ventry::CGenTransitDlg dlg(doc, *source);
    dlg.choix.date = entryline::DateRegularisationProposee(doc, memo.dateRegularisation);
    dlg.choix.compte = memo.compteRegularisation;
    dlg.choix.prefixe = memo.prefixeRegularisation;
    dlg.choix.dateEcriture = memo.dateEcritureRegularisation;
    // The accounts offered are mapped by number to the chart's own Compte objects, and numbers
    // missing from the chart are skipped.
    dlg.chooseAccount = [&doc](const std::vector<const Compte*>& accounts, const std::string& current) {
        // The finder offers the same balance-sheet accounts, as the chart holds them.
        std::vector<Compte*> offered;
        for (const Compte* account : accounts)
            if (Compte* own = CompteMapGet(doc.GetVizadu(), account->number)) offered.push_back(own);
        return ventry::ChoisitCompte(doc, std::move(offered), current);
    };
    HighlightRows(m_clickedLine, m_clickedLine);
    const int answer = dlg.DoModal();
    HighlightRows(-1, -1);
    if (answer != ui::IDOK) return;
    // The choices are remembered for the next dialog only after OK; they are kept even if there is
    // no journal entry line to fill.
    memo.dateRegularisation = dlg.choix.date;
    memo.compteRegularisation = dlg.choix.compte;
    memo.prefixeRegularisation = dlg.choix.prefixe;
    memo.dateEcritureRegularisation = dlg.choix.dateEcriture;
    if (ventry::CVedrinWdoDown* line = JournalEntryLine()) {
        line->ResetLine();
        entryline::RemplitRegularisation(doc, entryline::BuildRegularisation(doc, *source, dlg.choix), *line);
    }
}

}  // namespace frame
