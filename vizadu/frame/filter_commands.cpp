// The filter and search commands of the document window: Ctrl+F opens the filter dialog of the kind
// shown, Shift with it switches the filter off or back on without a dialog, and a changed filter
// rebuilds the presentation (the command is checked while the shown filter restricts anything);
// Ctrl+H asks the criteria of an entry or account search and where it starts, and "Suivant" and
// "Précédent" go on with them.
#include "libquessa/trace_file.h"
#include "platform/ui/command.h"
#include "platform/ui/input.h"
#include "platform/ui/view.h"
#include "vizadu/app/vedrin_app.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/services/presentation.h"
#include "vizadu/frame/presentation_builds.h"
#include "vizadu/frame/vedrin_frame.h"
#include "vizadu/res/resource.h"
#include "vizadu/view/document_view.h"
#include "vizadu/view/filters/criteria_search.h"
#include "vizadu/view/filters/filter_editing.h"
#include "vizadu/view/filters/search_dialogs.h"
#include "vizadu/view/view_ids.h"

namespace frame {
namespace {

// Which search dialog a kind opens.
enum class Recherche { kAucune, kEcritures, kComptes };

Recherche RechercheDuType(int kind)
{
    switch (kind) {
    case 0: case 3: case 12: case 16: case 17: return Recherche::kEcritures;
    case 1: case 2: case 4: case 5: case 23: return Recherche::kComptes;
    default: return Recherche::kAucune;
    }
}

}  // namespace

void CVedrinFrame::RefreshAfterFilter()
{
    if (m_doc == nullptr) return;
    if (vview::CVedrinView* view = View()) view->SetSelection(-1, -1, false);
    m_criteriaStepper.ClearSearchRun();
    m_doc->SetModifiedFlag(true);
    // The presentation is built again in place: the bars stay as they are, the views and the title
    // line show the new lines.
    ShowPresentationDocument(*m_doc, m_doc->GetPresentationKind());
    ForgetLoadedLine();
    SendMessageToDescendants(vview::kMsgPresentationChanged);
    SendMessageToDescendants(vview::kMsgRedrawOn);
    SendMessageToDescendants(vview::kMsgFontChange);
    SendMessageToDescendants(vview::kMsgEditLineChanged, static_cast<ui::WPARAM>(-1), -1);
    RefreshTitlePane();
    // The keys go on to the window the dialog left.
    if (ui::View* view = GetActiveView()) view->SetFocus();
}

void CVedrinFrame::CriteriaSearchStep(int direction, bool startOver)
{
    vview::CVedrinView* view = View();
    if (m_doc == nullptr || view == nullptr) return;
    if (startOver) {
        view->SetSelection(-1, -1, false);
        m_criteriaStepper.ClearSearchRun();
    }
    switch (RechercheDuType(m_doc->GetPresentationKind())) {
    case Recherche::kEcritures: {
        vfilter::EntryCriteriaSearch search(*m_doc, vfilter::CriteresDeLigne(vfilter::CriteresEcrituresSession()));
        m_criteriaStepper.SearchStep(direction, *view, &search);
        break;
    }
    case Recherche::kComptes: {
        vfilter::AccountCriteriaSearch search(*m_doc, vfilter::CriteresComptesSession());
        m_criteriaStepper.SearchStep(direction, *view, &search);
        break;
    }
    case Recherche::kAucune: break;
    }
}

void CVedrinFrame::RegisterFilterCommands()
{
    OnCommand(ID_SEL_CHOICE, [this] {
        TraceMessage("%s\n", "OnSelChoice");
        if (m_doc == nullptr) return;
        if (CommitEntryLine(0) > 1) return;
        int result = 0;
        {
            CEntryFocusGuard guard(this);
            result = vfilter::RunFilter(*m_doc, m_doc->GetPresentationKind(), ui::CurrentKeyState().shift);
        }
        if (result == vfilter::kFiltreOk) RefreshAfterFilter();
    });
    OnUpdateCommandUI(ID_SEL_CHOICE, [this](ui::CmdUI& cmd) {
        const bool multiple = m_doc == nullptr || m_doc->EntryRoad().GetStateMulti() != 0;
        const int kind = m_doc != nullptr ? m_doc->GetPresentationKind() : -1;
        cmd.Enable(!multiple && m_doc->GetFiltreModifiable(kind) != nullptr);
        cmd.SetCheck(m_doc != nullptr && IsPresentationFiltree(*m_doc, nullptr) ? 1 : 0);
    });

    OnCommand(ID_EDIT_SEARCH, [this] {
        TraceMessage("%s\n", "OnEditSearch");
        if (m_doc == nullptr) return;
        auto* app = dynamic_cast<vapp::CVedrinApp*>(ui::AfxGetApp());
        int depart = vfilter::kPasTout;
        {
            CEntryFocusGuard guard(this);
            switch (RechercheDuType(m_doc->GetPresentationKind())) {
            case Recherche::kEcritures: {
                if (app != nullptr) vfilter::CriteresEcrituresSession().depart = app->Settings().searchDirection;
                vfilter::CSearchDlg dialog(*m_doc, vfilter::CriteresEcrituresSession());
                if (dialog.DoModal() != ui::IDOK) return;
                vfilter::CriteresEcrituresSession() = dialog.criteres;
                depart = dialog.criteres.depart;
                if (app != nullptr) app->Settings().searchDirection = static_cast<std::int16_t>(depart);
                break;
            }
            case Recherche::kComptes: {
                if (app != nullptr) vfilter::CriteresComptesSession().depart = app->Settings().searchDirectionCpt;
                vfilter::CSearchCDlg dialog(vfilter::CriteresComptesSession());
                if (dialog.DoModal() != ui::IDOK) return;
                vfilter::CriteresComptesSession() = dialog.criteres;
                depart = dialog.criteres.depart;
                if (app != nullptr) app->Settings().searchDirectionCpt = static_cast<std::int16_t>(depart);
                break;
            }
            case Recherche::kAucune: return;
            }
        }
        if (depart != vfilter::kPasTout) CriteriaSearchStep(depart, true);
    });
    auto searchable = [this](ui::CmdUI& cmd) {
        const bool multiple = m_doc == nullptr || m_doc->EntryRoad().GetStateMulti() != 0;
        cmd.Enable(!multiple && RechercheDuType(m_doc->GetPresentationKind()) != Recherche::kAucune);
    };
    OnUpdateCommandUI(ID_EDIT_SEARCH, searchable);
    OnCommand(ID_SEL_NEXT, [this] {
        TraceMessage("%s\n", "OnSelNext");
        CriteriaSearchStep(0, false);
    });
    OnCommand(ID_SEL_PREV, [this] {
        TraceMessage("%s\n", "OnSelPrev");
        CriteriaSearchStep(1, false);
    });
    OnUpdateCommandUI(ID_SEL_NEXT, searchable);
    OnUpdateCommandUI(ID_SEL_PREV, searchable);
}

}  // namespace frame
