// Cambiol's main window: the bar of the year and reference lists, the rate list and the edit bar
// under it. It switches the language of the texts, shows another year or reference currency, keeps
// the table saved whenever the program loses the focus (the moment the accounting program looks at
// it), and carries the commands that add, rename and delete reference currencies.
#pragma once

#include <memory>
#include <string>

#include "cambiol/main_doc.h"
#include "cambiol/table_folder.h"
#include "cambiol/ui/edit_bar.h"
#include "cambiol/ui/main_view.h"
#include "cambiol/ui/year_bar.h"
#include "platform/ui/frame.h"

class CMainFrame : public ui::MDIFrameWnd {
public:
    explicit CMainFrame(CMainDoc& doc);

    // How the program was started: a language given on the command line takes the language menu
    // away; the troubleshooting command shows the command line.
    void SetLaunchInfo(bool languageFromCommandLine, std::string commandLine);
    // Makes the bars, the list and the menu; false when a resource is missing.
    bool Build();
    void SelectYear(std::uint16_t year);
    void OnReferenceSelected(const std::string& code);
    // "FRA" or "DEU": texts, menu and column titles in that language; the profile keeps the choice.
    bool SwitchLanguage(const std::string& code);
    // The program becomes active (the table is read again when another program rewrote it) or loses
    // the focus (the table is saved).
    void OnActivateApp(bool active);
    // The window closes: placement, column widths and the table are kept.
    void SaveOnClose();

    CMainView* View() const { return view_; }
    CToolBarEx* YearBar() const { return yearBar_; }
    CEditBar* EditBar() const { return editBar_; }
    void RefreshLists();

private:
    void RegisterCommands();
    void LoadMenu();
    void NewReference();
    void RenameReference();
    void DeleteReference();
    void Download();

    CMainDoc& doc_;
    CTCCLister lister_;
    CToolBarEx* yearBar_ = nullptr;
    CEditBar* editBar_ = nullptr;
    CMainView* view_ = nullptr;
    bool languageFromCommandLine_ = false;
    std::string commandLine_;
};
