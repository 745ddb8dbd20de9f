/*
 * Shows a borderless pop-up dialog holding one month calendar. It is built in code and serves a
 * CParsedEdit. The caller sets the allowed range, possibly before the window exists, and opens the
 * pop-up at a position. OnInitDialog then applies the range and shows the day already chosen or
 * the edit's date. A picked day is written back to the edit, the focus returns there, and the
 * edit's parent receives the registered change message. DayNumber 0 stands for "no day"
 * throughout.
 */
#include "vizadu/ui/calendar_popup.h"

#include "platform/ui/common_controls.h"
#include "platform/ui/dialog_builder.h"
#include "vizadu/ui/parsed_edit.h"

namespace vizui {

namespace {

constexpr int kCalendarWidth = 140;   // dialog units of one month
constexpr int kCalendarHeight = 94;

ui::Date ToDate(DayNumber day) {
    ui::Date date;
    DayToDate(day, date.year, date.month, date.day);
    return date;
}

DayNumber ToDay(const ui::Date& date) {
    DayNumber day = 0;
    // A failing DateToDay (nonzero result) gives 0, which OnSelect treats as no selection.
    return DateToDay(date.year, date.month, date.day, day) == 0 ? day : 0;
}

rc::DialogTemplate PopupTemplate() {
    rc::DialogTemplate t = ui::build::Template("", kCalendarWidth, kCalendarHeight, ui::WS_POPUP);
    // Removing caption and system menu leaves a bare pop-up the size of one month.
    t.style &= ~(ui::WS_CAPTION | ui::WS_SYSMENU);
    t.controls = {ui::build::Control(rc::ControlKind::MonthCalendar, kCalendarControl, "", 0, 0, kCalendarWidth,
                                     kCalendarHeight, ui::WS_BORDER | ui::WS_TABSTOP)};
    return t;
}

}  // namespace

// The message is registered by name, so every caller gets the same number and receivers can
// compare against it.
unsigned DateCalendarChangeMessage() { return ui::RegisterWindowMessage("WM_USERDATECALCHANGE"); }

CCalendarPopupWnd::CCalendarPopupWnd(CParsedEdit* owner) : ui::Dialog(PopupTemplate()), owner_(owner) {
    OnControlNotify(kCalendarControl, ui::MCN_SELECT, [this](ui::NMHDR&) {
        OnSelect();
        return ui::LRESULT{0};
    });
}

ui::MonthCalendar* CCalendarPopupWnd::Calendar() const { return Item<ui::MonthCalendar>(kCalendarControl); }

bool CCalendarPopupWnd::SetRange(DayNumber minimum, DayNumber maximum) {
    // The limits are kept so that OnInitDialog can apply them again when the range was set before
    // the calendar control existed.
    minimum_ = minimum;
    maximum_ = maximum;
    if (ui::MonthCalendar* calendar = Calendar()) calendar->SetRange(ToDate(minimum), ToDate(maximum));
    return true;
}

bool CCalendarPopupWnd::Open(int x, int y) {
    if (!Create()) return false;
    const ui::Rect r = GetRect();
    // The window keeps its size and is only moved so that its top-left corner lies at x, y.
    MoveWindow({x, y, x + r.Width(), y + r.Height()});
    if (ui::MonthCalendar* calendar = Calendar()) calendar->SetFocus();
    return true;
}

bool CCalendarPopupWnd::OnInitDialog() {
    ui::Dialog::OnInitDialog();
    SetRange(minimum_, maximum_);
    if (owner_ != nullptr) {
        // The edit's date is taken only when no day was set on the pop-up beforehand.
        if (day_ == 0 && !owner_->Date().IsEmpty()) day_ = owner_->Date().Day();
        if (day_ != 0 && Calendar() != nullptr) Calendar()->SetCurSel(ToDate(day_));
    }
    return false;
}

void CCalendarPopupWnd::OnSelect() {
    if (owner_ == nullptr || Calendar() == nullptr) return;
    const DayNumber day = ToDay(Calendar()->GetCurSel());
    if (day == 0) return;
    owner_->SetDateFromCalendar(day, true);
    // After the edit takes the date, its first two characters are selected.
    owner_->SetSel(0, 2);
    owner_->SetFocus();  // the pop-up closes when the focus leaves it
    if (owner_->GetParent() != nullptr) ui::PostMessage(owner_->GetParent(), DateCalendarChangeMessage());
}

void CCalendarPopupWnd::OnCancel() {
    if (IsCreated()) DestroyWindow();
}

bool CCalendarPopupWnd::PreTranslateMessage(unsigned message, ui::WPARAM wParam) {
    if (message != ui::WM_KEYDOWN) return false;
    // Escape gives the focus back to the edit and still passes the key on. Return alone is
    // reported as handled, and all other keys pass through.
    if (wParam == static_cast<ui::WPARAM>(ui::VK_ESCAPE)) {
        if (owner_ != nullptr) owner_->SetFocus();
        return false;
    }
    return wParam == static_cast<ui::WPARAM>(ui::VK_RETURN);
}

}  // namespace vizui
