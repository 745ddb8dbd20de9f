// "Suivi des modifications" (dialog 337): the document's change log as a list, one line per event,
// filtered by seven event categories, with moves to the nearest line of the same kind, of another
// day, or of a kind chosen in the event finder. The dialog only reads the log.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/dialog.h"
#include "vizadu/ui/lifecycle/change_log_lines.h"

namespace ui {
class ListView;
}

namespace vizui {

inline constexpr int kChangeLogTemplate = 337;

enum ChangeLogControl : int {
    kLogCount = 158,       // "%s événements visibles"
    kLogNextSame = 164,
    kLogPreviousSame = 165,
    kLogPreviousDay = 166,
    kLogNextDay = 167,
    kLogFinder = 120,
    kLogFinderPrevious = 197,
    kLogFinderNext = 196,
    kLogAll = 163,
    kLogNone = 195,
    kLogList = 101,
};

// The filter boxes and their category bits.
struct ChangeLogFilterBox {
    int id;
    int bit;
};
inline constexpr ChangeLogFilterBox kChangeLogBoxes[] = {{116, 0x1},  {118, 0x2},  {119, 0x4}, {125, 0x8},
                                                         {126, 0x10}, {127, 0x20}, {128, 0x40}};

// What the document keeps for the browser: 30 column widths (12 used) and the selected line.
struct ChangeLogBrowserState {
    std::array<int, 30> widths = [] {
        std::array<int, 30> w{};
        w.fill(100);
        return w;
    }();
    int selected = -1;
};

rc::DialogTemplate ChangeLogTemplate();

class CRegistreDlg : public ui::Dialog {
public:
    // lines: the log as CRegistreLog::LoadLines read it; eventText gives an event kind's text.
    CRegistreDlg(std::vector<std::string> lines, ChangeLogBrowserState& state,
                 std::function<std::string(int kind)> eventText, ui::Window* owner = nullptr);

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    ui::ListView& List() const;
    const ChangeLogLines& Lines() const { return lines_; }

private:
    void Rebuild();
    void Select(std::optional<int> index);
    std::optional<int> Selected() const;
    void UpdateButtons();
    void StoreWidths();

    ChangeLogLines lines_;
    ChangeLogBrowserState& state_;
    std::function<std::string(int)> eventText_;
};

}  // namespace vizui
