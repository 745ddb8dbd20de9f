// Commands of the document window that the frame runs itself around the options: the copy of the
// shown presentation to the clipboard as text, and the account syntax and the account natures of the
// municipal mode.
#include <algorithm>

#include "libquessa/trace_file.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/command.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/services/rights.h"
#include "vizadu/document/chart/natures.h"
#include "vizadu/frame/account_syntax_dialog.h"
#include "vizadu/frame/natures_dialog.h"
#include "vizadu/params/program_mode.h"
#include "vizadu/frame/vedrin_frame.h"
#include "vizadu/res/resource.h"
#include "vizadu/text/small_collections.h"
#include "vizadu/view/presentation_text.h"

namespace frame {

void CVedrinFrame::RegisterOptionCommands()
{
    OnCommand(ID_EDIT_COPYSPEC, [this] {
        TraceMessage("%s\n", "OnEditCopyspec");
        if (m_doc == nullptr) return;
        vizui::CClipboardText buffer;
        vview::WritePresentationText(*m_doc, buffer);
        buffer.Close([](const std::string& text) {
            ui::CurrentClipboard().SetText(text);
            return true;
        });
    });
    // The journal and its balance show amounts only to a password that may see balances.
    OnUpdateCommandUI(ID_EDIT_COPYSPEC, [this](ui::CmdUI& cmd) {
        const int kind = m_doc != nullptr ? m_doc->GetPresentationKind() : -1;
        cmd.Enable(m_doc != nullptr && ((kind != kind::kJournal && kind != kind::kBalanceJournal) || CanSeeSoldes(*m_doc)));
    });

    // The account syntax: stored, and the document modified, only on OK.
    OnCommand(ID_OPTIONS_DEFSYNT, [this] {
        TraceMessage("%s\n", "OnOptionsDefsynt");
        if (m_doc == nullptr) return;
        CEntryFocusGuard guard(this);
        CCompteSyntDlg dialog(m_doc->Syntaxe());
        if (dialog.DoModal() != ui::IDOK) return;
        m_doc->Syntaxe() = dialog.syntaxe;
        m_doc->SetModifiedFlag(true);
    });
    OnUpdateCommandUI(ID_OPTIONS_DEFSYNT, [this](ui::CmdUI& cmd) {
        if (!vizadu::IsNMC()) cmd.RemoveItem();
        cmd.Enable(m_doc != nullptr && vizadu::IsNMC());
    });

    // The natures: the list changes at once; the prefixes, covered groups and depth are stored, and the
    // document marked modified, when the dialog is closed with "Fermer". A list changed before the
    // close box still marks the document, so that the change is saved.
    OnCommand(ID_OPTIONS_DEFNATURES, [this] {
        TraceMessage("%s\n", "OnOptionsDefnatures");
        if (m_doc == nullptr) return;
        CEntryFocusGuard guard(this);
        CVedrinDoc& doc = *m_doc;
        CNatDlg dialog(doc);
        dialog.m_strPrefixe = doc.Etat().prefixesClasses;
        for (std::size_t i = 0; i < dialog.m_bControleGroupe.size(); ++i)
            dialog.m_bControleGroupe[i] = doc.ChartState().controleNatures[i];
        dialog.m_nProfondeur = std::clamp(doc.Reglages().fichier.profondeurNatures - 3, 0, 1);
        const bool ok = dialog.DoModal() == ui::IDOK;
        if (ok) {
            doc.Etat().prefixesClasses = dialog.m_strPrefixe;
            for (std::size_t i = 0; i < dialog.m_strPrefixe.size(); ++i)
                doc.Etat().chiffresClasses[i] = dialog.m_strPrefixe[i].empty() ? '\0' : dialog.m_strPrefixe[i].front();
            for (std::size_t i = 0; i < dialog.m_bControleGroupe.size(); ++i)
                doc.ChartState().controleNatures[i] = dialog.m_bControleGroupe[i];
            doc.Reglages().fichier.profondeurNatures = dialog.m_nProfondeur + 3;
        }
        if (ok || dialog.m_listeModifiee) doc.SetModifiedKind(9);
        MarkNaturesUsage(doc);
        ComputeNatureDepth(doc);
    });
    OnUpdateCommandUI(ID_OPTIONS_DEFNATURES, [this](ui::CmdUI& cmd) {
        if (!vizadu::IsNMC()) cmd.RemoveItem();
        cmd.Enable(m_doc != nullptr && vizadu::IsNMC());
    });
}

}  // namespace frame
