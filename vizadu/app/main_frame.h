// The main window: the MDI frame of the mode's title that holds the document windows, its status bar
// with the message pane and the three document panes, its placement kept in the profile, and the
// message that start-up is complete.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/frame.h"
#include "vizadu/ui/flat_toolbar.h"
#include "vizadu/app/bar_layout.h"
#include "vizadu/app/keyboard_tables.h"
#include "vizadu/app/program_mode.h"
#include "vizadu/app/window_placement.h"

namespace vapp {

// Posted to the main window once the first file is open, or at the end of a start without one.
inline constexpr unsigned WM_STARTUP_COMPLETE = 0x806F;

inline constexpr int kStatusBarId = 59393;
// The main tool bar (files and presentations) and the second one (the view's tools and searches).
inline constexpr int kMainToolBarId = 59392;
inline constexpr int kSecondToolBarId = 32920;
inline constexpr int kMainToolBarResource = 3;
inline constexpr int kSecondToolBarResource = 22;

// The buttons of the main tool bar that the program leaves out: those of the other modes, and the
// graph when it cannot be shown (under Wine, or without its add-in).
std::vector<int> ButtonsLeftOut(const ProgramMode& mode, bool graphAvailable);
inline constexpr int kMainMenuId = 2;
// The menu while a document is open.
inline constexpr int kDocumentMenuId = 3;
// The document panes of the status bar: marked sums, marked count, line and entry counts.
inline constexpr int ID_INDICATOR_SUMS = 59153;
inline constexpr int ID_INDICATOR_MARKED = 59150;
inline constexpr int ID_INDICATOR_LINES = 59151;

class CMainFrame : public ui::MDIFrameWnd {
public:
    CMainFrame(std::string title, std::function<void()> onStartupComplete);

    // Creates both tool bars with their images, without the buttons the mode leaves out; false when a
    // bar's resource or images are missing, which stops the start.
    bool CreateToolBars(const ProgramMode& mode, bool graphAvailable);
    ui::ToolBar* FindToolBar(int id) const;
    // The 16-pixel image of each tool-bar command and of the favourite (bitmap 506), for the lists of
    // the favourites' dialogs; built with the tool bars.
    const vizui::CCommandImages& GetCommandImages() const { return commandImages_; }

    // Sets the text of the status pane with that index (0 is the message pane).
    void SetStatusText(const std::string& text, int pane);

    // The layout of the bars to store under "NBarStatus": both tool bars on the top dock bar, and
    // whether each bar is shown.
    BarLayout CurrentBarLayout() const;
    // Shows and hides the bars as the stored layout says.
    void ApplyBarLayout(const BarLayout& layout);
    // A control bar of this window: a tool bar, the status bar, or one of the four dock bars.
    bool HasControlBar(int id) const;

    // Opens the dialog near the document area (80 pixels right of its left edge, at its top), inside
    // the work area of its screen; the document area is the whole work area while the window is
    // minimised. Nothing changes while no screen is known.
    void PlaceWindowNearClient(ui::Dialog& dialog) const;

    // Places the window as stored and shows it with the stored show command when the start asks for a
    // normal window, else with the start's; without a stored placement it keeps the first start's size.
    void RestoreWindowPlacement(const StoredPlacement& stored, unsigned startShowCmd = kShowNormal);
    // The placement and bar states to store when the program closes.
    PlacementToWrite CurrentLayout() const;

    // The menu while no document is open, in the interface language; a language without it shows the
    // program's own.
    void RefreshMainMenu();
    // Makes the resources of the language code current and translates the menu again; false, with
    // the language in use kept, when its library is missing or invalid.
    bool SelectUILanguage(const std::string& code);

    // Makes the keyboard table of the scheme current, without F1..F12 once they were removed, and,
    // in French, gives the tool bar the commands of the scheme.
    void ReloadAccelerators(bool useOld);
    // The commands whose key the two schemes give differently, with their second command: with the
    // old scheme the buttons carry the first, with the current one the second.
    void SwapAcceleratorButtons(bool useOld);
    bool FunctionKeysRemoved() const { return fKeysRemoved_; }

    // After the update pass, the shortcut texts of the key scheme in use.
    void OnInitMenuPopup(ui::Menu& popup) override;

protected:
    ui::LRESULT WindowProc(unsigned message, ui::WPARAM wParam, ui::LPARAM lParam) override;

private:
    bool AddFlatToolBar(int id, int resource, int hotBitmap);
    // Shows or hides a tool bar from its menu item, checked while the bar is shown.
    void OnToggleToolBar(int id);
    // Takes F1..F12 out of the keyboard tables until the program ends.
    void OnRemoveFKeys();

    std::function<void()> onStartupComplete_;
    vizui::CCommandImages commandImages_;
    bool useOldAccelerators_ = false;
    bool fKeysRemoved_ = false;
};

}  // namespace vapp
