/*
 * Registers the chart's row commands on the frame: insert an empty title line, hide or show an
 * account, open its extract and edit its comments. Each handler acts on m_clicked and
 * m_clickedLine, set from the clicked row before the menu opens. ChartEditable gates the changing
 * commands. NumeroLigneVide derives the title line's number so that it sorts just above the
 * clicked account.
 */
#include "vizadu/frame/chart_rows.h"

#include "libquessa/trace_file.h"
#include "platform/base/cformat.h"
#include "platform/rc/module.h"
#include "platform/ui/command.h"
#include "platform/ui/services.h"
#include "vizadu/document/chart/accounts.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/periphery/template_commands.h"
#include "vizadu/document/services/hidden_accounts.h"
#include "vizadu/document/services/rights.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/frame/presentation_kinds.h"
#include "vizadu/frame/vedrin_frame.h"
#include "vizadu/res/resource.h"

namespace frame {
namespace {

// String resources for the hide command's text: the combined label used for groups, hide, and
// show.
constexpr int kIdsCacherMontrer = 44598;
constexpr int kIdsCacher = 44599;
constexpr int kIdsMontrer = 44600;

}  // namespace

// The result is always three characters longer than the input, so any number over 21 characters
// gives an empty string.
std::string NumeroLigneVide(const std::string& number)
{
    if (number.empty()) return {};
    std::string out = number;
    out.back() = static_cast<char>(static_cast<unsigned char>(out.back()) - 1);
    out += "999";
    return out.size() <= kNumeroCompteMax ? out : std::string();
}

bool CVedrinFrame::ChartEditable() const
{
    // All four must hold: a document, presentation editing allowed given the plan-modification
    // switch, no fiduciary block on chart operations, and not read-only.
    return m_doc != nullptr && CanEditPresentation(*m_doc, m_modificationPlan != 0) &&
           !m_doc->IsFiduciaireBloque(CVedrinDoc::kOperationPlan) && !m_doc->IsReadOnly();
}

void CVedrinFrame::RegisterChartRowCommands()
{
    auto chartEditable = [this] { return ChartEditable(); };

    OnCommand(ID_RIGHT_INSERT_TITLE, [this] {
        TraceMessage("%s\n", "OnRightInsertTitle");
        // An empty number means no title line fits above, so the command does nothing.
        const std::string number = NumeroLigneVide(m_clicked.compte.number);
        if (number.empty()) return;
        Compte title;
        title.Clear();
        title.SetNumero(number.c_str());
        title.SetTitreToutesLangues(" ");
        title.flags = kCompteTitreFlag;
        // The engine takes closing orders 1 to 9 only: the line keeps its neighbour's.
        title.order = m_clicked.compte.order >= 1 && m_clicked.compte.order <= 9 ? m_clicked.compte.order : 1;
        // InsertCompte starts from the clicked line and updates position to where the title went;
        // that row is then selected.
        int position = m_clickedLine;
        // A nonzero refusal is traced and nothing else changes.
        if (const int refusal = InsertCompte(*m_doc, m_doc->Selection(), &position, title, false, true)) {
            TraceMessage("  InsertCompte: %d\n", refusal);
            return;
        }
        m_doc->SetModifiedKind(1);
        SelectRows(position, position);
        RedrawRows(-1);
    });
    OnUpdateCommandUI(ID_RIGHT_INSERT_TITLE, [this, chartEditable](ui::CmdUI& cmd) {
        if (m_doc->GetPresentationKind() != kind::kPlan) {
            cmd.RemoveItem();
            return;
        }
        cmd.Enable(chartEditable());
    });

    OnCommand(ID_RIGHT_COMPTE_CACHE, [this] {
        TraceMessage("%s\n", "OnRightCompteCache");
        Compte* account = CompteMapGet(m_doc->GetVizadu(), m_clicked.compte.number);
        // Groups are never toggled here.
        if (account == nullptr || account->IsGroupe()) return;
        if (account->IsCache()) {
            account->SetCache(false);
        } else {
            // Hiding is checked against the accounts' usage. A refusal is a string resource id,
            // formatted with the account number and shown as a warning.
            UsageComptes usage;
            FillCompteUsageMaps(*m_doc, usage, false);
            if (const int refusal = CanHideCompte(usage, *account)) {
                ui::AfxMessageBox(plat::FormatText(rc::LoadString(static_cast<unsigned>(refusal)), {std::string(account->number)}),
                                  ui::MB_OK | ui::MB_ICONWARNING);
                return;
            }
            account->SetCache(true);
        }
        // The account's group is updated after either change.
        MajGroupeCompte(*m_doc, account->group);
        m_doc->SetModifiedKind(1);
        RedrawRows(-1);
    });
    OnUpdateCommandUI(ID_RIGHT_COMPTE_CACHE, [this, chartEditable](ui::CmdUI& cmd) {
        if (m_doc->GetPresentationKind() != kind::kPlan) {
            cmd.RemoveItem();
            return;
        }
        const Compte& a = m_clicked.compte;
        cmd.SetText(rc::LoadString(a.IsGroupe() ? kIdsCacherMontrer : a.IsCache() ? kIdsMontrer : kIdsCacher));
        // Enabled only for a real account that is not a title, an intermediate result or a group,
        // and only while the chart is editable.
        cmd.Enable(!a.IsVide() && (a.flags & (kCompteTitreFlag | kCompteResultatInter)) == 0 && !a.IsGroupe() &&
                   chartEditable());
    });
    // Outside the chart the chart's own items leave the menu.
    OnUpdateCommandUI(ID_RIGHT_EFFACER_COMPTE, [this](ui::CmdUI& cmd) {
        // Outside the chart this item is removed unless the journal's pop-up is open; where it
        // stays it is always disabled.
        if (m_doc->GetPresentationKind() != kind::kPlan && m_clicked.menu != kPopupJournal) cmd.RemoveItem();
        else cmd.Enable(false);
    });

    OnCommand(ID_RIGHT_EXTRAIT, [this] {
        TraceMessage("%s\n", "OnRightExtrait");
        if (m_clicked.compte.IsVide()) return;
        // The extract mode is saved so it can be put back when ShowPresentation returns 0.
        const int previous = m_doc->GetExtraitMode();
        m_doc->SetCompteExtrait(m_clicked.compte.number);
        m_doc->SetExtraitMode(1);
        // A summary's entry row shows its entry selected in the extract.
        if (m_clicked.ecriture != nullptr) ShowClickedEntry(kind::kCompte);
        else if (ShowPresentation(kind::kCompte, 0) == 0 && previous != 0) m_doc->SetExtraitMode(previous);
    });
    OnUpdateCommandUI(ID_RIGHT_EXTRAIT, [this](ui::CmdUI& cmd) {
        // Needs a real account that is not a title, and the extracts right in the current rights.
        cmd.Enable(!m_clicked.compte.IsVide() && !m_clicked.compte.IsTitre() &&
                   (m_doc->Journaux().GetCurrentRights() & droits::kExtraits) != 0);
    });

    // One handler serves both command ids; the row stays highlighted while the comment dialog is
    // open.
    auto accountComment = [this] {
        TraceMessage("%s\n", "OnRightComment");
        if (m_clicked.compte.IsVide()) return;
        CEntryFocusGuard guard(this);
        PiecesJointesCompte pj = AccountAttachments();
        HighlightRows(m_clickedLine, m_clickedLine);
        EditCompteAttachments(*m_doc, m_clicked.compte.number, pj);
        HighlightRows(-1, -1);
        RedrawRows(-1);
    };
    OnCommand(ID_RIGHT_COMMENT_33013, accountComment);
    OnCommand(ID_RIGHT_COMMENT_33107, accountComment);
    auto commentUpdate = [this](ui::CmdUI& cmd) {
        const Compte* a = CompteMapGet(m_doc->GetVizadu(), m_clicked.compte.number);
        const bool has = a != nullptr && a->attachmentSet != 0;
        cmd.SetCheck(has ? 1 : 0);
        // The same rule as for entries: a read-only document still opens an account that already
        // has a set.
        cmd.Enable(a != nullptr && !a->IsTitre() && !(m_doc->IsReadOnly() && !has));
    };
    OnUpdateCommandUI(ID_RIGHT_COMMENT_33013, commentUpdate);
    OnUpdateCommandUI(ID_RIGHT_COMMENT_33107, commentUpdate);
}

}  // namespace frame
