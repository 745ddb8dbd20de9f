// Dialog date operations of the document.
#include "vizadu/app/dialog_dates.h"

#include <string>

#include "platform/rc/module.h"
#include "platform/ui/edit.h"
#include "platform/ui/services.h"
#include "vizadu/document/services/input.h"
#include "vizadu/engine/core/engine_errors.h"
#include "vizadu/engine/core/ptrlist.h"
#include "vizadu/engine/core/records.h"
#include "vizadu/document/core/vedrin_doc.h"
#include "vizadu/engine/core/vizadu.h"
#include "vizadu/res/resource.h"
#include "vizadu/ui/dialog_controls.h"
#include "vizadu/text/ui_errors.h"

namespace vapp {

namespace {

// Only these two commands change ShownDialogItems.
constexpr int kShowCommand = 5;
constexpr int kHideCommand = 0;

// An empty text, or one of blanks only, counts as blank.
bool IsBlankDateText(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

void ShowDateMessage(int message) { ui::AfxMessageBox(rc::LoadString(message)); }

void FocusAndSelectDateField(ui::Window& control)
{
    control.SetFocus();
    // The text is selected only when the control is an edit control; other controls only get the
    // focus.
    if (auto* edit = dynamic_cast<ui::Edit*>(&control)) edit->SetSel(0, -1);
}

}  // namespace

int GetDlgItemDateChecked(const CVedrinDoc& doc, ui::Window& dialog, int controlId, const DateCheckOptions& options,
                          std::int32_t* outDay)
{
    ui::Window* control = dialog.GetDlgItem(controlId);
    // A missing control answers 0 and leaves outDay untouched.
    if (control == nullptr) return 0;
    const std::string text = control->GetWindowText();
    std::int32_t day = 0;
    std::int32_t outside = 0;
    int result = 0;
    // With a blank field and allowEmpty, the default date is taken without parsing; result stays
    // 0, so the lock check below still applies.
    if (IsBlankDateText(text) && options.allowEmpty) {
        day = doc.GetReferenceDate();  // the empty field takes the default date in full
    } else {
        vizui::DayNumber reference = doc.GetReferenceDate();  // a copy: the document's date stays
        result = TextToDate(doc, text, day, false, &outside, false, reference);
    }
    // The lock is checked only for a date that parsed; CheckDateVerrou may set result to a lock
    // error.
    if (result == 0 && options.checkLock) CheckDateVerrou(doc, day, &result);
    const bool outsideRead = result == vizui::ERR_DATE_OUTSIDE_PERIOD;
    // For a date outside the year, TextToDate puts the date it read into outside, and that date is
    // used.
    if (outsideRead) day = outside;
    // The frozen-period and payroll-lock errors still deliver the parsed date, even though the
    // function then shows the message and answers 1.
    const bool dateRead = result == 0 || outsideRead || result == engine::ERR_DATE_GELEE ||
                          result == engine::ERR_DATE_APRES_PELLON || result == engine::ERR_DATE_AVANT_PELLON;
    if (outDay != nullptr && dateRead) *outDay = day;
    if (options.rewriteText && dateRead) control->SetWindowText(doc.FormatDate(day));
    // A date outside the year, when outsideIsError is false, is accepted silently.
    if (result == 0 || (outsideRead && !options.outsideIsError)) return 0;
    ShowDateMessage(result);
    FocusAndSelectDateField(*control);
    return 1;
}

int GetDlgItemDateText(const CVedrinDoc& doc, ui::Window& dialog, int controlId, std::int32_t& outDay,
                       const DateTextOptions& options)
{
    ui::Window* control = dialog.GetDlgItem(controlId);
    if (control == nullptr) return 0;
    const std::string text = control->GetWindowText();
    // A blank field with emptyWithoutReference is parsed against reference 0 instead of the
    // default date.
    vizui::DayNumber reference = IsBlankDateText(text) && options.emptyWithoutReference ? 0 : doc.GetReferenceDate();
    // With allowEmpty, a blank field gives day 0 and returns before any parsing or lock check.
    if (options.allowEmpty && IsBlankDateText(text)) {
        outDay = 0;
        return 0;
    }
    const vizui::DateHeader header{doc.Options().dateMin, doc.Options().dateMax,
                                   (doc.Options().options & OptionsFichier::kQuatreChiffres) != 0};
    vizui::DayNumber day = 0;
    int result = vizui::ParseDateInPeriod(&header, text, day, reference);
    // outDay is set before the lock check, so a locked date is still delivered while its message
    // number is returned.
    if (result == 0) outDay = day;
    if (result == 0 && !options.noLockCheck) CheckDateVerrou(doc, day, &result);
    // This answers the message number itself, not 1, and only focuses the control, without
    // selecting its text.
    if (result != 0) {
        ShowDateMessage(result);
        control->SetFocus();
    }
    return result;
}

void SetDlgPeriod(const CVedrinDoc& doc, ui::Window& dialog, int fromId, int toId)
{
    if (fromId != 0) vizui::SetCueBanner(dialog, fromId, doc.FormatDate(doc.Options().dateMin));
    if (toId != 0) vizui::SetCueBanner(dialog, toId, doc.FormatDate(doc.Options().dateMax));
}

int GetDlgPeriodOrYear(const CVedrinDoc& doc, ui::Window& dialog, int fromId, int toId, std::int32_t& outFrom,
                       std::int32_t& outTo)
{
    auto readSilently = [&](int id, std::int32_t& out) {
        const ui::Window* control = dialog.GetDlgItem(id);
        if (control == nullptr) return;
        vizui::DayNumber reference = doc.GetReferenceDate();
        std::int32_t day = 0;
        // Any nonzero result from TextToDate makes the output 0, and 0 is replaced by the year's
        // bound below.
        out = TextToDate(doc, control->GetWindowText(), day, true, nullptr, false, reference) == 0 ? day : 0;
    };
    readSilently(fromId, outFrom);
    readSilently(toId, outTo);
    // An empty "from" field becomes dateMin and an empty "to" field becomes dateMax.
    if (outFrom == 0) outFrom = doc.Options().dateMin;
    if (outTo == 0) outTo = doc.Options().dateMax;
    return 1;
}

int CheckEcrituresInPeriod(const CVedrinDoc& doc, ui::Window& dialog, int fromId, int toId)
{
    std::int32_t from = 0;
    std::int32_t to = 0;
    // When either field fails to read, this answers 0 without warning about entries.
    if (GetDlgItemDate(doc, dialog, fromId, from, false, nullptr) != 0 ||
        GetDlgItemDate(doc, dialog, toId, to, false, nullptr) != 0)
        return 0;
    Vizadu* core = doc.GetVizadu();
    if (core == nullptr) return 0;
    std::int32_t earliest = 0;
    std::int32_t latest = 0;
    bool found = false;
    // earliest is the first visited entry's date and latest the last one's, so they are the
    // extremes only when the list is in date order.
    PtrListWalk<Ecriture>(&core->ecritures, 0, [&](Ecriture* e, int) {
        if (e->journal == kJournalPresaisie) return true;
        if (!found) earliest = e->date;
        latest = e->date;
        found = true;
        return true;
    });
    // Without entries other than pre-entered ones, nothing is warned.
    if (!found) return 0;
    int message = 0;
    int field = 0;
    // The start is tested first, so when both bounds are crossed only the start is warned about.
    if (earliest < from) {
        message = IDS_ENTRIES_BEFORE_START;
        field = fromId;
    } else if (latest > to) {
        message = IDS_ENTRIES_AFTER_END;
        field = toId;
    } else {
        return 0;
    }
    ShowDateMessage(message);
    if (ui::Window* control = dialog.GetDlgItem(field)) FocusAndSelectDateField(*control);
    return 1;
}

std::set<int>& ShownDialogItems()
{
    // One set for the whole program, made on the first call.
    static std::set<int> shown;
    return shown;
}

void ShowDlgItemTracked(ui::Window& dialog, int id, int command)
{
    vizui::ShowDlgItem(dialog, id, command);
    // Other commands show or hide the item but leave the set unchanged.
    if (command == kShowCommand) ShownDialogItems().insert(id);
    if (command == kHideCommand) ShownDialogItems().erase(id);
}

void ShowDlgItemsTracked(ui::Window& dialog, const int* ids, int command)
{
    // A null list does nothing; the walk stops at the first 0.
    for (const int* id = ids; id != nullptr && *id != 0; ++id) ShowDlgItemTracked(dialog, *id, command);
}

}  // namespace vapp
