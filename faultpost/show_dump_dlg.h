// The report viewer: the text report in a read-only field in Courier New.
#pragma once

#include <string>

#include "faultpost/mod_lang_dialog.h"
#include "platform/ui/dialog.h"

class CShowDumpDlg : public ui::Dialog {
public:
    CShowDumpDlg(std::string reportFile, std::string software, const CModLangDialog* lang, ui::Window* owner = nullptr);
    bool OnInitDialog() override;

    std::string m_strReportFile;
    std::string m_strSoftware;

private:
    const CModLangDialog* m_pLang;
};
