// The calendar that a masked date field opens under itself: a borderless window with one month
// calendar. A picked day goes to the field, the field's parent gets the registered message
// "WM_USERDATECALCHANGE", and the pop-up closes as soon as the focus goes elsewhere.
#pragma once

#include "platform/ui/dialog.h"
#include "vizadu/text/date_text.h"

namespace ui {
class MonthCalendar;
}

namespace vizui {

class CParsedEdit;

inline constexpr unsigned kCalendarWeekNumbers = 0x4;  // MCS_WEEKNUMBERS
inline constexpr unsigned kCalendarNoToday = 0x10;     // MCS_NOTODAY
inline constexpr int kCalendarControl = 1;

// The message number of "WM_USERDATECALCHANGE".
unsigned DateCalendarChangeMessage();

class CCalendarPopupWnd : public ui::Dialog {
public:
    // `owner` may be null: the calendar then selects nothing and a picked day has no effect.
    explicit CCalendarPopupWnd(CParsedEdit* owner);

    void SetOptions(unsigned options) { options_ = options & (kCalendarWeekNumbers | kCalendarNoToday); }
    unsigned Options() const { return options_; }
    // The day to select; 0 asks the owner field when the calendar opens.
    void SetDay(DayNumber day) { day_ = day; }
    bool SetRange(DayNumber minimum, DayNumber maximum);
    // Shows the pop-up with its top-left corner at the screen point and gives it the focus.
    bool Open(int x, int y);
    ui::MonthCalendar* Calendar() const;

    bool OnInitDialog() override;
    void OnCancel() override;
    bool PreTranslateMessage(unsigned message, ui::WPARAM wParam) override;

private:
    void OnSelect();

    CParsedEdit* owner_;
    DayNumber minimum_ = 0;
    DayNumber maximum_ = 0;
    DayNumber day_ = 0;
    unsigned options_ = 0;
};

}  // namespace vizui
