// The About box: the program's version, its copyright line, and a button that opens the page of the
// official monthly rates in the browser.
#pragma once

#include <string>

#include "cambiol/ui/auto_close_dialog.h"

class CAboutDlg : public CAutoCloseDialog {
public:
    // siteAddress: the start of the page's address; the language letter of the texts completes it.
    CAboutDlg(std::string siteAddress, ui::Window* owner = nullptr);
    // The page the button opens.
    std::string SiteUrl() const;

protected:
    bool OnInitDialog() override;

private:
    std::string siteAddress_;
};
