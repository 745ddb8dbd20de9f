// Dates typed in the edit controls of dialogs, read and checked with the document's rules (its date
// form, its accounting year, its default date, the frozen period and the payroll link's lock), and
// the messages that refuse them. Every OK handler that reads a date goes through these, so that a
// date is accepted or refused alike everywhere. Also the program-wide set of shown dialog items that
// the VAT declaration pane keeps.
#pragma once

#include <cstdint>
#include <set>

class CVedrinDoc;
namespace ui {
class Window;
}

namespace vapp {

// Options of GetDlgItemDateChecked.
struct DateCheckOptions {
    bool outsideIsError = true;  // a date outside the accounting year is refused (41016)
    bool checkLock = true;       // the frozen period and the payroll lock refuse a date (41153 to 41155)
    bool allowEmpty = false;     // an empty field gives the document's default date instead of 41327
    bool rewriteText = false;    // a date read goes back into the field in full
};

// The date of a control. 0 when accepted (outDay, when given, holds the date; a date outside the year
// with outsideIsError false is delivered too); else the message was shown, the control has the focus
// with its text selected, and the answer is 1. A missing control answers 0 and leaves outDay alone.
int GetDlgItemDateChecked(const CVedrinDoc& doc, ui::Window& dialog, int controlId, const DateCheckOptions& options,
                          std::int32_t* outDay);

// Options of GetDlgItemDateText.
struct DateTextOptions {
    bool allowEmpty = false;             // an empty field gives day 0
    bool noLockCheck = false;            // no frozen-period or payroll-lock test
    bool emptyWithoutReference = false;  // an empty field is parsed without a reference day
};

// The date of a control; the message number shown (the focus then in the control), or 0.
int GetDlgItemDateText(const CVedrinDoc& doc, ui::Window& dialog, int controlId, std::int32_t& outDay,
                       const DateTextOptions& options);

// The grey hints of empty "from" and "to" fields: the accounting year's first and last day. A zero
// id is skipped; the fields' texts do not change.
void SetDlgPeriod(const CVedrinDoc& doc, ui::Window& dialog, int fromId, int toId);

// Both fields read without messages (empty, unreadable or outside the year give 0; a missing field
// leaves its output alone), then 0 becomes the accounting year's first or last day. Answers 1.
int GetDlgPeriodOrYear(const CVedrinDoc& doc, ui::Window& dialog, int fromId, int toId, std::int32_t& outFrom,
                       std::int32_t& outTo);

// After the accounting year was changed in the fields: warns (41019 or 41020, focus on the field) when
// entries other than pre-entered ones lie before the new start or after the new end. 1 when it warned.
int CheckEcrituresInPeriod(const CVedrinDoc& doc, ui::Window& dialog, int fromId, int toId);

// Shows (command 5) or hides (0) a dialog item and keeps the set of shown ids; other commands only
// show or hide. The list ends with 0.
void ShowDlgItemTracked(ui::Window& dialog, int id, int command);
void ShowDlgItemsTracked(ui::Window& dialog, const int* ids, int command);
std::set<int>& ShownDialogItems();

}  // namespace vapp
