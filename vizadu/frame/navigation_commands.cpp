// The document window's commands that move the edited line up or down (alone or with its whole
// multiple entry), step the account statement to the next or previous account, and give the keypad's
// "*" and "/" to the entry line, with their update rules.
#include "libquessa/trace_file.h"
#include "platform/ui/command.h"
#include "vizadu/document/chart/chart_state.h"
#include "vizadu/document/chart/queries.h"
#include "vizadu/document/chart/renumbering.h"
#include "vizadu/document/core/parts.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/ptrlist.h"
#include "vizadu/engine/core/records.h"
#include "vizadu/frame/presentation_kinds.h"
#include "vizadu/frame/vedrin_frame.h"
#include "vizadu/res/resource.h"
#include "vizadu/view/document_view.h"
#include "vizadu/view/entry_line/entry_line.h"

namespace frame {

namespace {

// Moves inside a multiple entry (the line alone) or with the whole multiple entry.
constexpr int kDansMultiple = 1, kMultipleEntiere = 0;

struct Deplacement {
    int command;
    const char* trace;
    int step;
    bool whole;
};
constexpr Deplacement kDeplacements[] = {
    {ID_ECRIT_DOWN, "OnEcritDown", 1, false},
    {ID_ECRIT_UP, "OnEcritUp", -1, false},
    {ID_ECRIT_MULTI_DOWN, "OnEcritMultiDown", 1, true},
    {ID_ECRIT_MULTI_UP, "OnEcritMultiUp", -1, true},
};

}  // namespace

int CVedrinFrame::LigneADeplacer() const
{
    const vview::CVedrinView* view = View();
    if (view == nullptr) return -1;
    return view->GetEditLastLine() >= 0 ? view->GetEditLastLine() : view->GetSelLast();
}

void CVedrinFrame::RegisterNavigationCommands()
{
    for (const Deplacement& move : kDeplacements) {
        OnCommand(move.command, [this, move] {
            TraceMessage("%s\n", move.trace);
            const int line = LigneADeplacer();
            if (m_doc == nullptr || line < 0) return;
            const int moved = MoveEcriture(*m_doc, line, move.step, move.whole);
            if (moved == 0) return;
            if (vview::CVedrinView* view = View()) {
                view->SetSelection(line + moved, line + moved, false);
                view->ScrollToLine(line + moved, true);
            }
            RedrawRows(-1);
        });
        OnUpdateCommandUI(move.command, [this, move](ui::CmdUI& cmd) {
            const int line = LigneADeplacer();
            bool enable = m_doc != nullptr && line >= 0 && !m_doc->IsReadOnly();
            if (enable && move.whole) {
                const auto* entry = m_doc->Selection() != nullptr
                                        ? static_cast<const Ecriture*>(PtrListAt(m_doc->Selection(), line))
                                        : nullptr;
                enable = m_doc->GetPresentationKind() == kind::kJournal && entry != nullptr && entry->multiple != 0;
            }
            cmd.Enable(enable &&
                       m_doc->CanMoveLigne(line, move.step, move.whole ? kMultipleEntiere : kDansMultiple) != 0);
        });
    }

    // The statement steps to the next or previous account that may be shown, by the extract's choices.
    for (const auto& [command, step] : {std::pair{ID_EXTRAIT_SUIVANT, 1}, std::pair{ID_EXTRAIT_PRECEDENT, -1}}) {
        OnCommand(command, [this, step] {
            if (m_doc == nullptr || m_doc->GetPresentationKind() != presentation::kExtrait) return;
            if (FindCompteExtraitSuivant(*m_doc, step, m_doc->ChartState().feuilletageExtrait)) ShowPresentation(presentation::kExtrait);
        });
    }

    for (const auto& [command, multiply] : {std::pair{ID_NUMPAD_NEXT, true}, std::pair{ID_NUMPAD_PREV, false}}) {
        OnCommand(command, [this, multiply] {
            TraceMessage("%s\n", multiply ? "OnNumpadNext" : "OnNumpadPrev");
            if (m_doc == nullptr || !m_doc->IsPresentationSaisie()) return;
            if (auto* line = dynamic_cast<ventry::CVedrinWdoDown*>(m_wndDown)) line->KeypadKey(multiply);
        });
    }
}

}  // namespace frame
