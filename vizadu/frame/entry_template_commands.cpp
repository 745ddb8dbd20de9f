// The document window's commands of the entry templates and the standard labels: Ctrl+M chooses a
// template for the journal's entry line, Ctrl+0 to Ctrl+9 apply a template or give a standard label by
// its shortcut, and "Ecritures modèles..." defines the templates.
#include "libquessa/trace_file.h"
#include "platform/ui/command.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/frame/presentation_kinds.h"
#include "vizadu/frame/vedrin_frame.h"
#include "vizadu/res/resource.h"
#include "vizadu/view/entry_line/entry_line.h"
#include "vizadu/view/entry_line/template_commands.h"

namespace frame {
namespace {

constexpr int kCommandeChiffre0 = 32814;  // Ctrl+0; Ctrl+9 is 32823
constexpr int kChiffres = 10;

}  // namespace

void CVedrinFrame::RegisterTemplateCommands()
{
    // The journal's entry line while the user may type into it.
    auto ligne = [this]() -> ventry::CVedrinWdoDown* {
        if (m_doc == nullptr || m_kindShown != kind::kJournal || m_entryReadOnly) return nullptr;
        return dynamic_cast<ventry::CVedrinWdoDown*>(m_wndDown);
    };
    OnCommand(ID_EDIT_MODELE, [this, ligne] {
        TraceMessage("OnEditModele\n");
        if (ventry::CVedrinWdoDown* line = ligne()) {
            CEntryFocusGuard guard(this);
            guard.Cancel();  // the choice puts the focus where the template says
            ventry::ChoisitModele(*m_doc, *line);
        }
    });
    OnUpdateCommandUI(ID_EDIT_MODELE, [ligne](ui::CmdUI& cmd) { cmd.Enable(ligne() != nullptr); });
    for (int digit = 0; digit < kChiffres; ++digit) {
        OnCommand(kCommandeChiffre0 + digit, [ligne, digit] {
            if (ventry::CVedrinWdoDown* line = ligne()) line->ApplyShortcut(digit);
        });
        OnUpdateCommandUI(kCommandeChiffre0 + digit, [ligne](ui::CmdUI& cmd) { cmd.Enable(ligne() != nullptr); });
    }
    OnCommand(ID_DEF_ECRIT_MODELES, [this] {
        TraceMessage("OnDefEcritModeles\n");
        if (m_doc == nullptr) return;
        CEntryFocusGuard guard(this);
        ventry::DefinitModeles(*m_doc);
    });
    OnUpdateCommandUI(ID_DEF_ECRIT_MODELES, [this](ui::CmdUI& cmd) { cmd.Enable(m_doc != nullptr && !m_doc->IsReadOnly()); });
}

}  // namespace frame
