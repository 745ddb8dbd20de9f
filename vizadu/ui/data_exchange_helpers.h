// Data exchanges the dialogs need beyond the platform's: dates as day numbers of the accounting file,
// numbers shown empty when zero, floating-point values with a fixed text form, combo boxes by item
// data, trimmed texts, and a combo filler for texts in two languages. A failing save shows its message
// and keeps the dialog open with the focus on the control.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/data_exchange.h"
#include "vizadu/text/date_text.h"

namespace ui {
class ComboBox;
}

namespace vizui {

// Loads 0 as an empty text and any other day as the file's date text; saves an empty text as 0, and
// otherwise parses the text in the accounting year of `header` against `referenceDay`, which a
// successful parse moves to the new date. A text the date rules refuse (41001, 41016) shows the
// parser's message and fails the exchange; the member keeps its day.
void DDX_DocDate(ui::DataExchange& dx, int id, DayNumber& day, const DateHeader& header, DayNumber& referenceDay);
// 0 shows as an empty text and an empty text saves as 0; otherwise the platform's unsigned exchange.
void DDX_UIntBlank(ui::DataExchange& dx, int id, unsigned& value);
// Single precision when precision is 6, double otherwise. Loading writes FormatFloat (at most four
// decimals, a whole number keeping ".0") when `formatted`, else "%.*g"; saving refuses a text that is
// no number with 61713 ("Tapez un nombre.").
void DDX_FloatChecked(ui::DataExchange& dx, int id, double& value, int precision, bool formatted);
void DDX_FloatChecked(ui::DataExchange& dx, int id, float& value, int precision, bool formatted);
// "%.6g" on load; saving refuses a text that is no number with 61713 as DDX_FloatChecked does.
void DDX_FloatText(ui::DataExchange& dx, int id, float& value);
// Loading selects the first item carrying the value (none: the selection stays); saving reads the
// selected item's data.
void DDX_CBItemData(ui::DataExchange& dx, int id, int& value);
// Saving trims blanks at both ends.
void DDX_TextTrim(ui::DataExchange& dx, int id, std::string& text);

// Leading blanks and tabs skipped, the rest read as a C decimal number; true when the value is not 0
// or the first character read is '0'.
bool ParseDouble(const std::string& text, double& value);

// One row of a two-language table; a table ends with a row whose text in the chosen column is null.
struct LanguageRow {
    const char* french;
    const char* german;
    int data;
};
// Appends the French or German texts (by string 56019, "FRA" or "DEU"; anything else: French) with
// their item data.
void FillComboByLanguage(ui::ComboBox& combo, const LanguageRow* table);

}  // namespace vizui
