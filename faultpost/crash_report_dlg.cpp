/*
 * Runs the report dialog. The constructor ties the link control's click to the report viewer.
 * OnInitDialog translates the controls and puts the software name into the headline and the window
 * title. Send goes through SendReport, which reads the fields back, hands them to
 * PackAndSendReport, shows the outcome and ends the dialog. The public string fields must be
 * filled before DoModal, because OnInitDialog and SendReport read them.
 */
#include "faultpost/crash_report_dlg.h"

#include <charconv>

#include "faultpost/link_control.h"
#include "faultpost/res/resource.h"
#include "faultpost/show_dump_dlg.h"
#include "faultpost/split_list.h"
#include "libquessa/wine.h"
#include "platform/rc/module.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/messages.h"
#include "platform/ui/services.h"

namespace {

// TranslateDialog walks this table until it reaches a control id of 0, so the closing {0, 0} pair
// must stay last.
const TranslationPair kReportTable[] = {
    {IDC_HEADLINE, 210}, {IDC_EXPLANATION, 211}, {IDC_INVITATION, 212}, {ui::IDOK, 213},        {ui::IDCANCEL, 214},
    {IDC_SHOW_REPORT, 215}, {IDC_NAME_LABEL, 219}, {IDC_MAIL_LABEL, 220}, {IDC_PHONE_LABEL, 221}, {0, 0}};

constexpr int kDescriptionLimit = 4000;

// A decimal count as the line-count field gives it: leading blanks, a sign and the digits that
// follow; 0 when no digit comes.
int ParseCount(const std::string& text) {
    // std::from_chars does not accept '+', so the blanks and a leading plus are skipped here,
    // while a minus passes on: " +12" gives 12, "-3" gives -3 and "x" leaves 0.
    std::size_t at = text.find_first_not_of(" \t");
    if (at == std::string::npos)
        return 0;
    if (text[at] == '+')
        ++at;
    int value = 0;
    std::from_chars(text.data() + at, text.data() + text.size(), value);
    return value;
}

void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    // The search resumes after the inserted text, so a replacement that contains the mark is not
    // replaced again.
    for (std::size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += with.size())
        text.replace(at, what.size(), with);
}

}  // namespace

CCrashReportDlg::CCrashReportDlg(SendPlace place, ui::Window* owner)
    : ui::Dialog(*rc::FindDialog(IDD_CRASH_REPORT), owner), m_place(std::move(place)) {
    OnControlNotify(IDC_SHOW_REPORT, ui::NM_CLICK, [this](ui::NMHDR&) {
        OnShowReport();
        return 0;
    });
}

std::unique_ptr<ui::Window> CCrashReportDlg::CreateControl(const rc::ControlTemplate& control) {
    // Template controls of the link class become CLinkControl with the hand cursor; every other
    // class goes to the base dialog.
    if (control.className == CLinkControl::kClassName) {
        auto link = std::make_unique<CLinkControl>();
        link->SetCursorId(ui::IDC_HAND);
        return link;
    }
    return ui::Dialog::CreateControl(control);
}

void CCrashReportDlg::DoDataExchange(ui::DataExchange& dx) {
    ui::DDX_Text(dx, IDC_DESCRIPTION, m_strDescription);
    // A description over 4000 characters fails validation, so UpdateData(true) in SendReport
    // answers false and nothing is sent.
    ui::DDV_MaxChars(dx, m_strDescription, kDescriptionLimit);
    ui::DDX_Text(dx, IDC_MAIL, m_strMail);
    ui::DDX_Text(dx, IDC_NAME, m_strName);
    ui::DDX_Text(dx, IDC_PHONE, m_strPhone);
}

bool CCrashReportDlg::OnInitDialog() {
    ui::Dialog::OnInitDialog();
    if (ui::Window* headline = GetDlgItem(IDC_HEADLINE)) {
        ui::Font bold = headline->GetFont();
        bold.weight = 700;
        if (HasWineVersionExport())
            bold.face = "Arial";
        headline->SetFont(bold);
    }
    m_lang.SetLanguage(m_strLanguage);
    m_lang.TranslateDialog(*this, kReportTable);
    std::string headline = GetDlgItemText(IDC_HEADLINE);
    ReplaceAll(headline, "%software%", m_strSoftware);
    SetDlgItemText(IDC_HEADLINE, headline);
    SetWindowText(m_strSoftware);
    return true;
}

void CCrashReportDlg::OnShowReport() {
    CShowDumpDlg viewer(m_strReportFile, m_strSoftware, &m_lang, this);
    viewer.DoModal();
}

void CCrashReportDlg::OnOK() { SendReport(); }

void CCrashReportDlg::OnCancel() { EndDialog(ui::IDCANCEL); }

void CCrashReportDlg::SendReport() {
    if (!UpdateData(true))
        return;
    // The line-count field must read "head,tail". Any other number of parts leaves both counts 0,
    // and PackAndSendReport then writes no body file.
    SplitList counts;
    counts.Split(m_strLineCounts, ",");
    int head = 0;
    int tail = 0;
    if (counts.size() == 2) {
        head = ParseCount(counts[0]);
        tail = ParseCount(counts[1]);
    }
    // Name, mail and phone travel inside the description. The appended text alone is longer than
    // two characters, so a send from here always packs the description file.
    m_strDescription += "\n\nName: " + m_strName;
    m_strDescription += "\nMail: " + m_strMail;
    m_strDescription += "\nTel: " + m_strPhone;
    std::string error;
    int status = 0;
    const int sent = PackAndSendReport(m_place, m_strReportFile, m_strDumpFile, m_strExtraFile,
                                       head, tail, m_strSubject, m_strDescription, error, status);
    std::string message;
    if (sent) {
        message = m_lang.LoadString(IDS_SENT);
    } else {
        message = m_lang.LoadString(IDS_NOT_SENT);
        ReplaceAll(message, "%s", error);
    }
    // Both buttons are disabled before the message box, so neither can be pressed while the
    // outcome shows. The dialog ends with IDOK whether or not the send succeeded.
    EnableDlgItem(ui::IDOK, false);
    EnableDlgItem(ui::IDCANCEL, false);
    ui::MessageBoxRequest box;
    box.text = message;
    box.caption = m_strSoftware;
    box.type = ui::MB_OK | ui::MB_ICONINFORMATION;
    ui::CurrentServices().MessageBox(this, box);
    EndDialog(ui::IDOK);
}
