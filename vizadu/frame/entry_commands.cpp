// The document window's commands for the entry line: "Dernière écriture" and "Annuler tout" of the
// multiple entry, F2 on the focused field, "Créer le compte", the calculator, "Trouver date" and the
// jump to the date typed in the entry line, with their update rules.
#include "libquessa/trace_file.h"
#include "platform/ui/command.h"
#include "platform/ui/application.h"
#include "vizadu/app/vedrin_app.h"
#include "vizadu/document/core/parts.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/entry_road/entry_road.h"
#include "vizadu/frame/vedrin_frame.h"
#include "vizadu/presentations/entry/date_navigation.h"
#include "vizadu/presentations/entry/entry_commit.h"
#include "vizadu/res/resource.h"
#include "vizadu/text/date_text.h"
#include "vizadu/view/document_view.h"
#include "vizadu/view/entry_line/account_pickers.h"
#include "vizadu/view/entry_line/entry_line.h"
#include "vizadu/view/entry_line/field_help.h"
#include "vizadu/view/entry_line/goto_date.h"

namespace frame {

namespace {

bool QMMode()
{
    const auto* app = dynamic_cast<vapp::CVedrinApp*>(ui::AfxGetApp());
    return app != nullptr && app->IsQMMode();
}

}  // namespace

void CVedrinFrame::RegisterEntryCommands()
{
    auto line = [this] { return dynamic_cast<ventry::CVedrinWdoDown*>(m_wndDown); };
    auto state = [this] { return m_doc != nullptr ? m_doc->EntryRoad().GetStateMulti() : 0; };
    // Selects the line of the shown list that a date leads to.
    auto gotoDay = [this](std::int32_t day) {
        vview::CVedrinView* view = View();
        if (view == nullptr || m_doc == nullptr) return;
        const int target = entryline::LigneAllerADate(*m_doc, day);
        if (target < 0) return;
        view->SetSelection(target, target, true);
        view->ScrollToLine(target, true);
    };

    OnCommand(ID_EDIT_STOP_MULTI, [line] {
        TraceMessage("%s\n", "OnEditStopMulti");
        if (auto* entry = line()) entry->StopMultiple();
    });
    OnUpdateCommandUI(ID_EDIT_STOP_MULTI, [state](ui::CmdUI& cmd) { cmd.Enable(state() == entryline::kMultiOuverte); });
    OnCommand(ID_EDIT_CANCEL_MULTI, [line] {
        TraceMessage("%s\n", "OnEditCancelMulti");
        if (auto* entry = line()) entry->CancelMultiple();
    });
    OnUpdateCommandUI(ID_EDIT_CANCEL_MULTI, [state](ui::CmdUI& cmd) { cmd.Enable(state() != entryline::kMultiAucune); });

    OnCommand(ID_HELP_SOS, [this, line] {
        TraceMessage("%s\n", "OnHelpSOS");
        if (auto* entry = line(); entry != nullptr && m_doc != nullptr) ventry::HelpField(*entry, *m_doc);
    });
    // "Créer le compte": only on the journal's debit or credit naming no account, with the right to
    // change the chart and books that may change; the handler asks the same, as its key reaches it
    // whatever the menu shows.
    OnCommand(ID_EDIT_CREECOMPTE, [this, line] {
        TraceMessage("%s\n", "OnEditCreecompte");
        if (QMMode()) return;
        if (auto* entry = line(); entry != nullptr && m_doc != nullptr) ventry::CreeCompteDuChamp(*entry, *m_doc, {});
    });
    OnUpdateCommandUI(ID_EDIT_CREECOMPTE, [this, line](ui::CmdUI& cmd) {
        if (QMMode()) {
            cmd.RemoveItem();
            return;
        }
        auto* entry = line();
        cmd.Enable(entry != nullptr && m_doc != nullptr && ventry::PeutCreerCompte(*entry, *m_doc));
    });
    OnCommand(ID_SHOW_CALCUL, [this, line] {
        TraceMessage("%s\n", "OnShowCalcul");
        if (m_doc != nullptr) ventry::RunCalculatorCommand(line(), *m_doc);
    });

    OnCommand(ID_EDIT_GOTO, [this, line, gotoDay] {
        if (m_doc == nullptr || entryline::LigneAllerADate(*m_doc, 0) < 0) return;
        TraceMessage("%s\n", "OnEditGoto");
        ventry::CGotoDateDlg dialog(*m_doc);
        if (dialog.DoModal() != ui::IDOK) return;
        if (auto* entry = line()) entry->ResetLine();
        ventry::GotoDate(*m_doc, dialog.date);
        gotoDay(dialog.date);
    });
    OnUpdateCommandUI(ID_EDIT_GOTO, [this, state](ui::CmdUI& cmd) {
        cmd.Enable(m_doc != nullptr && state() == 0 && entryline::LigneAllerADate(*m_doc, 0) >= 0);
    });
    OnCommand(ID_EDIT_GOTO_DATE, [this, line, gotoDay] {
        TraceMessage("%s\n", "OnEditGotoDate");
        auto* entry = line();
        if (entry == nullptr || m_doc == nullptr || m_doc->GetPresentationKind() != presentation::kJournal) return;
        const std::int32_t day = entry->GetDateFieldDay();
        if (day >= 0) gotoDay(day);
    });
    OnUpdateCommandUI(ID_EDIT_GOTO_DATE, [this](ui::CmdUI& cmd) {
        cmd.Enable(m_doc != nullptr && m_doc->GetPresentationKind() == presentation::kJournal);
    });
}

}  // namespace frame
