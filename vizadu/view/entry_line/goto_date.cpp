/*
 * Asks for a date and moves the journal to it. The dialog starts from the date the document
 * remembers, reads the typed text with TextToDate, completed from the document's reference date,
 * and keeps the dialog open until the text is accepted. GotoDate then stores the date back and
 * asks the journal for the line.
 */
#include "vizadu/view/entry_line/goto_date.h"

#include "platform/ui/edit.h"
#include "vizadu/document/core/parts.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/document/services/input.h"
#include "vizadu/presentations/entry/quick_search.h"
#include "vizadu/text/date_text.h"
#include "vizadu/ui/error_messages.h"
#include "vizadu/view/entry_line/templates.h"

namespace ventry {

CGotoDateDlg::CGotoDateDlg(CVedrinDoc& doc)
    : ui::Dialog(TemplateOf(kTemplateDate)), date(doc.Blocs().recherche.dateCherchee), m_doc(doc)
{
}

bool CGotoDateDlg::OnInitDialog()
{
    std::string text;
    // A remembered date of 0 leaves the field empty.
    if (date != 0) vizui::DayToText(true, date, text);
    SetDlgItemText(kChampDate, text);
    return true;
}

void CGotoDateDlg::OnOK()
{
    std::int32_t day = 0;
    vizui::DayNumber completion = m_doc.GetReferenceDate();
    // A non-zero result is an error code: it is shown through showError or ErrorDialog, the field
    // is refocused with its text selected, and the dialog stays open.
    if (int error = TextToDate(m_doc, GetDlgItemText(kChampDate), day, true, nullptr, false, completion)) {
        if (showError) {
            showError(error);
        } else {
            vizui::ErrorDialog(static_cast<unsigned>(error));
        }
        if (auto* field = GetEdit(kChampDate)) {
            field->SetFocus();
            field->SetSel(0, -1);
        }
        return;
    }
    date = day;
    EndDialog(ui::IDOK);
}

int GotoDate(CVedrinDoc& doc, std::int32_t day)
{
    doc.Blocs().recherche.dateCherchee = day;
    switch (doc.GetPresentationKind()) {
    case presentation::kJournal: return entryline::FindLigneDate(doc, 0, day);
    default: return -1;
    }
}

}  // namespace ventry
