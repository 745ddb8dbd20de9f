// The smaller common controls: tab strip, progress bar, spin (up-down) with its buddy edit, month
// calendar, date picker, tooltips and owner-drawn custom controls. Program writes send nothing; user
// actions send the control's notification to the parent.
#pragma once

#include <map>

#include "platform/ui/window.h"

namespace ui {

class DC;

class Tab : public Window {
public:
    Tab() : Window(WindowKind::Tab) {}
    int InsertItem(int index, std::string_view text);
    bool DeleteItem(int index);
    int GetItemCount() const { return static_cast<int>(items_.size()); }
    std::string GetItemText(int index) const;
    int GetCurSel() const { return curSel_; }
    int SetCurSel(int index);  // answers the previous selection, -1 when out of range
    // TCN_SELCHANGING (a non-zero answer keeps the current tab), then TCN_SELCHANGE.
    void UserSelect(int index);

private:
    std::vector<std::string> items_;
    int curSel_ = -1;
};

class Progress : public Window {
public:
    Progress() : Window(WindowKind::Progress) {}
    void SetRange32(int lower, int upper);
    int GetLower() const { return lower_; }
    int GetUpper() const { return upper_; }
    int SetPos(int pos);  // clamped to the range; answers the previous position
    int GetPos() const { return pos_; }
    int SetStep(int step);
    int StepIt();         // wraps to the lower bound past the upper one; answers the previous position
    void SetMarquee(bool on);
    bool IsMarquee() const { return marquee_; }

private:
    int lower_ = 0;
    int upper_ = 100;
    int pos_ = 0;
    int step_ = 10;
    bool marquee_ = false;
};

// Up-down control. With UDS_SETBUDDYINT it writes its position into the buddy's text (a program write
// of the buddy, with the buddy's own notifications).
class Spin : public Window {
public:
    Spin() : Window(WindowKind::Spin) {}
    void SetRange32(int lower, int upper);
    int GetLower() const { return lower_; }
    int GetUpper() const { return upper_; }
    int SetPos32(int pos);  // answers the previous position
    int GetPos32() const { return pos_; }
    void SetBuddy(Window* buddy);
    Window* GetBuddy() const { return FromHandle(buddy_); }
    // An arrow click of `delta` steps: UDN_DELTAPOS (a non-zero answer refuses), the new position, the
    // buddy's text, then WM_VSCROLL (SB_THUMBPOSITION) to the parent.
    void UserStep(int delta);

private:
    int lower_ = 0;
    int upper_ = 100;
    int pos_ = 0;
    std::uint32_t buddy_ = 0;
};

struct NMSELCHANGE {
    NMHDR hdr;
    Date selStart;
    Date selEnd;
};

class MonthCalendar : public Window {
public:
    MonthCalendar() : Window(WindowKind::MonthCalendar) {}
    const Date& GetCurSel() const { return date_; }
    bool SetCurSel(const Date& date);  // false outside the range
    void SetRange(const Date& minimum, const Date& maximum);
    const Date& GetMinimum() const { return min_; }
    const Date& GetMaximum() const { return max_; }
    // The user picks a day: MCN_SELCHANGE, then MCN_SELECT. A day outside the range is ignored.
    void UserSelect(const Date& date);

private:
    Date date_;
    Date min_;
    Date max_;
};

struct NMDATETIMECHANGE {
    NMHDR hdr;
    bool valid = false;  // false = no date (a picker with a check box left unchecked)
    Date date;
};

class DatePicker : public Window {
public:
    DatePicker() : Window(WindowKind::DatePicker) {}
    const Date& GetTime() const { return date_; }
    void SetTime(const Date& date);
    // DTN_DATETIMECHANGE when the date differs.
    void UserSetTime(const Date& date);

private:
    Date date_;
};

// The text a tool asks its parent for (TTN_NEEDTEXT) instead of a stored one.
inline constexpr std::string_view kTextCallback = "\x01textcallback";

struct NMTTDISPINFO {
    NMHDR hdr;
    std::string text;  // the parent fills it in
};

class ToolTip : public Window {
public:
    ToolTip() : Window(WindowKind::ToolTip) {}
    void AddTool(Window* tool, std::string_view text);
    void DelTool(Window* tool);
    bool HasTool(const Window* tool) const;
    void SetDelayTime(int ms) { delay_ = ms; }
    int GetDelayTime() const { return delay_; }
    // The text shown when the mouse rests on the tool; a callback text asks the tool's parent through
    // TTN_NEEDTEXT (idFrom = the tool's id). Empty for an unknown tool.
    std::string TextFor(Window* tool);

private:
    std::map<std::uint32_t, std::string> tools_;  // by handle
    int delay_ = 500;
};

// Base of owner-drawn controls: the peer paints it through OnPaint and passes the mouse on.
class CustomControl : public Window {
public:
    CustomControl() : Window(WindowKind::Custom) {}
    // Paints the control's client area (0,0 .. width,height).
    virtual void OnPaint(DC& dc);
    // Mouse in client pixels; the default takes the focus on a press and sends BN_CLICKED on release.
    virtual void OnLButtonDown(Point at);
    virtual void OnLButtonUp(Point at);
    virtual void OnLButtonDblClk(Point at);
    // The pointer moved over the control; it left the control's window (a tooltip shown over the
    // control counts as leaving: IsPointerInside tells the two apart).
    virtual void OnMouseMove(Point at);
    virtual void OnMouseLeave();

    void UserMouseDown(Point at);
    void UserMouseUp(Point at);
    void UserDoubleClick(Point at);
    void UserMouseMove(Point at);
    void UserMouseLeave();
};

}  // namespace ui
