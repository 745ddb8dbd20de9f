// Commands of the document window that the frame runs itself around the options: the copy of the
// shown presentation to the clipboard as text.
#include "libquessa/trace_file.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/command.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/services/rights.h"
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
}

}  // namespace frame
