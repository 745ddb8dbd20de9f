// The attachments and comments reached from a clicked row: the journal entry's set (created for the
// dialog, dropped again when left empty) and the comments of the row's debit and credit accounts.
#include "libquessa/trace_file.h"
#include "platform/base/paths.h"
#include "platform/base/process.h"
#include "platform/ui/command.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/periphery/template_commands.h"
#include "vizadu/fileformat/document/attachment_import.h"
#include "vizadu/frame/vedrin_frame.h"
#include "vizadu/lifecycle/attachment_folder.h"
#include "vizadu/lifecycle/external_edit_watcher.h"
#include "vizadu/res/resource.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/frame/presentation_kinds.h"
#include "vizadu/ui/lifecycle/attachments_dialog.h"
#include "vizadu/view/entry_line/entry_line.h"

namespace frame {

// Opens the attachments dialog on one set of the document's attachment map and returns whether the
// dialog changed anything.
bool CVedrinFrame::OpenAttachmentSet(int templateId, std::uint32_t set, bool readOnly, const std::string& account)
{
    CVedrinDoc& doc = *m_doc;
    // The watcher is created on first use and kept on the frame, so later dialogs reuse it; it
    // opens a file through the shell.
    if (!m_watcher)
        m_watcher = std::make_unique<lifecycle::CExternalEditWatcher>(
            [](const std::filesystem::path& file) { return plat::OpenWithShell(file.string()); });
    DocTVAPieces& pieces = doc.TVAPieces();
    // The folder pairs the document's two attachment maps with the attachments folder derived from
    // the document's path.
    lifecycle::AttachmentFolder folder(pieces.piecesJointes, pieces.piecesModifiables,
                                       fileformat::AttachmentFolder(plat::PathFromAnsi(doc.GetPathName())));
    vizui::CAttachmentsDlg dlg(templateId, folder, set, *m_watcher, this);
    // A file never saved has no attachments folder yet: nothing may be stored beside it.
    dlg.SetReadOnly(readOnly || doc.GetPathName().empty());
    // Only a non-empty account is shown; the account bundle below always passes an empty one.
    if (!account.empty()) dlg.SetAccountLine(account);
    dlg.DoModal();
    return dlg.IsModified();
}

// Bundles callbacks over the document's set map for EditCompteAttachments: create a set, test for
// a missing or empty one, remove one, and open the account template. They capture the map by
// reference, so the bundle must not outlive the document.
PiecesJointesCompte CVedrinFrame::AccountAttachments()
{
    PiecesJointesCompte pj;
    CAttachmentSetMap& sets = m_doc->TVAPieces().piecesJointes;
    pj.nouveau = [&sets] { return sets.NewSet(); };
    pj.estVide = [&sets](std::uint32_t id) { return sets.Find(id) == nullptr || sets.Find(id)->IsEmpty(); };
    pj.supprime = [&sets](std::uint32_t id) { sets.Remove(id); };
    pj.dialogue = [this](std::uint32_t id, int&, bool readOnly) {
        return OpenAttachmentSet(vizui::kAccountAttachmentsTemplate, id, readOnly, {});
    };
    return pj;
}

// In the account extract, the clicked row's book entry is edited directly. In the journal,
// GetLienBounds gives the first line of the link group; a nonzero return falls back to the clicked
// line.
void CVedrinFrame::EditJournalLineAttachments()
{
    TraceMessage("%s\n", "OnRightAttachment");
    CVedrinDoc& doc = *m_doc;
    // The extract reaches the entry in the books; the journal the first line of its link group.
    if (doc.GetPresentationKind() == kind::kCompte) {
        if (m_clicked.ecritureJournal != nullptr) EditEcritureAttachments(m_clicked.ecritureJournal, m_clickedLine);
        return;
    }
    PtrList* list = doc.Selection();
    int first = m_clickedLine, last = m_clickedLine;
    if (doc.GetLienBounds(list, m_clickedLine, &first, &last) != 0) first = m_clickedLine;
    if (Ecriture* shown = doc.GetEcritureSelectionAt(first)) EditEcritureAttachments(shown, first);
}

void CVedrinFrame::EditEcritureAttachments(Ecriture* shown, int line)
{
    CVedrinDoc& doc = *m_doc;
    // The stored entry behind the line keeps the set.
    Ecriture* entry = const_cast<Ecriture*>(shown->GetOriginal());
    CAttachmentSetMap& sets = doc.TVAPieces().piecesJointes;
    // An entry without a set gets a new one before the dialog. It is removed again below if left
    // empty, so opening and closing leaves no trace.
    const std::uint32_t set = entry->attachmentSet != 0 ? entry->attachmentSet : sets.NewSet();
    // A frozen entry or a read-only document opens the set read-only.
    const bool readOnly = doc.IsReadOnly() || doc.EntryRoad().IsEcritureGelee(*entry);
    // The row is highlighted for the modal dialog and cleared with -1, -1 afterwards.
    HighlightRows(line, line);
    const bool changed = OpenAttachmentSet(vizui::kEntryAttachmentsTemplate, set, readOnly, {});
    HighlightRows(-1, -1);
    const CAttachmentSet* kept = sets.Find(set);
    // The stored entry and the shown copy get the same id, so the line and the books agree.
    if (kept == nullptr || kept->IsEmpty()) {
        sets.Remove(set);
        entry->attachmentSet = shown->attachmentSet = 0;
    } else {
        entry->attachmentSet = shown->attachmentSet = set;
    }
    // The id is settled even without changes, but the document is marked modified and rows redrawn
    // only when the dialog changed something.
    if (!changed) return;
    doc.SetModifiedKind(0);
    if (!doc.IsReadOnly()) RedrawRows(-1);
}

void CVedrinFrame::RegisterAttachmentCommands()
{
    OnCommand(ID_RIGHT_ATTACHMENT, [this] {
        if (m_doc != nullptr && m_clicked.ecriture != nullptr) EditJournalLineAttachments();
    });
    // Checked when the entry has a set. Enabled for any entry unless the document is read-only and
    // there is no set to view.
    OnUpdateCommandUI(ID_RIGHT_ATTACHMENT, [this](ui::CmdUI& cmd) {
        const Ecriture* e = m_clicked.ecriture != nullptr ? m_clicked.ecriture->GetOriginal() : nullptr;
        const bool has = e != nullptr && e->attachmentSet != 0;
        cmd.SetCheck(has ? 1 : 0);
        cmd.Enable(e != nullptr && !(m_doc->IsReadOnly() && !has));
    });
    // Builds one handler per side; the number comes from compteDebit or compteCredit, which the
    // context menu fills from the row's real accounts.
    auto comment = [this](bool debit) {
        return [this, debit] {
            TraceMessage("%s\n", debit ? "OnRightCommentdebit" : "OnRightCommentcredit");
            const std::string& number = debit ? m_clicked.compteDebit : m_clicked.compteCredit;
            if (m_doc == nullptr || number.empty()) return;
            CEntryFocusGuard guard(this);
            PiecesJointesCompte pj = AccountAttachments();
            EditCompteAttachments(*m_doc, number.c_str(), pj);
            RedrawRows(-1);
        };
    };
    OnCommand(ID_RIGHT_COMMENTDEBIT, comment(true));
    OnCommand(ID_RIGHT_COMMENTCREDIT, comment(false));

    // Ctrl+Y: the comments of the account typed in the entry line's debit or credit field, or of the
    // account statement's account.
    OnCommand(ID_COMPTE_INFO, [this] {
        TraceMessage("%s\n", "OnCompteInfo");
        if (m_doc == nullptr) return;
        CEntryFocusGuard guard(this);
        PiecesJointesCompte pj = AccountAttachments();
        // The journal branch uses m_infoCompte, which only the update handler below fills, so this
        // command relies on that update having run.
        if (m_doc->GetPresentationKind() == kind::kJournal && !m_infoCompte.empty())
            EditCompteAttachments(*m_doc, m_infoCompte.c_str(), pj);
        else if (m_doc->GetPresentationKind() == kind::kCompte)
            OnEditCompteAttachmentsExtrait(*m_doc, pj);
        RedrawRows(-1);
    });
    OnUpdateCommandUI(ID_COMPTE_INFO, [this](ui::CmdUI& cmd) {
        // Cleared on every update, so an account from an earlier focus is never used.
        m_infoCompte.clear();
        const Compte* account = nullptr;
        // An extract of natures names no account, so the command stays off there.
        if (m_doc != nullptr && m_doc->GetPresentationKind() == kind::kCompte && !m_doc->IsExtraitNature()) {
            account = CompteMapGet(m_doc->GetVizadu(), m_doc->GetCompteExtrait().c_str());
            cmd.Enable(true);
        } else if (m_doc != nullptr && m_doc->GetPresentationKind() == kind::kJournal) {
            const ventry::CVedrinWdoDown* line = JournalEntryLine();
            const int field = line != nullptr ? line->GetFocusedFieldId() : 0;
            // Only the two fields tested here are looked up as account numbers.
            if (field == 102 || field == 103) {
                const std::string text = line->GetFieldText(field);
                account = CompteMapGet(m_doc->GetVizadu(), text.c_str());
                if (account != nullptr) m_infoCompte = text;
            }
            cmd.Enable(account != nullptr);
        } else {
            cmd.Enable(false);
        }
        cmd.SetCheck(account != nullptr && account->attachmentSet != 0 ? 1 : 0);
    });
}

}  // namespace frame
