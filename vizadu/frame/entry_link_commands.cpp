// The entry of a clicked row in the document-management link: the item carries the link's menu text
// expanded for the entry and opens its document, asking this user before settings they never
// confirmed run; and the municipal account assistant, which this program does not have.
#include <vector>

#include "libquessa/trace_file.h"
#include "platform/rc/module.h"
#include "platform/ui/command.h"
#include "platform/ui/services.h"
#include "vizadu/app/vedrin_app.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/periphery/document_link.h"
#include "vizadu/frame/vedrin_frame.h"
#include "vizadu/res/resource.h"

namespace frame {
namespace {

// A menu text that starts with this character offers the command also for entries without a piece.
constexpr char kGedSansPiece = '\x01';

// Shows the program and arguments of settings not yet confirmed; true to run them.
bool ConfirmeLancement(const std::vector<std::string>& argv)
{
    std::string text = rc::LoadString(IDS_GED_CONFIRM) + "\n";
    for (const std::string& arg : argv) text += "\n" + arg;
    return ui::AfxMessageBox(text, ui::MB_YESNO | ui::MB_ICONQUESTION | ui::MB_DEFBUTTON2) == ui::IDYES;
}

}  // namespace

const Ecriture* CVedrinFrame::GetContextEcriture() const
{
    return m_clicked.ecriture != nullptr ? m_clicked.ecriture->GetOriginal() : nullptr;
}

void CVedrinFrame::RegisterEntryLinkCommands()
{
    OnCommand(ID_OUVRE_DOCUMENT_GED, [this] {
        const Ecriture* entry = GetContextEcriture();
        if (m_doc == nullptr || entry == nullptr || m_doc->Ged().actif == 0) return;
        GedServices services;
        services.message = [](const std::string& text) { ui::AfxMessageBox(text, ui::MB_OK | ui::MB_ICONWARNING); };
        services.confirme = ConfirmeLancement;
        services.fichierId = m_doc->Blocs().textes.guid;
        GedConfirmationsUtilisateur().Branche(services);
        OuvreDocumentGED(*m_doc, *entry, services);
    });
    OnUpdateCommandUI(ID_OUVRE_DOCUMENT_GED, [this](ui::CmdUI& cmd) {
        if (m_doc == nullptr || m_doc->Ged().actif == 0) {
            cmd.RemoveItem();
            return;
        }
        const Ecriture* entry = GetContextEcriture();
        if (entry == nullptr) {
            cmd.Enable(false);
            return;
        }
        std::string text = m_doc->Ged().nomMenu;
        const bool sansPiece = !text.empty() && text.front() == kGedSansPiece;
        if (sansPiece) text.erase(0, 1);
        GetCheminGED(*m_doc, text, *entry, nullptr);
        if (!text.empty()) cmd.SetText(text);
        cmd.Enable(entry->piece[0] != 0 || sansPiece);
    });

    // The municipal chart's account assistant is no part of this program: outside the municipal mode
    // the item goes, in it the item stays disabled.
    OnUpdateCommandUI(ID_CREATION_COMPTES_ASSISTEE, [](ui::CmdUI& cmd) {
        const auto* app = dynamic_cast<vapp::CVedrinApp*>(ui::AfxGetApp());
        if (app == nullptr || !app->IsNMC()) cmd.RemoveItem();
        else cmd.Enable(false);
    });
}

}  // namespace frame
