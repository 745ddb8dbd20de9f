// Quillon: installs on this computer a local launcher for a program kept in a shared folder. Quillon
// lies in that folder beside its configuration "<own name>.ini", the launcher "<own name>.bin" and the
// program; it copies the three into a local folder, records in the machine's registry where the
// program lies and creates the chosen desktop entries for the local launcher.
#pragma once

#include <string>

class CLauncherApp {
public:
    // `modulePath`: Quillon's own full path in the shared folder.
    explicit CLauncherApp(std::string modulePath);

    // Reads the configuration and runs the dialog until the installation ends. Answers false.
    bool InitInstance();
    // True when the configuration was read and holds all five keys; else tells which is missing.
    bool ReadConfig();
    void RunDialog();
    // 0 finished, 1 show the dialog again, 2 stop.
    int Install();

    std::string m_strDefaultStartMenuDir, m_strDefaultInstallDir, m_strFriendlySoftwareName, m_strExeSoftwareName;
    std::string m_strLauncherName;
    std::string m_strFolder;
    int m_bStartMenuSubfolder = 0;
    int m_bStartMenuTop = 0;
    int m_bDesktop = 0;
    std::string m_strStartMenuFolder;
    std::string m_strRegistryKey;
    std::string m_strModulePath, m_strIniPath;
    std::string m_strLauncherSource, m_strTarget, m_strLauncherTarget, m_strIconFile;

private:
    // Writes "Target" under HKEY_LOCAL_MACHINE\Software\Corvant\<RegistryKey>\Settings.
    bool WriteTarget();
    void CreateShortcuts();
};
