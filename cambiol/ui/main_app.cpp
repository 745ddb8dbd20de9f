#include "cambiol/ui/main_app.h"

#include "cambiol/res/cambiol_res.h"
#include "cambiol/startup.h"
#include "cambiol/table_folder.h"
#include "cambiol/ui/options_command.h"
#include "platform/base/clock.h"
#include "platform/ui/messages.h"
#include "platform/ui/services.h"

CMainApp::CMainApp(CMyCommandLineInfo info, std::string commandLine)
    : ui::WinApp("ExchangeRates"), info_(std::move(info)), commandLine_(std::move(commandLine)), instance_(info_.localPath) {}

CMainApp::~CMainApp() = default;

bool CMainApp::InitInstance() {
    CambiolSettings settings = CambiolSettings::FromRegistry();
    bool languageFromCommandLine = false;
    cambiol::res::SelectLanguage(ChooseLanguage(settings, info_, &languageFromCommandLine));
    const bool debug = settings.userKey.ReadInt("Settings", "Debug", 0) != 0;
    if (instance_.PreviousInstanceRunning()) {
        instance_.ActivatePreviousInstance();
        return false;
    }
    DocHooks hooks;
    hooks.showMessage = [](const std::string& text) { ui::AfxMessageBox(text, ui::MB_OK); };
    hooks.askYesNo = [](const std::string& text) { return ui::AfxMessageBox(text, ui::MB_YESNO) == ui::IDYES; };
    doc_ = std::make_unique<CMainDoc>(std::move(settings), info_.localPath, info_.fileArguments, hooks);
    if (!doc_->OnNewDocument()) {
        CTCCLister lister;
        if (!RunOptions(*doc_, lister) || !doc_->LoadTable()) return false;
    }
    frame_ = std::make_unique<CMainFrame>(*doc_);
    frame_->MoveWindow({0, 0, 1100, 600});
    frame_->SetLaunchInfo(languageFromCommandLine, commandLine_);
    if (!frame_->Build()) return false;
    SetMainWnd(frame_.get());
    frame_->SelectYear(static_cast<std::uint16_t>(plat::Now().year));
    instance_.TrackFirstInstanceRunning();
    if (!doc_->CheckFileAccess(commandLine_)) return false;
    if (debug) ui::AfxMessageBox("Command line:\n" + commandLine_, ui::MB_OK);
    doc_->UpdateTitle();
    return true;
}

int CMainApp::ExitInstance() {
    if (frame_) frame_->SaveOnClose();
    ui::WinApp::ExitInstance();
    return 0;
}
