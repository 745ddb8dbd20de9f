// The launcher dialog: the local folder, the shortcuts to create and the Start-menu sub-folder.
#pragma once

#include <string>

#include "platform/ui/dialog.h"

class CLauncherDlg : public ui::Dialog {
public:
    explicit CLauncherDlg(ui::Window* owner = nullptr);

    void DoDataExchange(ui::DataExchange& dx) override;
    bool OnInitDialog() override;
    // Asks before installing into a folder that exists already; No keeps the dialog open.
    void OnOK() override;

    std::string m_strFolder;
    int m_bStartMenuSubfolder = 0;
    int m_bStartMenuTop = 0;
    int m_bDesktop = 0;
    std::string m_strStartMenuFolder;
    std::string m_strProgramFiles;  // where the folder browser starts
    std::string m_strSoftwareName;

private:
    void OnBrowse();
    void OnStartMenuSubfolderClicked();
    // OK only with a shortcut chosen and, for the sub-folder, a name that is not blank.
    void UpdateOkButton();
};
