// The interactive run of Cambiol: the language, the one instance per table, the document with its
// table (or the Options dialog when the table cannot be read), and the main window.
#pragma once

#include <memory>
#include <string>

#include "cambiol/command_line.h"
#include "cambiol/instance_checker.h"
#include "cambiol/main_doc.h"
#include "cambiol/ui/main_frame.h"
#include "platform/ui/application.h"

class CMainApp : public ui::WinApp {
public:
    CMainApp(CMyCommandLineInfo info, std::string commandLine);
    ~CMainApp() override;

    bool InitInstance() override;
    int ExitInstance() override;

private:
    CMyCommandLineInfo info_;
    std::string commandLine_;
    CInstanceChecker instance_;
    std::unique_ptr<CMainDoc> doc_;
    std::unique_ptr<CMainFrame> frame_;
};
