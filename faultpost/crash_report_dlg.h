// The report dialog: tells the user that the program has to close, takes a description and contact
// details, shows the report on request and sends it, or closes without touching anything.
#pragma once

#include <string>

#include "faultpost/mod_lang_dialog.h"
#include "faultpost/pack_and_send.h"
#include "platform/ui/dialog.h"

class CCrashReportDlg : public ui::Dialog {
public:
    explicit CCrashReportDlg(SendPlace place, ui::Window* owner = nullptr);

    void DoDataExchange(ui::DataExchange& dx) override;
    bool OnInitDialog() override;
    // "Send": packs and posts the report, tells the outcome, ends the dialog.
    void OnOK() override;
    // "Do not send", Escape and the close box: the dialog ends and the report stays as it is.
    void OnCancel() override;

    std::string m_strDescription;
    std::string m_strLanguage;
    std::string m_strOwnerWindow;  // the crashed program's window; its centre has no meaning here
    std::string m_strSoftware;
    std::string m_strProgram;
    std::string m_strReportFile;
    std::string m_strDumpFile;
    std::string m_strExtraFile;
    std::string m_strSubject;
    std::string m_strLineCounts;
    int m_bSendAlways = 0;
    CModLangDialog m_lang;
    std::string m_strMail;
    std::string m_strName;
    std::string m_strPhone;

protected:
    std::unique_ptr<ui::Window> CreateControl(const rc::ControlTemplate& control) override;

private:
    void OnShowReport();
    void SendReport();

    SendPlace m_place;
};
