// The developers' commands of the document window: the debug display, shown in the menu only while
// Ctrl, Alt and Shift are held or while it is on, and the diagnostics dialog with its crash test,
// which answers only while the debug display is on, so that no key combination alone can end the
// program.
#include "libquessa/trace_file.h"
#include "platform/ui/command.h"
#include "platform/ui/input.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/frame/vedrin_frame.h"
#include "vizadu/lifecycle/attachment_books.h"
#include "vizadu/res/resource.h"
#include "vizadu/ui/about_dialog.h"
#include "vizadu/view/view_ids.h"

namespace frame {
namespace {

// What the diagnostics dialog shows of the books. Their attachments have one storage form here (the
// folder beside the file), so there is nothing to convert between forms.
class BooksDiagnostics : public vizui::DiagnosticsDocument {
public:
    explicit BooksDiagnostics(CVedrinDoc& doc) : m_doc(doc) {}
    bool HaveAttachments() const override { return lifecycle::HaveAttachments(m_doc); }
    bool HaveAttachmentsNew() const override { return lifecycle::HaveAttachments(m_doc); }
    int FormatRead() const override { return m_doc.Fichier().formatRead; }
    void ConvertAttachments(bool) override {}

private:
    CVedrinDoc& m_doc;
};

}  // namespace

void CVedrinFrame::RegisterDebugCommands()
{
    OnCommand(ID_MODE_DEBUG, [this] {
        if (m_doc == nullptr) return;
        m_doc->Etat().modeDebug = m_doc->Etat().modeDebug != 0 ? 0 : 1;
        SendMessageToDescendants(vview::kMsgRedrawOn, 0, 0);
        InvalidateViews(*m_doc, 0);
    });
    OnUpdateCommandUI(ID_MODE_DEBUG, [this](ui::CmdUI& cmd) {
        const ui::KeyModifiers keys = ui::CurrentKeyState();
        const bool on = m_doc != nullptr && m_doc->Etat().modeDebug != 0;
        if (!on && !(keys.control && keys.alt && keys.shift)) {
            cmd.RemoveItem();
            return;
        }
        cmd.SetCheck(on ? 1 : 0);
    });

    OnCommand(ID_TEST_CORVANT, [this] {
        if (m_doc == nullptr || m_doc->Etat().modeDebug == 0) return;
        TraceMessage("%s\n", "OnTestCorvant");
        BooksDiagnostics books(*m_doc);
        vizui::CZZTestDlg dlg(&books, this);
        dlg.DoModal();
        RecreateBars();
        RecalcLayout();
    });
    OnUpdateCommandUI(ID_TEST_CORVANT, [this](ui::CmdUI& cmd) {
        if (m_doc == nullptr || m_doc->Etat().modeDebug == 0) cmd.RemoveItem();
        else cmd.Enable(true);
    });
}

}  // namespace frame
