// The commands of a clicked extract or summary row: the counter account's extract, the entry shown in
// its journal (the journal filter's dates dropped when they hide it), the entry's attachments reached
// from the summaries, and the selection of the clicked entry in the presentation shown again.
#include "libquessa/trace_file.h"
#include "platform/ui/command.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/services/rights.h"
#include "vizadu/engine/core/ptrlist.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/frame/presentation_kinds.h"
#include "vizadu/frame/vedrin_frame.h"
#include "vizadu/res/resource.h"
#include "vizadu/view/document_view.h"

namespace frame {
namespace {

// The view line of an entry of the books in the journal or the extract shown, -1 when it is not shown;
// in the journal a line of the same multiple entry stands in for it.
int LigneDeLEcriture(CVedrinDoc& doc, const Ecriture* original)
{
    if (original == nullptr) return -1;
    if (doc.GetPresentationKind() == kind::kCompte) {
        const std::vector<Ecriture*>& lines = doc.LignesExtrait();
        const int header = doc.PresentationEtat().extrait.ouverture ? 1 : 0;
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i] != nullptr && lines[i]->GetOriginal() == original) return static_cast<int>(i) + header;
        return -1;
    }
    PtrList* list = doc.Selection();
    const int count = list != nullptr ? vedrin_liste_nombre(list) : 0;
    int sameMultiple = -1;
    for (int i = 0; i < count; ++i) {
        const Ecriture* e = static_cast<const Ecriture*>(PtrListAt(list, i));
        if (e == nullptr) continue;
        if (e->GetOriginal() == original) return i;
        if (sameMultiple < 0 && original->multiple != 0 && e->multiple == original->multiple) sameMultiple = i;
    }
    return sameMultiple;
}

}  // namespace

bool CVedrinFrame::SelectClickedLine()
{
    vview::CVedrinView* view = View();
    if (m_doc == nullptr || view == nullptr) return false;
    switch (m_doc->GetPresentationKind()) {
    case kind::kJournal:
    case kind::kCompte: {
        const Ecriture* original = m_clicked.ecritureJournal != nullptr ? m_clicked.ecritureJournal
                                   : m_clicked.ecriture != nullptr   ? m_clicked.ecriture->GetOriginal()
                                                                     : nullptr;
        const int line = LigneDeLEcriture(*m_doc, original);
        if (line < 0) return false;
        view->SetSelection(line, line, true);
        return true;
    }
    case kind::kBalance:
    case kind::kResumeTVA:
    case kind::kBudget:
    case kind::kAnalyt:
    case kind::kBudgetPeriodes:
    case kind::kQuant: view->SetSelection(m_clickedLine, m_clickedLine, true); return false;
    default: return false;
    }
}

bool CVedrinFrame::ShowClickedEntry(int kindToShow)
{
    if (ShowPresentation(kindToShow, 0, 1) != 1) return false;
    if (SelectClickedLine()) return true;
    // The filter's dates hide the entry: they go, and the presentation is shown again.
    if (CFiltreEcritures* filter = m_doc->GetFiltreModifiable(kindToShow)) filter->Reset();
    return ShowPresentation(kindToShow, 0, 1, 0, 0, 0, 0, 1) == 1 && SelectClickedLine();
}

void CVedrinFrame::RegisterExtractRowCommands()
{
    OnCommand(ID_RIGHT_CONTREPARTIE, [this] {
        TraceMessage("%s\n", "OnRightContrepartie");
        if (m_doc == nullptr || !m_clicked.counterAccountKnown) return;
        m_doc->SetCompteExtrait(m_clicked.contrepartie);
        ShowClickedEntry(kind::kCompte);
    });
    OnUpdateCommandUI(ID_RIGHT_CONTREPARTIE, [this](ui::CmdUI& cmd) { cmd.Enable(m_clicked.counterAccountKnown); });

    OnCommand(ID_RIGHT_MONTREJOURNAL, [this] {
        TraceMessage("%s\n", "OnRightMontrejournal");
        if (m_doc == nullptr || m_clicked.ecriture == nullptr) return;
        if (m_clicked.ecritureJournal == nullptr) m_clicked.ecritureJournal = const_cast<Ecriture*>(m_clicked.ecriture->GetOriginal());
        m_doc->Journaux().SetCurJournal(m_clicked.ecritureJournal->journal);
        ShowClickedEntry(kind::kJournal);
    });
    OnUpdateCommandUI(ID_RIGHT_MONTREJOURNAL, [this](ui::CmdUI& cmd) {
        cmd.Enable(m_doc != nullptr && m_clicked.ecriture != nullptr &&
                   m_doc->Journaux().IsJournalAccessible(m_clicked.copie.journal));
    });

    // The summaries' own attachments item: the entry of the clicked row.
    OnCommand(ID_RIGHT_ATTACHMENTDIRECT, [this] {
        TraceMessage("%s\n", "OnRightAttachmentdirect");
        if (m_doc != nullptr && m_clicked.ecriture != nullptr) EditEcritureAttachments(m_clicked.ecriture, m_clickedLine);
    });
    OnUpdateCommandUI(ID_RIGHT_ATTACHMENTDIRECT, [this](ui::CmdUI& cmd) {
        const bool has = m_clicked.ecriture != nullptr && m_clicked.ecriture->HasPiecesJointes();
        cmd.SetCheck(has ? 1 : 0);
        cmd.Enable(m_doc != nullptr && m_clicked.ecriture != nullptr && !(m_doc->IsReadOnly() && !has));
    });
}

}  // namespace frame
