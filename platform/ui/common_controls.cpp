/*
 * Implements the models of tab, progress, spin, month-calendar, date-picker, tooltip and custom
 * controls. Setters change state and call Changed. The User methods stand for user actions: they
 * check that the window is enabled and then notify the parent. Because a parent's handler may
 * destroy the control, each one that goes on after a notification saves Handle() first and checks
 * FromHandle before touching the control again.
 */
#include "platform/ui/common_controls.h"

#include <algorithm>

#include "platform/ui/dc.h"

namespace ui {

// ---- Tab

int Tab::InsertItem(int index, std::string_view text) {
    // Clamped into 0..count, so -5 inserts at the front and any index past the end appends; the
    // index actually used is returned.
    index = std::clamp(index, 0, GetItemCount());
    items_.insert(items_.begin() + index, std::string(text));
    // A selection at or after the insertion point moves with its item; the first item into an
    // empty tab (selection -1) becomes selected.
    if (curSel_ >= index) ++curSel_;
    if (curSel_ < 0) curSel_ = 0;
    Changed();
    return index;
}

bool Tab::DeleteItem(int index) {
    if (index < 0 || index >= GetItemCount()) return false;
    items_.erase(items_.begin() + index);
    // Deleting the selected item selects the first one, or -1 when none is left; selection 3 with
    // item 1 deleted becomes 2.
    if (curSel_ == index) curSel_ = items_.empty() ? -1 : 0;
    else if (curSel_ > index) --curSel_;
    Changed();
    return true;
}

std::string Tab::GetItemText(int index) const {
    return index >= 0 && index < GetItemCount() ? items_[static_cast<size_t>(index)] : std::string();
}

int Tab::SetCurSel(int index) {
    if (index < 0 || index >= GetItemCount()) return -1;
    int previous = curSel_;
    curSel_ = index;
    Changed();
    return previous;
}

void Tab::UserSelect(int index) {
    if (!IsWindowEnabled() || index < 0 || index >= GetItemCount() || index == curSel_) return;
    NMHDR nm;
    nm.code = TCN_SELCHANGING;
    const std::uint32_t handle = Handle();
    // A nonzero answer to TCN_SELCHANGING vetoes the change; a null FromHandle means the control
    // was destroyed during the notification.
    if (NotifyParent(nm) != 0 || FromHandle(handle) == nullptr) return;
    SetCurSel(index);
    nm.code = TCN_SELCHANGE;
    NotifyParent(nm);
}

// ---- Progress

void Progress::SetRange32(int lower, int upper) {
    lower_ = lower;
    upper_ = upper;
    // The bounds may be given reversed: with a range of (100, 0), a position of 150 becomes 100.
    pos_ = std::clamp(pos_, std::min(lower, upper), std::max(lower, upper));
    Changed();
}

int Progress::SetPos(int pos) {
    int previous = pos_;
    pos_ = std::clamp(pos, std::min(lower_, upper_), std::max(lower_, upper_));
    Changed();
    return previous;
}

int Progress::SetStep(int step) {
    int previous = step_;
    step_ = step;
    return previous;
}

int Progress::StepIt() {
    int previous = pos_;
    long long next = static_cast<long long>(pos_) + step_;
    // Passing upper wraps from lower: with range 0..100, position 95 and step 10, next is 105,
    // giving 0 + 5 % 100 = 5. The long long sum avoids int overflow, and the max with 1 avoids
    // dividing by zero when lower equals upper.
    pos_ = next > upper_ ? lower_ + static_cast<int>((next - upper_) % std::max(1, upper_ - lower_)) : static_cast<int>(next);
    Changed();
    return previous;
}

void Progress::SetMarquee(bool on) {
    marquee_ = on;
    Changed();
}

// ---- Spin

void Spin::SetRange32(int lower, int upper) {
    // Unlike Progress, the position is not clamped here; the next SetPos32 clamps it.
    lower_ = lower;
    upper_ = upper;
    Changed();
}

int Spin::SetPos32(int pos) {
    int previous = pos_;
    pos_ = std::clamp(pos, std::min(lower_, upper_), std::max(lower_, upper_));
    // With UDS_SETBUDDYINT the buddy's text follows the clamped position.
    if ((GetStyle() & UDS_SETBUDDYINT) != 0) {
        if (Window* buddy = GetBuddy()) buddy->SetWindowText(std::to_string(pos_));
    }
    Changed();
    return previous;
}

void Spin::SetBuddy(Window* buddy) { buddy_ = buddy != nullptr ? buddy->Handle() : 0; }

void Spin::UserStep(int delta) {
    if (!IsWindowEnabled() || delta == 0) return;
    // A reversed range (upper below lower) counts the other way, as the arrows do.
    if (upper_ < lower_) delta = -delta;
    NMUPDOWN nm;
    nm.hdr.code = UDN_DELTAPOS;
    nm.iPos = pos_;
    nm.iDelta = delta;
    const std::uint32_t handle = Handle();
    if (NotifyParent(nm.hdr) != 0 || FromHandle(handle) == nullptr) return;
    // Uses nm.iDelta after the notification, so the parent's handler may change the step.
    SetPos32(pos_ + nm.iDelta);
    // Checked again because SetPos32 may have changed the buddy's text, whose handlers may destroy
    // the control.
    if (FromHandle(handle) != nullptr && GetParent() != nullptr)
        GetParent()->SendMessage(WM_VSCROLL, MakeWParam(SB_THUMBPOSITION, pos_), reinterpret_cast<LPARAM>(this));
}

// ---- MonthCalendar

bool MonthCalendar::SetCurSel(const Date& date) {
    // A null bound leaves that side open; a rejected date leaves the selection as it was.
    if ((!min_.IsNull() && date < min_) || (!max_.IsNull() && date > max_)) return false;
    date_ = date;
    Changed();
    return true;
}

void MonthCalendar::SetRange(const Date& minimum, const Date& maximum) {
    min_ = minimum;
    max_ = maximum;
    Changed();
}

void MonthCalendar::UserSelect(const Date& date) {
    // The selection changes before either notification; MCN_SELECT is skipped when the
    // MCN_SELCHANGE handler destroyed the control.
    if (!IsWindowEnabled() || !SetCurSel(date)) return;
    NMSELCHANGE nm;
    nm.selStart = nm.selEnd = date;
    nm.hdr.code = MCN_SELCHANGE;
    const std::uint32_t handle = Handle();
    NotifyParent(nm.hdr);
    if (FromHandle(handle) == nullptr) return;
    nm.hdr.code = MCN_SELECT;
    NotifyParent(nm.hdr);
}

// ---- DatePicker

void DatePicker::SetTime(const Date& date) {
    date_ = date;
    Changed();
}

void DatePicker::UserSetTime(const Date& date) {
    // Setting the same date again sends nothing; a null date is reported with valid set to false.
    if (!IsWindowEnabled() || date == date_) return;
    SetTime(date);
    NMDATETIMECHANGE nm;
    nm.hdr.code = DTN_DATETIMECHANGE;
    nm.valid = !date.IsNull();
    nm.date = date;
    NotifyParent(nm.hdr);
}

// ---- ToolTip

void ToolTip::AddTool(Window* tool, std::string_view text) {
    // Keyed by the tool's handle, so adding the same tool again replaces its text.
    if (tool != nullptr) tools_[tool->Handle()] = std::string(text);
}

void ToolTip::DelTool(Window* tool) {
    if (tool != nullptr) tools_.erase(tool->Handle());
}

bool ToolTip::HasTool(const Window* tool) const { return tool != nullptr && tools_.count(tool->Handle()) != 0; }

std::string ToolTip::TextFor(Window* tool) {
    if (!HasTool(tool)) return {};
    const std::string& text = tools_[tool->Handle()];
    // Text equal to kTextCallback is asked from the tool's parent through TTN_NEEDTEXT, and the
    // answer is read from nm.text.
    if (text != kTextCallback) return text;
    NMTTDISPINFO nm;
    nm.hdr.code = TTN_NEEDTEXT;
    nm.hdr.hwndFrom = this;
    nm.hdr.idFrom = tool->GetDlgCtrlID();
    if (Window* parent = tool->GetParent()) parent->SendMessage(WM_NOTIFY, static_cast<WPARAM>(nm.hdr.idFrom), reinterpret_cast<LPARAM>(&nm.hdr));
    return nm.text;
}

// ---- CustomControl

void CustomControl::OnPaint(DC& dc) {
    // The client rectangle is the window's size placed at the origin.
    const Rect client{0, 0, GetRect().Width(), GetRect().Height()};
    dc.FillSolidRect(client, Rgb(255, 255, 255));
    dc.DrawText(GetWindowText(), client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void CustomControl::OnLButtonDown(Point) { SetFocus(); }

// BN_CLICKED goes out on every enabled button-up, whether or not a button-down came first.
void CustomControl::OnLButtonUp(Point) { NotifyParentCommand(BN_CLICKED); }

void CustomControl::OnLButtonDblClk(Point) { NotifyParentCommand(BN_DOUBLECLICKED); }

void CustomControl::OnMouseMove(Point) {}

void CustomControl::OnMouseLeave() {}

void CustomControl::UserMouseMove(Point at) {
    if (IsWindowEnabled()) OnMouseMove(at);
}

// Unlike the other User methods, leaving is passed on even when the window is disabled.
void CustomControl::UserMouseLeave() { OnMouseLeave(); }

void CustomControl::UserMouseDown(Point at) {
    if (IsWindowEnabled()) OnLButtonDown(at);
}

void CustomControl::UserMouseUp(Point at) {
    if (IsWindowEnabled()) OnLButtonUp(at);
}

void CustomControl::UserDoubleClick(Point at) {
    if (IsWindowEnabled()) OnLButtonDblClk(at);
}

}  // namespace ui
