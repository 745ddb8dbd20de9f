// The launcher's main dialog: the maker's welcome page with its conditions, the list of
// remote-assistance programs the server offers, the accept button that downloads, checks and starts
// the chosen one, and a countdown that closes the dialog after two minutes in the background.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "netholm/launch_config.h"
#include "netholm/server_settings.h"
#include "platform/base/process.h"
#include "platform/ui/dialog.h"

namespace netholm {

class CReadHtmlFile;

// What the dialog learns from its surroundings.
struct LauncherEnvironment {
    ServerSettings server;
    unsigned hostKind = 2;   // 0 Linux, 1 Darwin under Wine, 2 not under Wine, 3 other Wine host
    int screenDpiY = 96;     // the screen's vertical dots per inch
    // Whether one of the launcher's own windows is the active window of the desktop.
    std::function<bool()> programInFront = [] { return true; };
};

constexpr int kBackgroundSeconds = 120;
constexpr int kCountdownTimer = 2;

class CTolmeraLaunchDlg : public ui::Dialog {
public:
    explicit CTolmeraLaunchDlg(LauncherEnvironment environment);
    ~CTolmeraLaunchDlg() override;

    bool m_debug = false;                         // fetch the debug configuration
    std::unique_ptr<plat::Process> m_hLaunchedProcess;  // the started program; null until one starts
    std::array<CProgEntry, kProgramSlots> m_programs{};
    int m_programCount = 0;
    std::string m_welcomeHtml;                    // body of the messages page
    int m_backgroundCountdown = 0;                // seconds left in the background

    bool OnInitDialog() override;
    void OnTimer(int timerId) override;
    // Fetches the configuration and the messages page and fills the list; false (after the error window)
    // when they cannot be had.
    bool LoadConfiguration();
    // Downloads when needed, checks and starts the selected program; ends the dialog with OK once it ran.
    void OnAccept();

private:
    bool ReadConfiguration(CReadHtmlFile& reader, const std::string& path, LaunchConfiguration& config);
    void ApplyWindowSize(int width, int height);
    // Brings the checked program file to `localPath`; false when it cannot (the user was told).
    bool FetchProgram(CReadHtmlFile& reader, const CProgEntry& program, const std::filesystem::path& folder,
                      const std::filesystem::path& localPath);
    const CProgEntry* SelectedProgram() const;

    LauncherEnvironment environment_;
};

// Moves the control so that it is centred on the dialog's width, its top and size kept.
void CenterControlOnWidth(ui::Dialog& dialog, int controlId);

}  // namespace netholm
