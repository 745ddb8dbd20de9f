/*
 * Moves values between dialog controls and members in both directions. Each exchange asks
 * dx.PrepareCtrl for the control and returns when there is none. It then either writes the
 * member's text form when loading or reads and checks the text when saving, as dx.SaveAndValidate
 * decides. Saved numbers go through ControlText, a length cap and ParseDouble, and a refused text
 * is reported to dx.
 */
#include "vizadu/ui/data_exchange_helpers.h"

#include <cstdio>
#include <cstdlib>

#include "platform/base/cformat.h"
#include "platform/rc/module.h"
#include "platform/ui/dialog.h"
#include "platform/ui/lists.h"
#include "platform/ui/services.h"
#include "vizadu/text/amount_text.h"
#include "vizadu/ui/error_messages.h"
#include "vizadu/ui/parsed_edit.h"
#include "vizadu/text/text_functions.h"
#include "vizadu/ui/string_ids.h"

namespace vizui {

namespace {

constexpr unsigned kTypeANumber = 61713;
constexpr std::size_t kFloatTextLength = 41;
constexpr std::size_t kFloatTextShortLength = 31;

// The text of a control as the user left it; a masked date gives its date only when complete.
std::string ControlText(const ui::Window& control) {
    // A CParsedEdit answers with its own GetText instead of the raw window text.
    if (const auto* field = dynamic_cast<const CParsedEdit*>(&control)) return field->GetText();
    return control.GetWindowText();
}

// Formats with printf %g at the given number of significant digits, then cuts the result to limit
// characters.
std::string GFormat(double value, int precision, std::size_t limit) {
    std::string out = plat::FormatC("%.*g", precision, value);
    if (out.size() > limit) out.resize(limit);
    return out;
}

// Saving a number: the text is read as ParseDouble reads it, and a text that is no number fails.
double SaveNumber(ui::DataExchange& dx, const ui::Window& control, std::size_t limit) {
    std::string text = ControlText(control);
    // Only the first limit characters are parsed; after a failure the returned value is whatever
    // ParseDouble stored.
    if (text.size() > limit) text.resize(limit);
    double value = 0;
    if (!ParseDouble(text, value)) dx.FailWith(kTypeANumber);
    return value;
}

}  // namespace

bool ParseDouble(const std::string& text, double& value) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    value = plat::ParseDoubleC(std::string_view(text).substr(i));
    // The '0' test tells a real zero from a text the C parser could not read, which also gives 0.
    // An empty text and "x" fail, while "0" and " 0.5" pass; a zero whose first character is not
    // the digit 0, such as "-0", also fails.
    return value != 0 || (i < text.size() && text[i] == '0');
}

void DDX_DocDate(ui::DataExchange& dx, int id, DayNumber& day, const DateHeader& header, DayNumber& referenceDay) {
    ui::Window* control = dx.PrepareCtrl(id);
    if (control == nullptr) return;
    if (!dx.SaveAndValidate()) {
        std::string text;
        // Day 0 loads as an empty text, and DayToTextDoc is not called.
        if (day != 0) DayToTextDoc(&header, day, text);
        // A parsed edit is filled through SetText so that its own field handling sees the value.
        if (auto* field = dynamic_cast<CParsedEdit*>(control)) {
            field->SetText(text);
        } else {
            control->SetWindowText(text);
        }
        return;
    }
    const std::string text = ControlText(*control);
    if (text.empty()) {
        day = 0;
        return;
    }
    // A refused date must not leave the old day in place as if the user had confirmed it.
    const int error = ParseDateInPeriod(&header, text, day, referenceDay);
    // The parser's error number doubles as the message's string id; dx.Fail ends the save after
    // the message box.
    if (error != 0) {
        ui::AfxMessageBox(GetErrorText(static_cast<unsigned>(error)), ui::MB_OK | ui::MB_ICONWARNING, 0);
        dx.Fail();
    }
}

// Only the zero and empty cases are handled here; every other case falls through to the platform's
// unsigned DDX_Text, which does its own parsing and checks.
void DDX_UIntBlank(ui::DataExchange& dx, int id, unsigned& value) {
    ui::Window* control = dx.PrepareCtrl(id);
    if (control == nullptr) return;
    if (dx.SaveAndValidate()) {
        if (control->GetWindowText().empty()) {
            value = 0;
            return;
        }
    } else if (value == 0) {
        control->SetWindowText("");
        return;
    }
    ui::DDX_Text(dx, id, value);
}

void DDX_FloatChecked(ui::DataExchange& dx, int id, double& value, int precision, bool formatted) {
    ui::Window* control = dx.PrepareCtrl(id);
    if (control == nullptr) return;
    if (dx.SaveAndValidate()) {
        value = SaveNumber(dx, *control, kFloatTextLength);
        return;
    }
    std::string text;
    if (formatted) {
        // The formatted path narrows to float before FormatFloat with four decimals, and precision
        // is not used.
        FormatFloat(text, static_cast<float>(value), true, 4);
    } else {
        text = GFormat(value, precision, kFloatTextLength);
    }
    control->SetWindowText(text);
}

// Widens to double, exchanges, and narrows back, so after a load the member is unchanged.
void DDX_FloatChecked(ui::DataExchange& dx, int id, float& value, int precision, bool formatted) {
    double wide = value;
    DDX_FloatChecked(dx, id, wide, precision, formatted);
    value = static_cast<float>(wide);
}

void DDX_FloatText(ui::DataExchange& dx, int id, float& value) {
    ui::Window* control = dx.PrepareCtrl(id);
    if (control == nullptr) return;
    if (dx.SaveAndValidate()) {
        value = static_cast<float>(SaveNumber(dx, *control, kFloatTextShortLength));
    } else {
        control->SetWindowText(GFormat(value, 6, kFloatTextShortLength));
    }
}

// Saving reads the item data of the current selection as it stands; loading leaves the selection
// as it is when no item carries the value.
void DDX_CBItemData(ui::DataExchange& dx, int id, int& value) {
    auto* combo = dynamic_cast<ui::ComboBox*>(dx.PrepareCtrl(id));
    if (combo == nullptr) return;
    if (dx.SaveAndValidate()) {
        value = static_cast<int>(combo->GetItemData(combo->GetCurSel()));
        return;
    }
    for (int i = 0; i < combo->GetCount(); ++i) {
        if (combo->GetItemData(i) == value) {
            combo->SetCurSel(i);
            return;
        }
    }
}

void DDX_TextTrim(ui::DataExchange& dx, int id, std::string& text) {
    ui::Window* control = dx.PrepareCtrl(id);
    if (control == nullptr) return;
    if (dx.SaveAndValidate()) {
        text = control->GetWindowText();
        TrimSpaces(text);
    } else {
        control->SetWindowText(text);
    }
}

// Only a language string equal to "DEU" picks the German column. The loop stops at the first row
// whose chosen text is null, so the table must end with such a row, and the other column's texts
// are never read.
void FillComboByLanguage(ui::ComboBox& combo, const LanguageRow* table) {
    const bool german = rc::LoadString(kLanguageString) == "DEU";
    for (const LanguageRow* row = table; row != nullptr; ++row) {
        const char* text = german ? row->german : row->french;
        if (text == nullptr) break;
        combo.SetItemData(combo.AddString(text), row->data);
    }
}

}  // namespace vizui
