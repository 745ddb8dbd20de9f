// Document commands of the window beside the presentations: the next plan language, the special
// recalculation of the multiple entries, the chart's modification switch, the definitions and save
// that follow a file made from a model, and the items of the menus that never show in this program.
#include "libquessa/trace_file.h"
#include "platform/ui/command.h"
#include "vizadu/app/plan_languages.h"
#include "vizadu/app/vedrin_app.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/services/verification.h"
#include "platform/rc/module.h"
#include "platform/ui/services.h"
#include "vizadu/engine/core/moves.h"
#include "vizadu/frame/vedrin_frame.h"
#include "vizadu/res/resource.h"
#include "vizadu/view/entry_line/entry_line.h"
#include "vizadu/view/pane_bars.h"

namespace frame {
namespace {

constexpr int kLangueSuivante = 33120;  // Ctrl+Alt+Shift+L
constexpr int kIdsAucunProbleme = 41472;

}  // namespace

void CVedrinFrame::RefreshAfterLanguage()
{
    if (m_kindShown < 0) return;
    // The shown kind again from the current state, without its page or a history step.
    ShowPresentation(m_kindShown, 0, 1, 1, 1);
}

void CVedrinFrame::RegisterDocumentCommands()
{
    OnCommand(kLangueSuivante, [this] {
        if (m_doc == nullptr) return;
        vapp::CLangueTable table(m_doc->Blocs().langues);
        table.NextLangue();
        m_doc->SetLangueCourante(table.GetCurrent());
        RefreshAfterLanguage();
    });
    OnUpdateCommandUI(kLangueSuivante, [this](ui::CmdUI& cmd) {
        cmd.Enable(m_doc != nullptr && m_doc->Blocs().langues.nombre > 1);
    });

    OnCommand(ID_VIZADU_RECALCULERSPEC, [this] {
        TraceMessage("%s\n", "OnVizaduRecalculerspec");
        if (m_doc == nullptr || m_doc->GetVizadu() == nullptr) return;
        vedrin_multiples_recalcule(m_doc->GetVizadu());
        m_doc->SetModifiedKind(0);
        m_doc->EcrituresErronees() = false;
        RedrawRows(-1);
    });
    OnUpdateCommandUI(ID_VIZADU_RECALCULERSPEC, [this](ui::CmdUI& cmd) {
        cmd.Enable(m_doc != nullptr && m_doc->EcrituresErronees());
    });

    // "Modifier" of the chart's title bar: the chart may be changed from now on.
    OnCommand(ID_MODIFIER, [this] {
        if (m_doc == nullptr) return;
        m_modificationPlan = 1;
        // The entry line tells from now on what it is editing.
        m_doc->EntryRoad().Saisie().editionActive = 1;
        if (m_wndPres != nullptr) {
            m_wndPres->SetChartEditing(true);
            m_wndPres->OnSysColorChange();  // hides the button
            m_wndPres->Invalidate();
        }
        if (auto* line = JournalEntryLine()) line->ResetLine();
    });

    // The verification of the books: its report, or that nothing was found.
    OnCommand(ID_VERIFICATION_COMPTABILITE, [this] {
        if (m_doc == nullptr || m_doc->GetVizadu() == nullptr) return;
        CEntryFocusGuard guard(this);
        std::string report;
        if (VerifieVizadubilite(*m_doc, report))
            ui::AfxMessageBox(report, ui::MB_OK | ui::MB_ICONWARNING);
        else
            ui::AfxMessageBox(rc::LoadString(kIdsAucunProbleme), ui::MB_OK | ui::MB_ICONINFORMATION);
    });

    // Posted after a new file was made from a model: the file's definitions, then a save that asks for
    // the new file's own name; the QM mode saves under the name its command line gave.
    OnCommand(ID_DEFINITIONS_PUIS_ENREGISTRER, [this] {
        if (m_doc == nullptr) return;
        ExecuteCommand(ID_DEFINITIONS);
        const auto* app = dynamic_cast<vapp::CVedrinApp*>(ui::AfxGetApp());
        ExecuteCommand(app != nullptr && app->IsQMMode() ? ID_FILE_SAVE : ID_FILE_SAVE_AS);
    });

    // Items this program never shows: the verification runs only when the command is sent to the
    // window, and the special tables and the spreadsheet command have no action here.
    for (int id : {ID_VERIFICATION_COMPTABILITE, ID_EDITER_TABLEAUX_SPECIAUX, ID_TABLEUR})
        OnUpdateCommandUI(id, [](ui::CmdUI& cmd) { cmd.RemoveItem(); });
}

}  // namespace frame
