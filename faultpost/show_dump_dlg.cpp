/*
 * Shows a crash report file as text in a read-only viewer dialog. The constructor builds the
 * dialog from the IDD_SHOW_DUMP template and keeps the report path, the software name and a
 * language object it does not own. OnInitDialog then translates the close button, sets the report
 * font, sets the title and loads the text.
 */
#include "faultpost/show_dump_dlg.h"

#include <fstream>
#include <iterator>

#include "faultpost/res/resource.h"
#include "platform/rc/module.h"
#include "platform/ui/messages.h"

namespace {

// The Cancel button's caption is translated through TranslateDialog with this table, which is why
// the viewer's close button follows the chosen language.
const TranslationPair kViewerTable[] = {{ui::IDCANCEL, 216}, {0, 0}};

}  // namespace

CShowDumpDlg::CShowDumpDlg(std::string reportFile, std::string software, const CModLangDialog* lang, ui::Window* owner)
    : ui::Dialog(*rc::FindDialog(IDD_SHOW_DUMP), owner),
      m_strReportFile(std::move(reportFile)),
      m_strSoftware(std::move(software)),
      m_pLang(lang) {}

bool CShowDumpDlg::OnInitDialog() {
    ui::Dialog::OnInitDialog();
    m_pLang->TranslateDialog(*this, kViewerTable);
    if (ui::Window* text = GetDlgItem(IDC_DESCRIPTION)) {
        ui::Font font = text->GetFont();
        font.weight = 400;
        font.face = "Courier New";
        text->SetFont(font);
    }
    SetWindowText(m_strSoftware + " - " + m_pLang->LoadString(IDS_REPORT_TITLE));
    // If the file cannot be opened, the field keeps whatever text the dialog template gives it.
    std::ifstream in(m_strReportFile, std::ios::binary);
    if (in) {
        std::string report{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // The text is cut at the first NUL byte. When there is none, find returns npos and substr
        // keeps the whole report.
        SetDlgItemText(IDC_DESCRIPTION, report.substr(0, report.find('\0')));
    }
    return true;
}
