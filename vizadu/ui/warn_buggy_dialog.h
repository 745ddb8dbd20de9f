// The warning after a load that found erroneous multiple entries: mutilated ones (lines missing) and
// unbalanced ones. It tells the user how the journal marks them in its right margin and how to find
// them. The load asks for it through its road (DocRoad::warnErroneousEntries); afterwards the document
// offers the special recalculation, and the journal keeps room for the marks.
#pragma once

#include <functional>
#include <memory>

#include "platform/ui/dialog.h"

namespace vizui {

inline constexpr int kWarnBuggyTemplate = 222;

// The controls of dialog 222.
enum WarnBuggyControl : int {
    kWarnBuggyText = 158,          // what was found
    kWarnBuggyMutilated = 159,     // beside the mark of mutilated multiple entries
    kWarnBuggyUnbalanced = 162,    // beside the mark of unbalanced multiple entries
    kWarnBuggySearch = 163,        // how to search for them, in bold
    kWarnBuggyWarningIcon = 1580,  // the icons at the top of 158, 159 and 162
    kWarnBuggyMutilatedIcon = 1590,
    kWarnBuggyUnbalancedIcon = 1620,
};

// The journal's marks of the two kinds of erroneous multiple entries, as the dialog shows them.
inline constexpr int kIconMutilated = 146;
inline constexpr int kIconUnbalanced = 149;

// Dialog 222 from the program's resources when they hold it, else its built-in layout.
rc::DialogTemplate WarnBuggyTemplate();

class CWarnBuggyDlg : public ui::Dialog {
public:
    explicit CWarnBuggyDlg(ui::Window* owner = nullptr);

    std::function<void()> onHelp;  // the Aide button

    bool OnInitDialog() override;

protected:
    std::unique_ptr<ui::Window> CreateControl(const rc::ControlTemplate& control) override;
};

}  // namespace vizui
