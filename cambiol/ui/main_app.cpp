/*
 * The application object. InitInstance picks the language, hands over to an instance that is
 * already running, builds the document with message-box hooks, and falls back to the Options
 * dialog when no table can be opened. It then builds, places and shows the main frame; returning
 * false from InitInstance ends the run. ExitInstance has the frame save its state.
 */
#include "cambiol/ui/main_app.h"

#include "cambiol/res/cambiol_res.h"
#include "cambiol/startup.h"
#include "cambiol/table_folder.h"
#include "cambiol/ui/options_command.h"
#include "cambiol/utilities.h"
#include "platform/base/clock.h"
#include "platform/ui/messages.h"
#include "platform/ui/services.h"

namespace {

// The window's place as the last run left it: "WindowPos" holds ten numbers, the last four the normal
// rectangle; anything less gives the standard place.
ui::Rect SavedPlacement(const CambiolSettings& settings) {
    const ui::Rect standard{0, 0, 1100, 600};
    const std::vector<std::string> parts = SplitText(settings.userKey.ReadString("Settings", "WindowPos", ""), ',');
    // Anything other than exactly ten comma-separated parts gives the standard place.
    if (parts.size() != 10) return standard;
    int values[4] = {};
    for (int i = 0; i < 4; ++i) {
        const std::string& text = parts[static_cast<std::size_t>(6 + i)];
        // An optional leading minus, then digits only, seven characters at most in all; a lone "-"
        // is refused.
        std::size_t at = text.size() > 0 && text[0] == '-' ? 1 : 0;
        if (at == text.size() || text.size() > 7 || text.find_first_not_of("0123456789", at) != std::string::npos)
            return standard;
        values[i] = std::stoi(text);
    }
    const ui::Rect saved{values[0], values[1], values[2], values[3]};
    // A saved rectangle of 100 pixels or less in width or height gives the standard place.
    return saved.Width() > 100 && saved.Height() > 100 ? saved : standard;
}

}  // namespace

CMainApp::CMainApp(CMyCommandLineInfo info, std::string commandLine)
    : ui::WinApp("ExchangeRates"), info_(std::move(info)), commandLine_(std::move(commandLine)), instance_(info_.localPath) {}

CMainApp::~CMainApp() = default;

bool CMainApp::InitInstance() {
    CambiolSettings settings = CambiolSettings::FromRegistry();
    bool languageFromCommandLine = false;
    // The language is chosen before any resource text is loaded, because the messages and dialogs
    // below come from its resources.
    cambiol::res::SelectLanguage(ChooseLanguage(settings, info_, &languageFromCommandLine));
    const bool debug = settings.userKey.ReadInt("Settings", "Debug", 0) != 0;
    // A second launch brings the first instance forward and ends.
    if (instance_.PreviousInstanceRunning()) {
        instance_.ActivatePreviousInstance();
        return false;
    }
    DocHooks hooks;
    hooks.showMessage = [](const std::string& text) { ui::AfxMessageBox(text, ui::MB_OK); };
    hooks.askYesNo = [](const std::string& text) { return ui::AfxMessageBox(text, ui::MB_YESNO) == ui::IDYES; };
    doc_ = std::make_unique<CMainDoc>(std::move(settings), info_.localPath, info_.fileArguments, hooks);
    // When no table opens, the Options dialog can choose another one; cancelling it or a failed
    // load ends the run.
    if (!doc_->OnNewDocument()) {
        CTCCLister lister;
        if (!RunOptions(*doc_, lister) || !doc_->LoadTable()) return false;
    }
    frame_ = std::make_unique<CMainFrame>(*doc_);
    // The window is placed before Build creates its children.
    frame_->MoveWindow(SavedPlacement(doc_->Settings()));
    frame_->SetLaunchInfo(languageFromCommandLine, commandLine_);
    if (!frame_->Build()) return false;
    SetMainWnd(frame_.get());
    // The current calendar year is asked for; SelectYear falls back to the table's last year when
    // that year is unknown.
    frame_->SelectYear(static_cast<std::uint16_t>(plat::Now().year));
    instance_.TrackFirstInstanceRunning();
    // A failed access check ends the run even after the frame is built.
    if (!doc_->CheckFileAccess(commandLine_)) return false;
    if (debug) ui::AfxMessageBox("Command line:\n" + commandLine_, ui::MB_OK);
    doc_->UpdateTitle();
    return true;
}

int CMainApp::ExitInstance() {
    // frame_ is null when InitInstance stopped before creating it.
    if (frame_) frame_->SaveOnClose();
    ui::WinApp::ExitInstance();
    return 0;
}
